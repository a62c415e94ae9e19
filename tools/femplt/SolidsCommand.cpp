/*
 * Writes every element solid of a drawing to an OBJ file and its material file. Each solid is
 * named after the scene element whose placement produced it, as kind name plus element number. A
 * solid whose source matches no placed element keeps a name built from its placement's UUID.
 */
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/InteractiveCommands.h"
#include "femplt/ObjSolidsFile.h"
#include "interactive/DrawingSolids.h"

#include <iostream>

namespace femplt {

void SolidsCommand(const std::string& drawing, const std::string& output) {
    DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    std::vector<NamedSolid> named;
    for (ElementSolid& solid : CollectElementSolids(session.Database())) {
        std::string name = "placement_" + solid.source.ObjectUUID().ToString();
        for (const PlacedElement& element : contents.elements) {
            // Every element is compared, so if several share the placement, the last match gives
            // the name.
            if (element.placement->GetKTA_UUID() == solid.source) {
                name = element.kindName + "_" + std::to_string(element.number);
            }
        }
        named.push_back({std::move(name), solid.colour, std::move(solid.body)});
    }
    WriteObjSolids(named, output);
    std::cout << named.size() << " solid(s) written to " << output << " and "
              << MaterialFileFor(output) << "\n";
}

} // namespace femplt
