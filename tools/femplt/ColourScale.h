#pragma once

#include <string>
#include <vector>

// The levels and colours of a contour plan: round steps an engineer reads off at a
// glance, and a palette that shows the sign of a result where it has both.
namespace femplt {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0; // 0..1
};

struct ColourScale {
    // Ascending; band i lies between levels[i] and levels[i + 1]. The first level is at
    // or below the smallest value, the last at or above the largest.
    std::vector<double> levels;
    std::vector<Rgb> colours; // one per band
    double step = 0.0;
    bool diverging = false; // the range spans zero: a white band around it
    int decimals = 0;       // enough to tell the levels apart

    int Bands() const { return static_cast<int>(colours.size()); }
    // The band of a value; values outside the levels fall into the outer bands.
    int BandOf(double value) const;
    std::string Label(double value) const; // a level as the legend writes it
};

// 10 to 14 bands of a step of 1, 2, 2.5 or 5 x 10^k over [min, max] where such a step
// exists, else the step whose count lies nearest to that. When min < 0 < max the levels
// sit half a step off the multiples, so that one band holds zero and is drawn white.
ColourScale NiceColourScale(double min, double max);

// A value with three significant digits (at least), no exponent: "12.3", "-0.0456".
std::string ShortNumber(double value);

} // namespace femplt
