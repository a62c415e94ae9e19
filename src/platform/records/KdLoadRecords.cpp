/*
 * Writes load cases and the point, line, area and temperature loads as library sections. Each kind
 * has a column table of titles and member pointers, and WriteKdSection prints one line per record
 * in table order.
 */
#include "platform/records/KdLoadRecords.h"

#include "platform/records/KdSection.h"

namespace {
// Name is a std::string, so it becomes a text column. Factor is a double and prints as floating.
// The other four columns are integers.
const femplt::KdColumn<KdLoadCase> loadCaseColumns[] = {
    {"Nr", &KdLoadCase::Nr},
    {"Flag", &KdLoadCase::Flag},
    {"Category", &KdLoadCase::Category},
    {"Factor", &KdLoadCase::Factor},
    {"Mode", &KdLoadCase::Mode},
    {"Name", &KdLoadCase::Name},
};

// Three integer columns, then three forces and three moments as floating columns.
const femplt::KdColumn<KdLoadP> loadPColumns[] = {
    {"Slab", &KdLoadP::Slab}, {"LcNr", &KdLoadP::LcNr}, {"NodeNr", &KdLoadP::NodeNr},
    {"Fx", &KdLoadP::Fx},     {"Fy", &KdLoadP::Fy},     {"Fz", &KdLoadP::Fz},
    {"Mx", &KdLoadP::Mx},     {"My", &KdLoadP::My},     {"Mz", &KdLoadP::Mz},
};

// LoadKind and LoadCode are separate integer columns and are printed as stored. The table does not
// check that they agree.
const femplt::KdColumn<KdLoadL> loadLColumns[] = {
    {"Slab", &KdLoadL::Slab},         {"LcNr", &KdLoadL::LcNr},
    {"PolNr", &KdLoadL::PolNr},       {"LoadKind", &KdLoadL::LoadKind},
    {"LoadCode", &KdLoadL::LoadCode}, {"Value1", &KdLoadL::Value1},
    {"Value2", &KdLoadL::Value2},     {"Ctrl", &KdLoadL::Ctrl},
    {"Offset", &KdLoadL::Offset},
};

// The three node numbers and the three values print even when Varying is 0.
const femplt::KdColumn<KdLoadA> loadAColumns[] = {
    {"Slab", &KdLoadA::Slab},       {"LcNr", &KdLoadA::LcNr},       {"PolNr", &KdLoadA::PolNr},
    {"NodeNr1", &KdLoadA::NodeNr1}, {"NodeNr2", &KdLoadA::NodeNr2}, {"NodeNr3", &KdLoadA::NodeNr3},
    {"Value1", &KdLoadA::Value1},   {"Value2", &KdLoadA::Value2},   {"Value3", &KdLoadA::Value3},
    {"Varying", &KdLoadA::Varying},
};

// Only Temp1 and Temp2 are floating columns. Slab, LcNr and PolNr print as integers.
const femplt::KdColumn<KdTempL> tempLColumns[] = {
    {"Slab", &KdTempL::Slab},   {"LcNr", &KdTempL::LcNr},   {"PolNr", &KdTempL::PolNr},
    {"Temp1", &KdTempL::Temp1}, {"Temp2", &KdTempL::Temp2},
};
} // namespace

// The section line number is the record's index + 1, the same number that LcNr in the load
// sections uses.
void KdLoadCaseArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdLoadCase>(file, "LOADCASE", loadCaseColumns, Records());
}

void KdLoadPArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdLoadP>(file, "LOADP", loadPColumns, Records());
}

void KdLoadLArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdLoadL>(file, "LOADL", loadLColumns, Records());
}

void KdLoadAArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdLoadA>(file, "LOADA", loadAColumns, Records());
}

void KdTempLArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdTempL>(file, "TEMPL", tempLColumns, Records());
}
