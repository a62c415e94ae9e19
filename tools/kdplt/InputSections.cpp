#include "kdplt/InputSections.h"

namespace femplt::kdplt {

namespace {
constexpr SectionReference references[] = {
    {"SLAB", "slab", ReferenceKind::slabOutline, 1},                      // Id PolNr
    {"HOLE", "opening", ReferenceKind::openingOutline, 2},                // Id Slab PolNr
    {"THICKREGION", "thickness region", ReferenceKind::regionOutline, 3}, // Id Slab Thick PolNr
    {"BEDDINGREGION", "bedding region", ReferenceKind::regionOutline, 3}, // Slab Num Bedd PolNr
    {"REINREGION", "reinforcement region", ReferenceKind::regionOutline, 13},
    {"REINREGROTATE", "span direction region", ReferenceKind::regionOutline, 5},
    {"LOADA", "area load", ReferenceKind::regionOutline, 3},              // Id Slab LcNr PolNr
    {"TEMPL", "temperature load", ReferenceKind::regionOutline, 3},       // Id Slab LcNr PolNr
    {"ZGEO_CONT", "constraint contour", ReferenceKind::regionOutline, 2}, // Nr Slab PolNr
    {"CROSSZ", "wall", ReferenceKind::line, 4},                  // Id CrossNr ZCode Thick PolNr
    {"BEAMEX", "beam", ReferenceKind::line, 5},                  // QNr Ctr Num Fak BauEl PolNr
    {"PARAPETWALL", "parapet", ReferenceKind::line, 2},          // Slab Num PolNr
    {"LOADL", "line load", ReferenceKind::line, 3},              // Id Slab LcNr PolNr
    {"ZGEO_LINE", "constraint line", ReferenceKind::line, 2},    // Nr Slab PolNr
    {"SUPP", "support", ReferenceKind::point, 1},                // Id NodeNr
    {"LOADP", "point load", ReferenceKind::point, 3},            // Id Slab LcNr NodeNr
    {"ZGEO_POINT", "constraint point", ReferenceKind::point, 2}, // Nr Slab Kn
};
} // namespace

std::span<const SectionReference> MeshSectionReferences() {
    return references;
}

} // namespace femplt::kdplt
