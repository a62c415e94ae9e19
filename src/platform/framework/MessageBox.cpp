/*
 * Routes AfxMessageBox through one replaceable function pointer that starts out printing to
 * stderr.
 */
#include "platform/framework/MessageBox.h"

#include <cstdio>

namespace {
void printToStderr(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
femplt::MessageBoxSink currentSink = printToStderr;
} // namespace

void AfxMessageBox(const std::string& text) { currentSink(text); }

femplt::MessageBoxSink femplt::SetMessageBoxSink(MessageBoxSink sink) {
    MessageBoxSink previous = currentSink;
    // Null falls back to stderr, so AfxMessageBox calls the sink without a check.
    currentSink = sink ? sink : printToStderr;
    return previous;
}
