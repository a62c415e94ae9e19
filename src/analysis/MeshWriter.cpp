/*
 * Writes the model to the solver's input file as text: a fixed header, the mesh sizes and
 * properties, each record array's section in a set order, and a count line at the end.
 * WriteASCIIFile builds the path, opens the file through the CR-LF text helper, writes load cases
 * from a renumbered copy and closes the file. When the path cannot be built or the file cannot be
 * opened, nothing is written, and only the failed open shows a message.
 */
#include "analysis/AnalysisTexts.h"
#include "analysis/CrLfFile.h"
#include "analysis/Mesh.h"
#include "platform/framework/MessageBox.h"

#include <cstdio>

namespace {

// Fixed header lines; none of them depend on the model.
void WriteHeader(FILE* file) {
    std::fprintf(file, "TYPE ASCII_EXPORT_BUILDING\n");
    std::fprintf(file, "VERSION_ASCII 18\n");
    std::fprintf(file, "VERSION_BUILDING 6\n\n");
    std::fprintf(file, "PRGKEY 99000\n\n");
    std::fprintf(file, "PROJECT FemPlt\n\n");
    std::fprintf(file, "POS FemPltPos\n\n");
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::WriteASCIIFile() {
    // A path of 260 characters or more is not built; writing to whatever
    // InputPath held before could overwrite a stranger's file, so nothing is
    // written and the solver start refuses the run.
    if (!femplt::MakeInterchangePath(InputPath, WorkDir, InputName)) {
        return;
    }
    FILE* file = femplt::OpenCrLfTextFile(InputPath);
    if (file == nullptr) {
        AfxMessageBox(femplt::kCannotCreateInputFileText);
        return;
    }

    // Load cases go out numbered 1; loads refer to them by position. The
    // registered numbers stay in the model, where the next collection's
    // lookups need them.
    ::KdLoadCaseArray loadCases;
    // The copy keeps every other field of each load case; only Nr changes, so the model's array
    // stays as registered.
    for (int i = 0; i < KdLoadCaseArray.GetSize(); ++i) {
        KdLoadCase loadCase = KdLoadCaseArray.GetAt(i);
        loadCase.Nr = 1;
        loadCases.Add(loadCase);
    }

    WriteHeader(file);
    std::fprintf(file, "@FEM_SIZE         Max          Min\n");
    // Both sizes are written as a tenth of the stored value with six decimals, e.g. 500 becomes
    // 50.000000.
    std::fprintf(file, "FEM_SIZE %12.6f %12.6f\n\n", FemSizeMax / 10.0, FemSizeMin / 10.0);
    std::fprintf(file, "@FEM_PROPERTY       TypeOfNet   Location    ShearDef\n");
    // ShearDef goes out as 1 or 0.
    std::fprintf(file, "FEM_PROPERTY               %d         %d          %d", TypeOfNet, Location,
                 ShearDef ? 1 : 0);

    KdMatArray.Serialize(file);
    KdMatExArray.Serialize(file);
    KdMatMwArray.Serialize(file);
    KdMatBnArray.Serialize(file);
    KdMatStArray.Serialize(file);
    KdMatHoArray.Serialize(file);
    KdBauelArray.Serialize(file);
    KdCrossArray.Serialize(file);
    KdColumnexArray.Serialize(file);
    KDBeamExArray.Serialize(file);
    KdRclayerArray.Serialize(file);
    KdPierexArray.Serialize(file);
    KdCrossZArray.Serialize(file);
    KdWallexArray.Serialize(file);
    KdSlabArray.Serialize(file);
    KdHoleArray.Serialize(file);
    KdThickRegionArray.Serialize(file);
    KdBeddingregionArray.Serialize(file);
    KdReinregionArray.Serialize(file);
    KdReinregionRotateArray.Serialize(file);
    KdBeamArray.Serialize(file);
    KdParapetArray.Serialize(file);
    KdPolylineArray.Serialize(file);
    KdNodeArray.Serialize(file);
    // The renumbered copy, not KdLoadCaseArray, is written here.
    loadCases.Serialize(file);
    KdLoadPArray.Serialize(file);
    KdLoadLArray.Serialize(file);
    KdLoadAArray.Serialize(file);
    KdTempLArray.Serialize(file);
    KDZGeoPointArray.Serialize(file);
    KDZGeoLineArray.Serialize(file);
    KDZGeoContArray.Serialize(file);
    KdSuppArray.Serialize(file);

    std::fprintf(file,
                 "\n\n@Anzahl   NA    NB    NC    ND    NE    NF    NG    NH    NJ    NK    NM"
                 "    NO    NQ    NW  NMat   NeV");
    // Sixteen columns under the @Anzahl header: only supports, nodes, beams, crosses and materials
    // carry counts, and the rest are written as 0.
    std::fprintf(file, "\nAnzahl %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d",
                 KdSuppArray.GetSize(), 0, KdNodeArray.GetSize(), 0, KdBeamArray.GetSize(), 0, 0, 0,
                 0, 0, 0, 0, KdCrossArray.GetSize(), 0, KdMatArray.GetSize(), 0);
    std::fclose(file);
}
