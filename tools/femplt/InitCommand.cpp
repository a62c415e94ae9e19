/*
 * Creates the drawing with CreateDrawing, passing force through, then reports it.
 */
#include "femplt/Commands.h"
#include "femplt/DrawingSession.h"

#include <iostream>

namespace femplt {

void InitCommand(const std::string& drawing, bool force) {
    CreateDrawing(drawing, force);
    std::cout << "created the empty drawing " << drawing << "\n";
}

} // namespace femplt
