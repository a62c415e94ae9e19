/*
 * Registers the move, slab-height, solids and preview subcommands with CLI11. One shared
 * InteractiveArguments record is bound to every option; each action captures that record and runs
 * after parsing. Each action turns the comma lists into numbers, calls the matching command
 * function and returns kExitOk. Parse and command errors are thrown, not returned.
 */
#include "femplt/InteractiveCommands.h"

#include "femplt/CommandErrors.h"
#include "femplt/CommandNumbers.h"

#include <memory>

namespace femplt {

namespace {

// One record serves all four subcommands; each subcommand binds options only to its own fields.
struct InteractiveArguments {
    std::string drawing;
    std::string output;
    std::optional<std::string> slab;
    std::vector<std::string> boxes;
    std::string by;
    SlabHeightChange height;
    std::string kind;
    std::vector<std::string> points;
    std::string cursor;
    double angle = 0.0;
};

// Asks ParseNumberList for two numbers, naming the option in its errors; "1200,-350" gives {1200,
// -350}.
std::array<double, 2> Point(const std::string& text, const std::string& option) {
    const std::vector<double> xy = ParseNumberList(text, 2, option, "X,Y");
    return {xy[0], xy[1]};
}

void AddDrawingArgument(CLI::App& command, InteractiveArguments& a) {
    command.add_option("DRAWING", a.drawing, "the drawing file")->required();
}

} // namespace

void DefineInteractiveCommands(CLI::App& app,
                               std::vector<std::pair<CLI::App*, std::function<int()>>>& commands) {
    // The actions run after parsing, long after this function returned.
    const auto a = std::make_shared<InteractiveArguments>();

    CLI::App* move = app.add_subcommand(
        "move", "Move the element points inside the boxes as the host's point modification "
                "does, and rebuild the elements; all or nothing.");
    AddDrawingArgument(*move, *a);
    // Repeatable: each --box adds one string to the list. Extra arguments are refused, so one
    // --box takes one value.
    move->add_option("--box", a->boxes, "a selection box by two opposite corners (repeatable)")
        ->type_name("X1,Y1,X2,Y2")
        ->allow_extra_args(false)
        ->required();
    // A value starting with '-' would be taken for an option, hence the "=" form in the help.
    move->add_option("--by", a->by, "the move in mm (negative: --by=-300,0)")
        ->type_name("DX,DY")
        ->required();
    commands.emplace_back(move, [a] {
        std::vector<SelectionBox> boxes;
        for (const std::string& text : a->boxes) {
            // Each box text must give four numbers; "0,0,5000,3000" becomes {0, 0, 5000, 3000}.
            const std::vector<double> box = ParseNumberList(text, 4, "--box", "X1,Y1,X2,Y2");
            boxes.push_back({box[0], box[1], box[2], box[3]});
        }
        const std::vector<double> by = ParseNumberList(a->by, 2, "--by", "DX,DY");
        MoveCommand(a->drawing, boxes, by[0], by[1]);
        return kExitOk;
    });

    CLI::App* height = app.add_subcommand(
        "slab-height", "Change a slab's thickness, top level or support height and carry the "
                       "values to the elements on it.");
    AddDrawingArgument(*height, *a);
    height
        ->add_option("--slab", a->slab,
                     "the slab by its name or identifier (needed when the drawing has several)")
        ->type_name("NAME|ID");
    // The three height fields are optionals: an option left out stays empty, so SlabHeightCommand
    // receives only the values that were given.
    height->add_option("--thickness", a->height.thickness, "in mm")->type_name("T");
    height->add_option("--top-level", a->height.topLevel, "in mm")->type_name("H");
    height->add_option("--support-height", a->height.supportHeight, "in mm")->type_name("S");
    commands.emplace_back(height, [a] {
        SlabHeightCommand(a->drawing, a->slab, a->height);
        return kExitOk;
    });

    CLI::App* solids = app.add_subcommand(
        "solids", "Write the 3D solids of slabs, walls, columns, beams, parapets and thickness "
                  "regions as an OBJ file (and its .mtl colours).");
    AddDrawingArgument(*solids, *a);
    solids->add_option("-o,--output", a->output, "FILE.obj")->required();
    commands.emplace_back(solids, [a] {
        SolidsCommand(a->drawing, a->output);
        return kExitOk;
    });

    CLI::App* preview = app.add_subcommand(
        "preview", "Print the preview lines of an element under input: x1 y1 z1 x2 y2 z2.");
    // Preview reads no drawing: it works from the kind, the points and the cursor alone.
    preview->add_option("KIND", a->kind, "the element kind, as in scene files")->required();
    preview->add_option("--points", a->points, "the points entered so far")->type_name("X,Y ...");
    preview->add_option("--cursor", a->cursor, "the cursor")->type_name("X,Y")->required();
    // The angle is limited to -360 through 360 degrees.
    preview->add_option("--angle", a->angle, "the input angle in degrees")
        ->type_name("DEG")
        ->check(CLI::Range(-360.0, 360.0));
    commands.emplace_back(preview, [a] {
        std::vector<std::array<double, 2>> points;
        // The --points values keep their order, each one an X,Y pair.
        for (const std::string& text : a->points) {
            points.push_back(Point(text, "--points"));
        }
        PreviewCommand(a->kind, points, Point(a->cursor, "--cursor"), a->angle);
        return kExitOk;
    });
}

} // namespace femplt
