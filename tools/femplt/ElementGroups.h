#pragma once

#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_Database.h"

#include <functional>
#include <optional>
#include <string>

namespace femplt {

// The drawing's first element group of that name, or an empty handle.
CKTA_SmartPtr<CKTA_BasisElementGroup> FindElementGroup(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       const std::string& name);

// Inside the caller's transaction: the group's sets for which `leaves` holds go, `added`
// (if any) comes last. The group is made when first needed; nothing is written when nothing
// changes.
void RewriteElementGroup(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& name,
                         const std::function<bool(const CKTA_FreeAttributeSet&)>& leaves,
                         const CKTA_SmartPtr<CKTA_FreeAttributeSet>& added);

// An attribute of a set of ours: empty (nullopt) when the set lacks it or holds another
// kind under that number.
std::optional<std::string> TextAttributeOf(const CKTA_FreeAttributeSet& set, int number);
std::optional<double> NumberAttributeOf(const CKTA_FreeAttributeSet& set, int number);

} // namespace femplt
