#pragma once

#include "platform/hostui/MessageSink.h"

#include <string>
#include <vector>

namespace femplt {

// One message box of the library: numbered errors and questions carry their number,
// plain texts 0. Texts are UTF-8.
struct HostMessage {
    int number = 0;
    std::string text;
    bool question = false;
    int answer = 0;

    // "message 601723: text", "question 601724: text (answered no)", or the plain text.
    std::string Format() const;
};

// Keeps every message; what a command does with them is up to it.
class RecordingMessageSink : public MessageSink {
public:
    void ShowError(int number, const std::string& text) override;
    int AskQuestion(int number, const std::string& text) override;
    void ShowText(const std::string& text) override;
    const std::vector<HostMessage>& Messages() const { return m_messages; }

protected:
    virtual int Answer(int number, const std::string& text);
    virtual void Shown(const HostMessage&) {}
    std::vector<HostMessage> m_messages;
};

// What a run prints: each message on stderr as it comes. Questions are answered as
// scripted, or asked on the terminal when neither answer was scripted and there is
// one; otherwise no.
class PrintingMessageSink : public RecordingMessageSink {
public:
    enum class Script { Ask, Yes, No };
    explicit PrintingMessageSink(Script script) : m_script(script) {}

protected:
    int Answer(int number, const std::string& text) override;
    void Shown(const HostMessage& message) override;

private:
    Script m_script;
};

// Installs a sink for the lifetime of the scope.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : m_previous(InstallMessageSink(&sink)) {}
    ~ScopedMessageSink() { InstallMessageSink(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};

} // namespace femplt
