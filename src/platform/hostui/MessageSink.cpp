/*
 * Provides the stderr message sink and the process-wide slot for the installed one. Installing a
 * sink also sends AfxMessageBox to the current sink's ShowText, so plain texts take the same
 * route.
 */
#include "platform/hostui/MessageSink.h"

#include "platform/framework/MessageBox.h"

#include <cstdio>

namespace {

femplt::MessageSink& stderrSink() {
    static femplt::StderrMessageSink sink;
    return sink;
}

femplt::MessageSink* installedSink = nullptr;

void forwardPlainText(const std::string& text) {
    femplt::CurrentMessageSink().ShowText(text);
}

void printNumbered(int number, const std::string& text, const char* suffix) {
    if (text.empty())
        std::fprintf(stderr, "%d%s\n", number, suffix);
    else
        std::fprintf(stderr, "%d: %s%s\n", number, text.c_str(), suffix);
}

} // namespace

void femplt::StderrMessageSink::ShowError(int number, const std::string& text) {
    printNumbered(number, text, "");
}

int femplt::StderrMessageSink::AskQuestion(int number, const std::string& text) {
    // The fixed answer is printed with the question so that a log shows what was assumed.
    printNumbered(number, text, m_answer ? " (answered yes)" : " (answered no)");
    return m_answer;
}

void femplt::StderrMessageSink::ShowText(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

femplt::MessageSink* femplt::InstallMessageSink(MessageSink* sink) {
    MessageSink* previous = &CurrentMessageSink();
    installedSink = sink;
    SetMessageBoxSink(forwardPlainText);
    return previous;
}

femplt::MessageSink& femplt::CurrentMessageSink() {
    // Null in the slot means the stderr sink, which answers 0 (no).
    return installedSink ? *installedSink : stderrSink();
}
