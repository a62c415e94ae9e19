/*
 * Builds the ResultRange views of a load case or of a combination envelope. SideOf copies the
 * deflections but only points at the corner forces and reactions, so the load cases must outlive
 * the range.
 */
#include "results/ResultView.h"

namespace femplt::results {

namespace {

ResultSide SideOf(const kta::ResultLoadCase& values) {
    ResultSide side;
    side.w.reserve(values.displacements.size());
    for (const kta::ResultDisplacement& displacement : values.displacements) {
        side.w.push_back(displacement.w);
    }
    // Points into the load case; nothing is copied.
    side.corners = &values.corners;
    side.reactions = &values.reactions;
    return side;
}

} // namespace

ResultRange CaseRange(const kta::ResultLoadCase& loadCase, const std::string& title) {
    ResultRange range;
    range.title = title;
    range.upper = SideOf(loadCase);
    // The lower side gets the same pointers and a copy of w.
    range.lower = range.upper;
    range.equilibrium = Equilibrium{loadCase.applied, loadCase.reacted};
    return range;
}

ResultRange EnvelopeRange(const kta::ResultLoadCase& max, const kta::ResultLoadCase& min,
                          const std::string& title) {
    ResultRange range;
    range.title = title;
    range.envelope = true;
    range.upper = SideOf(max);
    range.lower = SideOf(min);
    // The equilibrium is taken from the max case alone.
    range.equilibrium = Equilibrium{max.applied, max.reacted};
    return range;
}

} // namespace femplt::results
