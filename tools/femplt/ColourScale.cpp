/*
 * Chooses contour levels and band colours for a result field. NiceColourScale tries steps of 1, 2,
 * 2.5 or 5 times a power of ten near a twelfth of the value range, keeps the candidate that Better
 * ranks highest and lays out its levels. It then works out the decimals needed to print them and
 * colours each band from a diverging red-and-blue palette or a sequential one. ColourScale::BandOf
 * maps a value to its band by binary search over those levels, while Label and ShortNumber print
 * numbers without a "-0".
 */
#include "femplt/ColourScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace femplt {

namespace {

constexpr int kFewestBands = 10;
constexpr int kMostBands = 14;
constexpr int kAimedBands = 12;
// Rounding of the levels' quotients: a value on a level stays on it.
constexpr double kOnLevel = 1e-9;

struct Candidate {
    double step = 0.0;
    long first = 0; // levels are offset + i * step for i in [first, last]
    long last = 0;
    int Bands() const { return static_cast<int>(last - first); }
};

// first is floored and last is ceiled, so the levels always cover [min, max], and at least one
// band is kept. Example: min 0.3, max 10.7, step 1 and offset 0 give levels 0 to 11, which makes
// 11 bands.
Candidate CandidateFor(double step, double offset, double min, double max) {
    Candidate c{step, static_cast<long>(std::floor((min - offset) / step + kOnLevel)),
                static_cast<long>(std::ceil((max - offset) / step - kOnLevel))};
    c.last = std::max(c.last, c.first + 1);
    return c;
}

// 8 bands is 2 away from the range, 16 bands is 2 away, and 12 bands is 0.
int DistanceToRange(int bands) {
    return bands < kFewestBands ? kFewestBands - bands
                                : (bands > kMostBands ? bands - kMostBands : 0);
}

// Better: inside 10..14 and near 12; outside, nearer the range, then more bands.
bool Better(const Candidate& a, const Candidate& b) {
    const int da = DistanceToRange(a.Bands()), db = DistanceToRange(b.Bands());
    if (da != db) {
        return da < db;
    }
    if (da == 0) {
        const int ca = std::abs(a.Bands() - kAimedBands), cb = std::abs(b.Bands() - kAimedBands);
        return ca != cb ? ca < cb : a.step > b.step;
    }
    return a.Bands() > b.Bands();
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// u is scaled onto N - 1 segments, and the index is capped at N - 2, so u = 1 ends on the last
// anchor. Example: with N = 6 and u = 0.5, the scaled value is 2.5, which mixes anchors 2 and 3
// half and half.
template <std::size_t N> Rgb Along(const std::array<Rgb, N>& anchors, double u) {
    u = std::clamp(u, 0.0, 1.0) * static_cast<double>(N - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(u), N - 2);
    return Mix(anchors[i], anchors[i + 1], u - static_cast<double>(i));
}

// White to dark red for positive values, white to dark blue for negative ones.
constexpr std::array<Rgb, 6> kPositive{{{1.0, 1.0, 1.0},
                                        {0.99, 0.86, 0.78},
                                        {0.96, 0.65, 0.51},
                                        {0.84, 0.38, 0.30},
                                        {0.70, 0.09, 0.17},
                                        {0.40, 0.0, 0.12}}};
constexpr std::array<Rgb, 6> kNegative{{{1.0, 1.0, 1.0},
                                        {0.82, 0.90, 0.94},
                                        {0.57, 0.77, 0.87},
                                        {0.26, 0.58, 0.76},
                                        {0.13, 0.40, 0.67},
                                        {0.02, 0.19, 0.38}}};
// Pale yellow through green to deep blue as the magnitude grows.
constexpr std::array<Rgb, 8> kSequential{{{1.0, 1.0, 0.80},
                                          {0.85, 0.94, 0.69},
                                          {0.63, 0.85, 0.71},
                                          {0.40, 0.76, 0.75},
                                          {0.20, 0.62, 0.77},
                                          {0.13, 0.45, 0.70},
                                          {0.15, 0.27, 0.60},
                                          {0.05, 0.13, 0.38}}};

// Returns the fewest decimals at which every level is whole within a relative 1e-6. Example:
// levels 0, 2.5 and 5 need 1 decimal. Ten is the cap.
int DecimalsOf(const std::vector<double>& levels) {
    for (int d = 0; d < 10; ++d) {
        const double scale = std::pow(10.0, d);
        const bool whole = std::all_of(levels.begin(), levels.end(), [&](double level) {
            const double x = level * scale;
            return std::abs(x - std::round(x)) < 1e-6 * std::max(1.0, std::abs(x));
        });
        if (whole) {
            return d;
        }
    }
    return 10;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // A string made only of '-', '0' and '.' is a rounded zero, such as "-0.00", so its minus sign
    // is dropped.
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') {
        s.erase(0, 1); // no "-0.0"
    }
    return s;
}

} // namespace

// upper_bound finds the first level above the value, so one less than its index is the band whose
// lower level is at or below the value. Values below the first level or at or above the last one
// are clamped into the end bands. Example: with levels 0, 1 and 2, the value 1 falls in band 1,
// and the value 2 is clamped into band 1.
int ColourScale::BandOf(double value) const {
    const auto above = std::upper_bound(levels.begin(), levels.end(), value);
    const int band = static_cast<int>(above - levels.begin()) - 1;
    return std::clamp(band, 0, Bands() - 1);
}

std::string ColourScale::Label(double value) const {
    return Fixed(value, decimals);
}

ColourScale NiceColourScale(double min, double max) {
    // A non-finite bound turns the range into 0..0, which the constant branch below widens to
    // -1..1.
    if (!std::isfinite(min) || !std::isfinite(max)) {
        min = max = 0.0;
    }
    if (min > max) {
        std::swap(min, max);
    }
    if (max - min <= 1e-12 * std::max(std::abs(min), std::abs(max))) {
        // A constant field still gets a scale, with its value inside a band.
        const double half = min == 0.0 ? 1.0 : 0.05 * std::abs(min);
        min -= half;
        max += half;
    }
    ColourScale scale;
    // Diverging levels are offset by half a step, so zero falls in the middle of a band rather
    // than on a level.
    scale.diverging = min < 0.0 && max > 0.0;
    // Example: a range of 24 gives 24 / 12 = 2, so the exponent is 0, and twelve steps from 0.1 to
    // 50 are tried.
    const int exponent = static_cast<int>(std::floor(std::log10((max - min) / kAimedBands)));
    Candidate best;
    bool any = false;
    for (int e = exponent - 1; e <= exponent + 1; ++e) {
        for (const double mantissa : {1.0, 2.0, 2.5, 5.0}) {
            const double step = mantissa * std::pow(10.0, e);
            const Candidate c = CandidateFor(step, scale.diverging ? step / 2 : 0.0, min, max);
            if (!any || Better(c, best)) {
                best = c;
                any = true;
            }
        }
    }
    scale.step = best.step;
    const double offset = scale.diverging ? best.step / 2 : 0.0;
    for (long i = best.first; i <= best.last; ++i) {
        scale.levels.push_back(offset + static_cast<double>(i) * best.step);
    }
    scale.decimals = DecimalsOf(scale.levels);

    const int bands = static_cast<int>(scale.levels.size()) - 1;
    double largest = 0.0;
    // largest is the greatest absolute band middle; it scales the diverging colours so that the
    // outermost band reaches the dark end.
    for (int i = 0; i < bands; ++i) {
        largest = std::max(largest, std::abs(scale.levels[i] + scale.levels[i + 1]) / 2);
    }
    for (int i = 0; i < bands; ++i) {
        const double middle = (scale.levels[i] + scale.levels[i + 1]) / 2;
        if (scale.diverging) {
            // The band holding zero has its middle at zero: white. The next ones are
            // pale but told apart from it.
            const double t =
                std::abs(middle) < best.step / 4 ? 0.0 : 0.12 + 0.88 * std::abs(middle) / largest;
            scale.colours.push_back(middle >= 0.0 ? Along(kPositive, t) : Along(kNegative, t));
        } else {
            // The magnitude grows upward for positive fields and downward for negative
            // ones.
            const double u = bands == 1 ? 0.5 : static_cast<double>(i) / (bands - 1);
            // For a field with max <= 0, u is reversed, so the lowest (most negative) band is the
            // darkest.
            scale.colours.push_back(Along(kSequential, max > 0.0 ? u : 1.0 - u));
        }
    }
    return scale;
}

std::string ShortNumber(double value) {
    if (value == 0.0 || !std::isfinite(value)) {
        return Fixed(value, 0);
    }
    // Keeps about three significant digits, with decimals clamped to 0..6. Example: 0.01234 gets 4
    // decimals, giving "0.0123", and 1234 gets 0, giving "1234".
    const int decimals =
        std::clamp(2 - static_cast<int>(std::floor(std::log10(std::abs(value)))), 0, 6);
    return Fixed(value, decimals);
}

} // namespace femplt
