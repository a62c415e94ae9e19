#pragma once

#include <string>

// The error codes that the mesher/solver program writes into its error files and
// the texts shown for them (as message kSolverErrorMessageBase + code). The program
// and the message catalogue both read this table; add new codes here.
namespace femplt {

inline constexpr int kSolverErrorInputUnreadable = 1;
inline constexpr int kSolverErrorInputInvalid = 2;
inline constexpr int kSolverErrorAtPoints = 3; // in the mesh error file a point list follows
inline constexpr int kSolverErrorOutlineInvalid = 4;
inline constexpr int kSolverErrorMeshingFailed = 5;
inline constexpr int kSolverErrorNoMesh = 6;
inline constexpr int kSolverErrorOutputUnwritable = 7;
inline constexpr int kSolverErrorResultsNotAvailable = 8;
inline constexpr int kSolverErrorSizesInvalid = 9;
inline constexpr int kSolverErrorMeshTooLarge = 10;
inline constexpr int kSolverErrorMeshKindUnknown = 11;
inline constexpr int kSolverErrorRegionInvalid = 12;
inline constexpr int kSolverErrorNothingToMesh = 13;
// The plate analysis of a results run.
inline constexpr int kSolverErrorSlabNotHeld = 14;
inline constexpr int kSolverErrorMechanism = 15; // the error file names the point
inline constexpr int kSolverErrorPlateProperties = 16;
inline constexpr int kSolverErrorEmptyLoadCase = 17;
inline constexpr int kSolverErrorNoLoadCase = 18;
inline constexpr int kSolverErrorAnalysisFailed = 19;
// The program's watched child ended without writing its files.
inline constexpr int kSolverErrorMesherCrashed = 20;
inline constexpr int kSolverErrorAnalysisCrashed = 21;

// Codes above this have no message number of their own in the catalogue.
inline constexpr int kLargestSolverErrorCode = 9999;

struct SolverErrorText {
    int code;
    const char* text;
};

inline constexpr SolverErrorText kSolverErrorTexts[] = {
    {kSolverErrorInputUnreadable, "The solver input file cannot be opened or read."},
    {kSolverErrorInputInvalid, "The solver input file is not valid."},
    {kSolverErrorAtPoints,
     "An outline of the slab, an opening or a region crosses itself, or outlines and lines come "
     "closer than 1 mm without meeting, at the marked error points."},
    {kSolverErrorOutlineInvalid, "The slab outline is missing or encloses no area."},
    {kSolverErrorMeshingFailed, "The mesh generator failed."},
    {kSolverErrorNoMesh, "There is no mesh to compute results on."},
    {kSolverErrorOutputUnwritable, "The solver cannot write its output files."},
    {kSolverErrorResultsNotAvailable,
     "Results are not available: this solver program generates meshes only."},
    {kSolverErrorSizesInvalid, "The finite-element sizes are not valid: both must be positive and "
                               "the smallest may not exceed the largest."},
    {kSolverErrorMeshTooLarge,
     "The largest finite-element size is too small for this slab: the mesh would be too large."},
    {kSolverErrorMeshKindUnknown, "The kind of mesh (TypeOfNet) is not known to the mesher."},
    {kSolverErrorRegionInvalid,
     "An opening or region outline has fewer than three points or encloses no area."},
    {kSolverErrorNothingToMesh, "The openings cover the whole slab: there is nothing to mesh."},
    {kSolverErrorSlabNotHeld, "The slab is not held: it has no supports and no bedding."},
    {kSolverErrorMechanism,
     "The slab can move freely at the marked point: its supports do not hold it."},
    {kSolverErrorPlateProperties,
     "The slab's thickness or its material's modulus of elasticity is zero or not valid."},
    {kSolverErrorEmptyLoadCase, "A load case has no loads on this slab."},
    {kSolverErrorNoLoadCase, "There is no load case to compute."},
    {kSolverErrorAnalysisFailed, "The plate analysis failed: there is not enough memory."},
    {kSolverErrorMesherCrashed,
     "The mesher failed inside Gmsh: it ended abnormally on this slab's geometry."},
    {kSolverErrorAnalysisCrashed, "The plate analysis ended abnormally."},
};

// The text for a code: from the table, or a general one that names the code.
std::string SolverErrorTextFor(int code);

} // namespace femplt
