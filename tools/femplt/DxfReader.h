#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An ASCII DXF file as plain entities: what `import-dxf` reads of a floor plan. The
// geometry comes through dxflib's callbacks; everything else the file holds is listed by
// type and layer so that nothing goes unreported.
namespace femplt {

// The file cannot be read as a DXF plan; the message says where and why.
class DxfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DxfVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0; // of the segment from this vertex to the next: tan(angle / 4)
};

enum class DxfEntityType { Line, Polyline, Circle, Arc, Insert, Other };

struct DxfEntity {
    DxfEntityType type = DxfEntityType::Other;
    std::string name; // the DXF type: "LWPOLYLINE", "TEXT"
    std::string layer;
    std::vector<DxfVertex> vertices; // a line's two ends, a polyline's vertices (in plan)
    bool closed = false;
    double cx = 0.0, cy = 0.0, radius = 0.0;
    double startAngle = 0.0, endAngle = 0.0; // degrees, counter-clockwise
    // An insert: the block, placed at (cx, cy) after scaling and rotating it.
    std::string block;
    double scaleX = 1.0, scaleY = 1.0, angle = 0.0; // angle in degrees
    int columns = 1, rows = 1;
    double columnSpacing = 0.0, rowSpacing = 0.0;
};

struct DxfBlock {
    double baseX = 0.0, baseY = 0.0;
    std::vector<DxfEntity> entities;
};

struct DxfDrawing {
    std::optional<int> insunits;     // $INSUNITS as the header gives it
    std::vector<DxfEntity> entities; // model space
    std::map<std::string, DxfBlock> blocks;
    std::size_t paperSpaceEntities = 0; // not read: a plan is drawn in model space
};

// Throws DxfError for a file that is not a complete ASCII DXF: binary DXF, a broken
// group code, a number that is not one, no EOF at the end (a truncated copy).
DxfDrawing ReadDxfFile(const std::string& file);
// The same from the file's text; `name` stands for the file in messages.
DxfDrawing ReadDxfText(const std::string& text, const std::string& name);

} // namespace femplt
