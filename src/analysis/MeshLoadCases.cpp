/*
 * Builds the solver's load case records and finds a load case's 1-based record position by its
 * number.
 */
#include "analysis/Mesh.h"

namespace {

constexpr int kNoCategory = 99;

// Categories that a norm does not know count as none.
bool IsUnknownCategory(int norm, int category) {
    // Only norms 0 to 3 have an unknown category; any other norm accepts every category.
    switch (norm) {
    case 0:
    case 1:
        return category == 16;
    case 2:
        return category == 11;
    case 3:
        return category == 6;
    default:
        return false;
    }
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::AddLoadCase(int& number, bool switch1, int& category, int& norm,
                                            bool switch2, double& value, bool switch3,
                                            const char* name) {
    KdLoadCase loadCase;
    loadCase.Nr = number;
    loadCase.Flag = switch1 ? 1 : 0;
    loadCase.Category = category == 0 ? kNoCategory : category;
    if (IsUnknownCategory(norm, loadCase.Category)) {
        loadCase.Category = kNoCategory;
    }
    loadCase.Factor = value;
    // For example, norm 2 with category 11 becomes category 99 above; with switch3 on, that gives
    // mode 1.
    if (!switch3) {
        loadCase.Mode = 0;
    } else if (norm == 0) {
        loadCase.Mode = switch2 ? 1 : 2;
    } else {
        loadCase.Mode = loadCase.Category == kNoCategory ? 1 : 2;
    }
    if (name != nullptr) {
        loadCase.Name = name;
    }
    KdLoadCaseArray.Add(loadCase);
}

// Returns the 1-based position of the last record with that number, or 0 when none matches.
int Tarsel_FemPlatte_KTA_Mesh::FindLoadCase(int loadCase) const {
    int found = 0;
    for (int i = 0; i < KdLoadCaseArray.GetSize(); ++i) {
        if (KdLoadCaseArray[i].Nr == loadCase) {
            found = i + 1;
        }
    }
    return found;
}
