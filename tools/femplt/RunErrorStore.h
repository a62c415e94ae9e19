#pragma once

#include "femplt/HostMessageSinks.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <optional>
#include <string>
#include <vector>

// What the last failed mesh run of a slab left behind, kept in the drawing so that
// `femplt render` can mark the error points and `femplt list` can tell: the element
// group "FemRunErrors", one attribute set per slab.
//
//   attribute 1    text    the slab placement's object GUID
//   attribute 10   number  a message number (0 for a plain text), followed by
//   attribute 11   text    its text (Windows-1252); one pair per message, in order
//   attribute 20   number  x, followed by
//   attribute 21   number  y and
//   attribute 22   number  z of an error point (mm, drawing coordinates); one triple
//                          per point, in order
//
// A successful mesh run of the slab removes its set.
namespace femplt {

inline constexpr const char* kRunErrorsGroupName = "FemRunErrors";

struct RunErrors {
    std::string slab;
    std::vector<HostMessage> messages;
    std::vector<CStdPoint3D> points;
};

// Replaces the slab's set (inside the caller's transaction).
void StoreRunErrors(const CKTA_SmartPtr<CKTA_Database>& database, const RunErrors& errors);
void ClearRunErrors(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& slab);
std::optional<RunErrors> ReadRunErrors(const CKTA_SmartPtr<CKTA_Database>& database,
                                       const std::string& slab);

} // namespace femplt
