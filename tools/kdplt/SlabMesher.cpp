#include "kdplt/SlabMesher.h"

#include "kdplt/MeshQuality.h"
#include "kdplt/MeshSizeField.h"
#include "kdplt/SolverFailure.h"
#include "kdplt/SurfaceFaces.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gmsh.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace femplt::kdplt {

namespace {

// Frontal-Delaunay accepts a triangle whose circumradius is up to about 0.7 times the size
// asked for, so an edge may reach 1.4 times that size. Asking for three quarters of FEM_SIZE
// Max keeps the edges within 1.06 times it; should smoothing still stretch one beyond
// kLongestEdgeFactor, the slab is meshed once more a little finer.
constexpr double kSizeFits[] = {0.75, 0.6};

} // namespace

ElementKind ElementKindFor(int typeOfNet) {
    switch (typeOfNet) {
    case 0:
        return ElementKind::quadrilaterals;
    case 1:
        return ElementKind::triangles;
    default:
        throw SolverFailure(kSolverErrorMeshKindUnknown,
                            "TypeOfNet " + std::to_string(typeOfNet) +
                                " is not known; 0 asks for quadrilaterals, 1 for triangles");
    }
}

void CheckElementSizes(const MeshSettings& settings, double area) {
    if (!(settings.maxSize > 0.0) || !(settings.minSize > 0.0) ||
        settings.minSize > settings.maxSize)
        throw SolverFailure(kSolverErrorSizesInvalid,
                            "FEM_SIZE Max " + std::to_string(settings.maxSize) + " and Min " +
                                std::to_string(settings.minSize) +
                                ": both must be positive, Min not above Max");
    // An equilateral triangle of the size asked of Gmsh; quadrilaterals come out fewer.
    const double size = kSizeFits[0] * settings.maxSize;
    const double estimate = area / (0.433 * size * size);
    // A Max so small that its square underflows makes the estimate infinite, which no
    // integer holds.
    if (!(estimate <= kLargestElementCount)) {
        const std::string count =
            std::isfinite(estimate) && estimate < 1e15
                ? "about " + std::to_string(static_cast<long long>(estimate))
                : "far more than " + std::to_string(static_cast<long long>(kLargestElementCount));
        throw SolverFailure(kSolverErrorMeshTooLarge,
                            "FEM_SIZE Max " + std::to_string(settings.maxSize) + " cm would give " +
                                count + " elements on " + std::to_string(area) + " cm2");
    }
}

namespace {

// Gmsh holds its model in globals: one session per run, closed whatever happens.
class GmshSession {
public:
    GmshSession() {
        gmsh::initialize(0, nullptr, false);
        gmsh::option::setNumber("General.Terminal", 0);
    }
    ~GmshSession() {
        try {
            gmsh::finalize();
        } catch (...) {
            // Nothing is left to save, and the process ends soon after.
        }
    }
    GmshSession(const GmshSession&) = delete;
    GmshSession& operator=(const GmshSession&) = delete;
};

// Frontal-Delaunay gives the best shaped triangles and the ones that pair up into the best
// quadrilaterals. Quadrilaterals are made from a triangle mesh of twice the size: its
// triangles are paired, and every element is then subdivided into quadrilaterals, which
// keeps every embedded edge. Unlike Blossom pairing this stays fast on large meshes. The
// doubling is ours, not Gmsh's own full-quad option, because Gmsh leaves embedded curves
// out of its doubling and the mesh would come out twice as fine along them.
double SizeScale(ElementKind kind) {
    return kind == ElementKind::quadrilaterals ? 2.0 : 1.0;
}

// A strip between close features gets elements about this many times as long as it is
// wide: triangles of 2:1 stay within 10 to 170 degrees, and a quadrilateral strip, which the
// subdivision cuts in two across, gets quadrilaterals of 3:1. In the wedge between lines that
// meet at a narrow angle the strip triangles that pairing leaves over (each subdivided into
// three quadrilaterals of up to 3 times this factor to 1) gave quadrilaterals of 7:1 all along
// the wedge; half the factor lets Gmsh fill the wedge instead.
double PerGap(ElementKind kind) {
    return kind == ElementKind::quadrilaterals ? 1.5 : 2.0;
}
double PerWedgeGap(ElementKind kind) {
    return kind == ElementKind::quadrilaterals ? 0.75 : 2.0;
}

SizeGrading GradingFor(const MeshSettings& settings, ElementKind kind, double fit) {
    SizeGrading grading;
    grading.largest = fit * settings.maxSize;
    // Far below FEM_SIZE Min only where the geometry is narrower still; the bound keeps a
    // hair-thin gap from asking Gmsh for millions of elements.
    grading.smallest = settings.minSize / 10.0;
    grading.perGap = PerGap(kind);
    grading.perWedgeGap = PerWedgeGap(kind);
    grading.growth = 0.25;
    return grading;
}

// Hands Gmsh the field's sizes while it meshes; Gmsh must not keep calling a field that is
// gone. A field of one size everywhere needs no callback: Gmsh's largest size is that size.
class SizeCallback {
public:
    SizeCallback(const MeshSizeField& field, double scale) : m_set(field.SourceCount() > 0) {
        if (m_set)
            gmsh::model::mesh::setSizeCallback(
                [&field, scale](int, int, double x, double y, double) {
                    return scale * field.At({x, y});
                });
    }
    ~SizeCallback() {
        try {
            if (m_set)
                gmsh::model::mesh::removeSizeCallback();
        } catch (...) {
            // The session ends right after.
        }
    }
    SizeCallback(const SizeCallback&) = delete;
    SizeCallback& operator=(const SizeCallback&) = delete;

private:
    bool m_set;
};

// Gmsh takes the size from the field alone: extending the boundary's sizes into the surface
// spread the fine sizes of a narrow strip over the whole slab.
void SetMeshOptions(const MeshSizeField& field, ElementKind kind) {
    const double scale = SizeScale(kind);
    gmsh::option::setNumber("Mesh.Algorithm", 6);
    gmsh::option::setNumber("Mesh.MeshSizeMax", scale * field.Largest());
    gmsh::option::setNumber("Mesh.MeshSizeMin", scale * field.Finest());
    gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
    if (kind == ElementKind::quadrilaterals) {
        gmsh::option::setNumber("Mesh.RecombinationAlgorithm", 0);
        gmsh::option::setNumber("Mesh.RecombineAll", 1);
        // Its topological optimisation moves nodes and left quadrilaterals with sides up to
        // 1.5 times the size asked for.
        gmsh::option::setNumber("Mesh.RecombineOptimizeTopology", 0);
        gmsh::option::setNumber("Mesh.SubdivisionAlgorithm", 1);
    }
}

void BuildModel(const SlabLayout& layout, double size) {
    gmsh::model::add("slab");
    std::vector<int> pointTags(layout.vertices.size(), 0);
    auto point = [&](int vertex) {
        int& tag = pointTags[static_cast<std::size_t>(vertex)];
        if (tag == 0) {
            const PlanePoint& p = layout.vertices[static_cast<std::size_t>(vertex)];
            tag = gmsh::model::geo::addPoint(p.x, p.y, 0.0, size);
        }
        return tag;
    };
    std::map<std::pair<int, int>, int> lineTags; // by vertex pair as drawn
    auto line = [&](int from, int to) {
        if (const auto found = lineTags.find({to, from}); found != lineTags.end())
            return -found->second;
        int& tag = lineTags[{from, to}];
        if (tag == 0)
            tag = gmsh::model::geo::addLine(point(from), point(to));
        return tag;
    };
    std::vector<LayoutSurface> faces;
    for (const LayoutSurface& surface : layout.surfaces)
        for (LayoutSurface& face : SplitIntoFaces(layout.vertices, surface))
            faces.push_back(std::move(face));
    std::vector<std::pair<int, const LayoutSurface*>> surfaces;
    for (const LayoutSurface& surface : faces) {
        std::vector<int> loopTags;
        for (const std::vector<int>& loop : surface.loops) {
            std::vector<int> curves;
            for (std::size_t i = 0; i < loop.size(); ++i)
                curves.push_back(line(loop[i], loop[(i + 1) % loop.size()]));
            loopTags.push_back(gmsh::model::geo::addCurveLoop(curves));
        }
        surfaces.push_back({gmsh::model::geo::addPlaneSurface(loopTags), &surface});
    }
    // Embedding needs the synchronised model, and the embedded entities must exist by then.
    std::vector<std::vector<int>> embeddedLines(surfaces.size());
    std::vector<std::vector<int>> embeddedPoints(surfaces.size());
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        for (const auto& [from, to] : surfaces[i].second->embeddedEdges)
            embeddedLines[i].push_back(std::abs(line(from, to)));
        for (const int vertex : surfaces[i].second->embeddedVertices)
            embeddedPoints[i].push_back(point(vertex));
    }
    gmsh::model::geo::synchronize();
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        if (!embeddedLines[i].empty())
            gmsh::model::mesh::embed(1, embeddedLines[i], 2, surfaces[i].first);
        if (!embeddedPoints[i].empty())
            gmsh::model::mesh::embed(0, embeddedPoints[i], 2, surfaces[i].first);
    }
}

PlaneMesh ExtractMesh() {
    std::vector<std::size_t> nodeTags;
    std::vector<double> coordinates;
    std::vector<double> parametric;
    gmsh::model::mesh::getNodes(nodeTags, coordinates, parametric, -1, -1, true, false);
    std::vector<int> elementTypes;
    std::vector<std::vector<std::size_t>> elementTags;
    std::vector<std::vector<std::size_t>> elementNodes;
    gmsh::model::mesh::getElements(elementTypes, elementTags, elementNodes, 2, -1);

    const std::size_t largestTag =
        nodeTags.empty() ? 0 : *std::max_element(nodeTags.begin(), nodeTags.end());
    std::vector<std::size_t> position(largestTag + 1, SIZE_MAX); // tag -> coordinate index
    for (std::size_t i = 0; i < nodeTags.size(); ++i)
        position[nodeTags[i]] = i;

    // Only nodes of plane elements count; they are numbered in Gmsh's tag order.
    std::vector<int> number(largestTag + 1, 0);
    for (const std::vector<std::size_t>& nodes : elementNodes)
        for (const std::size_t tag : nodes) {
            if (tag > largestTag || position[tag] == SIZE_MAX)
                throw SolverFailure(kSolverErrorMeshingFailed, "the mesh refers to a missing node");
            number[tag] = 1;
        }
    PlaneMesh mesh;
    for (std::size_t tag = 0; tag <= largestTag; ++tag) {
        if (number[tag] == 0)
            continue;
        const std::size_t at = position[tag];
        mesh.nodes.push_back({coordinates[3 * at], coordinates[3 * at + 1]});
        number[tag] = static_cast<int>(mesh.nodes.size());
    }
    for (std::size_t t = 0; t < elementTypes.size(); ++t) {
        const int count = elementTypes[t] == 2 ? 3 : elementTypes[t] == 3 ? 4 : 0;
        if (count == 0)
            throw SolverFailure(kSolverErrorMeshingFailed,
                                "Gmsh made elements of type " + std::to_string(elementTypes[t]));
        const std::vector<std::size_t>& nodes = elementNodes[t];
        for (std::size_t e = 0; e + static_cast<std::size_t>(count) <= nodes.size();
             e += static_cast<std::size_t>(count)) {
            MeshElement element{count, {}};
            for (int c = 0; c < count; ++c)
                element.nodes[static_cast<std::size_t>(c)] =
                    number[nodes[e + static_cast<std::size_t>(c)]];
            mesh.elements.push_back(element);
        }
    }
    return mesh;
}

// Gmsh builds every surface from a counter-clockwise outer loop, so its elements come out
// counter-clockwise; one that does not lies folded over its neighbours.
const MeshElement* FirstFolded(const PlaneMesh& mesh) {
    for (const MeshElement& element : mesh.elements)
        if (mesh.DoubleArea(element) <= 0.0)
            return &element;
    return nullptr;
}

PlaneMesh Generate(ElementKind kind) {
    gmsh::model::mesh::generate(2);
    PlaneMesh mesh = ExtractMesh();
    if (kind == ElementKind::quadrilaterals && FirstFolded(mesh) != nullptr) {
        // Pairing triangles can fold a strip narrower than the elements. Subdividing the
        // triangles themselves cannot; its quadrilaterals are less regular, so it is only
        // the fallback.
        gmsh::model::mesh::clear();
        gmsh::option::setNumber("Mesh.RecombineAll", 0);
        gmsh::model::mesh::generate(2);
        mesh = ExtractMesh();
    }
    return mesh;
}

std::string GmshMessage(const std::string& thrown) {
    std::string last;
    try {
        gmsh::logger::getLastError(last);
    } catch (...) {
    }
    return "Gmsh: " + (last.empty() ? thrown : last);
}

} // namespace

PlaneMesh MeshSlab(const SlabLayout& layout, const MeshSettings& settings) {
    const ElementKind kind = ElementKindFor(settings.typeOfNet);
    CheckElementSizes(settings, layout.area);
    PlaneMesh mesh;
    for (const double fit : kSizeFits) {
        GmshSession session;
        try {
            const MeshSizeField field(layout, GradingFor(settings, kind, fit));
            SetMeshOptions(field, kind);
            const SizeCallback callback(field, SizeScale(kind));
            BuildModel(layout, SizeScale(kind) * field.Largest());
            mesh = Generate(kind);
        } catch (const std::string& thrown) {
            throw SolverFailure(kSolverErrorMeshingFailed, GmshMessage(thrown));
        } catch (const SolverFailure&) {
            throw;
        } catch (const std::exception& thrown) {
            throw SolverFailure(kSolverErrorMeshingFailed, GmshMessage(thrown.what()));
        }
        if (LongestEdge(mesh) <= kLongestEdgeFactor * settings.maxSize)
            break;
    }
    if (mesh.nodes.empty() || mesh.elements.empty())
        throw SolverFailure(kSolverErrorMeshingFailed, "Gmsh made no plane elements");
    if (const MeshElement* folded = FirstFolded(mesh)) {
        const PlanePoint at = mesh.Node(folded->nodes[0]);
        throw SolverFailure(kSolverErrorMeshingFailed, "the mesh folds over itself near (" +
                                                           std::to_string(at.x) + ", " +
                                                           std::to_string(at.y) + ")");
    }
    TidyElements(mesh);
    return mesh;
}

} // namespace femplt::kdplt
