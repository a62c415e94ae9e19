#include "hostdb/CaughtFailure.h"

#include "platform/framework/CException.h"
#include "platform/framework/MessageBox.h"
#include "platform/kta/CKTA_Exceptions.h"

#include <exception>
#include <string>

namespace femplt {

void ReportCaughtFailure() {
    try {
        throw;
    } catch (const CKTA_AppException& e) {
        // The host's text goes in as text, never as a format.
        std::string text = kCaughtHostFailureFormat;
        text.replace(text.find("%s"), 2, e.GetMessage());
        AfxMessageBox(text);
    } catch (const CException& e) {
        e.ReportError();
    } catch (const std::exception& e) {
        // The words alone would hide the refusal: its own text follows them.
        AfxMessageBox(std::string(kCaughtUndefinedFailureText) + ": " + e.what());
    } catch (...) {
        AfxMessageBox(kCaughtUndefinedFailureText);
    }
}

} // namespace femplt
