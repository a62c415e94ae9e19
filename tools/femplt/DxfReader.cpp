/*
 * Reads an ASCII DXF plan in two passes over the same text. PairScanner walks the group-code and
 * value pairs first and throws DxfError with a line number for a malformed code, a bad real value
 * or a missing EOF. For model space and for each block it records the DXF type names of the
 * geometry entities in file order, and every other entity with its layer. dxflib then parses the
 * text again and calls Adapter, which builds a DxfEntity per geometry callback and takes its name
 * from the scan by counting callbacks. ReadDxfText finally appends the scan's other entities after
 * the geometry of each container.
 */
#include "femplt/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace femplt {

namespace {

// Compared with the first bytes of the text only; ReadDxfText rejects such a file before any
// scanning.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

// The entity types that reach an Adapter callback; for these the scan keeps only the name, since
// Adapter builds the entities themselves.
bool IsGeometry(std::string_view type) {
    return type == "LINE" || type == "LWPOLYLINE" || type == "POLYLINE" || type == "CIRCLE" ||
           type == "ARC" || type == "INSERT";
}

// Records that are parts of another entity or the file's frame, not entities.
bool IsFrame(std::string_view type) {
    return type == "VERTEX" || type == "SEQEND" || type == "BLOCK" || type == "ENDBLK" ||
           type == "SECTION" || type == "ENDSEC" || type == "EOF";
}

// Group codes whose values are real numbers (the DXF reference's ranges).
bool IsRealCode(int code) {
    // A value line under one of these codes must pass CheckReal; values of all other codes stay
    // text.
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
           (code >= 210 && code <= 239) || (code >= 460 && code <= 469) ||
           (code >= 1010 && code <= 1059);
}

// Strips a trailing '\r' so CRLF files read like LF ones, plus blanks on both sides; a value of
// blanks only becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// What dxflib's callbacks do not give: the names of the geometry entities in their order
// (a polyline's callbacks do not tell LWPOLYLINE from POLYLINE) and every other entity
// with its layer.
struct ScanContainer {
    // One name per geometry entity, in the order dxflib will call back, paper space ones in
    // ENTITIES included.
    std::vector<std::string> geometryNames;
    // Entities that no callback covers, with their layer; paper space ones are only counted, not
    // kept.
    std::vector<DxfEntity> others;
};

struct Scan {
    ScanContainer modelSpace;
    std::map<std::string, ScanContainer> blocks;
    // Every entity in ENTITIES flagged with code 67 = 1, geometry or not.
    std::size_t paperSpace = 0;
};

// Holds references to the text and the name, so both must outlive the scanner; m_pos and m_line
// advance as Run consumes lines.
class PairScanner {
public:
    PairScanner(const std::string& text, const std::string& name) : m_text(text), m_name(name) {}

    // An entity's layer and space arrive after its code 0, so each entity is filed only when the
    // next code 0 comes; the loop stops at EOF and ignores anything after it.
    Scan Run() {
        Scan scan;
        std::string section;
        std::string currentBlock;
        bool inBlock = false;
        // The entity being scanned: its type, layer and space until the next code 0.
        std::string type;
        std::string layer = "0";
        bool paper = false;
        std::string blockName;
        int code = 0;
        std::string_view value;
        bool sawEof = false;
        bool expectSectionName = false;
        // Files the entity just ended under the block being read or under model space; records
        // outside ENTITIES and BLOCKS, such as header variables and tables, are dropped.
        const auto finish = [&] {
            if (type.empty() || IsFrame(type)) {
                return;
            }
            if (section != "ENTITIES" && section != "BLOCKS") {
                return;
            }
            ScanContainer& container = inBlock ? scan.blocks[currentBlock] : scan.modelSpace;
            // Code 67 counts only in ENTITIES; inside BLOCKS the entity stays with its block
            // whatever the flag.
            const bool inPaperSpace = section == "ENTITIES" && paper;
            scan.paperSpace += inPaperSpace ? 1 : 0;
            // dxflib calls back for paper space geometry too: its name keeps the order.
            if (IsGeometry(type)) {
                container.geometryNames.push_back(type);
            } else if (!inPaperSpace) {
                DxfEntity other;
                other.name = type;
                other.layer = layer;
                container.others.push_back(std::move(other));
            }
        };
        while (!sawEof && NextPair(code, value)) {
            value = Trimmed(value);
            if (code == 0) {
                // The record ending here may be a BLOCK header whose name came in its code 2; only
                // after it is finished do the following entities go to that block, and creating
                // the entry makes an empty block known too.
                finish();
                if (type == "BLOCK") {
                    inBlock = true;
                    currentBlock = blockName;
                    scan.blocks[currentBlock];
                } else if (type == "ENDBLK") {
                    inBlock = false;
                }
                type = std::string(value);
                // Each record starts from the DXF defaults: layer 0, model space, no block name.
                layer = "0";
                paper = false;
                blockName.clear();
                // Only the code 2 right after SECTION names the section; a code 2 of a later
                // record does not.
                expectSectionName = type == "SECTION";
                if (type == "ENDSEC") {
                    section.clear();
                } else if (type == "EOF") {
                    sawEof = true;
                }
            } else if (code == 2 && expectSectionName) {
                section = std::string(value);
                expectSectionName = false;
            } else if (code == 2 && type == "BLOCK") {
                blockName = std::string(value);
            } else if (code == 8) {
                layer = std::string(value);
            } else if (code == 67) {
                // Any other value, after trimming, reads as model space.
                paper = value == "1";
            }
        }
        // A copy cut before the EOF record is caught here even when it ends on a whole pair.
        if (!sawEof) {
            throw DxfError(m_name + ": the file ends at line " + std::to_string(m_line) +
                           " without the EOF record: it is truncated");
        }
        return scan;
    }

private:
    // Yields the next line without its '\n' (a '\r' stays for Trimmed); a last line without '\n'
    // still counts. m_line is the 1-based number of the line just read, which the messages quote.
    bool NextLine(std::string_view& line) {
        if (m_pos >= m_text.size()) {
            return false;
        }
        const std::size_t end = m_text.find('\n', m_pos);
        const std::size_t stop = end == std::string::npos ? m_text.size() : end;
        line = std::string_view(m_text).substr(m_pos, stop - m_pos);
        m_pos = end == std::string::npos ? m_text.size() : end + 1;
        ++m_line;
        return true;
    }

    // Reads a code line and its value line; the value is left untrimmed here and Run trims it.
    bool NextPair(int& code, std::string_view& value) {
        std::string_view codeLine;
        if (!NextLine(codeLine)) {
            return false;
        }
        const std::string_view codeText = Trimmed(codeLine);
        const auto [end, error] =
            std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        // The code must be a whole integer from 0 to 1071 with nothing else on the line: "10.5" or
        // an empty line throws, quoting at most 40 characters.
        if (codeText.empty() || error != std::errc() || end != codeText.data() + codeText.size() ||
            code < 0 || code > 1071) {
            throw DxfError(m_name + ": line " + std::to_string(m_line) +
                           ": a group code was expected, got \"" +
                           std::string(codeText.substr(0, 40)) + "\"");
        }
        // A code on the last line with no value after it means the copy is cut.
        if (!NextLine(value)) {
            throw DxfError(m_name + ": the file ends at line " + std::to_string(m_line) +
                           " in the middle of a group: it is truncated");
        }
        if (IsRealCode(code)) {
            CheckReal(Trimmed(value));
        }
        return true;
    }

    // dxflib would read a broken or overflowing number as some other value.
    void CheckReal(std::string_view text) const {
        // strtod needs a null-terminated string, which a string_view does not give.
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        const double number = std::strtod(copy.c_str(), &end);
        // The whole text must parse to a finite value: "1.5" passes, while "1.5m", "nan", "inf"
        // and "1e999" (ERANGE) throw.
        if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(number) ||
            errno == ERANGE) {
            throw DxfError(m_name + ": line " + std::to_string(m_line) + ": \"" +
                           copy.substr(0, 40) + "\" is not a number a plan can hold");
        }
    }

    const std::string& m_text;
    const std::string& m_name;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
};

// Filled by dxflib while it parses. m_inBlock and m_block send each entity to the current block or
// to model space, and two counters index the scan's geometry names in step with the callbacks.
class Adapter : public DL_CreationAdapter {
public:
    Adapter(DxfDrawing& drawing, Scan& scan) : m_drawing(drawing), m_scan(scan) {}

    // Only $INSUNITS is kept; without it in the header insunits stays empty.
    void setVariableInt(const std::string& key, int value, int) override {
        if (key == "$INSUNITS") {
            m_drawing.insunits = value;
        }
    }
    void addBlock(const DL_BlockData& data) override {
        m_block = data.name;
        DxfBlock& block = m_drawing.blocks[m_block];
        // The base point is subtracted again when the block is inserted.
        block.baseX = data.bpx;
        block.baseY = data.bpy;
        m_inBlock = true;
        // Each block's names are counted from that block's own first scanned name.
        m_geometryIndex = 0;
    }
    void endBlock() override {
        m_inBlock = false;
        m_geometryIndex = m_modelIndex;
    }
    void addLine(const DL_LineData& data) override {
        DxfEntity entity = Start(DxfEntityType::Line);
        entity.vertices = {{data.x1, data.y1, 0.0}, {data.x2, data.y2, 0.0}};
        Keep(std::move(entity));
    }
    void addCircle(const DL_CircleData& data) override {
        DxfEntity entity = Start(DxfEntityType::Circle);
        // Under a -z extrusion the plan sees the circle mirrored in x; only the centre changes.
        entity.cx = Mirrored() ? -data.cx : data.cx;
        entity.cy = data.cy;
        entity.radius = data.radius;
        Keep(std::move(entity));
    }
    void addArc(const DL_ArcData& data) override {
        DxfEntity entity = Start(DxfEntityType::Arc);
        entity.cx = data.cx;
        entity.cy = data.cy;
        entity.radius = data.radius;
        entity.startAngle = data.angle1;
        entity.endAngle = data.angle2;
        // Seen from below (extrusion -z), the arc runs the other way round in plan.
        if (Mirrored()) {
            entity.cx = -data.cx;
            // E.g. angles 0 to 90 with x mirrored become 90 to 180: the point at θ lands at 180 −
            // θ, so the old end becomes the new start and the arc still runs counter-clockwise.
            entity.startAngle = 180.0 - data.angle2;
            entity.endAngle = 180.0 - data.angle1;
        }
        Keep(std::move(entity));
    }
    void addPolyline(const DL_PolylineData& data) override {
        constexpr int kClosed = 1, kPolygonMesh = 16, kPolyfaceMesh = 64;
        DxfEntity entity = Start(DxfEntityType::Polyline);
        // Flag 1 closes the polyline; a polygon or polyface mesh becomes an Other entity named
        // like "POLYLINE (mesh)" so it is reported, and it gets no vertices since m_polyline stays
        // null for it.
        entity.closed = (data.flags & kClosed) != 0;
        if ((data.flags & (kPolygonMesh | kPolyfaceMesh)) != 0) {
            entity.type = DxfEntityType::Other;
            entity.name += " (mesh)";
        }
        // The vertices arrive in later callbacks, so the polyline's own extrusion is read now.
        m_polylineMirrored = Mirrored();
        Keep(std::move(entity));
        // Points into the container; it is valid until the next entity is pushed, and Start clears
        // it before that can happen.
        m_polyline =
            Container().back().type == DxfEntityType::Polyline ? &Container().back() : nullptr;
    }
    void addVertex(const DL_VertexData& data) override {
        if (m_polyline != nullptr) {
            m_polyline->vertices.push_back(m_polylineMirrored
                                               ? DxfVertex{-data.x, data.y, -data.bulge}
                                               : DxfVertex{data.x, data.y, data.bulge});
        }
    }
    // Vertices after SEQEND belong to no polyline.
    void endSequence() override { m_polyline = nullptr; }
    void addInsert(const DL_InsertData& data) override {
        DxfEntity entity = Start(DxfEntityType::Insert);
        entity.block = data.name;
        entity.cx = data.ipx;
        entity.cy = data.ipy;
        entity.scaleX = data.sx;
        entity.scaleY = data.sy;
        entity.angle = data.angle;
        // A count below 1 places the block once in that direction.
        entity.columns = std::max(1, data.cols);
        entity.rows = std::max(1, data.rows);
        entity.columnSpacing = data.colSp;
        entity.rowSpacing = data.rowSp;
        Keep(std::move(entity));
    }

private:
    // Reads the extrusion of the entity whose callback is running.
    bool Mirrored() {
        double direction[3] = {0.0, 0.0, 1.0};
        getExtrusion()->getDirection(direction);
        return direction[2] < 0.0;
    }

    std::vector<DxfEntity>& Container() {
        return m_inBlock ? m_drawing.blocks[m_block].entities : m_drawing.entities;
    }

    // Names the entity by position: the n-th geometry callback in a container takes the n-th name
    // the scan found there, e.g. the third callback in a block takes that block's third name. The
    // counter also advances for entities Keep drops, which keeps the two in step; past the scan's
    // names the fallback is "POLYLINE".
    DxfEntity Start(DxfEntityType type) {
        m_polyline = nullptr;
        DxfEntity entity;
        entity.type = type;
        entity.layer = getAttributes().getLayer();
        const std::vector<std::string>& names =
            m_inBlock ? m_scan.blocks[m_block].geometryNames : m_scan.modelSpace.geometryNames;
        std::size_t& index = m_inBlock ? m_geometryIndex : m_modelIndex;
        entity.name = index < names.size() ? names[index] : "POLYLINE";
        ++index;
        return entity;
    }

    void Keep(DxfEntity entity) {
        // Paper space entities outside blocks are dropped here; the scan has counted them.
        if (!m_inBlock && getAttributes().isInPaperSpace()) {
            return;
        }
        Container().push_back(std::move(entity));
    }

    DxfDrawing& m_drawing;
    Scan& m_scan;
    std::string m_block;
    bool m_inBlock = false;
    std::size_t m_geometryIndex = 0;
    std::size_t m_modelIndex = 0;
    DxfEntity* m_polyline = nullptr;
    bool m_polylineMirrored = false;
};

} // namespace

// Scanning before dxflib makes a damaged file fail with a line-numbered message instead of being
// read as other values. Other entities are appended after the geometry of each container, so their
// place among the geometry is not the file's.
DxfDrawing ReadDxfText(const std::string& text, const std::string& name) {
    if (text.compare(0, kBinarySentinel.size(), kBinarySentinel) == 0) {
        throw DxfError(name + ": a binary DXF file; save the plan as ASCII DXF");
    }
    Scan scan = PairScanner(text, name).Run();
    DxfDrawing drawing;
    Adapter adapter(drawing, scan);
    std::istringstream stream(text);
    DL_Dxf dxf;
    if (!dxf.in(stream, &adapter)) {
        throw DxfError(name + ": cannot be read as DXF");
    }
    drawing.paperSpaceEntities = scan.paperSpace;
    for (DxfEntity& other : scan.modelSpace.others) {
        drawing.entities.push_back(std::move(other));
    }
    // operator[] also adds any block the scan found that dxflib did not report, holding only its
    // other entities.
    for (auto& [blockName, container] : scan.blocks) {
        DxfBlock& block = drawing.blocks[blockName];
        for (DxfEntity& other : container.others) {
            block.entities.push_back(std::move(other));
        }
    }
    return drawing;
}

DxfDrawing ReadDxfFile(const std::string& file) {
    // Binary mode keeps the bytes unchanged; the '\r' of a CRLF is removed later by Trimmed.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DxfError(file + ": cannot be opened");
    }
    std::ostringstream content;
    content << in.rdbuf();
    return ReadDxfText(content.str(), file);
}

} // namespace femplt
