#include "femplt/ElementGroups.h"

#include "platform/kta/CKTA_DatabaseQuery.h"

namespace femplt {

CKTA_SmartPtr<CKTA_BasisElementGroup> FindElementGroup(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       const std::string& name) {
    const CKTA_DatabaseQuery query(database);
    for (const auto& object : query.GetAllObjects(CKTA_BasisElementGroup::ExtractRuntimeClass())) {
        auto group = CKTA_SmartPtr<CKTA_BasisElementGroup>::DynamicCast(object);
        if (group && group->Style()->Name() == name) {
            return group;
        }
    }
    return {};
}

} // namespace femplt
