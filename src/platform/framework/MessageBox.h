#pragma once

#include <string>

// The plain message box with an OK button. Where it goes is decided by the
// process: tools print it, tests record it (see SetMessageBoxSink).
void AfxMessageBox(const std::string& text);

namespace femplt {
using MessageBoxSink = void (*)(const std::string& text);
// Installs the sink and returns the previous one; nullptr restores stderr.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
} // namespace femplt
