// The scene loader on any text: a checked scene or a CommandFailure that names the fault.
#include "FuzzTarget.h"

#include "elements/ElementClasses.h"
#include "femplt/CommandErrors.h"
#include "femplt/Scene.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool classesLinked = (femplt::ElementClasses(), true);
    (void)classesLinked;
    try {
        femplt::ReadSceneText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const femplt::CommandFailure&) {
    }
    return 0;
}
