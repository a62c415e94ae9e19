#pragma once

namespace femplt {

// The whole program: parses the command line, runs the command and returns the exit
// code (0 done, 1 the command failed, 2 the command line is wrong).
int RunFemplt(int argc, char** argv);

} // namespace femplt
