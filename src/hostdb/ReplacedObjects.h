#pragma once

#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"

// What a rebuild leaves behind: the macro a placement held before and the texts
// it no longer owns. Without this cleanup every edit would leave a full copy of
// the element's geometry in the drawing.
namespace femplt {

// Deletes the macro, its slides and their objects when no stored object links
// to it but `holder` (the placement that held it; its next store renews its
// links). A slide or slide object that something else links to stays, and so
// does everything of a macro that another placement uses. Inside the caller's
// transaction; an object that is not stored is left alone.
void RemoveReplacedMacro(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_SmartPtr<CKTA_BIE_Macro>& macro, const CKTA_DBObject& holder);

// Deletes each of `before` that `owner` no longer owns and no other stored
// object links to.
void RemoveDroppedOwnedObjects(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_DBObjectList& before, const CKTA_DBObject& owner);

} // namespace femplt
