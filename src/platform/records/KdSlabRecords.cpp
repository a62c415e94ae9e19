/*
 * Writes four slab record arrays as sections of the solver input. Each table pairs a column title
 * with a member pointer of its record type. Each Serialize passes a section keyword, its table and
 * the array's records to WriteKdSection.
 */
#include "platform/records/KdSlabRecords.h"

#include "platform/records/KdSection.h"

namespace {
// Thirteen entries in the member order of KdSlab, each title equal to its member's name.
const femplt::KdColumn<KdSlab> slabColumns[] = {
    {"PolNr", &KdSlab::PolNr},       {"Thick", &KdSlab::Thick},
    {"Bedd", &KdSlab::Bedd},         {"SecondLevel", &KdSlab::SecondLevel},
    {"TopLevel", &KdSlab::TopLevel}, {"Param5", &KdSlab::Param5},
    {"Param6", &KdSlab::Param6},     {"BauEl", &KdSlab::BauEl},
    {"Param1", &KdSlab::Param1},     {"Param2", &KdSlab::Param2},
    {"Param3", &KdSlab::Param3},     {"Param4", &KdSlab::Param4},
    {"SlabCode", &KdSlab::SlabCode},
};

// Two entries, in the member order of KdHole.
const femplt::KdColumn<KdHole> holeColumns[] = {
    {"Slab", &KdHole::Slab},
    {"PolNr", &KdHole::PolNr},
};

// Three entries, in the member order of KdThickRegion.
const femplt::KdColumn<KdThickRegion> thickRegionColumns[] = {
    {"Slab", &KdThickRegion::Slab},
    {"Thick", &KdThickRegion::Thick},
    {"PolNr", &KdThickRegion::PolNr},
};

// Fourteen entries, one for each member of KdReinregion in declaration order.
const femplt::KdColumn<KdReinregion> reinregionColumns[] = {
    {"Slab", &KdReinregion::Slab},
    {"Num", &KdReinregion::Num},
    {"RegionVal1", &KdReinregion::RegionVal1},
    {"RegionVal2", &KdReinregion::RegionVal2},
    {"RegionVal3", &KdReinregion::RegionVal3},
    {"RegionVal4", &KdReinregion::RegionVal4},
    {"Dist1", &KdReinregion::Dist1},
    {"Dist2", &KdReinregion::Dist2},
    {"Value1", &KdReinregion::Value1},
    {"Value2", &KdReinregion::Value2},
    {"ReinCode", &KdReinregion::ReinCode},
    {"ReinIndex", &KdReinregion::ReinIndex},
    {"PolNr", &KdReinregion::PolNr},
    {"Ctrl", &KdReinregion::Ctrl},
};
} // namespace

// The four Serialize methods differ only in record type, keyword and table; Records() comes from
// the KdRecordArray base.
void KdSlabArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdSlab>(file, "SLAB", slabColumns, Records());
}

void KdHoleArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdHole>(file, "HOLE", holeColumns, Records());
}

void KdThickRegionArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdThickRegion>(file, "THICKREGION", thickRegionColumns, Records());
}

void KdReinregionArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdReinregion>(file, "REINREGION", reinregionColumns, Records());
}
