#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"

#include <filesystem>
#include <iostream>

namespace femplt {

void RenderCommand(const std::string& drawing, const std::optional<std::string>& slab,
                   const std::string& output) {
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement* chosen = slab ? &SelectSlab(contents, slab) : nullptr;
    std::string title = std::filesystem::path(drawing).filename().string();
    if (chosen != nullptr) {
        title += " - slab \"" + chosen->slab->name + "\"";
    }
    const PlanPicture picture = BuildPlanPicture(session.Database(), contents, chosen, title);
    DrawPlanPicture(picture, output);
    std::size_t meshEdges = 0;
    for (const PlanMesh& mesh : picture.meshes) {
        meshEdges += mesh.edges.size();
    }
    std::cout << "drew " << title << " into " << output << ": " << picture.lines.size()
              << " plan lines, " << picture.labels.size() << " labels, " << meshEdges
              << " mesh edges, " << picture.errorPoints.size() << " error points\n";
}

} // namespace femplt
