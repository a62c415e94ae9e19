#include "interactive/CommandFailure.h"

#include "platform/framework/CException.h"
#include "platform/framework/MessageBox.h"
#include "platform/kta/CKTA_Exceptions.h"

#include <string>

namespace femplt {

namespace {
// The host's text goes in as text, never as a format.
std::string HostFailureText(const std::string& message) {
    std::string text = kHostFailureFormat;
    text.replace(text.find("%s"), 2, message);
    return text;
}
} // namespace

void ReportCommandFailure() {
    try {
        throw;
    } catch (const CKTA_AppException& e) {
        AfxMessageBox(HostFailureText(e.GetMessage()));
    } catch (const CException& e) {
        e.ReportError();
    } catch (...) {
        AfxMessageBox(kUndefinedFailureText);
    }
}

} // namespace femplt
