#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/PlacementEditing.h"
#include "hostdb/MacroAssembly.h"
#include "interactive/PointModification.h"
#include "platform/kta/CKTA_Transaction.h"

#include <algorithm>
#include <iostream>

namespace femplt {

namespace {

using nlohmann::json;

json PointJson(const CStdPoint3D& point, bool withLevel) {
    return withLevel ? json{point.x, point.y, point.z} : json{point.x, point.y};
}

// The element's points under its form's keys, as a scene would give them. The outline
// the placement shows is what the library's rebuild takes them from as well.
void AddGeometry(const PlacedElement& element, json& entry) {
    const CStdPoint3DArray& outline = element.Outline();
    const auto point = [&](int i) { return PointJson(outline[i], false); };
    switch (element.kind->Form()) {
    case GeometryForm::Outline:
        entry["Polygon"] = json::array();
        for (int i = 0; i < outline.GetSize(); ++i) {
            entry["Polygon"].push_back(point(i));
        }
        break;
    case GeometryForm::Position:
        if (outline.GetSize() >= 1) {
            entry["Position"] = point(0);
        }
        break;
    case GeometryForm::Segment:
        if (outline.GetSize() >= 2) {
            entry["Start"] = point(0);
            entry["End"] = point(1);
        }
        break;
    case GeometryForm::Polyline:
        if (outline.GetSize() >= 2) {
            entry["Points"] = json{point(0), point(1)};
        }
        break;
    case GeometryForm::PointList:
        if (outline.GetSize() >= 2) {
            const CStdPoint3D middle((outline[0].x + outline[1].x) / 2.0,
                                     (outline[0].y + outline[1].y) / 2.0, outline[0].z);
            entry["Points"] = json{PointJson(middle, true)};
        }
        break;
    }
}

// A text field takes VALUE as it is; any other VALUE is read as JSON (500, true),
// and what is no JSON goes on as a text for the field's check to refuse.
json FieldValue(const SceneKind& kind, const std::string& name, const std::string& text) {
    for (const SceneFieldDescription& field : kind.Fields()) {
        if (field.name == name && field.type == "text") {
            return text;
        }
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error&) {
        return text;
    }
}

std::vector<std::pair<std::string, std::string>>
ParseAssignments(const std::vector<std::string>& assignments) {
    std::vector<std::pair<std::string, std::string>> parsed;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw UsageError("\"" + assignment + "\" is not FIELD=VALUE");
        }
        std::string name = assignment.substr(0, equals);
        if (std::any_of(parsed.begin(), parsed.end(),
                        [&](const auto& earlier) { return earlier.first == name; })) {
            throw UsageError("the field " + name + " is given twice");
        }
        parsed.emplace_back(std::move(name), assignment.substr(equals + 1));
    }
    return parsed;
}

// Why a field may not be changed here; empty when it may.
std::string ForbiddenChange(const PlacedElement& element, const std::string& name) {
    const std::vector<const char*> geometry = GeometryKeys(element.kind->Form());
    if (name == "kind" || std::any_of(geometry.begin(), geometry.end(),
                                      [&](const char* key) { return name == key; })) {
        return "cannot be changed by set (femplt move moves points; remove and add to change "
               "the kind)";
    }
    if (element.slab && (name == "Thickness" || name == "TopLevel" || name == "SecondLevel")) {
        // The elements on the slab carry these values: changed on the slab alone, they
        // would fall off its analysis.
        return "is changed by femplt slab-height, which carries it to the elements on the slab";
    }
    return {};
}

} // namespace

void SetCommand(const std::string& drawing, const std::string& reference,
                const std::vector<std::string>& assignments) {
    const auto changes = ParseAssignments(assignments);
    const DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    const PlacedElement& element = SelectPlacement(contents, reference);
    if (element.kind == nullptr) {
        throw CommandFailure(element.Describe() + " is no element of a scene; set changes those");
    }
    if (!element.readProblem.empty()) {
        throw CommandFailure(element.Describe() + " cannot be read: " + element.readProblem);
    }

    // Checked as `add` checks a scene element: the element's scene entry as it stands,
    // with the changes, read by its kind.
    json entry{{"kind", element.kind->Name()}};
    for (const auto& [name, value] : element.reading.fields.items()) {
        entry[name] = value;
    }
    AddGeometry(element, entry);
    json changed = json::object();
    const std::string where = drawing + ": " + element.Describe() + ", field \"";
    for (const auto& [name, text] : changes) {
        if (const std::string reason = ForbiddenChange(element, name); !reason.empty()) {
            throw CommandFailure(where + name + "\": " + reason);
        }
        changed[name] = FieldValue(*element.kind, name, text);
        entry[name] = changed[name];
    }
    try {
        element.kind->Read(entry);
    } catch (const FieldError& e) {
        throw CommandFailure(where + e.Field() + "\": " + e.what());
    }

    // The library's rebuild keeps the placement (its identifier, colour and layer) and
    // gives it a new macro; the old one goes unless something else shows it.
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement = element.placement;
    const CKTA_SmartPtr<CKTA_BIE_Macro> previous = placement->GetMacro();
    CKTA_Transaction transaction;
    try {
        transaction.StartTransaction(database, 0);
        element.kind->WriteChangedRecord(placement, changed);
        if (changed.contains("Colour")) {
            placement->GetCommonStyle()->SetColor(
                DocumentColour(database, changed["Colour"].get<int>()));
        }
        if (!RebuildElementFromOutline(database, placement, 0.0, 0.0)) {
            database->StoreObject(placement);
        }
        if (previous && placement->GetMacro() != previous) {
            DeleteMacroIfUnused(database, previous);
        }
        transaction.Commit();
    } catch (...) {
        transaction.Abort();
        throw CommandFailure(drawing + ": nothing was changed: " + element.Describe() + ": " +
                             CaughtText());
    }
    std::cout << "changed " << PlacementLine(element) << ":";
    for (const auto& change : changes) {
        std::cout << " " << change.first << "=" << changed[change.first].dump();
    }
    std::cout << "\n";
}

} // namespace femplt
