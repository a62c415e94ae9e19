#pragma once

#include "platform/framework/CMemFile.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

#include "platform/kta/PlanShape.h"
#include "platform/kta/SlabRecord.h"
#include "platform/kta/SlabResults.h"

#include <optional>
#include <string>
#include <vector>

// The results of one slab as the drawing keeps them, in the results file's units
// (docs/results.md), numbers from 0.
struct CKTA_StoredSlabResults : femplt::kta::SlabResults {
    CKTA_UUID slab;
    CKTA_UUID mesh;       // the mesh placement the results belong to
    std::string fileName; // the results file, as the import was given it
};

// The drawing's slabs as GetFemPlateHeight weighs them, read once for the many lookups of
// one command (an add of thousands of columns) instead of once for each. Read again
// whenever this process may have changed the drawing's slabs since
// (Drawing::PlacementChanges); other processes' changes are not seen, so it serves inside
// one transaction.
class CKTA_FemSlabs {
public:
    explicit CKTA_FemSlabs(CKTA_SmartPtr<CKTA_Database> database);
    // GetFemPlateHeight's lookup and result, but for the slab's placement.
    bool GetFemPlateHeight(const CKTA_GeoPoint2DList& points, double& thickness, double& topLevel,
                           double& supportHeight, int& slabCount, bool allPointsOnSlab);

private:
    struct Slab {
        femplt::kta::Extent extent; // as the drawing indexes it
        std::vector<femplt::kta::PlanPoint> outline;
        femplt::kta::SlabRecordPrefix record;
    };
    void ReadIfChanged();

    CKTA_SmartPtr<CKTA_Database> m_database;
    std::optional<std::uint64_t> m_readAt; // the drawing's PlacementChanges then
    std::vector<Slab> m_slabs;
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
    // How many placements GetAllFemElements would list, and those of them from position
    // first on (the list emptied when first is at or past the end): neither reads the others.
    static std::size_t CountFemElements(const CKTA_SmartPtr<CKTA_Database>& database);
    static bool GetFemElementsFrom(const CKTA_SmartPtr<CKTA_Database>& database, std::size_t first,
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

    // Imports the results file at path for the slab (the explicit one, else the
    // host's current FEM slab). The file is read and parsed at once and checked
    // against the slab's mesh (the tied placement of the mesh sub-type): the same
    // node count and every node within 1e-4 cm + 1e-6 x the mesh's extent of its
    // place. Accepted results replace the slab's earlier ones in a transaction of
    // the import's own: requested inside a transaction it is written when that
    // transaction ends, whether it commits or aborts (a results run always
    // aborts), else at once. Refused (false): a file that cannot be read, is
    // larger than kMaxResultsFileBytes or is malformed, no slab, no mesh, another
    // mesh; then nothing is written and LastImportProblem says why.
    static bool FemImportAsfFile(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const std::string& path);
    static bool FemImportAsfFile(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const std::string& path, const CKTA_SmartPtr<CKTA_DBObject>& slab);
    // Why the last import of this process was refused ("<path>: <reason>"); empty
    // after an accepted one.
    static const std::string& LastImportProblem();

    // The slab's results as stored (an import still waiting for the end of the
    // running transaction is not there yet); nullopt when it has none.
    static std::optional<CKTA_StoredSlabResults>
    GetSlabResults(const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_UUID& slab);
    // Whether GetSlabResults would find some, without reading them.
    static bool HasSlabResults(const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_UUID& slab);
    // Forgets the slab's results, as part of the running transaction if any.
    static void RemoveSlabResults(const CKTA_SmartPtr<CKTA_Database>& database,
                                  const CKTA_UUID& slab);

    // The slab that the host's running FEM command works on (null: none).
    static void SetCurrentFemSlab(const CKTA_UUID& slab);
    static const CKTA_UUID& GetCurrentFemSlab();

    // A mesh of about a million elements gives a file of some 400 MB.
    static constexpr std::size_t kMaxResultsFileBytes = std::size_t{1} << 30;
};
