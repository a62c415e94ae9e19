/*
 * Records the host's errors, questions and texts as UTF-8 messages and formats them as lines. The
 * printing sink writes each message to the error stream and answers questions from a script or the
 * terminal. Each call converts the text and, for a question, gets its answer through the virtual
 * Answer. It then stores the message and passes it to Shown.
 */
#include "femplt/HostMessageSinks.h"

#include "femplt/Terminal.h"
#include "femplt/Windows1252.h"

#include <unistd.h>

namespace femplt {

std::string HostMessage::Format() const {
    // Number 0 marks plain text from ShowText, printed without prefix or answer.
    if (number == 0) {
        return text;
    }
    std::string line = std::string(question ? "question " : "message ") + std::to_string(number);
    if (!text.empty()) {
        line += ": " + text;
    }
    if (question) {
        line += answer ? " (answered yes)" : " (answered no)";
    }
    return line;
}

// The catalogue's texts are Windows-1252 like every text of the host.
void RecordingMessageSink::ShowError(int number, const std::string& text) {
    m_messages.push_back({number, Windows1252ToUtf8(text), false, 0});
    Shown(m_messages.back());
}

int RecordingMessageSink::AskQuestion(int number, const std::string& text) {
    HostMessage message{number, Windows1252ToUtf8(text), true, 0};
    // The answer is set before storing, so Shown and the stored message both carry it.
    message.answer = Answer(number, message.text);
    m_messages.push_back(message);
    Shown(m_messages.back());
    return message.answer;
}

void RecordingMessageSink::ShowText(const std::string& text) {
    m_messages.push_back({0, Windows1252ToUtf8(text), false, 0});
    Shown(m_messages.back());
}

// The recording sink answers every question with no (0).
int RecordingMessageSink::Answer(int, const std::string&) {
    return 0;
}

int PrintingMessageSink::Answer(int number, const std::string& text) {
    // A Yes or No script answers without asking. Ask prompts only when standard input and the
    // error stream are both terminals and otherwise answers no. Only a reply starting with y or Y
    // counts as yes.
    if (m_script != Script::Ask) {
        return m_script == Script::Yes ? 1 : 0;
    }
    if (isatty(STDIN_FILENO) != 1 || !ErrorStreamIsTerminal()) {
        return 0;
    }
    const std::string reply =
        PromptOnTerminal("question " + std::to_string(number) + ": " + text + " [y/N] ");
    return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? 1 : 0;
}

void PrintingMessageSink::Shown(const HostMessage& message) {
    PrintErrorLine("femplt: " + message.Format());
}

} // namespace femplt
