#pragma once

#include "femplt/DrawingContents.h"
#include "femplt/ElementKeys.h"
#include "femplt/Scene.h"

#include <string>
#include <vector>

// Which elements of a scene a drawing holds already, so that adding a scene twice
// does not double them.
namespace femplt {

struct SceneMatch {
    const SceneElement* element = nullptr;
    std::vector<const PlacedElement*> placed; // in list order
};

// A scene element is in the drawing when placements carry its key, or when placements
// of its kind lie where it would lie (every point within 0.1 mm in plan, an outline in
// either direction from any corner; a polyline or point list segment by segment or
// point by point, all of them) and hold every value the scene gives it (the colour
// aside: the record does not keep it). Values the scene leaves out are not compared:
// the export computes some of them (the springs).
std::vector<SceneMatch> FindSceneInDrawing(const Scene& scene, const DrawingContents& contents,
                                           const ElementKeys& keys);

// "element 1 (slab) as #1; element 3 (downstand_beam) as #5, #6"
std::string DescribeMatches(const std::vector<SceneMatch>& matches);

} // namespace femplt
