#pragma once

#include <string>

// Bending design of a 1 m wide rectangular slab strip with tension steel only, after
// EN 1992-1-1 with the rectangular stress block (3.1.7(3)); equations in
// docs/results.md, "Required reinforcement".
namespace femplt::results {

struct ConcreteSteel {
    double fck = 30.0;  // MPa
    double fyk = 500.0; // MPa
    double alphaCc = 0.85;
    double gammaC = 1.5, gammaS = 1.15;
};

struct BendingResult {
    double as = 0.0;         // cm²/m; at mu > mu_lim the steel at mu_lim (not enough)
    double mu = 0.0;         // relative moment m / (d² eta fcd)
    double muLim = 0.0;      // the largest mu without compression steel
    double xOverD = 0.0;     // depth of the neutral axis over d
    bool overloaded = false; // mu > mu_lim: needs compression steel or a thicker slab
};

// m in kNm/m (>= 0), d in mm (> 0). A moment of 0 needs no steel.
BendingResult DesignBending(double m, double d, const ConcreteSteel& materials);

// The limit of x/d the design keeps to: 0.45 up to C50/60, 0.35 above
// (EN 1992-1-1 5.6.3(2), ductility without a rotation check).
double LimitXOverD(double fck);

// fck in MPa from a material's concreteClass (112..190: fck = concreteClass - 100);
// anything else gives 30 (C30/37) and a note in `note`.
double ConcreteStrength(int concreteClass, std::string* note = nullptr);
// fyk in MPa from a material's steelGrade: 0 is B500 (500), 400..700 the strength
// itself; anything else gives 500 and a note.
double SteelStrength(int steelGrade, std::string* note = nullptr);

} // namespace femplt::results
