// The results file reader on any text: a set of results or a CKTA_AppException naming
// the line.
#include "FuzzTarget.h"

#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/ResultsFileReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        femplt::kta::ReadResultsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const CKTA_AppException&) {
    }
    return 0;
}
