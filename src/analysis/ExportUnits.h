#pragma once

// The solver works in cm and kN; the drawing in mm, kN/m2, kN/m3, kN/m and kNm.
// Results come back in the solver's units (docs/results.md) and are shown in the drawing's.
namespace femplt::units {

inline constexpr double kMmPerCm = 10.0;
inline constexpr double kCmPerM = 100.0;
inline constexpr double kCm2PerM2 = 10000.0;
inline constexpr double kCm3PerM3 = 1000000.0;

inline constexpr double Cm(double millimetres) {
    return millimetres / kMmPerCm;
}
// kN/m2 -> kN/cm2 (area loads, slab parameters 5 and 6).
inline constexpr double PerCm2(double perSquareMetre) {
    return perSquareMetre / kCm2PerM2;
}
// kN/m3 -> kN/cm3 (bedding moduli).
inline constexpr double PerCm3(double perCubicMetre) {
    return perCubicMetre / kCm3PerM3;
}
// kN/m -> kN/cm (line forces).
inline constexpr double PerCm(double perMetre) {
    return perMetre / kCmPerM;
}
// kNm -> kNcm (point moments).
inline constexpr double KnCm(double kiloNewtonMetres) {
    return kiloNewtonMetres * kCmPerM;
}

// Results file -> shown to the engineer.
// cm -> mm (coordinates, deflection).
inline constexpr double Mm(double centimetres) {
    return centimetres * kMmPerCm;
}
// kNcm/cm -> kNm/m: the same number (plate moments).
inline constexpr double KnMPerM(double kiloNewtonCmPerCm) {
    return kiloNewtonCmPerCm;
}
// kN/cm -> kN/m (plate shear, wall line forces).
inline constexpr double KnPerM(double kiloNewtonsPerCm) {
    return kiloNewtonsPerCm * kCmPerM;
}
// kNcm -> kNm (reaction moments).
inline constexpr double KnM(double kiloNewtonCentimetres) {
    return kiloNewtonCentimetres / kCmPerM;
}

} // namespace femplt::units
