#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/OutlineSummary.h"
#include "femplt/RunErrorStore.h"
#include "femplt/RunSources.h"
#include "femplt/SceneCombinations.h"

#include <cstdio>
#include <iostream>

namespace femplt {

namespace {

using Json = nlohmann::ordered_json;

std::vector<const PlacedElement*> SlabsOf(const DrawingContents& contents,
                                          const PlacedElement& element) {
    if (element.IsMesh()) {
        return element.meshOf ? std::vector<const PlacedElement*>{element.meshOf}
                              : std::vector<const PlacedElement*>{};
    }
    return CollectingSlabs(contents, element);
}

Json SlabReference(const PlacedElement& slab) {
    return Json{{"name", slab.slab->name}, {"id", slab.Identifier()}};
}

Json ElementJson(const DrawingContents& contents, const PlacedElement& element) {
    Json json;
    json["number"] = element.number;
    json["kind"] = element.kindName;
    json["subType"] = element.subType;
    json["id"] = element.Identifier();
    json["outline"] = element.Summary().Json();
    const CKTA_Color colour = element.placement->GetCommonStyle()->Color();
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.Red, colour.Green, colour.Blue);
    json["colour"] = hex;
    if (!element.reading.fields.empty()) {
        json["values"] = element.reading.fields;
    }
    if (!element.readProblem.empty()) {
        json["problem"] = element.readProblem;
    }
    if (!element.slab) {
        const auto slabs = SlabsOf(contents, element);
        json["slab"] = slabs.empty() ? Json(nullptr) : SlabReference(*slabs.front());
        Json all = Json::array();
        for (const PlacedElement* slab : slabs) {
            all.push_back(SlabReference(*slab));
        }
        json["slabs"] = all;
    }
    return json;
}

Json ListJson(const std::string& drawing, const DrawingContents& contents,
              const CKTA_SmartPtr<CKTA_Database>& database) {
    Json json;
    json["drawing"] = drawing;
    json["placements"] = Json::array();
    for (const PlacedElement& element : contents.elements) {
        json["placements"].push_back(ElementJson(contents, element));
    }
    json["loadCases"] = Json::array();
    json["materials"] = Json::array();
    for (const Registration& registration : contents.settings.registrations) {
        const char* list = registration.kind == &kLoadCaseRegistration ? "loadCases" : "materials";
        json[list].push_back(RegistrationToJson(registration));
    }
    json["combinations"] = Json::array();
    for (const results::LoadCombination& combination : contents.settings.combinations) {
        json["combinations"].push_back(CombinationToJson(combination));
    }
    json["failedRuns"] = Json::array();
    for (const PlacedElement* slab : contents.Slabs()) {
        if (const auto errors = ReadRunErrors(database, slab->Identifier())) {
            Json run{{"slab", SlabReference(*slab)},
                     {"messages", Json::array()},
                     {"errorPoints", Json::array()}};
            for (const HostMessage& message : errors->messages) {
                run["messages"].push_back(Json{{"number", message.number}, {"text", message.text}});
            }
            for (const CStdPoint3D& point : errors->points) {
                run["errorPoints"].push_back({point.x, point.y});
            }
            json["failedRuns"].push_back(run);
        }
    }
    json["outOfDate"] = StalenessNotes(database, contents);
    return json;
}

std::string ValuesText(const Json& values) {
    std::string text;
    for (const auto& [name, value] : values.items()) {
        text += (text.empty() ? "" : " ") + name + "=" + value.dump();
    }
    return text;
}

void PrintText(const Json& list, const DrawingContents& contents) {
    std::cout << list["drawing"].get<std::string>() << ": " << list["placements"].size()
              << " FEM placements, " << list["loadCases"].size() << " load cases, "
              << list["materials"].size() << " materials\n";
    for (std::size_t i = 0; i < contents.elements.size(); ++i) {
        const PlacedElement& placed = contents.elements[i];
        const Json& element = list["placements"][i];
        std::cout << "\n#" << placed.number << " " << placed.kindName << "  id "
                  << placed.Identifier();
        if (element.contains("slabs")) {
            const Json& slabs = element["slabs"];
            if (slabs.empty()) {
                std::cout << "  slab: none";
            } else {
                std::cout << "  slab: " << slabs[0]["name"].dump();
                for (std::size_t k = 1; k < slabs.size(); ++k) {
                    std::cout << (k == 1 ? " (also collected by " : ", ")
                              << slabs[k]["name"].dump();
                }
                std::cout << (slabs.size() > 1 ? ")" : "");
            }
        }
        std::cout << "\n    outline: " << placed.Summary().Text() << "\n";
        if (element.contains("values")) {
            std::cout << "    values: " << ValuesText(element["values"]) << "\n";
        }
        if (element.contains("problem")) {
            std::cout << "    cannot be read: " << element["problem"].get<std::string>() << "\n";
        }
    }
    for (const auto& [key, title] :
         {std::pair{"loadCases", "load cases"}, std::pair{"materials", "materials"},
          std::pair{"combinations", "combinations"}}) {
        if (!list[key].empty()) {
            std::cout << "\n" << title << ":\n";
            for (const Json& entry : list[key]) {
                std::cout << "    " << ValuesText(entry) << "\n";
            }
        }
    }
    for (const Json& run : list["failedRuns"]) {
        const std::size_t points = run["errorPoints"].size();
        std::cout << "\nthe last mesh run of slab " << run["slab"]["name"].dump() << " failed ("
                  << points << " error point" << (points == 1 ? "" : "s") << ")\n";
        for (const Json& message : run["messages"]) {
            std::cout << "    " << message["number"].get<int>() << ": "
                      << message["text"].get<std::string>() << "\n";
        }
    }
    for (const Json& note : list["outOfDate"]) {
        std::cout << "\nnote: " << note.get<std::string>() << "\n";
    }
}

} // namespace

void ListCommand(const std::string& drawing, bool json) {
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const Json list = ListJson(drawing, contents, session.Database());
    if (json) {
        std::cout << list.dump(2) << "\n";
    } else {
        PrintText(list, contents);
    }
}

} // namespace femplt
