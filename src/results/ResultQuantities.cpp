/*
 * Holds the table of six plate quantities with their conversions from file units to shown units.
 * PlateQuantities hands out the table in this order, and FindQuantity looks a quantity up by name.
 */
#include "results/ResultQuantities.h"

#include "analysis/ExportUnits.h"

#include <array>

namespace femplt::results {

namespace {

double Deflection(double cm) {
    return units::Mm(cm);
}
double Moment(double kNcmPerCm) {
    return units::KnMPerM(kNcmPerCm);
}
double Shear(double kNPerCm) {
    return units::KnPerM(kNPerCm);
}

using kta::ResultForces;

// This order is the order of ExtremesOf's output. The table has static storage, so the Quantity
// pointers it hands out stay valid. Only Force rows have a member.
const std::array<Quantity, 6> kQuantities{{
    {"w", "mm", "deflection (downward +)", QuantityOrigin::Deflection, nullptr, Deflection},
    {"mx", "kNm/m", "bending moment mx (bottom in tension +)", QuantityOrigin::Force,
     &ResultForces::mx, Moment},
    {"my", "kNm/m", "bending moment my (bottom in tension +)", QuantityOrigin::Force,
     &ResultForces::my, Moment},
    {"mxy", "kNm/m", "twisting moment mxy", QuantityOrigin::Force, &ResultForces::mxy, Moment},
    {"vx", "kN/m", "shear force vx", QuantityOrigin::Force, &ResultForces::vx, Shear},
    {"vy", "kN/m", "shear force vy", QuantityOrigin::Force, &ResultForces::vy, Shear},
}};

} // namespace

std::span<const Quantity> PlateQuantities() {
    return kQuantities;
}

// A linear scan with exact, case-sensitive matching.
const Quantity* FindQuantity(std::string_view name) {
    for (const Quantity& quantity : kQuantities) {
        if (quantity.name == name) {
            return &quantity;
        }
    }
    return nullptr;
}

} // namespace femplt::results
