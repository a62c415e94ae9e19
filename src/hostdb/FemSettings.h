#pragma once

#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_FreeAttributes.h"

namespace femplt {

// The name of the element group that carries the host's shared FEM settings.
inline constexpr const char* kFemSettingsGroupName = "FemSettings";

// Gives the drawing's first group named "FemSettings" (a new one when there is
// none) exactly the given attribute sets and stores it. The library never
// reads the group; its content is the caller's.
void WriteFemSettings(const CKTA_SmartPtr<CKTA_Database>& database,
                      const CKTA_FreeAttributeSetList& sets);

} // namespace femplt
