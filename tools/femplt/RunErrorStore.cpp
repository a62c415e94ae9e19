#include "femplt/RunErrorStore.h"

#include "femplt/ElementGroups.h"
#include "femplt/Windows1252.h"
#include "platform/kta/CKTA_BasisObjects.h"

namespace femplt {

namespace {

constexpr int kSlabAttribute = 1;
constexpr int kMessageNumberAttribute = 10;
constexpr int kMessageTextAttribute = 11;
constexpr int kPointXAttribute = 20;
constexpr int kPointYAttribute = 21;
constexpr int kPointZAttribute = 22;

std::string SlabOf(const CKTA_FreeAttributeSet& set) {
    return TextAttributeOf(set, kSlabAttribute).value_or(std::string());
}

CKTA_SmartPtr<CKTA_FreeAttributeSet> ToSet(const RunErrors& errors) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kSlabAttribute, errors.slab));
    for (const HostMessage& message : errors.messages) {
        set->AddAttribute(
            CKTA_FreeDoubleAttribute::CreateObj(kMessageNumberAttribute, message.number));
        const Windows1252Conversion text = Utf8ToWindows1252(message.text);
        set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(
            kMessageTextAttribute, text.ok ? text.bytes : std::string("?")));
    }
    for (const CStdPoint3D& point : errors.points) {
        set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(kPointXAttribute, point.x));
        set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(kPointYAttribute, point.y));
        set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(kPointZAttribute, point.z));
    }
    return set;
}

RunErrors FromSet(const CKTA_FreeAttributeSet& set) {
    RunErrors errors;
    errors.slab = SlabOf(set);
    double point[3] = {};
    for (const auto& attribute : set.GetAttributes()) {
        const auto number = CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::DynamicCast(attribute);
        const auto text = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(attribute);
        switch (attribute->Number()) {
        case kMessageNumberAttribute:
            if (number) {
                errors.messages.push_back({static_cast<int>(number->Value()), {}, false, 0});
            }
            break;
        case kMessageTextAttribute:
            if (text && !errors.messages.empty()) {
                errors.messages.back().text = Windows1252ToUtf8(text->Value());
            }
            break;
        case kPointXAttribute:
        case kPointYAttribute:
            if (number) {
                point[attribute->Number() - kPointXAttribute] = number->Value();
            }
            break;
        case kPointZAttribute:
            if (number) {
                errors.points.emplace_back(point[0], point[1], number->Value());
            }
            break;
        default:
            break;
        }
    }
    return errors;
}

void ReplaceSlabSet(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& slab,
                    const CKTA_SmartPtr<CKTA_FreeAttributeSet>& replacement) {
    RewriteElementGroup(
        database, kRunErrorsGroupName,
        [&slab](const CKTA_FreeAttributeSet& set) { return SlabOf(set) == slab; }, replacement);
}

} // namespace

void StoreRunErrors(const CKTA_SmartPtr<CKTA_Database>& database, const RunErrors& errors) {
    ReplaceSlabSet(database, errors.slab, ToSet(errors));
}

void ClearRunErrors(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& slab) {
    ReplaceSlabSet(database, slab, {});
}

std::optional<RunErrors> ReadRunErrors(const CKTA_SmartPtr<CKTA_Database>& database,
                                       const std::string& slab) {
    const auto group = FindElementGroup(database, kRunErrorsGroupName);
    if (group) {
        for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
            if (SlabOf(*set) == slab) {
                return FromSet(*set);
            }
        }
    }
    return std::nullopt;
}

} // namespace femplt
