// The solver's input reader on any text: a model or a SolverFailure with its code.
#include "FuzzTarget.h"

#include "kdplt/InputReader.h"
#include "kdplt/SolverFailure.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        femplt::kdplt::ReadSolverInput(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const femplt::kdplt::SolverFailure&) {
    }
    return 0;
}
