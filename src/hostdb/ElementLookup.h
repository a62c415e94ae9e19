#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_UUID.h"
#include "platform/stdgeo/CStdPoint3D.h"

// The kinds of FEM element that the host's commands ask for. 17 and 18 are
// the host's other names for column and wall; 15 and 16 match no element.
enum NA_FP_ElementType : int {
    NA_FP_AllElements = 0,
    NA_FP_Platte = 1,
    NA_FP_Wand = 2,
    NA_FP_Stuetze = 3,
    NA_FP_Unterzug = 4,
    NA_FP_Bruestung = 5,
    NA_FP_Aussparung = 6,
    NA_FP_Dickenb = 7,
    NA_FP_Bettungsb = 8,
    NA_FP_Tragrichtung = 9,
    NA_FP_Bewehrung = 10,
    NA_FP_PunktLast = 11,
    NA_FP_LinienLast = 12,
    NA_FP_FlachenLast = 13,
    NA_FP_TempLast = 14,
    NA_FP_StuetzeAlias = 17,
    NA_FP_WandAlias = 18,
};

// Appends the placements at the point (x and y) whose sub-type the kind
// accepts, in the order the drawing's query gives them. The list is not
// cleared first. The mesh and the constraint elements are never found.
void Tarsel_FemPlatte_KTA_FindElement(const CKTA_SmartPtr<CKTA_Database>& database,
                                      const CStdPoint3D& point, NA_FP_ElementType kind,
                                      CKTA_DBObjectList& found);

// The outline of a placed element: the points of the first polyhedron in its
// macro's first body slide (view type 7), in drawing coordinates (through the
// placement's matrix), and that polyhedron's edge count. A closed outline has
// as many edges as points, an open line one edge fewer. Without such a
// polyhedron both outputs stay as they were.
void Tarsel_FemPlatte_KTA_GetElementPolygon(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                                            CStdPoint3DArray& outline, int& edgeCount);

// The placement with that identifier, from the drawing that the identifier
// names when a document holds it, else from the active drawing. The handle
// is emptied when no placement has the identifier.
void GetKTAObjectVectorFromUUID(CKTA_UUID identifier, CKTA_SmartPtr<CKTA_DBObject>& object);

namespace femplt {

// The view type of a macro's body slides.
inline constexpr int kBodySlideViewType = 7;

// Whether FindElement returns a placement of that sub-type for the kind.
bool ElementTypeAcceptsSubType(NA_FP_ElementType kind, int subType);

} // namespace femplt
