/*
 * Writes the bar-element record arrays as library sections. Each record kind has a column table
 * that pairs an output title with a member pointer. Each Serialize passes its section keyword,
 * that table and its records to WriteKdSection. WriteKdSection prints a title line, then one
 * numbered line per record, and nothing at all for an empty array. The order of a table is the
 * order of the columns in the output.
 */
#include "platform/records/KdBarRecords.h"

#include "platform/records/KdSection.h"

namespace {
// A table with one entry still makes a full section: a title line, then an id and Nr for each
// record.
const femplt::KdColumn<KdBauel> bauelColumns[] = {
    {"Nr", &KdBauel::Nr},
};

// int and double members are mixed here. The kind of each column, and so how its value prints,
// follows from the member's type, so changing a field's type changes its output.
const femplt::KdColumn<KdCross> crossColumns[] = {
    {"Type", &KdCross::Type},         {"TopWidth", &KdCross::TopWidth},
    {"TopThick", &KdCross::TopThick}, {"Height", &KdCross::Height},
    {"WebWidth", &KdCross::WebWidth}, {"BotWidth", &KdCross::BotWidth},
    {"BotThick", &KdCross::BotThick}, {"CrossFlag", &KdCross::CrossFlag},
};

const femplt::KdColumn<KdPierex> pierexColumns[] = {
    {"CrossNr", &KdPierex::CrossNr},
    {"PierCode", &KdPierex::PierCode},
};

// Angle and the springs are doubles and print as floating columns. CrossNr, ColCode, ColCtrl and
// BauEl print as integers.
const femplt::KdColumn<KdColumnex> columnexColumns[] = {
    {"CrossNr", &KdColumnex::CrossNr}, {"ColCode", &KdColumnex::ColCode},
    {"ColCtrl", &KdColumnex::ColCtrl}, {"Angle", &KdColumnex::Angle},
    {"Spring1", &KdColumnex::Spring1}, {"Spring2", &KdColumnex::Spring2},
    {"Spring3", &KdColumnex::Spring3}, {"BauEl", &KdColumnex::BauEl},
};

const femplt::KdColumn<KdRclayer> rclayerColumns[] = {
    {"CrossNr", &KdRclayer::CrossNr},
    {"Cover1", &KdRclayer::Cover1},
    {"Cover2", &KdRclayer::Cover2},
};

const femplt::KdColumn<KdCrossZ> crossZColumns[] = {
    {"CrossNr", &KdCrossZ::CrossNr}, {"ZCode", &KdCrossZ::ZCode}, {"Thick", &KdCrossZ::Thick},
    {"PolNr", &KdCrossZ::PolNr},     {"BauEl", &KdCrossZ::BauEl}, {"PierexNr", &KdCrossZ::PierexNr},
    {"SupCode", &KdCrossZ::SupCode},
};

const femplt::KdColumn<KdWallex> wallexColumns[] = {
    {"CrossZNr", &KdWallex::CrossZNr},
    {"Spring1", &KdWallex::Spring1},
    {"Spring2", &KdWallex::Spring2},
    {"Spring3", &KdWallex::Spring3},
};

// A beam has two cross-section numbers, one for each end node, written as given.
const femplt::KdColumn<KdBeam> beamColumns[] = {
    {"CrossNrA", &KdBeam::CrossNrA}, {"CrossNrB", &KdBeam::CrossNrB}, {"NodeA", &KdBeam::NodeA},
    {"NodeB", &KdBeam::NodeB},       {"Angle", &KdBeam::Angle},
};

// Because of KdSupp's defaults, a support with only NodeNr set still prints 1 in all six restraint
// columns.
const femplt::KdColumn<KdSupp> suppColumns[] = {
    {"NodeNr", &KdSupp::NodeNr}, {"Ux", &KdSupp::Ux}, {"Uy", &KdSupp::Uy}, {"Uz", &KdSupp::Uz},
    {"Rx", &KdSupp::Rx},         {"Ry", &KdSupp::Ry}, {"Rz", &KdSupp::Rz},
};
} // namespace

// Each Serialize only chooses a keyword and a table. A new record kind needs a table in the
// anonymous namespace and a Serialize shaped like these.
void KdBauelArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdBauel>(file, "BAUEL", bauelColumns, Records());
}

void KdCrossArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdCross>(file, "CROSS", crossColumns, Records());
}

void KdPierexArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdPierex>(file, "PIEREX", pierexColumns, Records());
}

void KdColumnexArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdColumnex>(file, "COLUMNEX", columnexColumns, Records());
}

void KdRclayerArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdRclayer>(file, "RCLAYER", rclayerColumns, Records());
}

void KdCrossZArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdCrossZ>(file, "CROSSZ", crossZColumns, Records());
}

void KdWallexArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdWallex>(file, "WALLEX", wallexColumns, Records());
}

void KdBeamArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdBeam>(file, "BEAM", beamColumns, Records());
}

void KdSuppArray::Serialize(FILE* file) const {
    // As with every section here, an empty array writes nothing, not even the title line.
    femplt::WriteKdSection<KdSupp>(file, "SUPP", suppColumns, Records());
}
