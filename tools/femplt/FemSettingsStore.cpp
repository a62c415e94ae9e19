#include "femplt/FemSettingsStore.h"

#include "femplt/CommandErrors.h"
#include "femplt/ElementGroups.h"
#include "hostdb/FemSettings.h"

#include <optional>

namespace femplt {

namespace {

const RegistrationKind* KindNamed(const std::string& name) {
    for (const RegistrationKind* kind : {&kLoadCaseRegistration, &kMaterialRegistration}) {
        if (name == kind->setName) {
            return kind;
        }
    }
    return nullptr;
}

CKTA_SmartPtr<CKTA_FreeAttributeSet> ToSet(const Registration& registration) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(kRegistrationKindAttribute,
                                                          registration.kind->setName));
    for (std::size_t i = 0; i < registration.values.size(); ++i) {
        const int number = kFirstArgumentAttribute + static_cast<int>(i);
        const ArgumentValue& value = registration.values[i];
        if (const auto* text = std::get_if<std::string>(&value)) {
            set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(number, *text));
        } else {
            set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(number, std::get<double>(value)));
        }
    }
    return set;
}

// Nothing when the set is not one of ours.
std::optional<Registration> FromSet(const CKTA_FreeAttributeSet& set) {
    const auto marker = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(
        set.FindAttribute(kRegistrationKindAttribute));
    const RegistrationKind* kind = marker ? KindNamed(marker->Value()) : nullptr;
    if (kind == nullptr) {
        return std::nullopt;
    }
    Registration registration{kind, {}};
    for (std::size_t i = 0; i < kind->arguments.size(); ++i) {
        const RegistrationArgument& argument = kind->arguments[i];
        const auto attribute = set.FindAttribute(kFirstArgumentAttribute + static_cast<int>(i));
        if (argument.type == ArgumentType::Text) {
            const auto text = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(attribute);
            if (!text) {
                throw CommandFailure(std::string("the drawing's FemSettings group is damaged: a ") +
                                     kind->singular + " lacks its text argument " + argument.name);
            }
            registration.values.emplace_back(text->Value());
        } else {
            const auto number = CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::DynamicCast(attribute);
            if (!number) {
                throw CommandFailure(std::string("the drawing's FemSettings group is damaged: a ") +
                                     kind->singular + " lacks its argument " + argument.name);
            }
            registration.values.emplace_back(number->Value());
        }
    }
    return registration;
}

} // namespace

FemSettingsContent ReadFemSettings(const CKTA_SmartPtr<CKTA_Database>& database) {
    FemSettingsContent content;
    const auto group = FindElementGroup(database, kFemSettingsGroupName);
    if (!group) {
        return content;
    }
    for (const auto& set : group->GetFreeAttributesStyle()->GetAttributeSets()) {
        if (std::optional<Registration> registration = FromSet(*set)) {
            content.registrations.push_back(std::move(*registration));
        } else {
            content.otherSets.push_back(set);
        }
    }
    return content;
}

CKTA_FreeAttributeSetList FemSettingsSets(const FemSettingsContent& content) {
    CKTA_FreeAttributeSetList sets = content.otherSets;
    for (const Registration& registration : content.registrations) {
        sets.push_back(ToSet(registration));
    }
    return sets;
}

bool MergeRegistration(FemSettingsContent& content, const Registration& registration) {
    for (Registration& existing : content.registrations) {
        if (existing.SameKey(registration)) {
            existing = registration;
            return true;
        }
    }
    content.registrations.push_back(registration);
    return false;
}

} // namespace femplt
