/*
 * Test helpers that query a drawing's database for the placements an element export stored. They
 * flatten what those placements hold into standard containers that tests can compare: slide view
 * types, polyhedron points, plan outlines, attribute numbers and label texts.
 */
#pragma once

// Reading back what an element export left in the drawing.

#include "hostdb/ElementKinds.h"
#include "platform/kta/KTA.h"
#include "platform/stdgeo/CStdPoint2D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <ostream>

#include <string>
#include <vector>

// Readable points in test failures.
inline void PrintTo(const CStdPoint3D& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const CStdPoint2D& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace femplt::test {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;
using Edges = std::vector<CKTA_GeoPolyhedron3D::Edge>;

// Every stored placement, in storage order.
inline std::vector<Placement> StoredPlacements(const CKTA_SmartPtr<CKTA_Database>& database) {
    std::vector<Placement> placements;
    for (const auto& object : CKTA_DatabaseQuery(database).GetAllObjects(
             CKTA_BIE_MacroPlacement::ExtractRuntimeClass())) {
        placements.push_back(CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object));
    }
    return placements;
}

// Filters the stored placements by their style's subtype, keeping storage order.
inline std::vector<Placement> StoredPlacements(const CKTA_SmartPtr<CKTA_Database>& database,
                                               int subType) {
    std::vector<Placement> found;
    for (const Placement& placement : StoredPlacements(database)) {
        if (placement->Style()->SubType() == subType) {
            found.push_back(placement);
        }
    }
    return found;
}

inline std::size_t StoredCount(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_RuntimeClass* runtimeClass) {
    return CKTA_DatabaseQuery(database).GetAllObjects(runtimeClass).size();
}

// Gives one view type per slide, in the macro's slide order.
inline std::vector<int> ViewTypes(const CKTA_BIE_Macro& macro) {
    std::vector<int> types;
    for (const auto& slide : macro.GetMacroSlides()) {
        types.push_back(slide->Style()->ViewType());
    }
    return types;
}

// at() throws std::out_of_range for a slide index past the last slide, so a test asking for a
// missing slide fails with an exception.
inline const CKTA_DBObjectList& SlideObjects(const CKTA_BIE_Macro& macro, std::size_t slide) {
    return macro.GetMacroSlides().at(slide)->GetObjects();
}

// The polyhedron of the slide's first object.
inline CKTA_SmartPtr<CKTA_GeoPolyhedron3D> SlideBody(const CKTA_BIE_Macro& macro,
                                                     std::size_t slide) {
    // at(0) throws when the slide holds no objects.
    return SlideObjects(macro, slide).at(0)->GetGeometry<CKTA_GeoPolyhedron3D>();
}

// Points() is a flat x, y, z list: each full triple becomes a point, and a trailing incomplete one
// is dropped. Writing i + 2 < size rather than i < size - 2 keeps the unsigned size from wrapping
// when it is below 2.
inline std::vector<CStdPoint3D> PointsOf(const CKTA_GeoPolyhedron3D& body) {
    std::vector<CStdPoint3D> points;
    const std::vector<double>& xyz = body.Points();
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
        points.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
    }
    return points;
}

inline std::vector<CStdPoint2D> PlanPointsOf(const CKTA_DBObject& object) {
    std::vector<CStdPoint2D> points;
    for (const CKTA_GeoPoint2D& point : object.GetGeometry<CKTA_GeoPolyline2D>()->Points()) {
        points.emplace_back(point.X(), point.Y());
    }
    return points;
}

inline std::vector<CStdPoint2D> PlanPointsOf(const CKTA_GeoPoint2DList& list) {
    std::vector<CStdPoint2D> points;
    for (const auto& point : list) {
        points.emplace_back(point->X(), point->Y());
    }
    return points;
}

// The attribute numbers of all sets are joined in set order into one list.
inline std::vector<int> AttributeNumbers(const CKTA_BIE_MacroPlacement& placement) {
    std::vector<int> numbers;
    for (const auto& set : placement.GetFreeAttributesStyle()->GetAttributeSets()) {
        for (const auto& attribute : set->GetAttributes()) {
            numbers.push_back(attribute->Number());
        }
    }
    return numbers;
}

inline std::vector<std::string> LabelTexts(const CKTA_BIE_MacroPlacement& placement) {
    std::vector<std::string> texts;
    for (const auto& object : placement.GetOwnedObjects()) {
        if (auto text = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(object)) {
            texts.push_back(text->GetText());
        }
    }
    return texts;
}

// index counts only the text objects among the owned ones, so index 1 is the second text even with
// other objects between. Past the last text an empty pointer is returned.
inline CKTA_SmartPtr<CKTA_BasisText> OwnedText(const CKTA_BIE_MacroPlacement& placement,
                                               std::size_t index) {
    std::size_t seen = 0;
    for (const auto& object : placement.GetOwnedObjects()) {
        if (auto text = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(object)) {
            if (seen++ == index) {
                return text;
            }
        }
    }
    return {};
}

// A colour table whose entries differ from each other and from the defaults.
inline CKTA_ColorEntries DistinctColours(int count) {
    std::vector<CKTA_Color> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back({static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(100 + i),
                           static_cast<std::uint8_t>(200 - i), 255});
    }
    return CKTA_ColorEntries(entries);
}

} // namespace femplt::test
