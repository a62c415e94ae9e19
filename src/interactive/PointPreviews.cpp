// Previews of the point elements: a cross for the loads and constraint points,
// the cross-section for a column.
#include "elements/PunktLast.h"
#include "elements/Stuetze.h"
#include "elements/ZwangsPunkt.h"
#include "interactive/PreviewConstants.h"
#include "interactive/PreviewLines.h"

#include <cmath>
#include <numbers>

bool Tarsel_FemPlatte_KTA_PunktLast::CreatePreview(int, CStdLine3DArray& lines) const {
    femplt::AppendPointCross(Position, lines);
    return true;
}

bool Tarsel_FemPlatte_KTA_ZwangsPunkt::CreatePreview(CStdLine3DArray& lines) const {
    femplt::AppendPointCross(Position, lines);
    return true;
}

namespace {

// A rectangle of the given sizes around the centre, turned by the angle whose
// cosine and sine are given; the four sides, starting at the lower left.
void AppendTurnedRectangle(const CStdPoint3D& centre, double width, double height, float cs,
                           float sn, CStdLine3DArray& lines) {
    const double hx = width / 2.0;
    const double hy = height / 2.0;
    const double local[4][2] = {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
    CStdPoint3D corners[4];
    for (int i = 0; i < 4; ++i) {
        const double u = local[i][0];
        const double v = local[i][1];
        corners[i] = CStdPoint3D(centre.x + u * cs - v * sn, centre.y + v * cs + u * sn);
    }
    for (int i = 0; i < 4; ++i)
        femplt::AddPlanLine(lines, corners[i], corners[(i + 1) % 4], 0.0);
}

// A circle of the given diameter around the centre, from its point on the
// positive x side clockwise.
void AppendCircle(const CStdPoint3D& centre, double diameter, CStdLine3DArray& lines) {
    const double cs = std::cos(femplt::kColumnCircleStep);
    const double sn = std::sin(femplt::kColumnCircleStep);
    double x = diameter / 2.0;
    double y = 0.0;
    for (int i = 0; i < femplt::kColumnCircleSteps; ++i) {
        const double nextX = x * cs + y * sn;
        const double nextY = y * cs - x * sn;
        lines.Add(
            CStdLine3D(centre.x + x, centre.y + y, 0.0, centre.x + nextX, centre.y + nextY, 0.0));
        x = nextX;
        y = nextY;
    }
}

} // namespace

bool Tarsel_FemPlatte_KTA_Stuetze::CreatePreview(int, CStdLine3DArray& lines) const {
    // The section turns with single-precision sine and cosine.
    const float radians = static_cast<float>(Angle * std::numbers::pi / 180.0);
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    switch (Shape) {
    case kRectangle:
        AppendTurnedRectangle(Position, B, H, cs, sn, lines);
        break;
    case kCircle:
        AppendCircle(Position, H, lines);
        break;
    case kHollowRectangle:
        AppendTurnedRectangle(Position, Bi, Hi, cs, sn, lines);
        AppendTurnedRectangle(Position, B, H, cs, sn, lines);
        break;
    case kHollowCircle:
        AppendCircle(Position, Hi, lines);
        AppendCircle(Position, H, lines);
        break;
    default:
        break;
    }
    return true;
}
