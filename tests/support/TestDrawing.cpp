/*
 * Builds FEM placements straight into a drawing for tests, without the element export.
 * RectangleOutline gives an outline's corner points. PlaceOutline turns an outline into a chain of
 * objects. The outline becomes a 3D polyhedron for the body and a 2D polyline for the plan, each
 * wrapped in a basis object and put on a macro slide of its own view type. Both slides go into one
 * macro that takes the request's type and subtype. A placement then refers to that macro and
 * carries the subtype, matrix and free attributes.
 */
#include "support/TestDrawing.h"

#include "platform/kta/KTA.h"

namespace femplt::test {

namespace {
constexpr int kBodyViewType = 7;
constexpr int kPlanViewType = 1;
} // namespace

// The points are not closed by a repeat of the first. With x0 < x1 and y0 < y1 they run
// counter-clockwise, e.g. (0,0), (6,0), (6,4), (0,4).
CStdPoint3DArray RectangleOutline(double x0, double y0, double x1, double y1, double z) {
    CStdPoint3DArray outline;
    outline.Add(CStdPoint3D(x0, y0, z));
    outline.Add(CStdPoint3D(x1, y0, z));
    outline.Add(CStdPoint3D(x1, y1, z));
    outline.Add(CStdPoint3D(x0, y1, z));
    return outline;
}

CKTA_SmartPtr<CKTA_BIE_MacroPlacement> PlaceOutline(const CKTA_SmartPtr<CKTA_Database>& database,
                                                    const OutlinePlacement& request) {
    // n counts the outline points. The edges below number points from 1, not 0.
    const int n = request.outline.GetSize();

    auto body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(1);
    body->SetOrientation(1);
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    for (int i = 0; i < n; ++i) {
        const CStdPoint3D& p = request.outline[i];
        // The body keeps its points as one flat run of x, y, z values, so point i (from 0) starts
        // at index 3i.
        body->Points().insert(body->Points().end(), {p.x, p.y, p.z});
        // Point i+1 joins i+2 in 1-based numbers. For a closed four-point outline this gives
        // (1,2), (2,3), (3,4) and then (4,1). With two points or fewer no closing edge is added,
        // so two points make a single edge.
        if (i + 1 < n) {
            edges.emplace_back(i + 1, i + 2);
        } else if (request.closed && n > 2) {
            edges.emplace_back(n, 1);
        }
    }
    body->SetEdges(edges);

    CKTA_SmartPtr<CKTA_BasisPolyhedron3D> bodyObject;
    CKTA_BasisPolyhedron3D::createObject(database, bodyObject);
    bodyObject->SetGeometry(body);
    bodyObject->GetCommonStyle()->Init();

    auto plan = CKTA_GeoPolyline2D::CreateObj();
    for (const CStdPoint3D& p : request.outline) {
        plan->AddPoint(p.x, p.y);
    }
    // The plan polyline is closed by repeating the first point, so four corners give five polyline
    // points.
    if (request.closed && n > 2) {
        plan->AddPoint(request.outline[0].x, request.outline[0].y);
    }
    CKTA_SmartPtr<CKTA_BasisPolyline2D> planObject;
    CKTA_BasisPolyline2D::createObject(database, planObject);
    planObject->SetGeometry(plan);
    planObject->GetCommonStyle()->Init();

    CKTA_SmartPtr<CKTA_BIE_MacroSlide> bodySlide;
    CKTA_BIE_MacroSlide::createObject(database, bodySlide);
    bodySlide->Style()->SetViewType(kBodyViewType);
    bodySlide->SetObjects({bodyObject});
    CKTA_SmartPtr<CKTA_BIE_MacroSlide> planSlide;
    CKTA_BIE_MacroSlide::createObject(database, planSlide);
    planSlide->Style()->SetViewType(kPlanViewType);
    planSlide->SetObjects({planObject});

    CKTA_SmartPtr<CKTA_BIE_Macro> macro;
    CKTA_BIE_Macro::createObject(database, macro);
    macro->Style()->SetType(request.macroType);
    macro->Style()->SetSubType(request.subType);
    macro->SetMacroSlides({bodySlide, planSlide});
    // The macro is stored before the placement that refers to it is created and stored.
    database->StoreObject(macro);

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    CKTA_BIE_MacroPlacement::createObject(database, placement);
    placement->SetMacro(macro);
    placement->Style()->SetSubType(request.subType);
    placement->Style()->SetMatrix(request.matrix);
    placement->GetFreeAttributesStyle()->SetAttributeSets(request.attributes);
    database->StoreObject(placement);
    return placement;
}

} // namespace femplt::test
