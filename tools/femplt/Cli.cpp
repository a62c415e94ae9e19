/*
 * Defines the femplt command line with CLI11. A single Arguments object receives every option's
 * value, and DefineCommands registers each subcommand together with an action lambda that captures
 * that object by reference. RunFemplt parses the command line, runs the action of the first parsed
 * entry in list order, and maps exceptions to exit codes. The Arguments object must outlive the
 * command list, which holds because RunFemplt keeps both as locals. Several subcommands share the
 * same fields, which works because only one top-level subcommand is accepted per run.
 */
#include "femplt/Cli.h"

#include "elements/ElementClasses.h"
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/InteractiveCommands.h"
#include "femplt/RenderCommand.h"
#include "femplt/Terminal.h"
#include "platform/os/Process.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>

namespace femplt {

namespace {

// Parsing writes these fields and the chosen action reads them. The same field serves several
// subcommands: output takes -o of input, report and render, and result takes --result and --case
// of render, report and export-dxf.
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
    ResultChoice result;
    bool replace = false;
    std::vector<std::string> references;
    std::string reference;
    std::vector<std::string> assignments;
    std::vector<std::string> reportQuantities;
    std::vector<std::string> points;
    DxfImportRequest dxf;
    RenderOptions render;
};

void AddDrawing(CLI::App& command, Arguments& arguments) {
    // The positional DRAWING argument is required for every subcommand that uses this helper.
    command.add_option("DRAWING", arguments.drawing, "the drawing file")->required();
}

// How long the solver may run; the limit holds for this process's runs.
void AddTimeLimit(CLI::App& command) {
    command
        .add_option_function<double>(
            "--time-limit",
            [](double seconds) {
                // Seconds are capped at 1e9 so that converting to milliseconds (at most 1e12)
                // cannot overflow a long long. For example, 2.5 gives 2500 ms, and fractions of a
                // millisecond are truncated. The callback runs during parsing, so the limit is
                // already set when the action starts.
                SetProcessTimeLimit(std::chrono::milliseconds(
                    static_cast<long long>(std::min(seconds, 1e9) * 1000.0)));
            },
            "end the solver after this many seconds (default 3600)")
        ->check(CLI::PositiveNumber)
        ->type_name("SECONDS");
}

// How a results summary is printed.
void AddSummaryOutput(CLI::App& command, Arguments& arguments) {
    command.add_flag("--json", arguments.json, "print JSON instead of text");
    // With allow_extra_args(false), each --at takes exactly one value, so several points are given
    // as --at 1,2 --at 3,4.
    command.add_option("--at", arguments.points, "also the deflection at this point (repeatable)")
        ->type_name("X,Y")
        ->allow_extra_args(false);
}

void AddSlab(CLI::App& command, Arguments& arguments) {
    // When --slab is absent the optional stays empty, and the command decides what to do when the
    // drawing holds several slabs.
    command
        .add_option("--slab", arguments.slab,
                    "the slab by its name or identifier (needed when the drawing has several)")
        ->type_name("NAME|ID");
}

void AddMeshSettings(CLI::App& command, Arguments& arguments) {
    // capture_default_str makes the help show the values already in MeshSettings as the defaults.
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
    // CLI11's per-option checks cannot compare two options, so this cross-check throws a
    // UsageError, which RunFemplt turns into kExitUsage.
    if (arguments.mesh.minSize > arguments.mesh.maxSize) {
        throw UsageError("--min-size may not exceed --max-size");
    }
    // This writes the net type (1 for triangles, 0 for quadrilaterals) into arguments.mesh, then
    // returns a copy that includes it.
    arguments.mesh.typeOfNet = arguments.triangles ? 1 : 0;
    return arguments.mesh;
}

// Each subcommand with the function that runs it; the function returns the exit code.
using Action = std::function<int()>;

// The order of the returned pairs matters, because RunFemplt runs only the first entry whose
// subcommand was parsed.
std::vector<std::pair<CLI::App*, Action>> DefineCommands(CLI::App& app, Arguments& a) {
    std::vector<std::pair<CLI::App*, Action>> commands;

    CLI::App* init = app.add_subcommand("init", "Create an empty drawing file.");
    AddDrawing(*init, a);
    init->add_flag("--force", a.force, "replace an existing file");
    // An action only returns an exit code; its failures surface as exceptions, which RunFemplt
    // catches.
    commands.emplace_back(init, [&a] {
        InitCommand(a.drawing, a.force);
        return kExitOk;
    });

    CLI::App* add = app.add_subcommand(
        "add", "Add the elements, load cases and materials of a scene file to a drawing, all or "
               "nothing.");
    AddDrawing(*add, a);
    add->add_option("SCENE", a.scene, "the scene file (JSON, see docs/scene.md)")->required();
    add->add_flag("--replace", a.replace,
                  "replace the scene's elements that the drawing holds already (same Key, or "
                  "same kind, place and values)");
    commands.emplace_back(add, [&a] {
        AddCommand(a.drawing, a.scene, a.replace);
        return kExitOk;
    });

    CLI::App* remove = app.add_subcommand(
        "remove", "Remove placements (a slab with its mesh), with the macros only they show; "
                  "all or nothing.");
    AddDrawing(*remove, a);
    remove->add_option("ID", a.references, "identifiers as list prints them, or #N list numbers")
        ->required()
        ->type_name("ID|#N");
    commands.emplace_back(remove, [&a] {
        RemoveCommand(a.drawing, a.references);
        return kExitOk;
    });

    CLI::App* set = app.add_subcommand(
        "set", "Change fields of a placed element, checked as add checks a scene element; it "
               "keeps its identifier and colour.");
    AddDrawing(*set, a);
    set->add_option("ID", a.reference, "the identifier as list prints it, or #N")
        ->required()
        ->type_name("ID|#N");
    set->add_option("CHANGES", a.assignments, "the fields to change (docs/scene.md)")
        ->required()
        ->type_name("FIELD=VALUE");
    commands.emplace_back(set, [&a] {
        SetCommand(a.drawing, a.reference, a.assignments);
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
    // Any nonzero result from CheckCommand means something was found, and it maps to kExitFailed.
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
    AddTimeLimit(*mesh);
    commands.emplace_back(mesh, [&a] {
        return MeshCommand(a.drawing, a.slab, CheckedMeshSettings(a)) ? kExitOk : kExitFailed;
    });

    CLI::App* results = app.add_subcommand(
        "results", "Compute the results of a slab, import them into the drawing and print their "
                   "summary.");
    // `results show DRAWING` takes the drawing itself.
    results->add_option("DRAWING", a.drawing, "the drawing file");
    // --slab, --time-limit, --yes and --no belong to the results command itself, so they must come
    // before show on the command line.
    AddSlab(*results, a);
    AddTimeLimit(*results);
    CLI::Option* yes = results->add_flag("--yes", a.yes,
                                         "answer the run's question with yes (a slab without "
                                         "mesh is meshed first)");
    // excludes makes --yes together with --no a parse error, which exits with kExitUsage.
    results->add_flag("--no", a.no, "answer the run's question with no")->excludes(yes);
    AddSummaryOutput(*results, a);
    CLI::App* show = results->add_subcommand(
        "show", "Print the summary of the results the drawing holds, without computing.");
    AddDrawing(*show, a);
    AddSlab(*show, a);
    AddSummaryOutput(*show, a);
    // show is added before results on purpose: `results show` leaves both of them parsed, and
    // since the first parsed entry runs, show must come first.
    commands.emplace_back(show, [&a] {
        ResultsShowCommand(a.drawing, a.slab, a.json, a.points);
        return kExitOk;
    });
    commands.emplace_back(results, [&a] {
        // DRAWING is optional on results so that `results show DRAWING` can parse; without show,
        // its absence is caught here.
        if (a.drawing.empty()) {
            throw UsageError("results: DRAWING is required");
        }
        // --yes wins, then --no; with neither flag, the run asks.
        const QuestionAnswer answer =
            a.yes ? QuestionAnswer::Yes : (a.no ? QuestionAnswer::No : QuestionAnswer::Ask);
        return ResultsCommand(a.drawing, a.slab, answer, a.json, a.points) ? kExitOk : kExitFailed;
    });

    CLI::App* report = app.add_subcommand(
        "report", "Write the calculation report of a slab with results as a PDF: model, mesh, "
                  "contour plans with their extremes, reactions.");
    AddDrawing(*report, a);
    AddSlab(*report, a);
    report->add_option("-o,--output", a.output, "FILE.pdf")->required();
    report->add_option("--result", a.reportQuantities, "a result to show (repeatable)")
        ->type_name("QUANTITY");
    CLI::Option* reportCase =
        report->add_option("--case", a.result.loadCase, "the load case of the chosen results")
            ->type_name("N");
    report
        ->add_option("--combination", a.result.combination, "the combination of the chosen results")
        ->type_name("NAME")
        ->excludes(reportCase);
    // With no --result the chosen list stays empty. Otherwise every quantity is paired with the
    // same case or combination.
    commands.emplace_back(report, [&a] {
        std::vector<ReportResult> chosen;
        if (!a.reportQuantities.empty() && !a.result.loadCase && a.result.combination.empty()) {
            throw UsageError("report: --result needs --case or --combination");
        }
        for (const std::string& quantity : a.reportQuantities) {
            chosen.push_back({quantity, a.result.loadCase, a.result.combination});
        }
        ReportCommand(a.drawing, a.slab, a.output, chosen);
        return kExitOk;
    });

    CLI::App* render = app.add_subcommand(
        "render", "Draw the plan of a drawing (or of one slab), or a result over it as contours, "
                  "into a PNG, SVG or PDF file.");
    AddDrawing(*render, a);
    AddSlab(*render, a);
    render->add_option("-o,--output", a.output, "FILE.png, FILE.svg or FILE.pdf")->required();
    CLI::Option* quantity =
        render->add_option("--result", a.result.quantity, "the result to draw (w, mx, ...)")
            ->type_name("QUANTITY");
    CLI::Option* loadCase =
        render->add_option("--case", a.result.loadCase, "the load case of the result")
            ->type_name("N")
            ->needs(quantity);
    render->add_option("--combination", a.result.combination, "the combination of the result")
        ->type_name("NAME")
        ->needs(quantity)
        ->excludes(loadCase);
    AddRenderOptions(*render, a.render);
    commands.emplace_back(render, [&a] {
        // Without --result only the plan is drawn; with it, the result is drawn as contours over
        // the plan.
        if (a.result.quantity.empty()) {
            RenderCommand(a.drawing, a.slab, a.output, a.render);
        } else {
            RenderResultCommand(a.drawing, a.slab, a.output, a.result, a.render);
        }
        return kExitOk;
    });

    CLI::App* importDxf = app.add_subcommand(
        "import-dxf", "Make a scene of a DXF floor plan by a layer mapping (docs/dxf.md); with "
                      "--into add it to a drawing as add does, all or nothing.");
    importDxf->add_option("PLAN", a.dxf.plan, "the plan (ASCII DXF)")->required();
    importDxf->add_option("--map", a.dxf.map, "the layer mapping (JSON)")
        ->required()
        ->type_name("MAP.json");
    importDxf->add_option("-o,--output", a.dxf.output, "the scene file to write")
        ->type_name("SCENE.json");
    importDxf->add_option("--into", a.dxf.drawing, "add the scene to this drawing")
        ->type_name("DRAWING");
    importDxf->add_option("--units", a.dxf.units, "the plan's units, over its $INSUNITS")
        ->type_name("mm|cm|m|in|ft");
    importDxf->add_option("--chord", a.dxf.chord, "largest sagitta of an arc's chords, mm")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // A gap of 0 is allowed, while the chord must be positive.
    importDxf->add_option("--gap", a.dxf.gap, "largest gap closed between two ends, mm")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    commands.emplace_back(importDxf, [&a] {
        ImportDxfCommand(a.dxf);
        return kExitOk;
    });

    CLI::App* exportDxf = app.add_subcommand(
        "export-dxf", "Write the plan of a drawing as DXF: a layer per element kind, labels, "
                      "the mesh, and a result's contour lines.");
    AddDrawing(*exportDxf, a);
    exportDxf->add_option("-o,--output", a.output, "PLAN.dxf")->required();
    CLI::Option* dxfQuantity =
        exportDxf->add_option("--result", a.result.quantity, "the result to contour (w, mx, ...)")
            ->type_name("QUANTITY");
    // needs only forbids --case without --result, so the opposite direction, --result without
    // --case, is checked in the action.
    exportDxf->add_option("--case", a.result.loadCase, "the load case of the result")
        ->type_name("N")
        ->needs(dxfQuantity);
    commands.emplace_back(exportDxf, [&a] {
        if (!a.result.quantity.empty() && !a.result.loadCase) {
            throw UsageError("export-dxf: --result needs --case");
        }
        ExportDxfCommand(a.drawing, a.output, a.result.quantity, a.result.loadCase);
        return kExitOk;
    });
    // The interactive commands are appended after all the others, so they come last in the run
    // order.
    DefineInteractiveCommands(app, commands);
    return commands;
}

int Fail(const std::string& message, int code) {
    PrintErrorLine("femplt: " + message);
    return code;
}

} // namespace

// ElementClasses is called for its side effect, before anything is parsed or run.
int RunFemplt(int argc, char** argv) {
    // Lookup by class name must find every element class that a drawing can hold.
    ElementClasses();

    CLI::App app{"femplt: FEM slab elements in a drawing, their analysis input, mesh and plan."};
    // Exactly one top-level subcommand is required; zero or two of them is a ParseError.
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "help on every command");
    Arguments arguments;
    const auto commands = DefineCommands(app, arguments);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help requests print the help and return whatever app.exit returns for them.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the parse error, but the exit code is always kExitUsage, whatever
        // app.exit returns.
        app.exit(e);
        return kExitUsage;
    }
    try {
        for (const auto& [command, action] : commands) {
            if (command->parsed()) {
                return action();
            }
        }
        // Reached only when no listed subcommand was parsed.
        return kExitUsage;
    } catch (const UsageError& e) {
        return Fail(e.what(), kExitUsage);
    } catch (...) {
        // Any exception other than a UsageError is reported through CaughtText with kExitFailed.
        return Fail(CaughtText(), kExitFailed);
    }
}

} // namespace femplt
