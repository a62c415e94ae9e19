#pragma once

#include <optional>
#include <string>
#include <vector>

// The commands of femplt, one function each. They throw CommandFailure or UsageError;
// the front end (Cli.cpp) turns those into messages and exit codes.
namespace femplt {

void InitCommand(const std::string& drawing, bool force);
// Refuses a scene whose elements the drawing holds already unless `replace`; then those
// placements go and the scene's come, in one transaction.
void AddCommand(const std::string& drawing, const std::string& sceneFile, bool replace = false);
// Placements by identifier or "#N" (a slab with its mesh), all or nothing.
void RemoveCommand(const std::string& drawing, const std::vector<std::string>& references);
// FIELD=VALUE changes of one placed element, checked as `add` checks a scene element,
// rebuilt in place.
void SetCommand(const std::string& drawing, const std::string& reference,
                const std::vector<std::string>& assignments);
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
// A slab without a mesh is meshed first when the answer is yes. Prints the summary
// (docs/results.md) as text or JSON.
// `points`: "X,Y" in mm where the deflection is printed as well.
bool ResultsCommand(const std::string& drawing, const std::optional<std::string>& slab,
                    QuestionAnswer answer, bool json, const std::vector<std::string>& points = {});
// The stored results' summary, without computing.
void ResultsShowCommand(const std::string& drawing, const std::optional<std::string>& slab,
                        bool json, const std::vector<std::string>& points = {});

// One result of a report: a quantity of a load case or a combination.
struct ReportResult {
    std::string quantity;
    std::optional<int> loadCase;
    std::string combination;
};
// The calculation report of a slab as a PDF; no results chosen: a default set. Returns
// the number of pages.
int ReportCommand(const std::string& drawing, const std::optional<std::string>& slab,
                  const std::string& output, const std::vector<ReportResult>& results);

// `import-dxf`: a DXF floor plan made into a scene by a layer mapping (docs/dxf.md).
struct DxfImportRequest {
    std::string plan;
    std::string map;
    std::string output;  // the scene file; empty: none written
    std::string drawing; // --into: added as `add` adds a scene; empty: none
    std::string units;   // --units; empty: the plan's $INSUNITS
    double chord = 1.0;  // mm
    double gap = 5.0;    // mm
};
void ImportDxfCommand(const DxfImportRequest& request);
// `export-dxf`: the plan of a drawing as DXF, with a result's contour lines when
// `quantity` is given.
void ExportDxfCommand(const std::string& drawing, const std::string& output,
                      const std::string& quantity, std::optional<int> loadCase);

} // namespace femplt
