/*
 * Moves the points of placed FEM element macros that lie inside selection boxes, as the host's
 * point-modification tool does. FemPlacements keeps the active, non-deleted FEM placements, less
 * the mesh and those without a macro. ForEachMacroPoint hands out each point of a macro's slide
 * objects by reference, and the box test first maps it through the placement's matrix into drawing
 * coordinates. MovePlacedPointsInBoxes finds the touched placements and turns the drawing move
 * into each one's macro coordinates before moving anything, so a singular matrix throws first.
 * Only then does it move the points and store each placement.
 */
#include "interactive/PlacedPointMove.h"

#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace femplt {

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// A linear part whose determinant is no larger in size than this counts as singular; example: a
// determinant of 1e-13 throws.
constexpr double kSingularMatrixDeterminant = 1e-12;

// Calls visit(x, y, z) with references into every point of the macro's slide
// objects, in macro coordinates (plan polylines at z 0, which they keep).
void ForEachMacroPoint(const CKTA_BIE_Macro& macro,
                       const std::function<void(double&, double&, double&)>& visit) {
    for (const auto& slide : macro.GetMacroSlides()) {
        for (const auto& object : slide->GetObjects()) {
            if (const auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>()) {
                std::vector<double>& xyz = body->Points();
                // Points are flat x, y, z triples; a trailing incomplete triple is skipped.
                for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
                    visit(xyz[i], xyz[i + 1], xyz[i + 2]);
                }
            } else if (const auto line = object->GetGeometry<CKTA_GeoPolyline2D>()) {
                CKTA_GeoPoint2DList points = line->GetPoints();
                bool changed = false;
                for (auto& point : points) {
                    double x = point->X();
                    double y = point->Y();
                    // Plan polylines are visited at z 0, and any z the visitor writes is dropped,
                    // so they stay in plan.
                    double z = 0.0;
                    visit(x, y, z);
                    // SetPoints runs only when a coordinate changed, so a test-only visit such as
                    // HasPointInBoxes writes nothing back.
                    changed = changed || x != point->X() || y != point->Y();
                    point->Set(x, y);
                }
                if (changed) {
                    line->SetPoints(points);
                }
            }
        }
    }
}

bool IsMovableElement(const Placement& placement) {
    // Excludes failed casts, the mesh and placements without a macro, so the callers below can
    // dereference GetMacro.
    return placement && placement->Style()->SubType() != subtype::kMesh && placement->GetMacro();
}

std::vector<Placement> FemPlacements(const CKTA_SmartPtr<CKTA_Database>& database) {
    CKTA_DBObjectList objects;
    CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(database, objects);
    std::vector<Placement> placements;
    for (const auto& object : objects) {
        const Placement placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (IsMovableElement(placement)) {
            placements.push_back(placement);
        }
    }
    return placements;
}

bool HasPointInBoxes(const Placement& placement, const CKTA_GeoPoint3DList& boxCorners) {
    const CKTA_GeoMatrix_4x4& matrix = *placement->Style()->Matrix();
    bool found = false;
    ForEachMacroPoint(*placement->GetMacro(), [&](double& x, double& y, double& z) {
        // Copies, so the box test never changes the macro's points.
        double px = x, py = y, pz = z;
        matrix.TransformPoint(px, py, pz);
        // Visiting goes on after a hit; the result is whether any point lies in a box.
        found = found || IsPointInAnyBox(CStdPoint3D(px, py, pz), boxCorners);
    });
    return found;
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

double Determinant(const Matrix3& a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The move (dx, dy, 0) in drawing coordinates as a move in the placement's
// macro coordinates: L v = (dx, dy, 0) for the matrix's linear part L,
// solved by Cramer's rule.
CStdPoint3D MoveInMacro(const CKTA_GeoMatrix_4x4& matrix, double dx, double dy) {
    // Only the 3x3 linear part is taken; translation does not act on a move, which is a difference
    // of two points.
    Matrix3 linear{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            linear[r][c] = matrix.Get(r, c);
        }
    }
    const double det = Determinant(linear);
    // The negated comparison also throws for a NaN determinant.
    if (!(std::abs(det) > kSingularMatrixDeterminant) || !std::isfinite(det)) {
        throw std::invalid_argument(
            "A placement's matrix cannot be inverted: its points cannot be moved");
    }
    const std::array<double, 3> move{dx, dy, 0.0};
    std::array<double, 3> solved{};
    for (int c = 0; c < 3; ++c) {
        // Cramer's rule: column c replaced by the move; example: L = diag(2, 2, 1) and move (4, 6,
        // 0) give det 4 and v = (2, 3, 0).
        Matrix3 replaced = linear;
        for (int r = 0; r < 3; ++r) {
            replaced[r][c] = move[r];
        }
        solved[c] = Determinant(replaced) / det;
    }
    return {solved[0], solved[1], solved[2]};
}

void MovePoints(const Placement& placement, const CKTA_GeoPoint3DList& boxCorners,
                const CStdPoint3D& move) {
    const CKTA_GeoMatrix_4x4& matrix = *placement->Style()->Matrix();
    // The box test uses the unmoved point's drawing position; adding the macro-space move shifts
    // that point's drawing image by (dx, dy, 0).
    ForEachMacroPoint(*placement->GetMacro(), [&](double& x, double& y, double& z) {
        double px = x, py = y, pz = z;
        matrix.TransformPoint(px, py, pz);
        if (IsPointInAnyBox(CStdPoint3D(px, py, pz), boxCorners)) {
            x += move.x;
            y += move.y;
            z += move.z;
        }
    });
}

} // namespace

CKTA_DBObjectList PlacementsWithPointsInBoxes(const CKTA_SmartPtr<CKTA_Database>& database,
                                              const CKTA_GeoPoint3DList& boxCorners) {
    CKTA_DBObjectList touched;
    for (const Placement& placement : FemPlacements(database)) {
        if (HasPointInBoxes(placement, boxCorners)) {
            touched.push_back(placement);
        }
    }
    return touched;
}

CKTA_DBObjectList MovePlacedPointsInBoxes(const CKTA_SmartPtr<CKTA_Database>& database,
                                          const CKTA_GeoPoint3DList& boxCorners, double dx,
                                          double dy) {
    const CKTA_DBObjectList touched = PlacementsWithPointsInBoxes(database, boxCorners);
    // All moves are solved before any point changes, so a throw from MoveInMacro leaves every
    // placement as it was.
    std::vector<CStdPoint3D> moves;
    for (const auto& object : touched) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        moves.push_back(MoveInMacro(*placement->Style()->Matrix(), dx, dy));
    }
    for (std::size_t i = 0; i < touched.size(); ++i) {
        // Same order as touched, so moves[i] belongs to this placement.
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(touched[i]);
        MovePoints(placement, boxCorners, moves[i]);
        // Stored after its points move; the placement's matrix stays as it was.
        database->StoreObject(placement);
    }
    return touched;
}

} // namespace femplt
