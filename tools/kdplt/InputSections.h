#pragma once

#include <span>
#include <string_view>

// Where the solver input file (docs/solver-input.md) keeps what the mesher needs: the keyword
// of each section that refers to an outline, a line or a point, and the column of the
// reference. Columns count the values after the keyword from 0, so in a library section
// column 0 is its Id.
namespace femplt::kdplt {

enum class ReferenceKind {
    slabOutline, // closed polyline
    openingOutline,
    regionOutline, // closed polyline the mesh follows
    line,          // open polyline the mesh follows
    point,         // node the mesh contains
};

struct SectionReference {
    std::string_view keyword;
    std::string_view what; // names a record in messages, followed by its position
    ReferenceKind kind;
    int column;
};

std::span<const SectionReference> MeshSectionReferences();

// The sections that hold the referenced geometry and the settings.
inline constexpr std::string_view kFileTypeLine = "TYPE ASCII_EXPORT_BUILDING";
inline constexpr std::string_view kNodeKeyword = "NODE";             // Id X Y Z
inline constexpr std::string_view kPolylineKeyword = "POLYLINE";     // Id Count node...
inline constexpr std::string_view kSizeKeyword = "FEM_SIZE";         // Max Min
inline constexpr std::string_view kPropertyKeyword = "FEM_PROPERTY"; // TypeOfNet Location ShearDef

} // namespace femplt::kdplt
