/*
 * Checks which text ReportCommandFailure shows for each kind of exception thrown by a command,
 * reading the text back through a RecordingHost.
 */
#include "interactive/CommandFailure.h"
#include "platform/framework/CException.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace femplt {
namespace {

// Calls ReportCommandFailure inside catch (...), so the exception is still being handled while it
// runs, then returns the plain texts the host recorded while it was in scope.
std::vector<std::string> ShownFor(const std::function<void()>& fail) {
    RecordingHost host;
    try {
        fail();
    } catch (...) {
        ReportCommandFailure();
    }
    return host.PlainTexts();
}

TEST(CommandFailure, EachKindOfFailureHasItsOwnText) {
    EXPECT_EQ(ShownFor([] { throw CKTA_AppException("disk full"); }),
              std::vector<std::string>{"KTA-exception: disk full"});
    // The host's text is shown as it stands, even when it looks like a format.
    EXPECT_EQ(ShownFor([] { throw CKTA_AppException("100%s done %d"); }),
              std::vector<std::string>{"KTA-exception: 100%s done %d"});
    // An archive exception shows its own error message; the expected text comes from a second
    // exception built the same way.
    EXPECT_EQ(ShownFor([] { throw CArchiveException(CArchiveException::endOfFile); }),
              std::vector<std::string>{
                  CArchiveException(CArchiveException::endOfFile).GetErrorMessage()});
    // A standard exception does not show its what() text, only the generic message.
    EXPECT_EQ(ShownFor([] { throw std::runtime_error("boom"); }),
              std::vector<std::string>{"Undefined exception"});
}

} // namespace
} // namespace femplt
