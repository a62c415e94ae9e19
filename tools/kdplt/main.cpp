// KDPlt.exe: the mesher the slab library starts for a mesh or results run.
#include "kdplt/SolverArguments.h"
#include "kdplt/SolverRun.h"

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
    return RunSolver(std::get<SolverArguments>(parsed), std::cout, std::cerr);
}
