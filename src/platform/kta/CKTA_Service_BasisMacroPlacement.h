#pragma once

#include "platform/framework/CMemFile.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

#include <string>
#include <vector>

// A results file as imported into a drawing.
struct CKTA_ImportedResults {
    std::string fileName; // the path it was read from
    std::vector<BYTE> content;
    CKTA_UUID slab; // null when the import named no slab
};

// The host's FEM services on placements. FEM placements are those whose style
// sub-type lies in 56 .. 74; 56 is a slab.
class CKTA_Service_BasisMacroPlacement {
public:
    // The slab under plan points. A slab qualifies when its outline contains a
    // point or passes within 0.1 of it: with allPointsOnSlab false at least one
    // point must qualify it, with true every point. Of several qualifying slabs
    // the one that the most points touch is taken; on a tie the one stored
    // first. On success fills thickness := the slab's Thickness, topLevel :=
    // TopLevel, supportHeight := SecondLevel (mm), slabCount := the number of
    // slabs that qualified, slab := its placement, and returns true. Otherwise
    // returns false and leaves every output as it was. No points: false.
    // The slab's outline is the first polyhedron of its first view-7 slide under
    // its matrix; its values come from the element record in attribute 610. A
    // slab whose outline or record cannot be read does not qualify.
    static bool GetFemPlateHeight(const CKTA_SmartPtr<CKTA_Database>& database,
                                  const CKTA_GeoPoint2DList& points, double& thickness,
                                  double& topLevel, double& supportHeight, int& slabCount,
                                  CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                                  bool allPointsOnSlab);

    // Replaces the list with every FEM placement of the drawing in storage
    // order. False (list emptied) when the database handle is empty or closed.
    static bool GetAllFemElements(const CKTA_SmartPtr<CKTA_Database>& database,
                                  CKTA_DBObjectList& elements);
    // The same list: this host has no inactive or deleted-but-kept objects.
    static bool GetAllActiveNotDeletedFemElements(const CKTA_SmartPtr<CKTA_Database>& database,
                                                  CKTA_DBObjectList& elements);

    // Ties second to first (the mesh to its slab): second becomes an owned
    // object of first (once), the link is recorded, and first is stored.
    // Throws CKTA_AppException unless both are placements.
    static void SetConnection(const CKTA_SmartPtr<CKTA_Database>& database,
                              const CKTA_SmartPtr<CKTA_DBObject>& first,
                              const CKTA_SmartPtr<CKTA_DBObject>& second);
    // The placements tied to first, in the order they were tied.
    static CKTA_DBObjectList GetConnections(const CKTA_SmartPtr<CKTA_Database>& database,
                                            const CKTA_SmartPtr<CKTA_DBObject>& first);

    // The element behind the placement now uses macro: sets the placement's
    // macro, keeps variant as its IVK3 variant and stores the placement.
    static void Set_IVK3_ToElement(const CKTA_SmartPtr<CKTA_Database>& database,
                                   const CKTA_SmartPtr<CKTA_DBObject>& placement, int variant,
                                   const CKTA_SmartPtr<CKTA_BIE_Macro>& macro);

    // Reads the results file at path into the drawing, linked to the slab
    // (the explicit one, else the host's current FEM slab, else none). The
    // import is its own change of the drawing: requested inside a transaction
    // it is written when that transaction ends, whether it commits or aborts
    // (a results run always aborts), else at once. False when the file cannot
    // be read or is larger than kMaxResultsFileBytes; the drawing is unchanged.
    static bool FemImportAsfFile(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const std::string& path);
    static bool FemImportAsfFile(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const std::string& path, const CKTA_SmartPtr<CKTA_DBObject>& slab);
    // Imports in the order they were written; a null slab lists every import.
    static std::vector<CKTA_ImportedResults>
    GetImportedResults(const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_UUID& slab = {});

    // The slab that the host's running FEM command works on (null: none).
    static void SetCurrentFemSlab(const CKTA_UUID& slab);
    static const CKTA_UUID& GetCurrentFemSlab();

    static constexpr std::size_t kMaxResultsFileBytes = 256u * 1024u * 1024u;
};
