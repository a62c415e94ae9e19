#pragma once

#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_FreeAttributes.h"

#include <string>
#include <vector>

// The pieces that every element's WriteAttributes, ReadAttributes and
// UpdateFreeAttributes share.
namespace femplt {

// The element's record as its Serialize stores it, followed by zero bytes up
// to the next multiple of attribute::kRecordAlignment.
std::vector<BYTE> PaddedElementRecord(CObject& element);

// Collects one element's attributes in their fixed order: the record first,
// then the class's values in the order they are added, the class identifier
// last.
class AttributeSetBuilder {
public:
    explicit AttributeSetBuilder(CObject& element);

    // A length of the element model (mm) written in m.
    AttributeSetBuilder& Length(int number, double millimetres);
    AttributeSetBuilder& Value(int number, double value);
    AttributeSetBuilder& Text(int number, const std::string& text);

    // Appends the class identifier and returns the single set.
    CKTA_FreeAttributeSetList Finish(const char* classIdentifier);

private:
    void Add(const CKTA_SmartPtr<CKTA_FreeAttribute>& attribute);

    CKTA_FreeAttributeList m_attributes;
};

// The first attribute numbered attribute::kElementRecord, walking the sets in
// order and each set's attributes in order. Empty when there is none, or when
// that attribute is not a byte vector.
CKTA_SmartPtr<CKTA_FreeByteVecAttribute>
FindElementRecordAttribute(const CKTA_BIE_MacroPlacement& placement);

// Loads the element from the placement's record. Without a record the empty
// handle is dereferenced: CKTA_NullReferenceException, and the element is
// untouched. A record that breaks off raises the archive's end-of-file error.
void LoadElementRecord(CObject& element, const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);

// ReadAttributes of every class but the area load.
inline int ReadElementAttributes(CObject& element,
                                 const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    LoadElementRecord(element, placement);
    return 0;
}

// Replaces every attribute set of the placement (in memory; the caller stores it).
void ReplaceAttributeSets(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                          const CKTA_FreeAttributeSetList& sets);

} // namespace femplt
