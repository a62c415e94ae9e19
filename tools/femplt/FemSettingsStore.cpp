/*
 * Translates between the attribute sets of the drawing's FemSettings group and FemSettingsContent,
 * and merges new entries into that content. Reading sorts each set by its kind attribute.
 * Combination sets are parsed with damage checks. Registration sets of a known kind are read
 * argument by argument against that kind's declared types. Any other set is kept untouched for
 * writing back. Writing puts the kept sets first, then the registrations, then the combinations,
 * each rebuilt by ToSet.
 */
#include "femplt/FemSettingsStore.h"

#include "femplt/CommandErrors.h"
#include "femplt/ElementGroups.h"
#include "femplt/Windows1252.h"
#include "hostdb/FemSettings.h"

#include <optional>

namespace femplt {

namespace {

const RegistrationKind* KindNamed(const std::string& name) {
    // Only the load case and material kinds are recognised. Any other name, Combination included,
    // gives null.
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
    // Argument i goes to attribute kFirstArgumentAttribute + i. It is written as text or as a
    // double depending on which alternative the variant holds.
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
    // A missing marker, or one that is not a text attribute, makes the set not ours.
    const RegistrationKind* kind = marker ? KindNamed(marker->Value()) : nullptr;
    if (kind == nullptr) {
        return std::nullopt;
    }
    Registration registration{kind, {}};
    // Attributes are read by the kind's declared argument types, not by what is stored, so a text
    // where a number is declared counts as damage. Attributes beyond the declared count are
    // ignored.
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

CKTA_SmartPtr<CKTA_FreeAttributeSet> ToSet(const results::LoadCombination& combination) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    const auto text = [&](int number, const std::string& value) {
        set->AddAttribute(CKTA_FreeStringAttribute::CreateObj(number, value));
    };
    const auto number = [&](int attribute, double value) {
        set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(attribute, value));
    };
    text(kRegistrationKindAttribute, kCombinationSetName);
    // The scene has checked that the name has a Windows-1252 form.
    text(kFirstArgumentAttribute, Utf8ToWindows1252(combination.name).bytes);
    text(kFirstArgumentAttribute + 1, results::CombinationKindName(combination.kind));
    number(kFirstArgumentAttribute + 2, combination.gammaGSup);
    number(kFirstArgumentAttribute + 3, combination.gammaGInf);
    number(kFirstArgumentAttribute + 4, combination.gammaQ);
    // The count tells the reader how many case blocks follow. Case i's block starts at
    // kFirstCombinationCaseAttribute + kCombinationCaseStride * i, so with the header's constants
    // case 2 starts at 220.
    number(kFirstArgumentAttribute + 5, static_cast<double>(combination.cases.size()));
    for (std::size_t i = 0; i < combination.cases.size(); ++i) {
        const results::CombinationCase& c = combination.cases[i];
        const int base =
            kFirstCombinationCaseAttribute + kCombinationCaseStride * static_cast<int>(i);
        number(base, c.loadCase);
        // Role is stored as 1 for permanent and 2 for variable. Reading treats any value other
        // than exactly 1 as variable.
        number(base + 1, c.role == results::ActionRole::Permanent ? 1.0 : 2.0);
        number(base + 2, c.psi0);
        number(base + 3, c.psi1);
        number(base + 4, c.psi2);
    }
    return set;
}

bool IsCombinationSet(const CKTA_FreeAttributeSet& set) {
    const auto marker = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(
        set.FindAttribute(kRegistrationKindAttribute));
    return marker && marker->Value() == kCombinationSetName;
}

results::LoadCombination CombinationFromSet(const CKTA_FreeAttributeSet& set) {
    const auto damaged = [](const std::string& what) {
        return CommandFailure("the drawing's FemSettings group is damaged: a combination " + what);
    };
    const auto text = [&](int attribute) {
        const auto found = TextAttributeOf(set, attribute);
        if (!found) {
            throw damaged("lacks its text attribute " + std::to_string(attribute));
        }
        return *found;
    };
    const auto number = [&](int attribute) {
        const auto found = NumberAttributeOf(set, attribute);
        if (!found) {
            throw damaged("lacks its attribute " + std::to_string(attribute));
        }
        return *found;
    };
    results::LoadCombination combination;
    combination.name = Windows1252ToUtf8(text(kFirstArgumentAttribute));
    const auto kind = results::CombinationKindNamed(text(kFirstArgumentAttribute + 1));
    if (!kind) {
        throw damaged("\"" + combination.name + "\" has an unknown kind");
    }
    combination.kind = *kind;
    combination.gammaGSup = number(kFirstArgumentAttribute + 2);
    combination.gammaGInf = number(kFirstArgumentAttribute + 3);
    combination.gammaQ = number(kFirstArgumentAttribute + 4);
    const double count = number(kFirstArgumentAttribute + 5);
    // The negated test also rejects NaN, and counts above 1000 are refused before the loop. A
    // stored 2.7 reads two cases, because the cast truncates.
    if (!(count >= 0.0 && count <= 1000.0)) {
        throw damaged("\"" + combination.name + "\" has an impossible number of load cases");
    }
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const int base = kFirstCombinationCaseAttribute + kCombinationCaseStride * i;
        results::CombinationCase c;
        const double loadCase = number(base);
        // A load case number must be at least 1 and fit an int; NaN fails too. The cast truncates,
        // so 3.9 becomes case 3.
        if (!(loadCase >= 1.0 && loadCase <= 2147483647.0)) {
            throw damaged("\"" + combination.name + "\" names no load case");
        }
        c.loadCase = static_cast<int>(loadCase);
        c.role = number(base + 1) == 1.0 ? results::ActionRole::Permanent
                                         : results::ActionRole::Variable;
        c.psi0 = number(base + 2);
        c.psi1 = number(base + 3);
        c.psi2 = number(base + 4);
        combination.cases.push_back(c);
    }
    return combination;
}

} // namespace

FemSettingsContent ReadFemSettingsSets(const CKTA_FreeAttributeSetList& sets) {
    FemSettingsContent content;
    for (const auto& set : sets) {
        // Combinations are tested first because FromSet knows only load cases and materials and
        // would otherwise put combinations among otherSets. Any damaged set throws and aborts the
        // whole read.
        if (IsCombinationSet(*set)) {
            content.combinations.push_back(CombinationFromSet(*set));
        } else if (std::optional<Registration> registration = FromSet(*set)) {
            content.registrations.push_back(std::move(*registration));
        } else {
            content.otherSets.push_back(set);
        }
    }
    return content;
}

FemSettingsContent ReadFemSettings(const CKTA_SmartPtr<CKTA_Database>& database) {
    const auto group = FindElementGroup(database, kFemSettingsGroupName);
    // No group gives empty content, which DrawingCombinations turns into defaults from no load
    // cases.
    if (!group) {
        return {};
    }
    return ReadFemSettingsSets(group->GetFreeAttributesStyle()->GetAttributeSets());
}

CKTA_FreeAttributeSetList FemSettingsSets(const FemSettingsContent& content) {
    // The sets that are not ours come first, copied as they were read.
    CKTA_FreeAttributeSetList sets = content.otherSets;
    for (const Registration& registration : content.registrations) {
        sets.push_back(ToSet(registration));
    }
    for (const results::LoadCombination& combination : content.combinations) {
        sets.push_back(ToSet(combination));
    }
    return sets;
}

bool MergeRegistration(FemSettingsContent& content, const Registration& registration) {
    for (Registration& existing : content.registrations) {
        if (existing.SameKey(registration)) {
            // Replacing in place keeps the entry's position, which is the order FemSettingsSets
            // writes back.
            existing = registration;
            return true;
        }
    }
    content.registrations.push_back(registration);
    return false;
}

bool MergeCombination(FemSettingsContent& content, const results::LoadCombination& combination) {
    for (results::LoadCombination& existing : content.combinations) {
        if (existing.name == combination.name) {
            existing = combination;
            return true;
        }
    }
    content.combinations.push_back(combination);
    return false;
}

std::vector<results::LoadCombination> DrawingCombinations(const FemSettingsContent& content) {
    // Stored combinations win outright. Defaults are derived only when none is stored, from each
    // registered load case's number and category.
    if (!content.combinations.empty()) {
        return content.combinations;
    }
    std::vector<results::CategorisedLoadCase> cases;
    for (const Registration& registration : content.registrations) {
        if (registration.kind == &kLoadCaseRegistration) {
            cases.push_back({registration.Int("number"), registration.Int("category")});
        }
    }
    return results::DefaultCombinations(cases);
}

} // namespace femplt
