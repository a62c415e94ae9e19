#include "femplt/MeshFigures.h"

#include "femplt/ElementGroups.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace femplt {

namespace {

constexpr int kMeshAttribute = 1;
constexpr int kFiguresAttribute = 2;

class FiguresWriter {
public:
    void Add(double value) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        if (!m_text.empty()) {
            m_text += ' ';
        }
        m_text.append(text, end);
    }
    std::string Text() const { return m_text; }

private:
    std::string m_text;
};

class FiguresReader {
public:
    explicit FiguresReader(const std::string& text)
        : m_next(text.data()), m_end(text.data() + text.size()) {}

    bool Number(double& value) {
        while (m_next < m_end && *m_next == ' ') {
            ++m_next;
        }
        const auto [end, error] = std::from_chars(m_next, m_end, value);
        if (error != std::errc() || end == m_next) {
            return false;
        }
        m_next = end;
        return true;
    }
    // A whole number from 0 to limit.
    template <typename Count> bool Whole(Count& value, double limit) {
        double number = 0.0;
        if (!Number(number) || !(number >= 0.0 && number <= limit) ||
            number != std::floor(number)) {
            return false;
        }
        value = static_cast<Count>(number);
        return true;
    }
    bool AtEnd() const { return m_next == m_end; }

private:
    const char* m_next;
    const char* m_end;
};

// One pass over the group's sets: those of the meshes in `leaving` go, `added` comes last.
void RewriteGroup(const CKTA_SmartPtr<CKTA_Database>& database,
                  const std::set<std::string>& leaving,
                  const CKTA_SmartPtr<CKTA_FreeAttributeSet>& added) {
    RewriteElementGroup(
        database, kMeshFiguresGroupName,
        [&leaving](const CKTA_FreeAttributeSet& set) {
            return leaving.contains(TextAttributeOf(set, kMeshAttribute).value_or(std::string()));
        },
        added);
}

} // namespace

MeshFigures MeasureMeshFigures(const PlacedElement& mesh) {
    return {mesh.Summary(), MeasureMeshShapes(mesh, kListedMeshElements)};
}

void StoreMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& mesh,
                      const MeshFigures& figures) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kMeshAttribute, mesh));
    set->AddAttribute(
        CKTA_FreeStringAttribute::CreateObj(kFiguresAttribute, MeshFiguresText(figures)));
    RewriteGroup(database, {mesh}, set);
}

void MeasureAndStoreMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database,
                                const CKTA_UUID& mesh) {
    PlacedElement placed;
    CKTA_DatabaseQuery(database).GetObjectByUUID(mesh, placed.placement);
    if (!placed.placement) {
        throw CKTA_AppException("the new mesh is not in the drawing");
    }
    placed.subType = subtype::kMesh;
    StoreMeshFigures(database, placed.Identifier(), MeasureMeshFigures(placed));
}

void ForgetMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database,
                       const std::set<std::string>& meshes) {
    if (!meshes.empty()) {
        RewriteGroup(database, meshes, {});
    }
}

std::map<std::string, MeshFigures> ReadMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database) {
    std::map<std::string, MeshFigures> all;
    const auto group = FindElementGroup(database, kMeshFiguresGroupName);
    if (!group) {
        return all;
    }
    for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
        const auto mesh = TextAttributeOf(*set, kMeshAttribute);
        const auto text = TextAttributeOf(*set, kFiguresAttribute);
        if (!mesh || !text) {
            continue;
        }
        if (auto figures = ParseMeshFigures(*text)) {
            all[*mesh] = std::move(*figures);
        }
    }
    return all;
}

// The summary (points, edges, extent, level), then the shapes (elements, longest edge,
// distorted, how many worst follow), then per worst element its number, centre and shape.
std::string MeshFiguresText(const MeshFigures& figures) {
    FiguresWriter out;
    const OutlineSummary& s = figures.summary;
    for (const double value : {static_cast<double>(s.points), static_cast<double>(s.edges), s.minX,
                               s.minY, s.maxX, s.maxY, s.first.z}) {
        out.Add(value);
    }
    const MeshShapes& shapes = figures.shapes;
    out.Add(static_cast<double>(shapes.elements));
    out.Add(shapes.longestEdge);
    out.Add(static_cast<double>(shapes.distorted));
    out.Add(static_cast<double>(shapes.worst.size()));
    for (const DistortedMeshElement& worst : shapes.worst) {
        for (const double value :
             {static_cast<double>(worst.number), worst.x, worst.y, worst.shape.smallestAngle,
              worst.shape.largestAngle, worst.shape.shortestEdge, worst.shape.longestEdge}) {
            out.Add(value);
        }
    }
    return out.Text();
}

std::optional<MeshFigures> ParseMeshFigures(const std::string& text) {
    constexpr double kMostCount = std::numeric_limits<int>::max();
    FiguresReader in(text);
    MeshFigures figures;
    OutlineSummary& s = figures.summary;
    s.shape = OutlineShape::Wire;
    MeshShapes& shapes = figures.shapes;
    std::size_t worst = 0;
    if (!in.Whole(s.points, kMostCount) || !in.Whole(s.edges, kMostCount) || !in.Number(s.minX) ||
        !in.Number(s.minY) || !in.Number(s.maxX) || !in.Number(s.maxY) || !in.Number(s.first.z) ||
        !in.Whole(shapes.elements, kMostCount) || !in.Number(shapes.longestEdge) ||
        !in.Whole(shapes.distorted, kMostCount) ||
        !in.Whole(worst, static_cast<double>(kListedMeshElements))) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < worst; ++i) {
        DistortedMeshElement element;
        if (!in.Whole(element.number, kMostCount) || !in.Number(element.x) ||
            !in.Number(element.y) || !in.Number(element.shape.smallestAngle) ||
            !in.Number(element.shape.largestAngle) || !in.Number(element.shape.shortestEdge) ||
            !in.Number(element.shape.longestEdge)) {
            return std::nullopt;
        }
        shapes.worst.push_back(element);
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return figures;
}

} // namespace femplt
