/*
 * Implements the factories and setters of the free attribute classes. Each CreateObj makes a new
 * object through CKTA_SmartPtr::Make and fills in its number and value. The set and style classes
 * keep their members in lists that hold no empty handle, because AddAttribute and SetAttributeSets
 * both drop them. None of these classes has a factory in its class record, so none can be rebuilt
 * from its class name.
 */
#include "platform/kta/CKTA_FreeAttributes.h"

KTA_IMPLEMENT_CLASS(CKTA_FreeAttribute, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_FreeDoubleAttribute, CKTA_FreeAttribute, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_FreeStringAttribute, CKTA_FreeAttribute, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_FreeByteVecAttribute, CKTA_FreeAttribute, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_FreeAttributeSet, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_FreeAttributesStyle, CKTA_Object, nullptr)

CKTA_SmartPtr<CKTA_FreeDoubleAttribute> CKTA_FreeDoubleAttribute::CreateObj(int number,
                                                                            double value) {
    auto attribute = CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::Make();
    attribute->SetNumber(number);
    attribute->SetValue(value);
    return attribute;
}

CKTA_SmartPtr<CKTA_FreeStringAttribute>
CKTA_FreeStringAttribute::CreateObj(int number, const std::string& value) {
    auto attribute = CKTA_SmartPtr<CKTA_FreeStringAttribute>::Make();
    attribute->SetNumber(number);
    attribute->SetValue(value);
    return attribute;
}

CKTA_SmartPtr<CKTA_FreeByteVecAttribute>
CKTA_FreeByteVecAttribute::CreateObj(int number, const BYTE* data, UINT size) {
    auto attribute = CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::Make();
    attribute->SetNumber(number);
    attribute->SetBlob(data, size);
    return attribute;
}

// A null pointer or a zero size both give an empty block, so Blob() then returns nullptr;
// otherwise exactly size bytes are copied, e.g. size 4 gives GetSizeOfBlob() == 4.
void CKTA_FreeByteVecAttribute::SetBlob(const BYTE* data, UINT size) {
    if (data == nullptr || size == 0) {
        m_bytes.clear();
        return;
    }
    m_bytes.assign(data, data + size);
}

CKTA_SmartPtr<CKTA_FreeAttributeSet> CKTA_FreeAttributeSet::CreateObj() {
    return CKTA_SmartPtr<CKTA_FreeAttributeSet>::Make();
}

// Clears first so the call replaces rather than appends, then goes through AddAttribute so its
// empty-handle filter applies to every entry.
void CKTA_FreeAttributeSet::SetAttributes(const CKTA_FreeAttributeList& attributes) {
    m_attributes.clear();
    for (const auto& attribute : attributes) {
        AddAttribute(attribute);
    }
}

void CKTA_FreeAttributeSet::AddAttribute(const CKTA_SmartPtr<CKTA_FreeAttribute>& attribute) {
    if (attribute.IsValid()) {
        m_attributes.push_back(attribute);
    }
}

// Linear scan: when two attributes share a number the earlier one is returned and later ones are
// never reached here. The dereference relies on AddAttribute having kept no empty handles.
CKTA_SmartPtr<CKTA_FreeAttribute> CKTA_FreeAttributeSet::FindAttribute(int number) const {
    for (const auto& attribute : m_attributes) {
        if (attribute->Number() == number) {
            return attribute;
        }
    }
    return {};
}

void CKTA_FreeAttributesStyle::SetAttributeSets(const CKTA_FreeAttributeSetList& sets) {
    m_sets.clear();
    for (const auto& set : sets) {
        if (set.IsValid()) {
            m_sets.push_back(set);
        }
    }
}
