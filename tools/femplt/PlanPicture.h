#pragma once

#include "femplt/DrawingContents.h"
#include "platform/kta/CKTA_Color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The plan of a drawing as the host would show it: every element's plan symbol in its
// colour, the labels, the mesh wire and the error points of a failed run. Drawing
// coordinates (mm, y up); turned into a picture by DrawPlanPicture.
namespace femplt {

struct ContourPlan;
struct ReactionPlan;

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

struct PlanPath {
    std::vector<PlanPoint> points;
    CKTA_Color colour;
    bool filled = false;    // a filling: the area in its colour (with its alpha)
    const char* layer = ""; // the group of its element kind: "slab", "columns", ...
};

struct PlanLabel {
    PlanPoint at;
    std::string text;   // UTF-8, without the label's tag
    int anchor = 0;     // the text's StartPointDef
    double angle = 0.0; // radians, counter-clockwise
    CKTA_Color colour;
    const char* layer = "";
    std::optional<int> loadCase; // a load's label: the case of its load
};

// Two 0-based indices into the mesh's nodes.
struct MeshEdge {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

// Every element edge once, 8 bytes an edge over the shared nodes: a million elements
// would take 64 MB as pairs of points.
struct PlanMesh {
    std::vector<PlanPoint> nodes;
    std::vector<MeshEdge> edges;
    CKTA_Color colour;
};

struct PlanPicture {
    std::string title;
    std::vector<PlanPath> fillings;
    std::vector<std::vector<PlanPoint>> openings; // shown empty, over the fillings
    std::vector<PlanMesh> meshes;
    std::vector<PlanPath> lines;
    std::vector<PlanLabel> labels;
    std::vector<PlanPoint> errorPoints;
    // The columns' section outlines: no label may hide them.
    std::vector<std::vector<PlanPoint>> columns;
    std::string note; // under the title: what the error points are
    // A results plan: the field's bands under the element outlines, in place of the
    // load fillings and the mesh wire, with its legend beside the plan.
    std::shared_ptr<const ContourPlan> contours;
    // The support reactions written at the columns and along the walls.
    std::shared_ptr<const ReactionPlan> reactions;

    bool Empty() const;
};

// `slab` null: the whole drawing; otherwise that slab, the elements its analysis
// collects and its mesh. With `loadCase`, the loads of the other cases are left out.
PlanPicture BuildPlanPicture(const CKTA_SmartPtr<CKTA_Database>& database,
                             const DrawingContents& contents, const PlacedElement* slab,
                             const std::string& title, std::optional<int> loadCase = std::nullopt);

// The group an element kind's symbols go into ("slab", "columns", "walls", "beams",
// "regions", "openings", "supports", "loads").
const char* LayerOf(int subType);

// "LF 2: qz=5.00 kN/m2": each load's label tells its load case.
void NameLoadCases(PlanPicture& picture);

// The visible text of a label: the tag "&T<key>&T" in front is the host's, not the
// reader's. Windows-1252 in, UTF-8 out.
std::string VisibleLabelText(const std::string& label);

} // namespace femplt
