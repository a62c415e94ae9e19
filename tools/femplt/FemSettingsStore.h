#pragma once

#include "femplt/Registrations.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_FreeAttributes.h"
#include "results/LoadCombinations.h"

#include <vector>

// How femplt keeps the load cases, materials and load combinations in the drawing's
// "FemSettings" group, whose content the library leaves to the host: one attribute set
// per registration, in the order they are registered before a run, then one per
// combination.
//
//   attribute 1    text     "LoadCase" or "Material"
//   attribute 101  ...      the call's first argument, 102 the second, and so on:
//                           whole numbers and true/false as numbers (1 true, 0 false),
//                           texts as text attributes in Windows-1252
//
//   attribute 1    text     "Combination"
//   attribute 101  text     name (Windows-1252); 102 text kind ("uls", ...)
//   attributes 103, 104, 105  numbers gamma_G,sup, gamma_G,inf, gamma_Q
//   attribute 106  number   how many load cases; case i (from 0) in 200 + 10 i ...:
//                           +0 load case number, +1 role (1 permanent, 2 variable),
//                           +2, +3, +4 psi0, psi1, psi2
//
// Sets that do not start this way belong to someone else and are kept as they are.
namespace femplt {

inline constexpr int kRegistrationKindAttribute = 1;
inline constexpr int kFirstArgumentAttribute = 101;
inline constexpr const char* kCombinationSetName = "Combination";
inline constexpr int kFirstCombinationCaseAttribute = 200;
inline constexpr int kCombinationCaseStride = 10;

struct FemSettingsContent {
    std::vector<Registration> registrations;
    std::vector<results::LoadCombination> combinations; // names in UTF-8
    CKTA_FreeAttributeSetList otherSets;
};

// Empty content when the drawing has no settings group. Throws CommandFailure for a
// set of ours that is damaged (missing or mistyped arguments).
FemSettingsContent ReadFemSettings(const CKTA_SmartPtr<CKTA_Database>& database);

// The same from the group's attribute sets.
FemSettingsContent ReadFemSettingsSets(const CKTA_FreeAttributeSetList& sets);

// The group's sets: the others first, then the registrations in order, then the
// combinations.
CKTA_FreeAttributeSetList FemSettingsSets(const FemSettingsContent& content);

// Adds a registration; one with the same key (load case number, material name)
// is replaced where it stands. Returns true when it replaced one.
bool MergeRegistration(FemSettingsContent& content, const Registration& registration);

// Adds a combination; one of the same name is replaced where it stands. Returns true
// when it replaced one.
bool MergeCombination(FemSettingsContent& content, const results::LoadCombination& combination);

// The drawing's combinations: those defined, else the defaults the load cases'
// categories give (results::DefaultCombinations; empty when no category is known).
std::vector<results::LoadCombination> DrawingCombinations(const FemSettingsContent& content);

} // namespace femplt
