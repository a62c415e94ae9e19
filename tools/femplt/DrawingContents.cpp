/*
 * Reads every FEM placement of a drawing into PlacedElement records and answers which slabs
 * collect which element. ReadDrawingContents walks the host's placements and has ReadPlacement
 * classify each one by sub-type and, where a scene kind fits, read its fields. It then links each
 * mesh to the slab connected to it and attaches the mesh figures measured for it. An element's
 * outline and edge count are fetched together on first request and cached in mutable members, so a
 * mesh's outline is only read when Summary or a tie by level needs it. CollectingSlabs and
 * SelectSlab both start from Slabs(), the elements that carry slab data.
 */
#include "femplt/DrawingContents.h"

#include <algorithm>

#include "analysis/Mesh.h"
#include "elements/Platte.h"
#include "femplt/CommandErrors.h"
#include "femplt/MeshFigures.h"
#include "femplt/Windows1252.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <cmath>
#include <map>

namespace femplt {

namespace {

// The analysis's tolerance: a difference of 0.1 mm is already another slab.
constexpr double kCollectionTolerance = 0.1;

// The comparison is strict: 300.0 and 300.05 are near, while 300.0 and 300.2 are apart.
bool Near(double a, double b) {
    return std::fabs(a - b) < kCollectionTolerance;
}

void ReadSlab(PlacedElement& element) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.ReadAttributes(element.placement);
    // The name is converted because SlabData holds UTF-8. SecondLevel becomes secondLevel, which
    // CollectingSlabs compares with an element's carried support height.
    element.slab =
        SlabData{Windows1252ToUtf8(slab.Name), slab.Thickness, slab.TopLevel, slab.SecondLevel};
}

void ReadMesh(PlacedElement& element) {
    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.ReadAttributes(element.placement);
    // A mesh has no scene kind whose ReadPlaced would fill the reading, so its settings go into
    // the generic fields under the attribute names.
    element.reading.fields["FemSizeMax"] = mesh.FemSizeMax;
    element.reading.fields["FemSizeMin"] = mesh.FemSizeMin;
    element.reading.fields["TypeOfNet"] = mesh.TypeOfNet;
    element.reading.fields["Location"] = mesh.Location;
    element.reading.fields["ShearDef"] = mesh.ShearDef;
}

PlacedElement ReadPlacement(int number, const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    PlacedElement element;
    element.number = number;
    element.placement = placement;
    // The sub-type is read first because IsMesh, the kind lookup and the kind name all depend on
    // it.
    element.subType = placement->Style()->SubType();
    // No scene kind takes a mesh: its outline waits until something asks for it.
    element.kind = element.IsMesh() ? nullptr
                                    : KindOfPlacement(element.subType, element.Outline().GetSize(),
                                                      element.EdgeCount());
    if (element.kind != nullptr) {
        element.kindName = element.kind->Name();
    } else if (element.subType == subtype::kMesh) {
        element.kindName = "mesh";
    } else if (element.subType == subtype::kConstraintLineOrPolygon) {
        element.kindName = "constraint_line_or_polygon";
    } else {
        element.kindName = "sub-type " + std::to_string(element.subType);
    }
    // A failure while reading attributes is kept in readProblem instead of ending the whole read,
    // so the element is still listed under its kind name.
    try {
        if (element.subType == subtype::kSlab) {
            ReadSlab(element);
        } else if (element.IsMesh()) {
            ReadMesh(element);
        }
        if (element.kind != nullptr) {
            // This replaces the reading, so for a slab that also has a kind, its slab data
            // survives only in element.slab.
            element.reading = element.kind->ReadPlaced(placement);
        }
    } catch (...) {
        element.readProblem = CaughtText();
    }
    return element;
}

} // namespace

bool PlacedElement::IsMesh() const {
    return subType == subtype::kMesh;
}

void PlacedElement::ReadOutline() const {
    // m_outlineRead makes later calls reuse the cache. This is why the cache members are mutable
    // and the accessors can be const.
    if (!m_outlineRead) {
        Tarsel_FemPlatte_KTA_GetElementPolygon(placement, m_outline, m_edgeCount);
        m_outlineRead = true;
    }
}

const CStdPoint3DArray& PlacedElement::Outline() const {
    ReadOutline();
    return m_outline;
}

int PlacedElement::EdgeCount() const {
    ReadOutline();
    return m_edgeCount;
}

OutlineSummary PlacedElement::Summary() const {
    // A mesh with measured figures uses their stored summary and never reads its outline.
    if (IsMesh() && figures) {
        return figures->summary;
    }
    const CStdPoint3DArray& outline = Outline();
    const int edgeCount = EdgeCount();
    // Without a kind, a mesh is summarised as a wire and any other element as a line.
    if (kind == nullptr) {
        return SummariseOutline(outline, edgeCount,
                                IsMesh() ? OutlineShape::Wire : OutlineShape::Line);
    }
    switch (kind->Form()) {
    case GeometryForm::Outline:
        return SummariseOutline(outline, edgeCount, OutlineShape::Area);
    case GeometryForm::Segment:
    case GeometryForm::Polyline:
        return SummariseOutline(outline, edgeCount, OutlineShape::Line);
    case GeometryForm::Position:
        return SummariseOutline(outline, edgeCount, OutlineShape::Point,
                                outline.GetSize() > 0 ? outline[0] : CStdPoint3D());
    case GeometryForm::PointList:
        // The point is the middle of the first two outline points, at the first point's level.
        // With fewer than two points, the switch falls through to the wire summary.
        if (outline.GetSize() >= 2) {
            return SummariseOutline(outline, edgeCount, OutlineShape::Point,
                                    CStdPoint3D((outline[0].x + outline[1].x) / 2.0,
                                                (outline[0].y + outline[1].y) / 2.0, outline[0].z));
        }
        break;
    }
    return SummariseOutline(outline, edgeCount, OutlineShape::Wire);
}

std::string PlacedElement::Identifier() const {
    // Only the object part of the UUID is used here; SelectSlab also accepts the full UUID form.
    return placement->GetKTA_UUID().ObjectUUID().ToString();
}

std::string PlacedElement::Describe() const {
    return kindName + " #" + std::to_string(number);
}

std::vector<const PlacedElement*> DrawingContents::Slabs() const {
    // The pointers point into elements, so they stay valid only while that vector is left
    // unchanged.
    std::vector<const PlacedElement*> slabs;
    for (const PlacedElement& element : elements) {
        if (element.slab) {
            slabs.push_back(&element);
        }
    }
    return slabs;
}

DrawingContents ReadDrawingContents(const CKTA_SmartPtr<CKTA_Database>& database) {
    DrawingContents contents;
    try {
        CKTA_DBObjectList placements;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(database, placements);
        contents.elements.reserve(placements.size());
        for (const auto& object : placements) {
            // Objects that are not macro placements are skipped, so number counts only the kept
            // elements, starting from 1.
            const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            if (placement) {
                contents.elements.push_back(
                    ReadPlacement(static_cast<int>(contents.elements.size()) + 1, placement));
            }
        }
        // A mesh belongs to the slab it is connected to.
        std::map<const CKTA_BIE_MacroPlacement*, const PlacedElement*> slabOfMesh;
        // Every object connected to a slab is entered, but only meshes look themselves up. If a
        // mesh is connected to several slabs, the last slab in element order wins, because the map
        // entry is overwritten.
        for (const PlacedElement& element : contents.elements) {
            if (!element.slab) {
                continue;
            }
            for (const auto& connected :
                 CKTA_Service_BasisMacroPlacement::GetConnections(database, element.placement)) {
                slabOfMesh[dynamic_cast<const CKTA_BIE_MacroPlacement*>(connected.Get())] =
                    &element;
            }
        }
        // The figures are keyed by the mesh's object identifier, the same string Identifier()
        // returns.
        std::map<std::string, MeshFigures> figures = ReadMeshFigures(database);
        for (PlacedElement& element : contents.elements) {
            if (element.IsMesh()) {
                const auto found = slabOfMesh.find(element.placement.Get());
                element.meshOf = found == slabOfMesh.end() ? nullptr : found->second;
                if (const auto measured = figures.find(element.Identifier());
                    measured != figures.end()) {
                    // The figures are moved out of the local map, which is discarded when this
                    // function returns.
                    element.figures =
                        std::make_shared<const MeshFigures>(std::move(measured->second));
                }
            }
        }
        contents.settings = ReadFemSettings(database);
    } catch (const CKTA_AppException& e) {
        // Only host application exceptions are turned into CommandFailure; other exceptions
        // propagate unchanged.
        throw CommandFailure("the drawing cannot be read: " + e.GetMessage());
    }
    return contents;
}

std::vector<const PlacedElement*> CollectingSlabs(const DrawingContents& contents,
                                                  const PlacedElement& element) {
    std::vector<const PlacedElement*> slabs;
    // Kindless elements collect nothing, except constraint lines and polygons, which are tied by
    // level.
    if (element.kind == nullptr && element.subType != subtype::kConstraintLineOrPolygon) {
        return slabs;
    }
    const SlabTie tie = element.kind ? element.kind->Tie() : SlabTie::ByLevel;
    for (const PlacedElement* slab : contents.Slabs()) {
        const SlabData& s = *slab->slab;
        // An element tied by values that carries no slab values is collected by no slab. Example:
        // carried thickness 250, support height 0 and top level 3000 match a slab with thickness
        // 250.05, second level 0 and top level 3000.
        if (tie == SlabTie::ByValues && element.reading.slabValues) {
            const CarriedSlabValues& v = *element.reading.slabValues;
            if (Near(v.thickness, s.thickness) && Near(v.supportHeight, s.secondLevel) &&
                Near(v.topLevel, s.topLevel)) {
                slabs.push_back(slab);
            }
        } else if (tie == SlabTie::ByLevel && element.Outline().GetSize() > 0 &&
                   Near(element.Outline()[0].z, s.MidLevel())) {
            slabs.push_back(slab);
        }
    }
    return slabs;
}

bool IsCollectedBy(const DrawingContents& contents, const PlacedElement& element,
                   const PlacedElement& slab) {
    const auto slabs = CollectingSlabs(contents, element);
    // The test compares addresses, so slab must be an element of the same contents.
    return std::find(slabs.begin(), slabs.end(), &slab) != slabs.end();
}

const PlacedElement& SelectSlab(const DrawingContents& contents,
                                const std::optional<std::string>& slab) {
    const std::vector<const PlacedElement*> slabs = contents.Slabs();
    if (slabs.empty()) {
        throw CommandFailure("the drawing has no slab (add one with femplt add)");
    }
    // The list of all slab names is built up front so that every usage error can show the choices.
    std::string names;
    for (const PlacedElement* candidate : slabs) {
        names += std::string(names.empty() ? "" : ", ") + "\"" + candidate->slab->name + "\" (" +
                 candidate->Identifier() + ")";
    }
    if (!slab) {
        if (slabs.size() == 1) {
            return *slabs.front();
        }
        throw UsageError("the drawing has " + std::to_string(slabs.size()) +
                         " slabs; choose one with --slab NAME|ID: " + names);
    }
    const PlacedElement* chosen = nullptr;
    for (const PlacedElement* candidate : slabs) {
        // A slab matches on its name, its object UUID or its full UUID string.
        if (candidate->slab->name == *slab || candidate->Identifier() == *slab ||
            candidate->placement->GetKTA_UUID().ToString() == *slab) {
            // Two slabs answering to the same text cause an error instead of silently picking the
            // first one.
            if (chosen != nullptr) {
                throw UsageError("--slab " + *slab +
                                 " names more than one slab; use its "
                                 "identifier: " +
                                 names);
            }
            chosen = candidate;
        }
    }
    if (chosen == nullptr) {
        throw UsageError("--slab " + *slab + " names no slab of the drawing: " + names);
    }
    return *chosen;
}

} // namespace femplt
