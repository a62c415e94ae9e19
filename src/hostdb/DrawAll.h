#pragma once

// Redraws the whole active document: opens its drawing, asks the host's
// drawing service to draw everything and closes the drawing. Returns 0, or 1
// when anything failed (nothing is shown).
extern "C" int Tarsel_FemPlatte_MDIDrawAll();
