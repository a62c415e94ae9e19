/*
 * Prints the rubber-band lines an element kind shows while being entered, one segment per output
 * line as start x y z and end x y z. PreviewCommand looks the kind up by name, and for the
 * duration of the call sets the host's input angle to the given degrees. ElementList then folds
 * over the listed element classes, comparing each runtime class name with the kind's class name.
 * The first match builds a default element, and PreviewOf calls whichever CreatePreview form that
 * class offers, chosen at compile time. A kind with no listed class is a usage error.
 */
#include "elements/AllElements.h"
#include "femplt/CommandErrors.h"
#include "femplt/InteractiveCommands.h"
#include "femplt/SceneKind.h"
#include "platform/hostui/CInputAngleSettings.h"

#include <iostream>
#include <numbers>

namespace femplt {

namespace {

// The host's input angle for the preview, restored afterwards.
class InputAngle {
public:
    // The previous angle is read before the new one is set. The destructor restores it even when
    // the preview throws.
    explicit InputAngle(double radians) : m_previous(CInputAngleSettings::GetSystemAngle()) {
        CInputAngleSettings::SetSystemAngle(radians);
    }
    ~InputAngle() { CInputAngleSettings::SetSystemAngle(m_previous); }
    // Copying is disabled so the angle is restored exactly once.
    InputAngle(const InputAngle&) = delete;
    InputAngle& operator=(const InputAngle&) = delete;

private:
    double m_previous;
};

// The rubber band of an element under input, with its default values. Point
// elements and the column show their symbol at the cursor.
template <class E>
CStdLine3DArray PreviewOf(const CStdPoint3DArray& points, const CStdPoint3D& cursor) {
    E element;
    CStdLine3DArray lines;
    // The forms are tried in this order and the first one the class offers wins. The last two
    // forms get the cursor through Position rather than as an argument.
    if constexpr (requires { element.CreatePreview(points, cursor, lines, false); }) {
        element.CreatePreview(points, cursor, lines, false);
    } else if constexpr (requires { element.CreatePreview(points, cursor, lines); }) {
        element.CreatePreview(points, cursor, lines);
    } else if constexpr (requires { element.CreatePreview(0, points, cursor, lines); }) {
        element.CreatePreview(0, points, cursor, lines);
    } else if constexpr (requires { element.CreatePreview(0, lines); }) {
        element.Position = cursor;
        element.CreatePreview(0, lines);
    } else {
        element.Position = cursor;
        element.CreatePreview(lines);
    }
    return lines;
}

template <class... Elements> struct ElementList {
    static CStdLine3DArray Preview(const SceneKind& kind, const CStdPoint3DArray& points,
                                   const CStdPoint3D& cursor) {
        CStdLine3DArray lines;
        // The || fold short-circuits, so only the first class whose name matches is built. The
        // comma expression stores its lines and yields true.
        const bool found =
            ((std::string_view(Elements::GetThisClass()->m_lpszClassName) == kind.ClassName()
                  ? (lines = PreviewOf<Elements>(points, cursor), true)
                  : false) ||
             ...);
        if (!found) {
            throw UsageError(std::string("no preview for ") + kind.Name());
        }
        return lines;
    }
};

using PreviewElements = ElementList<
    Tarsel_FemPlatte_KTA_Platte, Tarsel_FemPlatte_KTA_Wand, Tarsel_FemPlatte_KTA_Stuetze,
    Tarsel_FemPlatte_KTA_Aussparung, Tarsel_FemPlatte_KTA_Bruestung, Tarsel_FemPlatte_KTA_Dickenb,
    Tarsel_FemPlatte_KTA_Unterzug, Tarsel_FemPlatte_KTA_Bettungsb, Tarsel_FemPlatte_KTA_Bewehrung,
    Tarsel_FemPlatte_KTA_Tragrichtung, Tarsel_FemPlatte_KTA_PunktLast,
    Tarsel_FemPlatte_KTA_LinienLast, Tarsel_FemPlatte_KTA_FlachenLast,
    Tarsel_FemPlatte_KTA_TempLast, Tarsel_FemPlatte_KTA_ZwangsPunkt,
    Tarsel_FemPlatte_KTA_ZwangsLinie, Tarsel_FemPlatte_KTA_ZwangsPolygon>;

// Lists the names in AllSceneKinds order, comma-separated, for the error message.
std::string KindNames() {
    std::string names;
    for (const SceneKind* kind : AllSceneKinds()) {
        names += (names.empty() ? "" : ", ") + std::string(kind->Name());
    }
    return names;
}

} // namespace

void PreviewCommand(const std::string& kindName, const std::vector<std::array<double, 2>>& points,
                    const std::array<double, 2>& cursor, double angleDegrees) {
    const SceneKind* kind = FindSceneKind(kindName);
    if (kind == nullptr) {
        throw UsageError("no element kind " + kindName + " (kinds: " + KindNames() + ")");
    }
    CStdPoint3DArray entered;
    for (const auto& [x, y] : points) {
        entered.Add(CStdPoint3D(x, y));
    }
    // Degrees become radians, so 90 gives π/2 ≈ 1.5708; the setting lasts until the function
    // returns.
    const InputAngle angle(angleDegrees * std::numbers::pi / 180.0);
    const CStdLine3DArray lines =
        PreviewElements::Preview(*kind, entered, CStdPoint3D(cursor[0], cursor[1]));
    // Coordinates are printed with 15 significant digits; with no lines, nothing is printed.
    std::cout.precision(15);
    for (const CStdLine3D& line : lines) {
        std::cout << line.start.x << " " << line.start.y << " " << line.start.z << " " << line.end.x
                  << " " << line.end.y << " " << line.end.z << "\n";
    }
}

} // namespace femplt
