/*
 * Finds the drawing's settings group by scanning every element group for one whose style name is
 * kFemSettingsGroupName. If there is none, it creates one. It then names the group, replaces its
 * free attribute sets and stores it.
 */
#include "hostdb/FemSettings.h"

#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_DatabaseQuery.h"

namespace femplt {

namespace {

CKTA_SmartPtr<CKTA_BasisElementGroup>
FindSettingsGroup(const CKTA_SmartPtr<CKTA_Database>& database) {
    const CKTA_DatabaseQuery query(database);
    for (const auto& object : query.GetAllObjects(CKTA_BasisElementGroup::ExtractRuntimeClass())) {
        auto group = CKTA_SmartPtr<CKTA_BasisElementGroup>::DynamicCast(object);
        // The first matching group wins, and objects that fail the dynamic cast are skipped.
        if (group && group->Style()->Name() == kFemSettingsGroupName) {
            return group;
        }
    }
    return {};
}

} // namespace

void WriteFemSettings(const CKTA_SmartPtr<CKTA_Database>& database,
                      const CKTA_FreeAttributeSetList& sets) {
    CKTA_SmartPtr<CKTA_BasisElementGroup> group = FindSettingsGroup(database);
    if (!group) {
        CKTA_BasisElementGroup::createObject(database, group);
    }
    // A newly created group has no name yet, and setting it here is what lets the next lookup find
    // it.
    group->Style()->SetName(kFemSettingsGroupName);
    group->GetFreeAttributesStyle()->SetAttributeSets(sets);
    database->StoreObject(group);
}

} // namespace femplt
