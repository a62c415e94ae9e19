#pragma once

#include <optional>
#include <string>

// The commands of femplt, one function each. They throw CommandFailure or UsageError;
// the front end (Cli.cpp) turns those into messages and exit codes.
namespace femplt {

void InitCommand(const std::string& drawing, bool force);
void AddCommand(const std::string& drawing, const std::string& sceneFile);
void ListCommand(const std::string& drawing, bool json);
// Returns the number of findings.
int CheckCommand(const std::string& drawing);
// The mesh settings that the host's dialog would set on the analysis model. Sizes in
// mm (the solver gets them in cm); the model's own defaults (50 and 10) would give
// elements of 5 cm, far finer than a slab needs.
struct MeshSettings {
    double maxSize = 500.0;
    double minSize = 100.0;
    int typeOfNet = 0; // 0 quadrilaterals, 1 triangles
    int colour = 8;    // the mesh placement's colour: grey, apart from the red loads
};

// Writes what a mesh run with these settings would give the solver.
void InputCommand(const std::string& drawing, const std::optional<std::string>& slab,
                  const MeshSettings& settings, const std::string& output);

enum class QuestionAnswer { Ask, Yes, No };

// Return true when the run did what it was asked to (a mesh placed, results imported).
bool MeshCommand(const std::string& drawing, const std::optional<std::string>& slab,
                 const MeshSettings& settings);
bool ResultsCommand(const std::string& drawing, const std::optional<std::string>& slab,
                    QuestionAnswer answer);
void RenderCommand(const std::string& drawing, const std::optional<std::string>& slab,
                   const std::string& output);

} // namespace femplt
