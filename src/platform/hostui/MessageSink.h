#pragma once

#include <string>

namespace femplt {

// Where the host's message boxes go: numbered error messages, numbered
// questions and the plain message box with an OK button (AfxMessageBox). One
// sink serves the whole process; tools print, tests record and script answers.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowError(int number, const std::string& text) = 0;
    // The user's answer: 0 for no, anything else for yes.
    virtual int AskQuestion(int number, const std::string& text) = 0;
    virtual void ShowText(const std::string& text) = 0;
};

// Prints "number: text" (questions also the answer given) and plain texts to
// stderr. Nobody is there to answer, so questions get the fixed `answer`.
class StderrMessageSink : public MessageSink {
public:
    explicit StderrMessageSink(int answer = 0) : m_answer(answer) {}
    void ShowError(int number, const std::string& text) override;
    int AskQuestion(int number, const std::string& text) override;
    void ShowText(const std::string& text) override;

private:
    int m_answer;
};

// Installs `sink` (not owned; it must outlive its installation) and returns the
// one installed before. nullptr restores the stderr sink that answers no.
// AfxMessageBox follows the installed sink.
MessageSink* InstallMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();

} // namespace femplt
