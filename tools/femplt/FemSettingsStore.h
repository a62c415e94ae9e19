#pragma once

#include "femplt/Registrations.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_FreeAttributes.h"

#include <vector>

// How femplt keeps the load cases and materials in the drawing's "FemSettings" group,
// whose content the library leaves to the host: one attribute set per registration,
// in the order they are registered before a run.
//
//   attribute 1    text     "LoadCase" or "Material"
//   attribute 101  ...      the call's first argument, 102 the second, and so on:
//                           whole numbers and true/false as numbers (1 true, 0 false),
//                           texts as text attributes in Windows-1252
//
// Sets that do not start this way belong to someone else and are kept as they are.
namespace femplt {

inline constexpr int kRegistrationKindAttribute = 1;
inline constexpr int kFirstArgumentAttribute = 101;

struct FemSettingsContent {
    std::vector<Registration> registrations;
    CKTA_FreeAttributeSetList otherSets;
};

// Empty content when the drawing has no settings group. Throws CommandFailure for a
// set of ours that is damaged (missing or mistyped arguments).
FemSettingsContent ReadFemSettings(const CKTA_SmartPtr<CKTA_Database>& database);

// The group's sets: the others first, then the registrations in order.
CKTA_FreeAttributeSetList FemSettingsSets(const FemSettingsContent& content);

// Adds a registration; one with the same key (load case number, material name)
// is replaced where it stands. Returns true when it replaced one.
bool MergeRegistration(FemSettingsContent& content, const Registration& registration);

} // namespace femplt
