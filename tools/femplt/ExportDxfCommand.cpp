/*
 * Writes a drawing's plan to a DXF file and, when a quantity is asked for, adds contour lines of
 * that quantity over each slab whose results give a field. The whole plan is built once only to
 * size the text. Each placement is then built alone into a plan picture and written on a layer
 * named after its kind. Its labels go on a matching -TEXT layer and any meshes on the shared mesh
 * layer. Contours are drawn one inner level at a time with sparse value labels, and the counts of
 * what was written are printed at the end.
 */
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/ContourPlan.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/DxfWriter.h"
#include "femplt/PlanPicture.h"
#include "femplt/ReplacingFile.h"
#include "femplt/SlabResultsSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <numbers>

namespace femplt {

namespace {

constexpr const char* kMeshLayer = "FEM-MESH";
constexpr const char* kContourLayer = "FEM-CONTOUR";
constexpr const char* kContourTextLayer = "FEM-CONTOUR-TEXT";

// "FEM-DOWNSTAND_BEAM"; the kind's labels go on "FEM-DOWNSTAND_BEAM-TEXT".
std::string KindLayer(const PlacedElement& element) {
    // A placement without a kind goes on FEM-OTHER. The name is upper-cased byte by byte, so
    // "downstand_beam" becomes FEM-DOWNSTAND_BEAM.
    std::string name = element.kind ? element.kind->Name() : "other";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "FEM-" + name;
}

// A colour per kind that reads on both a white and a black CAD background.
int KindColour(const PlacedElement& element) {
    // Any other kind, or a missing one, gets 8.
    const std::string name = element.kind ? element.kind->Name() : "";
    if (name == "slab") {
        return 7;
    }
    if (name == "wall") {
        return 1;
    }
    if (name == "column") {
        return 5;
    }
    if (name == "opening") {
        return 6;
    }
    if (name == "downstand_beam") {
        return 3;
    }
    return 8;
}

// Values not listed here fall back to BaseLeft.
DxfTextAnchor AnchorOf(int startPointDef) {
    switch (startPointDef) {
    case 2:
    case 6:
        return DxfTextAnchor::BaseCentre;
    case 3:
        return DxfTextAnchor::BaseRight;
    case 4:
        return DxfTextAnchor::MiddleLeft;
    case 5:
        return DxfTextAnchor::MiddleCentre;
    default:
        return DxfTextAnchor::BaseLeft;
    }
}

DxfPoint At(const PlanPoint& point) {
    return {point.x, point.y};
}

// The plan's labels are sized for the page; in a plan of mm a text of 1/80 of its
// extent (at least 50 mm) reads at the scale the whole plan is printed.
double TextHeight(const PlanPicture& picture) {
    // Bounding box of the path points only; labels do not count. With no points the extent is 0,
    // so the height is 50.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const PlanPath& path : picture.lines) {
        for (const PlanPoint& p : path.points) {
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    // The larger side divided by 80 is rounded to 10 mm. A 12000 mm side gives 150. A 2000 mm side
    // gives 25, which rounds to 30 and is then raised to the 50 minimum.
    return std::max(50.0, std::round(std::max(maxX - minX, maxY - minY) / 80.0 / 10.0) * 10.0);
}

void WriteElement(const PlanPicture& picture, const std::string& layer, int colour,
                  double textHeight, DxfWriter& dxf, std::size_t& lines, std::size_t& labels) {
    // The element's layer is declared only when it has a path to draw.
    if (!picture.lines.empty()) {
        dxf.Layer(layer, colour);
    }
    for (const PlanPath& path : picture.lines) {
        std::vector<DxfPoint> points;
        for (const PlanPoint& point : path.points) {
            points.push_back(At(point));
        }
        // A path of at least four points whose end returns to its start within 1e-6 becomes a
        // closed polyline without the repeated point. A square given as 5 points is written as 4
        // closed vertices; a 3-point path is never closed.
        const bool closed =
            points.size() >= 4 && std::hypot(points.front().x - points.back().x,
                                             points.front().y - points.back().y) < 1e-6;
        if (closed) {
            points.pop_back();
        }
        dxf.Polyline(layer, points, closed);
        ++lines;
    }
    for (const PlanLabel& label : picture.labels) {
        // Empty labels are skipped and not counted.
        if (label.text.empty()) {
            continue;
        }
        dxf.Layer(layer + "-TEXT", colour);
        dxf.Text(layer + "-TEXT", At(label.at), textHeight, label.text,
                 label.angle * 180.0 / std::numbers::pi, AnchorOf(label.anchor));
        ++labels;
    }
    for (const PlanMesh& mesh : picture.meshes) {
        dxf.Layer(kMeshLayer, 8);
        for (const auto& edge : mesh.edges) {
            // at() throws when an edge refers to a node index outside the mesh.
            dxf.Line(kMeshLayer, At(mesh.nodes.at(edge.a)), At(mesh.nodes.at(edge.b)));
        }
    }
}

// Each inner level's contour line, with its value written along it now and then.
std::size_t WriteContours(const ContourPlan& plan, double textHeight, DxfWriter& dxf) {
    dxf.Layer(kContourLayer, 4);
    dxf.Layer(kContourTextLayer, 4);
    std::size_t segments = 0;
    const std::vector<double>& levels = plan.scale.levels;
    // Only inner levels get a line: with levels {0,10,20,30}, contours are drawn at 10 and 20.
    // Each pass hands ForEachIsolineSegment a copy of the scale cut down to three levels, the
    // middle one being this level.
    for (std::size_t l = 1; l + 1 < levels.size(); ++l) {
        ColourScale one = plan.scale;
        one.levels = {levels.front(), levels[l], levels.back()};
        // Label positions are kept per level, so lines of different levels are labelled
        // independently.
        std::vector<DxfPoint> labelled;
        ForEachIsolineSegment(
            plan.mesh, plan.field.corners, one, [&](const PlanPoint& a, const PlanPoint& b) {
                dxf.Line(kContourLayer, At(a), At(b));
                ++segments;
                const DxfPoint middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
                for (const DxfPoint& p : labelled) {
                    // Every segment is drawn. A label goes at a segment's middle only when no
                    // earlier label of the same level lies within 40 text heights, which is 2000
                    // mm for a text height of 50.
                    if (std::hypot(p.x - middle.x, p.y - middle.y) < 40.0 * textHeight) {
                        return;
                    }
                }
                labelled.push_back(middle);
                double angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi;
                // The angle is folded into -90..90 so the value never reads upside down: a segment
                // pointing at 135 degrees is labelled at -45.
                angle = angle > 90.0 ? angle - 180.0 : (angle < -90.0 ? angle + 180.0 : angle);
                dxf.Text(kContourTextLayer, middle, textHeight, plan.scale.Label(levels[l]), angle,
                         DxfTextAnchor::MiddleCentre);
            });
    }
    return segments;
}

} // namespace

void ExportDxfCommand(const std::string& drawing, const std::string& output,
                      const std::string& quantity, std::optional<int> loadCase) {
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    // The text height comes from the whole drawing's picture, so every element's labels share one
    // size.
    const double textHeight =
        TextHeight(BuildPlanPicture(session.Database(), contents, nullptr, ""));
    DxfWriter dxf;
    std::size_t lines = 0, labels = 0, meshEdges = 0;
    // One element at a time, so that each goes on its kind's layer.
    for (const PlacedElement& element : contents.elements) {
        // A one-element content, so this picture holds only that placement's lines, labels and
        // meshes.
        DrawingContents one;
        one.elements.push_back(element);
        const PlanPicture picture = BuildPlanPicture(session.Database(), one, nullptr, "");
        for (const PlanMesh& mesh : picture.meshes) {
            meshEdges += mesh.edges.size();
        }
        WriteElement(picture, KindLayer(element), KindColour(element), textHeight, dxf, lines,
                     labels);
    }
    std::string contoured;
    if (!quantity.empty()) {
        std::size_t segments = 0;
        std::string problems;
        // Slabs whose results cannot be loaded are skipped silently. Those whose field fails add
        // their problem to the message.
        for (const PlacedElement* slab : contents.Slabs()) {
            const std::optional<SlabResultsSource> source =
                SlabResultsSource::Load(session.Database(), contents, *slab);
            if (!source) {
                continue;
            }
            std::string problem;
            std::optional<results::MeshField> field =
                source->Field(quantity, loadCase, "", contents, *slab, problem);
            if (!field) {
                problems += (problems.empty() ? "" : "; ") + problem;
                continue;
            }
            const ContourPlan plan =
                MakeContourPlan(MeshOfResults(source->Results()), std::move(*field));
            segments += WriteContours(plan, textHeight, dxf);
            contoured += (contoured.empty() ? "" : ", ") + LegendHeading(plan.field) + " of " +
                         plan.field.title;
        }
        // This fails only when no slab gave contours. One contoured slab is enough, and the other
        // slabs' problems are then dropped.
        if (contoured.empty()) {
            throw CommandFailure(
                drawing + ": cannot contour " + quantity + " of load case " +
                std::to_string(*loadCase) + ": " +
                (problems.empty() ? "no slab has results (femplt results)" : problems));
        }
        contoured = "; contours of " + contoured + " in " + std::to_string(segments) + " segments";
    }
    // Reached only after all contouring, so a failure above writes nothing to output.
    WriteReplacing(output, dxf.Finish());
    std::cout << "wrote the plan of " << drawing << " to " << output << ": " << lines
              << " outlines, " << labels << " labels, " << meshEdges << " mesh edges" << contoured
              << "\n";
}

} // namespace femplt
