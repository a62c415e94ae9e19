#pragma once

#include <string>

// The host's directories and switch settings.

// Directory number 29: the working directory of the solver files.
inline constexpr int kWorkDirectoryIndex = 29;
// Switch 344 chooses the solver's switches (0 gives " /S /A ").
inline constexpr int kSolverSwitchSetting = 344;

// The text of host directory `index`, ending in "/". Only the working directory
// (29) exists: by default a private directory of this process (mode 0700, under
// $TMPDIR or /tmp), created on first use and removed with its content at normal
// exit. Other indices give "". The text stays valid for the whole process, also
// after SetWorkDirectory. Throws std::system_error when the directory cannot be
// created.
const char* lfinigC(int index);

// The value of host switch `index`; 0 unless set.
int ifstwg_C_(int index);

namespace femplt {

// Makes lfinigC(29) return `directory` (a "/" is appended when missing); an
// empty text goes back to the private directory. Returns the previous override
// ("" for none). The directory is not created or checked.
std::string SetWorkDirectory(const std::string& directory);

// Sets host switch `index`; returns its previous value.
int SetHostSwitch(int index, int value);

// The layer that new drawing objects go on.
int CurrentLayer();
void SetCurrentLayer(int layer);

} // namespace femplt
