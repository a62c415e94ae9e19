/*
 * Finds the first attribute numbered 610 across the placement's attribute sets and decodes its
 * bytes through a loading archive: two header ints, then the prefix fields. A wrong attribute type
 * or a record that ends early gives nothing, never a partly filled prefix.
 */
#include "platform/kta/SlabRecord.h"

#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"

namespace femplt::kta {

std::optional<SlabRecordPrefix> ReadSlabRecordPrefix(const CKTA_DBObject& placement) {
    for (const auto& set : placement.GetFreeAttributesStyle()->GetAttributeSets()) {
        for (const auto& attribute : set->GetAttributes()) {
            if (attribute->Number() != kElementRecordAttribute) {
                continue;
            }
            // An attribute 610 of another type ends the search with nothing; later attributes are
            // not tried.
            auto* record = dynamic_cast<const CKTA_FreeByteVecAttribute*>(attribute.Get());
            if (!record) {
                return std::nullopt;
            }
            std::vector<BYTE> bytes = record->Bytes();
            CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
            CArchive ar(&file, CArchive::load);
            SlabRecordPrefix prefix;
            int header0 = 0, header1 = 0;
            try {
                ar >> header0 >> header1 >> prefix.name >> prefix.slabCode >> prefix.secondLevel >>
                    prefix.topLevel >> prefix.thickness;
            } catch (const CException&) {
                return std::nullopt;
            }
            return prefix;
        }
    }
    return std::nullopt;
}

} // namespace femplt::kta
