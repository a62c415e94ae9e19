#pragma once

// Numbers of the host texts and messages that the library shows or reads.
namespace femplt {

inline constexpr int kSolverNotStartableMessage =
    601723;                                            // error: solver not found or not startable
inline constexpr int kNoMeshQuestion = 601724;         // question before a results run without mesh
inline constexpr int kSolverErrorMessageBase = 601754; // error: plus the solver's error code
inline constexpr int kDrawingFileText = 200127;        // prefix of result names of file drawings

} // namespace femplt
