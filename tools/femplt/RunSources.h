#pragma once

#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "platform/kta/CKTA_Database.h"

#include <optional>
#include <string>

// What a slab's mesh and results were made from, so that a later change of the slab's
// elements, load cases or materials shows them out of date. Kept in the element group
// "FemRunSources", one attribute set per slab:
//
//   attribute 1    text    the slab placement's object GUID
//   attribute 2    text    the fingerprint of the slab's model when its mesh was made
//   attribute 3    text    the same when its results were computed (absent: none)
//   attributes 4, 5, 6  numbers  the mesh run's largest and smallest element size (mm)
//                           and its element shape (0 quadrilaterals, 1 triangles)
//
// A slab without a set (a drawing from before) is taken as up to date.
namespace femplt {

inline constexpr const char* kRunSourcesGroupName = "FemRunSources";

struct RunSources {
    std::string mesh;    // empty: unknown
    std::string results; // empty: none
    // What the mesh was made with: a results run meshes again and must get the same.
    std::optional<MeshSettings> settings;
};

// A digest of everything the slab's analysis reads: the slab, every element it collects
// (kind, values, outline) and the load cases and materials.
std::string ModelFingerprint(const DrawingContents& contents, const PlacedElement& slab);

std::optional<RunSources> ReadRunSources(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const std::string& slab);
// Replaces the slab's set (inside the caller's transaction); both empty removes it.
void StoreRunSources(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& slab,
                     const RunSources& sources);

struct Staleness {
    bool mesh = false;    // the mesh no longer shows the slab's model
    bool results = false; // the results no longer belong to it
};

Staleness StalenessOf(const CKTA_SmartPtr<CKTA_Database>& database, const DrawingContents& contents,
                      const PlacedElement& slab);

// "the mesh of slab "A" is out of date: ..." lines for list, check and render; empty when
// all is current.
std::vector<std::string> StalenessNotes(const CKTA_SmartPtr<CKTA_Database>& database,
                                        const DrawingContents& contents);

} // namespace femplt
