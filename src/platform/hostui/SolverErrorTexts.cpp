/*
 * Finds a code's text by scanning the table in order; if the code is not there, it returns a
 * general text naming the code.
 */
#include "platform/hostui/SolverErrorTexts.h"

std::string femplt::SolverErrorTextFor(int code) {
    for (const SolverErrorText& entry : kSolverErrorTexts)
        if (entry.code == code)
            return entry.text;
    return "The mesher/solver program stopped with error code " + std::to_string(code) + ".";
}
