#pragma once

// Where the solver's directory is registered, and the solver program's name.
namespace femplt {

inline constexpr char kSolverDirectoriesKey[] = "SOFTWARE\\Vemto GmbH\\Globals\\Directories";
inline constexpr char kSolverExePathValue[] = "ExePath";
inline constexpr char kSolverExeName[] = "KDPlt.exe";

} // namespace femplt
