#include "interactive/PreviewConstants.h"
#include "interactive/PreviewLines.h"

#include <cmath>
#include <optional>

namespace femplt {

namespace {

struct PlanOffset {
    double x;
    double y;
};

CStdPoint3D operator+(const CStdPoint3D& p, PlanOffset o) {
    return CStdPoint3D(p.x + o.x, p.y + o.y);
}

CStdPoint3D operator-(const CStdPoint3D& p, PlanOffset o) {
    return CStdPoint3D(p.x - o.x, p.y - o.y);
}

// Half the width, at right angles to the direction (dx, dy). A direction too
// short to have one (or not a number) gives nothing.
std::optional<PlanOffset> HalfWidthAcross(double dx, double dy, double width) {
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > kMinimumBandSegmentLength))
        return std::nullopt;
    return PlanOffset{-width / 2.0 * dy / length, width / 2.0 * dx / length};
}

// Both sides of the band from a to b, then its ends at a and at b.
void AppendBand(const CStdPoint3D& a, const CStdPoint3D& b, double dx, double dy, double width,
                double z, CStdLine3DArray& lines) {
    const auto o = HalfWidthAcross(dx, dy, width);
    if (!o)
        return;
    AddPlanLine(lines, a + *o, b + *o, z);
    AddPlanLine(lines, a - *o, b - *o, z);
    AddPlanLine(lines, a + *o, a - *o, z);
    AddPlanLine(lines, b + *o, b - *o, z);
}

// The sides of the band from a to b, running around it: out along one side and
// back along the other.
void AppendSides(const CStdPoint3D& a, const CStdPoint3D& b, double dx, double dy, double width,
                 double z, CStdLine3DArray& lines) {
    const auto o = HalfWidthAcross(dx, dy, width);
    if (!o)
        return;
    AddPlanLine(lines, a + *o, b + *o, z);
    AddPlanLine(lines, b - *o, a - *o, z);
}

} // namespace

void AppendBandPreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double width,
                       double z, CStdLine3DArray& lines) {
    if (points.GetSize() == 0)
        return;
    const CStdPoint3D& last = points[points.GetSize() - 1];
    AppendBand(last, cursor, last.x - cursor.x, last.y - cursor.y, width, z, lines);
}

void AppendBandPreviewFixed(const CStdPoint3DArray& points, double width, double z,
                            CStdLine3DArray& lines) {
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        const CStdPoint3D& a = points[i];
        const CStdPoint3D& b = points[i + 1];
        AppendBand(a, b, b.x - a.x, b.y - a.y, width, z, lines);
    }
}

void AppendSidesPreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double width,
                        double z, CStdLine3DArray& lines) {
    const int n = points.GetSize();
    if (n < 1)
        return;
    for (int i = 0; i + 1 < n; ++i) {
        const CStdPoint3D& a = points[i];
        const CStdPoint3D& b = points[i + 1];
        AppendSides(a, b, b.x - a.x, b.y - a.y, width, z, lines);
    }
    const CStdPoint3D& last = points[n - 1];
    AppendSides(last, cursor, last.x - cursor.x, last.y - cursor.y, width, z, lines);
}

} // namespace femplt
