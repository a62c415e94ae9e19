#include "femplt/Cli.h"

#include "elements/ElementClasses.h"
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/InteractiveCommands.h"
#include "femplt/Terminal.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>

namespace femplt {

namespace {

struct Arguments {
    std::string drawing;
    std::string scene;
    std::string output;
    std::optional<std::string> slab;
    bool force = false;
    bool json = false;
    bool yes = false;
    bool no = false;
    MeshSettings mesh;
    bool triangles = false;
};

void AddDrawing(CLI::App& command, Arguments& arguments) {
    command.add_option("DRAWING", arguments.drawing, "the drawing file")->required();
}

void AddSlab(CLI::App& command, Arguments& arguments) {
    command
        .add_option("--slab", arguments.slab,
                    "the slab by its name or identifier (needed when the drawing has several)")
        ->type_name("NAME|ID");
}

void AddMeshSettings(CLI::App& command, Arguments& arguments) {
    command.add_option("--max-size", arguments.mesh.maxSize, "largest element size in mm")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command.add_option("--min-size", arguments.mesh.minSize, "smallest element size in mm")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command.add_flag("--triangles", arguments.triangles, "triangles instead of quadrilaterals");
}

// The settings as given; a smallest size above the largest is the caller's slip.
MeshSettings CheckedMeshSettings(Arguments& arguments) {
    if (arguments.mesh.minSize > arguments.mesh.maxSize) {
        throw UsageError("--min-size may not exceed --max-size");
    }
    arguments.mesh.typeOfNet = arguments.triangles ? 1 : 0;
    return arguments.mesh;
}

// Each subcommand with the function that runs it; the function returns the exit code.
using Action = std::function<int()>;

std::vector<std::pair<CLI::App*, Action>> DefineCommands(CLI::App& app, Arguments& a) {
    std::vector<std::pair<CLI::App*, Action>> commands;

    CLI::App* init = app.add_subcommand("init", "Create an empty drawing file.");
    AddDrawing(*init, a);
    init->add_flag("--force", a.force, "replace an existing file");
    commands.emplace_back(init, [&a] {
        InitCommand(a.drawing, a.force);
        return kExitOk;
    });

    CLI::App* add = app.add_subcommand(
        "add", "Add the elements, load cases and materials of a scene file to a drawing, all or "
               "nothing.");
    AddDrawing(*add, a);
    add->add_option("SCENE", a.scene, "the scene file (JSON, see docs/scene.md)")->required();
    commands.emplace_back(add, [&a] {
        AddCommand(a.drawing, a.scene);
        return kExitOk;
    });

    CLI::App* list = app.add_subcommand(
        "list", "List every FEM placement: kind, identifier, outline, values, slab.");
    AddDrawing(*list, a);
    list->add_flag("--json", a.json, "print JSON instead of text");
    commands.emplace_back(list, [&a] {
        ListCommand(a.drawing, a.json);
        return kExitOk;
    });

    CLI::App* check = app.add_subcommand(
        "check", "Report what an analysis would drop without a word; exit 1 when anything is "
                 "found.");
    AddDrawing(*check, a);
    commands.emplace_back(check,
                          [&a] { return CheckCommand(a.drawing) == 0 ? kExitOk : kExitFailed; });

    CLI::App* input = app.add_subcommand(
        "input", "Collect a slab and write the solver input file, without running the solver.");
    AddDrawing(*input, a);
    AddSlab(*input, a);
    AddMeshSettings(*input, a);
    input->add_option("-o,--output", a.output, "where the solver input goes")->required();
    commands.emplace_back(input, [&a] {
        InputCommand(a.drawing, a.slab, CheckedMeshSettings(a), a.output);
        return kExitOk;
    });

    CLI::App* mesh = app.add_subcommand(
        "mesh", "Mesh a slab with the solver and place the mesh in the drawing.");
    AddDrawing(*mesh, a);
    AddSlab(*mesh, a);
    AddMeshSettings(*mesh, a);
    commands.emplace_back(mesh, [&a] {
        return MeshCommand(a.drawing, a.slab, CheckedMeshSettings(a)) ? kExitOk : kExitFailed;
    });

    CLI::App* results = app.add_subcommand(
        "results", "Compute the results of a meshed slab and import them into the drawing.");
    AddDrawing(*results, a);
    AddSlab(*results, a);
    CLI::Option* yes = results->add_flag("--yes", a.yes, "answer the run's question with yes");
    results->add_flag("--no", a.no, "answer the run's question with no")->excludes(yes);
    commands.emplace_back(results, [&a] {
        const QuestionAnswer answer =
            a.yes ? QuestionAnswer::Yes : (a.no ? QuestionAnswer::No : QuestionAnswer::Ask);
        return ResultsCommand(a.drawing, a.slab, answer) ? kExitOk : kExitFailed;
    });

    CLI::App* render = app.add_subcommand(
        "render", "Draw the plan of a drawing (or of one slab) into an SVG or PNG file.");
    AddDrawing(*render, a);
    AddSlab(*render, a);
    render->add_option("-o,--output", a.output, "FILE.svg or FILE.png")->required();
    commands.emplace_back(render, [&a] {
        RenderCommand(a.drawing, a.slab, a.output);
        return kExitOk;
    });
    DefineInteractiveCommands(app, commands);
    return commands;
}

int Fail(const std::string& message, int code) {
    PrintErrorLine("femplt: " + message);
    return code;
}

} // namespace

int RunFemplt(int argc, char** argv) {
    // Lookup by class name must find every element class that a drawing can hold.
    ElementClasses();

    CLI::App app{"femplt: FEM slab elements in a drawing, their analysis input, mesh and plan."};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "help on every command");
    Arguments arguments;
    const auto commands = DefineCommands(app, arguments);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    }
    try {
        for (const auto& [command, action] : commands) {
            if (command->parsed()) {
                return action();
            }
        }
        return kExitUsage;
    } catch (const UsageError& e) {
        return Fail(e.what(), kExitUsage);
    } catch (...) {
        return Fail(CaughtText(), kExitFailed);
    }
}

} // namespace femplt
