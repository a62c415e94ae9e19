/*
 * Builds, on first use, one fixed table of the run-time class records of the seventeen element
 * classes, in the order listed here, and returns it by reference.
 */
#include "elements/ElementClasses.h"

#include "elements/AllElements.h"

namespace femplt {

const std::array<CRuntimeClass*, kElementClassCount>& ElementClasses() {
    // A function-local static is initialised once, thread-safely; the array length is
    // kElementClassCount, so more entries than that fail to compile and fewer leave trailing null
    // pointers.
    static const std::array<CRuntimeClass*, kElementClassCount> classes = {
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Platte),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Stuetze),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Wand),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Unterzug),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bruestung),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Aussparung),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Dickenb),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bettungsb),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bewehrung),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Tragrichtung),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_PunktLast),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_LinienLast),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_FlachenLast),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_TempLast),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPunkt),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsLinie),
        RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPolygon),
    };
    return classes;
}

} // namespace femplt
