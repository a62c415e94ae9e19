/*
 * Finds and rewrites named element groups in a CKTA database, using each group's free attribute
 * sets as a list of records. FindElementGroup scans every element group for a matching style name.
 * RewriteElementGroup uses it to filter a group's sets and append one, storing only when the set
 * list changed. The two readers fetch typed attributes from a set by their number.
 */
#include "femplt/ElementGroups.h"

#include "platform/kta/CKTA_DatabaseQuery.h"

namespace femplt {

CKTA_SmartPtr<CKTA_BasisElementGroup> FindElementGroup(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       const std::string& name) {
    const CKTA_DatabaseQuery query(database);
    // The first group in query order whose style name matches wins; any later groups with the same
    // name are never seen.
    for (const auto& object : query.GetAllObjects(CKTA_BasisElementGroup::ExtractRuntimeClass())) {
        auto group = CKTA_SmartPtr<CKTA_BasisElementGroup>::DynamicCast(object);
        if (group && group->Style()->Name() == name) {
            return group;
        }
    }
    return {};
}

void RewriteElementGroup(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& name,
                         const std::function<bool(const CKTA_FreeAttributeSet&)>& leaves,
                         const CKTA_SmartPtr<CKTA_FreeAttributeSet>& added) {
    CKTA_SmartPtr<CKTA_BasisElementGroup> group = FindElementGroup(database, name);
    // With no group and nothing to add there is nothing to remove, so no group is created.
    if (!group && !added) {
        return;
    }
    if (!group) {
        CKTA_BasisElementGroup::createObject(database, group);
        group->Style()->SetName(name);
    }
    CKTA_FreeAttributeSetList sets;
    const CKTA_FreeAttributeSetList& before = group->GetFreeAttributesStyle()->GetAttributeSets();
    for (const auto& set : before) {
        if (!leaves(*set)) {
            sets.push_back(set);
        }
    }
    // An unchanged count means `leaves` matched no set; with nothing added, the store is skipped.
    if (!added && sets.size() == before.size()) {
        return;
    }
    if (added) {
        sets.push_back(added);
    }
    // The whole list is replaced, so the surviving sets keep their order and `added` comes last.
    group->GetFreeAttributesStyle()->SetAttributeSets(sets);
    database->StoreObject(group);
}

std::optional<std::string> TextAttributeOf(const CKTA_FreeAttributeSet& set, int number) {
    const auto text =
        CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(set.FindAttribute(number));
    return text ? std::optional<std::string>(text->Value()) : std::nullopt;
}

std::optional<double> NumberAttributeOf(const CKTA_FreeAttributeSet& set, int number) {
    const auto value =
        CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::DynamicCast(set.FindAttribute(number));
    return value ? std::optional<double>(value->Value()) : std::nullopt;
}

} // namespace femplt
