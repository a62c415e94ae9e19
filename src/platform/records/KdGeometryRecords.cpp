/*
 * Writes node coordinates as a fixed-column section. Polylines are written as a section whose
 * lines grow with their node lists.
 */
#include "platform/records/KdGeometryRecords.h"

#include "platform/records/KdSection.h"

namespace {
const femplt::KdColumn<KdNode> nodeColumns[] = {
    {"X", &KdNode::X},
    {"Y", &KdNode::Y},
    {"Z", &KdNode::Z},
};
} // namespace

void KdNodeArray::Serialize(FILE* file) const {
    femplt::WriteKdSection<KdNode>(file, "NODE", nodeColumns, Records());
}

// The one section of variable length: Count, then that many node numbers.
void KdPolylineArray::Serialize(FILE* file) const {
    // An empty array writes nothing, just as WriteKdSection does.
    if (Records().empty()) {
        return;
    }
    femplt::KdSectionText text("POLYLINE");
    text.AddColumn("Count", femplt::KdColumnKind::integer);
    // " Nodes" names the run of numbers after Count. The closed polyline 4,5,6,4 prints Count 4,
    // then those four numbers.
    std::fputs((text.Header() + " Nodes").c_str(), file);
    int id = 0;
    for (const KdPolyline& polyline : Records()) {
        // Lines are numbered from 1, so each line number is the polyline's index + 1.
        text.StartLine(++id);
        text.AppendInt(polyline.GetSize());
        for (const int node : polyline.Nodes) {
            text.AppendTrailingInt(node);
        }
        std::fputs(text.Line().c_str(), file);
    }
}
