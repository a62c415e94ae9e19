#include "kdplt/SolverArguments.h"

#include <algorithm>
#include <cctype>

namespace femplt::kdplt {

namespace {

bool IsSwitch(const std::string& argument, std::string_view name) {
    return argument.size() == name.size() &&
           std::equal(argument.begin(), argument.end(), name.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

std::variant<SolverArguments, std::string>
ParseSolverArguments(std::span<const std::string> arguments) {
    SolverArguments parsed;
    std::size_t next = 0;
    auto atEnd = [&] { return next >= arguments.size(); };
    // Switches come first; after them the input path stands at a fixed place, so a path
    // that starts with "/" is never taken for a switch.
    for (; !atEnd(); ++next) {
        bool* flag = IsSwitch(arguments[next], "/S")   ? &parsed.silent
                     : IsSwitch(arguments[next], "/A") ? &parsed.automatic
                                                       : nullptr;
        if (flag == nullptr)
            break;
        if (*flag)
            return "the switch " + arguments[next] + " is given twice";
        *flag = true;
    }
    auto path = [&]() -> std::optional<std::string> {
        if (atEnd() || arguments[next].empty())
            return std::nullopt;
        return arguments[next++];
    };
    const auto input = path();
    if (!input)
        return std::string("the input file is missing");
    parsed.inputPath = *input;
    if (atEnd() || !IsSwitch(arguments[next], "/MESH"))
        return atEnd() ? std::string("/MESH and the mesh file are missing")
                       : "expected /MESH, found \"" + arguments[next] + "\"";
    ++next;
    const auto mesh = path();
    if (!mesh)
        return std::string("the mesh file after /MESH is missing");
    parsed.meshPath = *mesh;
    if (!atEnd() && IsSwitch(arguments[next], "/RESULTS")) {
        ++next;
        const auto results = path();
        if (!results)
            return std::string("the results file after /RESULTS is missing");
        parsed.resultsPath = *results;
    }
    if (!atEnd())
        return "unexpected argument \"" + arguments[next] + "\"";
    return parsed;
}

} // namespace femplt::kdplt
