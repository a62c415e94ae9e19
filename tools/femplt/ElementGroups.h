#pragma once

#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_Database.h"

#include <string>

namespace femplt {

// The drawing's first element group of that name, or an empty handle.
CKTA_SmartPtr<CKTA_BasisElementGroup> FindElementGroup(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       const std::string& name);

} // namespace femplt
