#pragma once

// The analysis model's own plain message texts (shown with an OK button).
namespace femplt {

inline constexpr char kCannotCreateInputFileText[] = "Cannot create ASCII file";
inline constexpr char kPathsTooLongText[] = "Paths too long!";
inline constexpr char kCannotOpenMeshErrorFileText[] = "Cannot open MER file";
inline constexpr char kCannotOpenResultsErrorFileText[] = "Cannot open AER file";
// Followed by the reason; the mesh is not placed.
inline constexpr char kInvalidMeshFileText[] = "Invalid mesh file: ";

} // namespace femplt
