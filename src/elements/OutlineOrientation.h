#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

namespace femplt {

// True when the outline (closed implicitly from its last point back to its
// first) turns clockwise in plan. Degenerate and empty outlines are not
// clockwise.
bool IsOutlineClockwise(const CStdPoint3DArray& outline);

} // namespace femplt
