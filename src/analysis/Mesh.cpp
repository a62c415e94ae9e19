/*
 * Sets up and empties the analysis model of one slab. The constructor empties every record array
 * and fills in the interchange file names, the solver switches and the working directory from host
 * settings. Serialize passes the five mesh settings, behind two leading ints, through the archive
 * with femplt::Transfer. ClearExportArrays drops the collected records, either all of them or all
 * but the materials and load cases, and ReleaseMesh frees the mesh that was read back.
 */
#include "analysis/Mesh.h"

#include "platform/framework/CArchive.h"
#include "platform/hostui/HostSettings.h"

namespace {

// Sets the array's size to 0 and passes growBy along with it; most arrays use 5, the node array
// 10.
template <typename Array> void Empty(Array& array, int growBy = 5) {
    array.SetSize(0, growBy);
}

} // namespace

Tarsel_FemPlatte_KTA_Mesh::Tarsel_FemPlatte_KTA_Mesh() {
    ErrorPoints.RemoveAll();
    // With true, the materials and load cases also start empty, so AddMaterial and AddLoadCase
    // must fill them before a run.
    ClearExportArrays(true);
    ExeName = "KDPlt.exe";
    InputName = "input.asc";
    MeshName = "mesh.msh";
    MeshErrorName = "mesh.mer";
    // These two names are char fields, not pointers to literals, so they are copied and cut to
    // what the field holds.
    femplt::CopyToPathField(ResultsName, "results.asf");
    femplt::CopyToPathField(ResultsErrorName, "results.aer");
    MeshSwitch = " /MESH ";
    ResultsSwitch = " /RESULTS ";
    WorkDir = lfinigC(kWorkDirectoryIndex);
    // A setting of 0 selects " /S /A "; any other value selects " /A ".
    SolverSwitches = ifstwg_C_(kSolverSwitchSetting) == 0 ? " /S /A " : " /A ";
}

Tarsel_FemPlatte_KTA_Mesh::~Tarsel_FemPlatte_KTA_Mesh() = default;

void Tarsel_FemPlatte_KTA_Mesh::Serialize(CArchive& ar) {
    // Two leading ints precede the settings; loading reads and ignores them.
    int leading0 = 0;
    // Storing writes 0 and 1. Loading must read in the same order that storing wrote, so the order
    // of all seven transfers is the persisted layout.
    int leading1 = 1;
    femplt::Transfer(ar, leading0);
    femplt::Transfer(ar, leading1);
    femplt::Transfer(ar, FemSizeMax);
    femplt::Transfer(ar, FemSizeMin);
    femplt::Transfer(ar, TypeOfNet);
    femplt::Transfer(ar, Location);
    femplt::Transfer(ar, ShearDef);
}

void Tarsel_FemPlatte_KTA_Mesh::ClearExportArrays(bool all) {
    if (all) {
        Empty(KdMatArray);
        Empty(KdMatExArray);
        Empty(KdMatBnArray);
        Empty(KdMatStArray);
        Empty(KdMatHoArray);
        Empty(KdMatMwArray);
        Empty(KdLoadCaseArray);
    }
    // The node array takes growBy 10, not 5.
    Empty(KdNodeArray, 10);
    Empty(KdCrossArray);
    Empty(KdSlabArray);
    Empty(KdPolylineArray);
    Empty(KdBauelArray);
    Empty(KdHoleArray);
    Empty(KdLoadAArray);
    Empty(KdLoadPArray);
    Empty(KdLoadLArray);
    Empty(KdTempLArray);
    Empty(KdReinregionArray);
    Empty(KdReinregionRotateArray);
    Empty(KdBeddingregionArray);
    Empty(KdWallexArray);
    Empty(KdColumnexArray);
    Empty(KdCrossZArray);
    Empty(KdPierexArray);
    Empty(KdBeamArray);
    Empty(KdRclayerArray);
    Empty(KDBeamExArray);
    Empty(KdSuppArray);
    Empty(KdThickRegionArray);
    Empty(KdParapetArray);
    Empty(KDZGeoPointArray);
    Empty(KDZGeoLineArray);
    Empty(KDZGeoContArray);
}

// Frees only the node and element arrays; NodeCount and ElementCount are not touched here.
void Tarsel_FemPlatte_KTA_Mesh::ReleaseMesh() {
    MeshNodes.reset();
    MeshElements.reset();
}
