#pragma once

// A drawing with one element of every kind, exported as the host's input
// commands export them, and what the tests read back from it.

#include "platform/framework/CMemFile.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <ostream>
#include <vector>

inline void PrintTo(const CStdPoint3D& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace femplt::test {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// The slab's levels: top 3000, thickness 200, support height 2800.
inline constexpr double kSlabMid = 2900.0;
inline constexpr double kWallFoot = 200.0;

// The slab (0, 0)-(8000, 6000) and on it, apart from each other, a wall, a
// column, an opening, a parapet, a thickness, bedding, reinforcement and span
// direction region, a downstand beam, a point, line, area and temperature
// load, a constraint point, line and polygon: into the active drawing.
void ExportOneElementOfEveryKind();

// Every FEM placement of the drawing with that sub-type, in storage order.
std::vector<Placement> PlacementsOfSubType(const CKTA_SmartPtr<CKTA_Database>& database,
                                           int subType);
// The only one; fails the test when there is not exactly one.
Placement OnlyPlacement(const CKTA_SmartPtr<CKTA_Database>& database, int subType);

// The outline that the lookups read from the placement.
CStdPoint3DArray OutlineOf(const Placement& placement);
// The element record (attribute 610) as stored; empty without one.
std::vector<BYTE> RecordOf(const Placement& placement);

// The points moved by (dx, dy) in plan.
CStdPoint3DArray Shifted(const CStdPoint3DArray& points, double dx, double dy);

} // namespace femplt::test
