#include "elements/FlachenLast.h"

#include "elements/ElementRecord.h"
#include "elements/OutlineOrientation.h"

#include <cmath>

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_FlachenLast, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_FlachenLast::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, LoadCase);
    Transfer(ar, Qz);
    Transfer(ar, Uniform);
    Transfer(ar, ValueA);
    Transfer(ar, ValueB);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, PointAX);
    Transfer(ar, PointBX);
    Transfer(ar, PointAY);
    Transfer(ar, PointBY);
    Transfer(ar, Q1);
    Transfer(ar, Q2);
    Transfer(ar, Q3);
    Transfer(ar, ShowLabel);
}

bool Tarsel_FemPlatte_KTA_FlachenLast::IsPolygonClockwise(const CStdPoint3DArray& polygon) {
    return femplt::IsOutlineClockwise(polygon);
}

double Tarsel_FemPlatte_KTA_FlachenLast::LoadValueAt(const CStdPoint3D& point) const {
    // Points closer than this count as the same point.
    constexpr double tolerance = 1e-5;
    const double valueA = Uniform ? Qz : ValueA;
    const double valueB = Uniform ? Qz : ValueB;
    const double toPointX = point.x - PointAX;
    const double toPointY = point.y - PointAY;
    const double toBX = PointBX - PointAX;
    const double toBY = PointBY - PointAY;
    const double lengthAB = std::hypot(toBX, toBY);
    // With A and B on one point the load has no direction to vary in; it is
    // taken as the value at A everywhere rather than dividing by zero.
    if (std::hypot(toPointX, toPointY) < tolerance || lengthAB < tolerance) {
        return valueA;
    }
    const double along = (toPointX * toBX + toPointY * toBY) / lengthAB;
    return (valueB - valueA) * along / lengthAB + valueA;
}

void Tarsel_FemPlatte_KTA_FlachenLast::ComputeOutlineLoadValues() {
    OutlineLoadValues.clear();
    for (const CStdPoint3D& point : Polygon) {
        OutlineLoadValues.push_back(LoadValueAt(point));
    }
}
