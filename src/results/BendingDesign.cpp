/*
 * Computes the required tension steel of a 1 m slab strip from the design moment and the effective
 * depth, with the stress block factors lambda and eta taken from fck. It also maps material codes
 * to fck and fyk, with fallback values and an optional note. DesignBending derives fcd and fyd,
 * forms the relative moment mu and compares it with mu_lim from the x/d limit. It then solves for
 * omega, capped at the limit when overloaded.
 */
#include "results/BendingDesign.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace femplt::results {

namespace {

// Rectangular stress block, EN 1992-1-1 (3.19) to (3.22).
double Lambda(double fck) {
    // For example, fck 60 gives lambda 0.775 and eta 0.95.
    return fck <= 50.0 ? 0.8 : 0.8 - (fck - 50.0) / 400.0;
}

double Eta(double fck) {
    return fck <= 50.0 ? 1.0 : 1.0 - (fck - 50.0) / 200.0;
}

} // namespace

double LimitXOverD(double fck) {
    return fck <= 50.0 ? 0.45 : 0.35;
}

BendingResult DesignBending(double m, double d, const ConcreteSteel& materials) {
    if (!(d > 0.0)) {
        throw std::invalid_argument("the effective depth must be greater than 0, got " +
                                    std::to_string(d) + " mm");
    }
    const double fcd = materials.alphaCc * materials.fck / materials.gammaC; // MPa
    const double fyd = materials.fyk / materials.gammaS;                     // MPa
    const double lambda = Lambda(materials.fck), eta = Eta(materials.fck);
    const double b = 1000.0; // mm
    const double xiLim = LimitXOverD(materials.fck);
    BendingResult r;
    // With fck up to 50: 0.8 * 0.45 = 0.36, so muLim = 0.36 * (1 - 0.18) = 0.2952.
    r.muLim = lambda * xiLim * (1.0 - lambda * xiLim / 2.0);
    // A negative moment is treated as 0, which gives mu, omega and as of 0.
    const double moment = std::max(m, 0.0) * 1.0e6; // kNm/m over 1 m -> Nmm
    r.mu = moment / (b * d * d * eta * fcd);
    // omega = lambda x / d from mu = omega (1 - omega / 2).
    double omega = 1.0 - std::sqrt(std::max(1.0 - 2.0 * r.mu, 0.0));
    if (r.mu > r.muLim) {
        r.overloaded = true;
        omega = lambda * xiLim;
    }
    // When overloaded this equals xiLim.
    r.xOverD = omega / lambda;
    const double as = omega * b * d * eta * fcd / fyd; // mm² per m
    r.as = as / 100.0;                                 // cm²/m
    return r;
}

double ConcreteStrength(int concreteClass, std::string* note) {
    // Codes 112 to 190 give fck 12 to 90 MPa; for example, 130 gives 30.
    if (concreteClass >= 112 && concreteClass <= 190) {
        return concreteClass - 100.0;
    }
    // The note is written only on fallback and is never cleared on success.
    if (note != nullptr) {
        *note = "concreteClass " + std::to_string(concreteClass) +
                " names no strength class; C30/37 (fck 30 MPa) is assumed";
    }
    return 30.0;
}

double SteelStrength(int steelGrade, std::string* note) {
    // 0 gives 500 without a note.
    if (steelGrade == 0) {
        return 500.0;
    }
    if (steelGrade >= 400 && steelGrade <= 700) {
        return steelGrade;
    }
    if (note != nullptr) {
        *note = "steelGrade " + std::to_string(steelGrade) +
                " names no reinforcing steel; B500 (fyk 500 MPa) is assumed";
    }
    return 500.0;
}

} // namespace femplt::results
