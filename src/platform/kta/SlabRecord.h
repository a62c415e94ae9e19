#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"

#include <optional>
#include <string>

namespace femplt::kta {

// The leading fields of a slab's element record, as the host reads them from
// attribute 610 of the slab placement: header int 0, header int 1, Name,
// SlabCode, SecondLevel, TopLevel, Thickness (archive encoding). The element
// classes own the full record; the host only reads this prefix.
struct SlabRecordPrefix {
    std::string name;
    int slabCode = 0;
    double secondLevel = 0.0;
    double topLevel = 0.0;
    double thickness = 0.0;
};

inline constexpr int kElementRecordAttribute = 610;

// From the first attribute 610 in set order; nothing when there is none or it
// ends before Thickness.
std::optional<SlabRecordPrefix> ReadSlabRecordPrefix(const CKTA_DBObject& placement);

} // namespace femplt::kta
