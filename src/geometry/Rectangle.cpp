#include "geometry/Rectangle.h"

#include "geometry/GeometryConstants.h"
#include "geometry/LineIntersection.h"
#include "platform/hostui/CInputAngleSettings.h"

#include <algorithm>
#include <cmath>

using namespace femplt;

namespace {

// The corner where the line from `from` along (dx, dy) meets the line from `to`
// along (ex, ey).
bool meet(const CStdPoint3D& from, double dx, double dy, const CStdPoint3D& to, double ex,
          double ey, CStdPoint3D& corner) {
    const double length = kConstructionLineLength;
    return LinienSchnittpunkt(from.x, from.y, from.x + length * dx, from.y + length * dy, to.x,
                              to.y, to.x + length * ex, to.y + length * ey, corner.x,
                              corner.y) == kLinesIntersect;
}

bool longerThanMinimum(const CStdPoint3D& a, const CStdPoint3D& b) {
    return std::hypot(a.x - b.x, a.y - b.y) > kMinimumRectangleExtent;
}

void axisParallelRectangle(const CStdPoint3D& a, const CStdPoint3D& b, CStdPoint3DArray& result) {
    const double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
    const double ymin = std::min(a.y, b.y), ymax = std::max(a.y, b.y);
    if (xmax > xmin + kMinimumRectangleExtent && ymax > ymin + kMinimumRectangleExtent) {
        result.Add({xmin, ymax, 0.0});
        result.Add({xmax, ymax, 0.0});
        result.Add({xmax, ymin, 0.0});
        result.Add({xmin, ymin, 0.0});
    }
}

} // namespace

bool CreateRectangle(CStdPoint3D corner1, CStdPoint3D corner2, double angle,
                     CStdPoint3DArray& result) {
    result.RemoveAll();
    const double cs = std::cos(-angle);
    const double sn = std::sin(-angle);
    // First side from P along (cs, -sn), second side from P along (sn, cs).
    CStdPoint3D first(0.0, 0.0, corner1.z);
    CStdPoint3D second(0.0, 0.0, corner1.z);
    if (!meet(corner1, cs, -sn, corner2, sn, cs, first) ||
        !meet(corner1, sn, cs, corner2, cs, -sn, second))
        return false;
    result.Add(corner1);
    result.Add(first);
    result.Add({corner2.x, corner2.y, corner1.z});
    result.Add(second);
    return true;
}

void GetPolygonFromInputPoints(const CStdPoint3DArray& input, CStdPoint3DArray& result) {
    const double angle = CInputAngleSettings::GetSystemAngle();
    const CStdPoint3DArray points = input; // result may be the input itself
    result.RemoveAll();
    if (points.GetSize() < 2)
        return;
    if (points.GetSize() >= 3) {
        for (const CStdPoint3D& point : points)
            result.Add({point.x, point.y, 0.0});
        return;
    }
    if (angle == 0.0) {
        axisParallelRectangle(points[0], points[1], result);
        return;
    }
    // A turned rectangle must not be thinner than an axis-parallel one may be.
    if (CreateRectangle(points[0], points[1], angle, result) &&
        !(longerThanMinimum(result[0], result[1]) && longerThanMinimum(result[0], result[3])))
        result.RemoveAll();
}
