#pragma once

#include <CLI/CLI.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The commands that play the host's interactive side on a drawing: moving element
// points, changing a slab's height, the 3D solids and the input previews.
namespace femplt {

// A selection box as given: two opposite corners, in any order.
using SelectionBox = std::array<double, 4>;

// Moves the points of the placed elements inside the boxes by (dx, dy) as the host's
// point-modification tool does, after asking the outline check for every area element
// touched, then rebuilds the elements; all in one transaction. Throws CommandFailure,
// with the drawing unchanged, when an outline would cross itself or a rebuild fails.
void MoveCommand(const std::string& drawing, const std::vector<SelectionBox>& boxes, double dx,
                 double dy);

struct SlabHeightChange {
    std::optional<double> thickness;
    std::optional<double> topLevel;
    std::optional<double> supportHeight;
};
// Gives the slab its new values and carries them to the elements on it.
void SlabHeightCommand(const std::string& drawing, const std::optional<std::string>& slab,
                       const SlabHeightChange& change);

// Writes the 3D solids of the drawing's elements as a Wavefront OBJ file (lengths in
// m) with its colours in a material file beside it.
void SolidsCommand(const std::string& drawing, const std::string& output);

// Prints the preview lines of an element of that kind (a scene kind name) while its
// points are entered, one line "x1 y1 z1 x2 y2 z2" each.
void PreviewCommand(const std::string& kind, const std::vector<std::array<double, 2>>& points,
                    const std::array<double, 2>& cursor, double angleDegrees);

// Adds the commands above to the program; each action returns the exit code.
void DefineInteractiveCommands(CLI::App& app,
                               std::vector<std::pair<CLI::App*, std::function<int()>>>& commands);

} // namespace femplt
