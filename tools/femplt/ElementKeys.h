#pragma once

#include "platform/kta/CKTA_Database.h"

#include <map>
#include <set>
#include <string>

// The scene keys ("Key") of placed elements, kept in the drawing as the element group
// "FemElementKeys", one attribute set per keyed placement:
//
//   attribute 1   text   the placement's object GUID
//   attribute 2   text   the key (Windows-1252)
//
// A group of its own rather than an attribute set on the placement: the library's
// rebuilds (move, slab height) replace every attribute set of a placement, and the
// host's own readers of the placement never see the keys. The GUID survives rebuilds.
namespace femplt {

inline constexpr const char* kElementKeysGroupName = "FemElementKeys";

// Object GUID (as `list` prints it) -> key (UTF-8).
using ElementKeys = std::map<std::string, std::string>;

ElementKeys ReadElementKeys(const CKTA_SmartPtr<CKTA_Database>& database);

// Drops the keys of `removed` placements and adds `added` ones (inside the caller's
// transaction); the group is written only when it changes.
void UpdateElementKeys(const CKTA_SmartPtr<CKTA_Database>& database,
                       const std::set<std::string>& removed, const ElementKeys& added);

} // namespace femplt
