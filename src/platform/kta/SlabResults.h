#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The results of one slab's results run as the drawing keeps them: the content of the
// results file (docs/results.md) in the file's own units (cm, kN, kNcm/cm, kN/cm, rad).
// Node and element numbers here count from 0; the file counts from 1.
namespace femplt::kta {

inline constexpr int kResultCorners = 4;

struct ResultNode {
    double x = 0.0, y = 0.0; // cm
};

struct ResultElement {
    int count = 0;                           // 3 or 4
    std::array<int, kResultCorners> nodes{}; // counter-clockwise, unused corners 0
};

// Stress resultants at one point: moments kNcm/cm (== kNm/m), shear kN/cm.
struct ResultForces {
    double mx = 0.0, my = 0.0, mxy = 0.0, vx = 0.0, vy = 0.0;
};

struct ResultDisplacement {
    double w = 0.0;            // cm, downward positive
    double rx = 0.0, ry = 0.0; // rad
};

struct ResultReactionNode {
    int node = 0;
    double x = 0.0, y = 0.0;              // cm
    double fz = 0.0, mx = 0.0, my = 0.0;  // kN, kNcm
    double length = 0.0, lineForce = 0.0; // cm, kN/cm (walls only)
};

struct ResultReaction {
    std::string kind; // "COLUMN", "WALL" or "SUPPORT"
    int number = 0;   // the support's position in its input section, from 1
    double fz = 0.0, mx = 0.0, my = 0.0;
    std::vector<ResultReactionNode> nodes;
};

struct ResultLoadCase {
    int number = 0; // LcNr
    bool selfWeight = false;
    int category = 0;
    double factor = 0.0;
    std::string name; // Windows-1252
    double applied = 0.0, selfWeightLoad = 0.0, supports = 0.0, bedding = 0.0,
           reacted = 0.0;                                          // kN
    std::vector<ResultDisplacement> displacements;                 // per node
    std::vector<ResultForces> centres;                             // per element
    std::vector<std::array<ResultForces, kResultCorners>> corners; // per element corner
    std::vector<ResultReaction> reactions;
};

struct SlabResults {
    std::string theory; // "THIN" or "THICK"
    std::vector<ResultNode> nodes;
    std::vector<ResultElement> elements;
    std::vector<ResultLoadCase> cases;
};

} // namespace femplt::kta
