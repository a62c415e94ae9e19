/*
 * Writes materials and their masonry and concrete data as library sections, each from a column
 * table of titles and member pointers.
 */
#include "platform/records/KdMaterialRecords.h"

#include "platform/records/KdSection.h"

namespace {
// Name is the only text column and comes last. The six physical values print as floating columns.
const femplt::KdColumn<KdMat> matColumns[] = {
    {"Type", &KdMat::Type},     {"Class", &KdMat::Class},           {"SubClass", &KdMat::SubClass},
    {"EModul", &KdMat::EModul}, {"GModul", &KdMat::GModul},         {"Gamma", &KdMat::Gamma},
    {"AlphaT", &KdMat::AlphaT}, {"ClassValue", &KdMat::ClassValue}, {"MatVal", &KdMat::MatVal},
    {"Name", &KdMat::Name},
};

const femplt::KdColumn<KdMatMw> matMwColumns[] = {
    {"MatNr", &KdMatMw::MatNr},   {"Param1", &KdMatMw::Param1}, {"Param2", &KdMatMw::Param2},
    {"Param3", &KdMatMw::Param3}, {"Param4", &KdMatMw::Param4}, {"Param5", &KdMatMw::Param5},
    {"Param6", &KdMatMw::Param6},
};

// Density defaults to 2200, so a concrete record that never sets it still prints that value.
const femplt::KdColumn<KdMatBn> matBnColumns[] = {
    {"MatNr", &KdMatBn::MatNr},
    {"Norm", &KdMatBn::Norm},
    {"Density", &KdMatBn::Density},
};
} // namespace

// A material's line number equals its index + 1, which is how MatNr in MATMW and MATBN refers to
// it.
void KdMatArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdMat>(file, "MAT", matColumns, Records());
}

void KdMatMwArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdMatMw>(file, "MATMW", matMwColumns, Records());
}

void KdMatBnArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdMatBn>(file, "MATBN", matBnColumns, Records());
}
