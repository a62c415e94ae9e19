#pragma once

// Design moments for orthogonal slab reinforcement from the moment triple, after
// Wood (1968) and Armer (1968): the normal moment capacity a layer pair provides in any
// direction covers the applied normal moment. Formulas in docs/results.md.
namespace femplt::results {

// kNm/m; mx, my positive sagging, mxy with the results file's sign rule.
struct MomentTriple {
    double mx = 0.0, my = 0.0, mxy = 0.0;
};

// The moments on axes turned by `angle` (radians, counter-clockwise): x' along the
// angle, y' at right angles to it (Mohr's transformation).
MomentTriple TurnMoments(const MomentTriple& m, double angle);

// What the two layers at each face must resist, kNm/m, all >= 0: bottom for sagging,
// top for hogging (given as its magnitude).
struct DesignMoments {
    double bottomX = 0.0, bottomY = 0.0, topX = 0.0, topY = 0.0;
};

DesignMoments WoodArmer(const MomentTriple& m);

// The componentwise larger of two.
DesignMoments Larger(const DesignMoments& a, const DesignMoments& b);

// An upper bound of WoodArmer() over every triple whose components lie between `min`
// and `max` (each on its own): the general formula with the extreme components.
DesignMoments WoodArmerBound(const MomentTriple& max, const MomentTriple& min);

} // namespace femplt::results
