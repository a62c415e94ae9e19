/*
 * Tests for the message sinks behind `fehlerBox`, `frageBox`, `AfxMessageBox` and framework error
 * reports. A `RecordingHost` installs itself as the sink while it lives and records each message's
 * kind, number and catalogue text. It answers questions from a script, then with a default. When
 * it is destroyed it restores whatever sink was installed before, including one set directly with
 * `SetMessageBoxSink`. `StderrMessageSink` prints each message as one line and answers questions
 * with the value it was built with.
 */
#include "platform/framework/CException.h"
#include "platform/framework/MessageBox.h"
#include "platform/hostui/HostMessages.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/hostui/MessageSink.h"
#include "platform/hostui/TextCatalogue.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

using femplt::RecordingHost;

TEST(HostMessages, NumberedBoxesCarryNumberAndCatalogueText) {
    RecordingHost host;
    // The trailing 0 and the one-argument call below both produce one error entry. Their numbers
    // show that `kSolverNotStartableMessage` is 601723 and `kSolverErrorMessageBase + 5` is
    // 601759.
    fehlerBox(femplt::kSolverNotStartableMessage, 0);
    fehlerBox(femplt::kSolverErrorMessageBase + 5);

    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0],
              (RecordingHost::Message{
                  RecordingHost::Kind::Error, 601723,
                  femplt::CatalogueMultiLineText(femplt::kSolverNotStartableMessage)}));
    EXPECT_FALSE(host.Messages()[0].text.empty());
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601723, 601759}));
}

TEST(HostMessages, QuestionsTakeScriptedAnswersThenTheDefault) {
    RecordingHost host;
    // Scripted answers are used up in order. After that, questions get the default answer, which
    // is 0 until `SetDefaultAnswer` changes it.
    host.ScriptAnswers({1, 0});
    EXPECT_EQ(frageBox(femplt::kNoMeshQuestion), 1);
    EXPECT_EQ(frageBox(femplt::kNoMeshQuestion), 0);
    EXPECT_EQ(frageBox(femplt::kNoMeshQuestion), 0);
    host.SetDefaultAnswer(1);
    EXPECT_EQ(frageBox(femplt::kNoMeshQuestion), 1);
    // `Numbers` lists every numbered message, including the four questions (601724).
    // `ErrorNumbers` keeps only errors, so it stays empty here.
    EXPECT_EQ(host.Numbers(), (std::vector<int>(4, 601724)));
    EXPECT_TRUE(host.ErrorNumbers().empty());
}

TEST(HostMessages, PlainBoxesAndFrameworkReportsReachTheSameSink) {
    RecordingHost host;
    fehlerBox(601723);
    AfxMessageBox("Paths too long!");
    // The exception's report arrives as a plain message whose text is `GetErrorMessage()`.
    CArchiveException(CArchiveException::endOfFile).ReportError();

    const auto& messages = host.Messages();
    ASSERT_EQ(messages.size(), 3u);
    // Plain boxes are recorded with number 0.
    EXPECT_EQ(messages[1],
              (RecordingHost::Message{RecordingHost::Kind::Plain, 0, "Paths too long!"}));
    EXPECT_EQ(
        host.PlainTexts(),
        (std::vector<std::string>{
            "Paths too long!", CArchiveException(CArchiveException::endOfFile).GetErrorMessage()}));
}

TEST(HostMessages, NestedSinksRestoreTheirPredecessor) {
    RecordingHost outer;
    {
        RecordingHost inner;
        AfxMessageBox("inner");
        fehlerBox(601723);
        EXPECT_EQ(inner.Messages().size(), 2u);
    }
    AfxMessageBox("outer");
    // Only the message sent after `inner` was destroyed reaches `outer`. So each recorder hands
    // back exactly the sink it replaced.
    EXPECT_EQ(outer.PlainTexts(), (std::vector<std::string>{"outer"}));
    EXPECT_TRUE(outer.Numbers().empty());
}

std::vector<std::string> directTexts;
void recordDirectly(const std::string& text) {
    directTexts.push_back(text);
}

TEST(HostMessages, AFrameworkSinkSetDirectlyComesBackAfterTheRecorder) {
    directTexts.clear();
    // `SetMessageBoxSink` returns the sink it replaces. It is put back at the end, so later tests
    // see the original framework sink.
    const femplt::MessageBoxSink before = femplt::SetMessageBoxSink(recordDirectly);
    {
        RecordingHost host;
        AfxMessageBox("recorded");
        EXPECT_EQ(host.PlainTexts(), (std::vector<std::string>{"recorded"}));
    }
    AfxMessageBox("direct");
    femplt::SetMessageBoxSink(before);
    EXPECT_EQ(directTexts, (std::vector<std::string>{"direct"}));
}

TEST(HostMessages, StderrSinkPrintsNumberAndTextAndAnswersAsConfigured) {
    femplt::StderrMessageSink answersNo;
    femplt::MessageSink* previous = femplt::InstallMessageSink(&answersNo);
    testing::internal::CaptureStderr();
    fehlerBox(femplt::kSolverErrorMessageBase + 3);
    const int answer = frageBox(femplt::kNoMeshQuestion);
    fehlerBox(123); // no catalogue text
    AfxMessageBox("Cannot open MER file");
    const std::string printed = testing::internal::GetCapturedStderr();
    femplt::InstallMessageSink(previous);

    EXPECT_EQ(answer, 0);
    // The numbered lines show the format: `number: text` for errors, and the answer appended for
    // questions. 601757 is `kSolverErrorMessageBase + 3`. A number with no catalogue text prints
    // only the number, and plain boxes print their text alone.
    const std::string expected = "601757: " + femplt::CatalogueMultiLineText(601757) + "\n" +
                                 "601724: " + femplt::CatalogueMultiLineText(601724) +
                                 " (answered no)\n" + "123\n" + "Cannot open MER file\n";
    EXPECT_EQ(printed, expected);

    // Constructed with 1, the sink answers questions with yes. The default sink answered no.
    femplt::StderrMessageSink answersYes(1);
    previous = femplt::InstallMessageSink(&answersYes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(frageBox(femplt::kNoMeshQuestion), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("(answered yes)"), std::string::npos);
    femplt::InstallMessageSink(previous);
}

} // namespace
