#pragma once

#include "platform/kta/CKTA_UUID.h"

// Adds the labels of one placed FEM element, built from its attributes and
// outline, to its placement in the drawing of the given host document, in a
// transaction of its own. Labels the placement owns already stay. Failures are
// shown in a message box and leave the drawing unchanged.
extern "C" void FemPlt_CreateDescText(CKTA_UUID placementId, int document);
