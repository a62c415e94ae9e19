// KDPlt.exe: the mesher the slab library starts for a mesh or results run.
#include "kdplt/SolverArguments.h"
#include "kdplt/SolverRun.h"
#include "kdplt/WatchedRun.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace femplt::kdplt;
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseSolverArguments(arguments);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        std::cerr << "KDPlt.exe: " << *message << '\n' << kUsage << '\n';
        return kExitUsage;
    }
    // The meshing and the plate analysis run in a child, so that a crash inside Gmsh still
    // leaves an error file for the library.
    return RunSolverWatched(std::get<SolverArguments>(parsed), std::cout, std::cerr);
}
