/*
 * Keeps a map from placement text to key in the element group named kElementKeysGroupName, with
 * one attribute set per entry: attribute 1 holds the placement and attribute 2 the key as
 * Windows-1252 bytes. ReadElementKeys converts the keys back to UTF-8. UpdateElementKeys drops the
 * sets for removed or re-added placements, then appends the added ones, and writes only when
 * something changed.
 */
#include "femplt/ElementKeys.h"

#include "femplt/ElementGroups.h"
#include "femplt/Windows1252.h"
#include "platform/kta/CKTA_BasisObjects.h"

namespace femplt {

namespace {

constexpr int kPlacementAttribute = 1;
constexpr int kKeyAttribute = 2;

std::string TextOf(const CKTA_FreeAttributeSet& set, int number) {
    return TextAttributeOf(set, number).value_or(std::string());
}

} // namespace

ElementKeys ReadElementKeys(const CKTA_SmartPtr<CKTA_Database>& database) {
    ElementKeys keys;
    if (const auto group = FindElementGroup(database, kElementKeysGroupName)) {
        for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
            const std::string placement = TextOf(*set, kPlacementAttribute);
            // Sets without a placement are skipped, and a later set with the same placement
            // overwrites an earlier one.
            if (!placement.empty()) {
                keys[placement] = Windows1252ToUtf8(TextOf(*set, kKeyAttribute));
            }
        }
    }
    return keys;
}

void UpdateElementKeys(const CKTA_SmartPtr<CKTA_Database>& database,
                       const std::set<std::string>& removed, const ElementKeys& added) {
    CKTA_SmartPtr<CKTA_BasisElementGroup> group = FindElementGroup(database, kElementKeysGroupName);
    CKTA_FreeAttributeSetList sets;
    // Any added entry forces a write, even when it repeats what is already stored.
    bool changed = !added.empty();
    if (group) {
        for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
            const std::string placement = TextOf(*set, kPlacementAttribute);
            // A placement that is also in `added` is dropped here so that it appears only once, as
            // the new set appended below.
            if (removed.contains(placement) || added.contains(placement)) {
                changed = true;
            } else {
                sets.push_back(set);
            }
        }
    }
    if (!changed) {
        return;
    }
    // The group is only created when entries are being added, since a missing group has nothing to
    // remove.
    if (!group) {
        CKTA_BasisElementGroup::createObject(database, group);
        group->Style()->SetName(kElementKeysGroupName);
    }
    for (const auto& [placement, key] : added) {
        // Scene keys were checked to have a Windows-1252 form.
        auto set = CKTA_FreeAttributeSet::CreateObj();
        set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kPlacementAttribute, placement));
        set->AddAttribute(
            CKTA_FreeStringAttribute::CreateObj(kKeyAttribute, Utf8ToWindows1252(key).bytes));
        sets.push_back(set);
    }
    group->GetFreeAttributesStyle()->SetAttributeSets(sets);
    database->StoreObject(group);
}

} // namespace femplt
