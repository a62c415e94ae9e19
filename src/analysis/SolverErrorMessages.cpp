/*
 * Turns solver error codes into messages one by one, choosing a numbered host message or the
 * catalogue's general text by the code's range.
 */
#include "analysis/SolverErrorMessages.h"

#include "platform/framework/MessageBox.h"
#include "platform/hostui/HostMessages.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <algorithm>

namespace femplt {

void ShowSolverErrors(const std::vector<int>& codes, const std::vector<int>& silent) {
    for (const int code : codes) {
        // silent is searched once for each code. Repeated codes each show their own message.
        if (code == 0 || std::find(silent.begin(), silent.end(), code) != silent.end()) {
            continue;
        }
        // Code 1 becomes kSolverErrorMessageBase + 1. Zero and negative codes fall through to the
        // general text.
        if (code > 0 && code <= kLargestSolverErrorCode) {
            fehlerBox(kSolverErrorMessageBase + code, 0);
        } else {
            AfxMessageBox(SolverErrorTextFor(code));
        }
    }
}

} // namespace femplt
