#pragma once

#include "platform/framework/CMemFile.h"
#include "platform/kta/CKTA_Object.h"
#include "platform/kta/CKTA_SmartPtr.h"

#include <string>
#include <vector>

// A numbered value that the host keeps with a database object.
class CKTA_FreeAttribute : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_FreeAttribute)
public:
    int Number() const { return m_number; }
    void SetNumber(int number) { m_number = number; }

private:
    int m_number = 0;
};

class CKTA_FreeDoubleAttribute : public CKTA_FreeAttribute {
    KTA_DECLARE_CLASS(CKTA_FreeDoubleAttribute)
public:
    static CKTA_SmartPtr<CKTA_FreeDoubleAttribute> CreateObj(int number = 0, double value = 0.0);
    double Value() const { return m_value; }
    void SetValue(double value) { m_value = value; }

private:
    double m_value = 0.0;
};

// Text bytes as given (the library's texts are single-byte Windows-1252).
class CKTA_FreeStringAttribute : public CKTA_FreeAttribute {
    KTA_DECLARE_CLASS(CKTA_FreeStringAttribute)
public:
    static CKTA_SmartPtr<CKTA_FreeStringAttribute> CreateObj(int number = 0,
                                                             const std::string& value = {});
    const std::string& Value() const { return m_value; }
    void SetValue(const std::string& value) { m_value = value; }

private:
    std::string m_value;
};

// A byte block, kept byte for byte. The attribute owns a copy: the bytes handed
// to SetBlob or CreateObj stay the caller's.
class CKTA_FreeByteVecAttribute : public CKTA_FreeAttribute {
    KTA_DECLARE_CLASS(CKTA_FreeByteVecAttribute)
public:
    static CKTA_SmartPtr<CKTA_FreeByteVecAttribute>
    CreateObj(int number = 0, const BYTE* data = nullptr, UINT size = 0);
    void SetBlob(const BYTE* data, UINT size);
    void SetBlob(std::vector<BYTE> bytes) { m_bytes = std::move(bytes); }
    // Points at the attribute's own bytes (valid while the attribute lives and
    // is not given new bytes); nullptr when empty.
    BYTE* Blob() { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    const BYTE* Blob() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    UINT GetSizeOfBlob() const { return static_cast<UINT>(m_bytes.size()); }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

using CKTA_FreeAttributeList = std::vector<CKTA_SmartPtr<CKTA_FreeAttribute>>;

// An ordered list of attributes.
class CKTA_FreeAttributeSet : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_FreeAttributeSet)
public:
    static CKTA_SmartPtr<CKTA_FreeAttributeSet> CreateObj();
    // Empty handles in the list are skipped.
    void SetAttributes(const CKTA_FreeAttributeList& attributes);
    void AddAttribute(const CKTA_SmartPtr<CKTA_FreeAttribute>& attribute);
    const CKTA_FreeAttributeList& GetAttributes() const { return m_attributes; }
    // First attribute with this number in list order, or an empty handle.
    CKTA_SmartPtr<CKTA_FreeAttribute> FindAttribute(int number) const;

private:
    CKTA_FreeAttributeList m_attributes;
};

using CKTA_FreeAttributeSetList = std::vector<CKTA_SmartPtr<CKTA_FreeAttributeSet>>;

// The attribute sets of one database object, in order.
class CKTA_FreeAttributesStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_FreeAttributesStyle)
public:
    // Replaces all sets. Empty handles in the list are skipped.
    void SetAttributeSets(const CKTA_FreeAttributeSetList& sets);
    const CKTA_FreeAttributeSetList& GetAttributeSets() const { return m_sets; }

private:
    CKTA_FreeAttributeSetList m_sets;
};
