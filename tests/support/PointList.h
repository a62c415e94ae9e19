#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <initializer_list>

namespace femplt::test {

// The points, in order, as the geometry arrays hold them.
inline CStdPoint3DArray Points(std::initializer_list<CStdPoint3D> points) {
    CStdPoint3DArray array;
    for (const CStdPoint3D& p : points) {
        array.Add(p);
    }
    return array;
}

} // namespace femplt::test
