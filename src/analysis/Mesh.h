#pragma once

#include "analysis/InterchangePath.h"
#include "analysis/MeshGeometry.h"
#include "analysis/OwnRecords.h"
#include "analysis/SolverCommand.h"
#include "platform/kta/CKTA_FreeAttributes.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_UUID.h"
#include "platform/records/KdRecords.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <memory>

class CArchive;
class CKTA_Database;
class CKTA_BIE_Macro;
class CKTA_BIE_MacroPlacement;
class CKTA_GeoMatrix_4x4;
class CKTA_GeoPoint3D;
class CKTA_GeoPolyhedron3D;

namespace femplt {
class MeshAccess; // lets the tests reach the private steps of a run
}

// The analysis model of one slab: mesh settings, the export records collected
// from the drawing, the interchange file names, and the mesh read back.
class Tarsel_FemPlatte_KTA_Mesh {
public:
    Tarsel_FemPlatte_KTA_Mesh();
    virtual ~Tarsel_FemPlatte_KTA_Mesh();
    Tarsel_FemPlatte_KTA_Mesh(const Tarsel_FemPlatte_KTA_Mesh&) = delete;
    Tarsel_FemPlatte_KTA_Mesh& operator=(const Tarsel_FemPlatte_KTA_Mesh&) = delete;

    // The persistent form (33 bytes): the five mesh settings behind two leading ints.
    void Serialize(CArchive& ar);

    // Registered by the host before a run; they survive the reset of each collection.
    void AddLoadCase(int& number, bool switch1, int& category, int& norm, bool switch2,
                     double& value, bool switch3, const char* name);
    void AddMaterial(int unused1, int norm, const char* name, int kind, int concreteClass,
                     int concreteCode, bool unused7, bool unused8, int steelGrade, int timberNorm,
                     int timberClass, int masonry12, int unused13, int masonry14, int masonry15,
                     int masonry16, int masonry17, int masonry18, double unused19, double unused20,
                     double eModul, double eModul2, double gModul, double gModul2, double nue1,
                     double nue2, double unitWeight, double alphaT, double alfa2, double angle,
                     double gam);

    // collection
    // Appends a node (cm) for each point, consecutive points closer than 0.1 in
    // plan giving one, and a polyline through them, closed by repeating its
    // first node; returns its number. An empty array adds nothing: 0.
    int AddPolyline(const CStdPoint3DArray& points, bool closed);
    // Position of the first point with exactly the point's x and y; -1 for none.
    int IsPointInPArray(const CStdPoint3D& point, const CStdPoint3DArray& points) const;
    // One element with its outline (drawing units) into records. An outline
    // with fewer points than the element needs adds nothing.
    void AddSlab(const CStdPoint3DArray& outline, const class Tarsel_FemPlatte_KTA_Platte& slab);
    void AddWall(const CStdPoint3DArray& outline, const class Tarsel_FemPlatte_KTA_Wand& wall);
    void AddColumn(const CStdPoint3DArray& outline,
                   const class Tarsel_FemPlatte_KTA_Stuetze& column);
    void AddBeam(const CStdPoint3DArray& outline, const class Tarsel_FemPlatte_KTA_Unterzug& beam);
    void AddParapet(const CStdPoint3DArray& outline,
                    const class Tarsel_FemPlatte_KTA_Bruestung& parapet);
    void AddOpening(const CStdPoint3DArray& outline);
    void AddThickregion(const CStdPoint3DArray& outline,
                        const class Tarsel_FemPlatte_KTA_Dickenb& region);
    void AddBeddingregion(const CStdPoint3DArray& outline,
                          const class Tarsel_FemPlatte_KTA_Bettungsb& region);
    void AddReinRegion(const CStdPoint3DArray& outline,
                       const class Tarsel_FemPlatte_KTA_Bewehrung& region);
    void AddReinRegionRotate(const CStdPoint3DArray& outline,
                             const class Tarsel_FemPlatte_KTA_Tragrichtung& spanDirection);
    // Loads whose load case is not registered add nothing. The point load's
    // Angle is brought into -180 .. 180 in the element itself.
    void AddPointLoad(const CStdPoint3DArray& outline, class Tarsel_FemPlatte_KTA_PunktLast& load);
    void AddLineLoad(const CStdPoint3DArray& outline,
                     const class Tarsel_FemPlatte_KTA_LinienLast& load);
    void AddAreaLoad(const CStdPoint3DArray& outline,
                     const class Tarsel_FemPlatte_KTA_FlachenLast& load);
    void AddTempLoad(const CStdPoint3DArray& outline,
                     const class Tarsel_FemPlatte_KTA_TempLast& load);
    void AddZwPoint(const CStdPoint3DArray& outline);
    void AddZwLine(const CStdPoint3DArray& outline);
    void AddZwPolygon(const CStdPoint3DArray& outline);

    // mesh in the drawing
    // The wire body of all element edges at the mid-plane, in drawing units.
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CreatePolyhedron() const;
    // The stored "FemNetz" macro: one body slide referred to insertionPoint.
    CKTA_SmartPtr<CKTA_BIE_Macro>
    CreateBIEmacro(const CKTA_SmartPtr<CKTA_Database>& database,
                   const CKTA_SmartPtr<CKTA_GeoPolyhedron3D>& body,
                   const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint) const;
    // The stored mesh placement with the model's settings, colour and layer.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
    CreateBIEmacroPlacement(const CKTA_SmartPtr<CKTA_Database>& database,
                            const CKTA_SmartPtr<CKTA_BIE_Macro>& macro,
                            const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix);
    // One set: the padded persistent form (610), then the class identifier (1856).
    CKTA_FreeAttributeSetList WriteAttributes();
    // Restores the five settings from a stored mesh; returns 0.
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);

    // analysis run
    // Mesh run (resultsRun false) or results run of the slab placement `slab`
    // in the active drawing, in a transaction of its own; `mesh` receives the
    // new mesh placement. 0, or -1 when the user declines a run without mesh.
    int ExportInKTA(bool resultsRun, CKTA_UUID& slab, CKTA_UUID& mesh);
    // The same inside the caller's open drawing and transaction; `commit` tells
    // the caller whether to commit.
    int ExportInKTA(bool resultsRun, CKTA_UUID& slab, CKTA_UUID& mesh,
                    CKTA_SmartPtr<CKTA_Database>& database, bool& commit);
    // The solver command of the last start, for messages.
    const femplt::SolverCommand& LastSolverCommand() const { return LastCommand; }

    CKTA_UUID Identifier;
    double FemSizeMax = 50.0;
    double FemSizeMin = 10.0;
    int TypeOfNet = 0;
    int Location = 1;
    bool ShearDef = false;
    int Colour = 1; // index into the document's colour table
    double MidPlaneLevel = 0.0;
    double SlabThickness = 200.0;
    double SlabTopLevel = 2850.0;
    double SupportHeight = 2850.0;
    bool MeshMissing = true;
    CStdPoint3DArray ErrorPoints;

    // Members carry the names of their array classes; the types are named from
    // the global scope so that the members do not hide them.
    ::KdMatArray KdMatArray;
    ::KdMatExArray KdMatExArray;
    ::KdMatBnArray KdMatBnArray;
    ::KdMatStArray KdMatStArray;
    ::KdMatHoArray KdMatHoArray;
    ::KdMatMwArray KdMatMwArray;
    ::KdBauelArray KdBauelArray;
    ::KdCrossArray KdCrossArray;
    ::KdPierexArray KdPierexArray;
    ::KdColumnexArray KdColumnexArray;
    ::KDBeamExArray KDBeamExArray;
    ::KdCrossZArray KdCrossZArray;
    ::KdWallexArray KdWallexArray;
    ::KdRclayerArray KdRclayerArray;
    ::KdNodeArray KdNodeArray;
    ::KdBeamArray KdBeamArray;
    ::KdSlabArray KdSlabArray;
    ::KdHoleArray KdHoleArray;
    ::KdBeddingregionArray KdBeddingregionArray;
    ::KdThickRegionArray KdThickRegionArray;
    ::KdReinregionArray KdReinregionArray;
    ::KdReinregionRotateArray KdReinregionRotateArray;
    ::KdSuppArray KdSuppArray;
    ::KdParapetArray KdParapetArray;
    ::KdLoadCaseArray KdLoadCaseArray;
    ::KdLoadAArray KdLoadAArray;
    ::KdLoadPArray KdLoadPArray;
    ::KdLoadLArray KdLoadLArray;
    ::KdTempLArray KdTempLArray;
    ::KDZGeoPointArray KDZGeoPointArray;
    ::KDZGeoLineArray KDZGeoLineArray;
    ::KDZGeoContArray KDZGeoContArray;
    ::KdPolylineArray KdPolylineArray;

    const char* WorkDir; // the host's, ends in a separator
    char ExeDir[femplt::kPathFieldSize] = {};
    char InputPath[femplt::kPathFieldSize] = {};
    char MeshPath[femplt::kPathFieldSize] = {};
    char ResultsPath[femplt::kPathFieldSize] = {};
    const char* ExeName;
    const char* InputName;
    const char* MeshName;
    const char* MeshErrorName;
    char ResultsName[femplt::kPathFieldSize] = {};
    char ResultsErrorName[femplt::kPathFieldSize] = {};
    const char* SolverSwitches;
    const char* MeshSwitch;
    const char* ResultsSwitch;

    int NodeCount = 0;
    int ElementCount = 0;
    std::unique_ptr<MeshNode[]> MeshNodes;
    std::unique_ptr<MeshElement[]> MeshElements;

private:
    friend class femplt::MeshAccess;

    // Empties the record arrays; materials and load cases only with all.
    void ClearExportArrays(bool all);
    // Position + 1 of the last load case registered as `loadCase`; 0 for none.
    int FindLoadCase(int loadCase) const;

    // Writes the solver input file into the working directory.
    void WriteASCIIFile();

    // collection
    // Rebuilds the records from the slab placement and every FEM element on
    // that slab; in a results run also takes the settings of its stored mesh.
    void FindAllFemElements(CKTA_SmartPtr<CKTA_Database>& database, bool resultsRun,
                            CKTA_SmartPtr<class CKTA_BIE_MacroPlacement>& slab);

    // solver run
    // Reads the solver's directory from the registry into buffer (261 characters).
    bool GetVemtoExePath(char* buffer);
    // Starts the solver for a mesh run or a results run, waits for its end and
    // deletes the input file. False when it was not found or not started.
    bool StartMeshGeneration(bool resultsRun);
    femplt::SolverCommand LastCommand;

    // Reading the solver's output; every file read is deleted.
    void ReadMeshFromMeshFile();
    void ReadErrorsFromMerrFile();
    void ReadResultsFromAsfFile(CKTA_SmartPtr<CKTA_Database>& database);
    void ReadErrorsFromAerrFile();
    void ReleaseMesh();

    // mesh in the drawing

    // analysis run
};
