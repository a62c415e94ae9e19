/*
 * Records each message that reaches the sink as a Message, in arrival order, and answers questions
 * from a queue of scripted answers before falling back to the default. The constructor clears the
 * plain-box sink and installs this object as the message sink, keeping both earlier values; the
 * destructor puts them back.
 */
#include "support/RecordingHost.h"

// The framework's plain-box sink is kept as well, for tests that set it directly.
femplt::RecordingHost::RecordingHost()
    : m_previousBoxSink(SetMessageBoxSink(nullptr)), m_previous(InstallMessageSink(this)) {}

femplt::RecordingHost::~RecordingHost() {
    // Restores the saved message sink first and the box sink after, the reverse of the order in
    // which the constructor took them.
    InstallMessageSink(m_previous);
    SetMessageBoxSink(m_previousBoxSink);
}

void femplt::RecordingHost::ShowError(int number, const std::string& text) {
    m_messages.push_back({Kind::Error, number, text});
}

int femplt::RecordingHost::AskQuestion(int number, const std::string& text) {
    m_messages.push_back({Kind::Question, number, text});
    // Once the script is used up, each further question gets m_defaultAnswer, which
    // SetDefaultAnswer may change.
    if (m_answers.empty())
        return m_defaultAnswer;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void femplt::RecordingHost::ShowText(const std::string& text) {
    m_messages.push_back({Kind::Plain, 0, text});
}

void femplt::RecordingHost::ScriptAnswers(std::initializer_list<int> answers) {
    m_answers.insert(m_answers.end(), answers);
}

std::vector<int> femplt::RecordingHost::Numbers() const {
    std::vector<int> numbers;
    // Plain texts carry number 0 and are skipped, so only errors and questions appear.
    for (const Message& message : m_messages)
        if (message.kind != Kind::Plain)
            numbers.push_back(message.number);
    return numbers;
}

std::vector<int> femplt::RecordingHost::ErrorNumbers() const {
    std::vector<int> numbers;
    for (const Message& message : m_messages)
        if (message.kind == Kind::Error)
            numbers.push_back(message.number);
    return numbers;
}

std::vector<std::string> femplt::RecordingHost::PlainTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : m_messages)
        if (message.kind == Kind::Plain)
            texts.push_back(message.text);
    return texts;
}
