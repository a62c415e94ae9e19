/*
 * Builds and reads the free attributes that carry an element on a host placement.
 * PaddedElementRecord serializes the element into memory. AttributeSetBuilder puts that record
 * first, then the values added through Length, Value and Text, and Finish appends the class
 * identifier. LoadElementRecord finds the record attribute again and feeds its bytes back through
 * Serialize.
 */
#include "hostdb/ElementAttributes.h"

#include "hostdb/AttributeNumbers.h"
#include "platform/framework/CArchive.h"

namespace femplt {

std::vector<BYTE> PaddedElementRecord(CObject& element) {
    constexpr UINT kGrowBytes = 1024;
    CMemFile file(kGrowBytes);
    CArchive ar(&file, CArchive::store);
    element.Serialize(ar);
    // Flush first so that GetLength counts the bytes still buffered in the archive.
    ar.Flush();
    const std::uint64_t length = file.GetLength();
    // For a 13-byte record the padding is (8 - 5) % 8 = 3, giving 16; a 16-byte record gets (8 -
    // 0) % 8 = 0.
    const std::uint64_t padding =
        (attribute::kRecordAlignment - length % attribute::kRecordAlignment) %
        attribute::kRecordAlignment;
    const BYTE zeros[attribute::kRecordAlignment] = {};
    ar.Write(zeros, static_cast<UINT>(padding));
    // Close writes the padding out before the file's bytes are copied.
    ar.Close();
    return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

AttributeSetBuilder::AttributeSetBuilder(CObject& element) {
    const std::vector<BYTE> record = PaddedElementRecord(element);
    Add(CKTA_FreeByteVecAttribute::CreateObj(attribute::kElementRecord, record.data(),
                                             static_cast<UINT>(record.size())));
}

AttributeSetBuilder& AttributeSetBuilder::Length(int number, double millimetres) {
    return Value(number, millimetres / attribute::kMillimetresPerMetre);
}

AttributeSetBuilder& AttributeSetBuilder::Value(int number, double value) {
    Add(CKTA_FreeDoubleAttribute::CreateObj(number, value));
    return *this;
}

AttributeSetBuilder& AttributeSetBuilder::Text(int number, const std::string& text) {
    Add(CKTA_FreeStringAttribute::CreateObj(number, text));
    return *this;
}

CKTA_FreeAttributeSetList AttributeSetBuilder::Finish(const char* classIdentifier) {
    // The identifier is added here, so Finish must come after all values.
    Text(attribute::kClassIdentifier, classIdentifier);
    CKTA_SmartPtr<CKTA_FreeAttributeSet> set = CKTA_FreeAttributeSet::CreateObj();
    set->SetAttributes(m_attributes);
    return {set};
}

void AttributeSetBuilder::Add(const CKTA_SmartPtr<CKTA_FreeAttribute>& attribute) {
    // An empty handle is dropped silently, so a value can go missing without error.
    if (attribute.IsValid()) {
        m_attributes.push_back(attribute);
    }
}

CKTA_SmartPtr<CKTA_FreeByteVecAttribute>
FindElementRecordAttribute(const CKTA_BIE_MacroPlacement& placement) {
    for (const auto& set : placement.GetFreeAttributesStyle()->GetAttributeSets()) {
        for (const auto& attribute : set->GetAttributes()) {
            if (attribute->Number() == attribute::kElementRecord) {
                // The search stops at the first matching number even when the cast gives an empty
                // handle.
                return CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(attribute);
            }
        }
    }
    return {};
}

void LoadElementRecord(CObject& element, const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    CKTA_SmartPtr<CKTA_FreeByteVecAttribute> record = FindElementRecordAttribute(*placement);
    // The memory file reads the attribute's own bytes in place and never grows.
    CMemFile file(record->Blob(), record->GetSizeOfBlob());
    CArchive ar(&file, CArchive::load);
    element.Serialize(ar);
    ar.Close();
}

void ReplaceAttributeSets(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                          const CKTA_FreeAttributeSetList& sets) {
    placement->GetFreeAttributesStyle()->SetAttributeSets(sets);
}

} // namespace femplt
