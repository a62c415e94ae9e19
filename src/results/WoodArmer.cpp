#include "results/WoodArmer.h"

#include <algorithm>
#include <cmath>

namespace femplt::results {

namespace {

// One face with sagging taken positive: the design moments (mx*, my*) >= 0 of the
// layers at that face. The special cases drop a layer that would come out in
// compression and give the other the moment that keeps the yield criterion met.
void Face(double mx, double my, double twist, double& outX, double& outY) {
    const double t = std::fabs(twist);
    double x = mx + t;
    double y = my + t;
    if (x < 0.0 && y < 0.0) {
        x = 0.0;
        y = 0.0;
    } else if (x < 0.0) {
        x = 0.0;
        y = my + t * t / std::fabs(mx);
    } else if (y < 0.0) {
        y = 0.0;
        x = mx + t * t / std::fabs(my);
    }
    outX = std::max(x, 0.0);
    outY = std::max(y, 0.0);
}

} // namespace

MomentTriple TurnMoments(const MomentTriple& m, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {m.mx * c * c + m.my * s * s + 2.0 * m.mxy * s * c,
            m.mx * s * s + m.my * c * c - 2.0 * m.mxy * s * c,
            (m.my - m.mx) * s * c + m.mxy * (c * c - s * s)};
}

DesignMoments WoodArmer(const MomentTriple& m) {
    DesignMoments d;
    Face(m.mx, m.my, m.mxy, d.bottomX, d.bottomY);
    // The top face is the bottom one with the moments' signs turned.
    Face(-m.mx, -m.my, m.mxy, d.topX, d.topY);
    return d;
}

DesignMoments Larger(const DesignMoments& a, const DesignMoments& b) {
    return {std::max(a.bottomX, b.bottomX), std::max(a.bottomY, b.bottomY),
            std::max(a.topX, b.topX), std::max(a.topY, b.topY)};
}

DesignMoments WoodArmerBound(const MomentTriple& max, const MomentTriple& min) {
    // The special cases only ever lower a design moment (mxy² / |m| < |mxy| where they
    // apply), so the general formula with the extremes bounds every triple in the box.
    const double t = std::max(std::fabs(max.mxy), std::fabs(min.mxy));
    return {std::max(max.mx + t, 0.0), std::max(max.my + t, 0.0), std::max(-min.mx + t, 0.0),
            std::max(-min.my + t, 0.0)};
}

} // namespace femplt::results
