#pragma once

#include "platform/framework/MessageBox.h"
#include "platform/hostui/MessageSink.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace femplt {

// A message sink for tests: installs itself for its lifetime, records every
// numbered message, question and plain message box in order, and answers
// questions from a script.
class RecordingHost : public MessageSink {
public:
    enum class Kind { Error, Question, Plain };
    struct Message {
        Kind kind;
        int number; // 0 for plain texts
        std::string text;
        bool operator==(const Message&) const = default;
    };

    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void ShowError(int number, const std::string& text) override;
    int AskQuestion(int number, const std::string& text) override;
    void ShowText(const std::string& text) override;

    // Answers for the next questions, in order; once they are used up every
    // question gets the default answer (0, no, unless set).
    void ScriptAnswers(std::initializer_list<int> answers);
    void SetDefaultAnswer(int answer) { m_defaultAnswer = answer; }

    const std::vector<Message>& Messages() const { return m_messages; }
    // Numbers of the errors and questions, in order.
    std::vector<int> Numbers() const;
    std::vector<int> ErrorNumbers() const;
    std::vector<std::string> PlainTexts() const;
    void Clear() { m_messages.clear(); }

private:
    MessageBoxSink m_previousBoxSink;
    MessageSink* m_previous;
    std::vector<Message> m_messages;
    std::deque<int> m_answers;
    int m_defaultAnswer = 0;
};

} // namespace femplt
