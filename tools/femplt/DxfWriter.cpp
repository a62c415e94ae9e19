/*
 * Builds an ASCII DXF file as text, where each group is a code line followed by a value line.
 * Polyline, Line and Text append pairs to m_entities and, through Point, widen a running bounding
 * box, while Layer records layer names in call order. Finish wraps the collected entities in a
 * header that carries that box as the extents, a tables section with one line type, layer "0" plus
 * the recorded layers and one text style, and an empty blocks section. Finish is const, so it can
 * be called again, and later entity calls keep adding to the same buffer.
 */
#include "femplt/DxfWriter.h"

#include "femplt/Windows1252.h"

#include <algorithm>
#include <charconv>

namespace femplt {

namespace {

// to_chars writes the shortest form that reads back to the same value, so 12 gives "12" and
// becomes "12.0", while 1e20 gives "1e+20" and is left as it is.
std::string Number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string written(text, error == std::errc() ? end : text);
    // Whole numbers as "12.0": some readers take a real group without a point for an integer.
    if (written.find_first_of(".e") == std::string::npos) {
        written += ".0";
    }
    return written;
}

// Every pair ends in a newline, so pairs can be concatenated directly, as Finish does with
// m_entities.
void Append(std::string& out, int code, const std::string& value) {
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

std::string Windows1252Text(const std::string& utf8) {
    const Windows1252Conversion converted = Utf8ToWindows1252(utf8);
    if (converted.ok) {
        return converted.bytes;
    }
    // When the text is not convertible, ASCII bytes are kept, each UTF-8 lead byte (0xC0 and up)
    // becomes one '?', and continuation bytes (0x80 to 0xBF) are marked '\0' and erased below. For
    // example, "é" (C3 A9) becomes "?".
    std::string plain;
    for (unsigned char c : utf8) {
        plain += c < 0x80 ? static_cast<char>(c) : (c >= 0xc0 ? '?' : '\0');
    }
    std::erase(plain, '\0');
    return plain;
}

} // namespace

void DxfWriter::Layer(const std::string& name, int colour) {
    // A repeated name keeps the colour it was first given, and the table keeps first-declaration
    // order.
    for (const LayerEntry& layer : m_layers) {
        if (layer.name == name) {
            return;
        }
    }
    m_layers.push_back({name, colour});
}

void DxfWriter::Pair(int code, const std::string& value) {
    Append(m_entities, code, value);
}

void DxfWriter::Pair(int code, double value) {
    Append(m_entities, code, Number(value));
}

// The y and z codes are the x code plus 10 and 20, so 10 gives 10/20/30 and 11 gives 11/21/31. z
// is always 0, and every written point also widens the extents.
void DxfWriter::Point(int code, DxfPoint point) {
    Pair(code, point.x);
    Pair(code + 10, point.y);
    Pair(code + 20, 0.0);
    Extend(point);
}

void DxfWriter::Extend(DxfPoint point) {
    // The first point sets both corners. Without it, the default-constructed m_min and m_max would
    // be folded into the box.
    if (!m_any) {
        m_min = m_max = point;
        m_any = true;
        return;
    }
    m_min = {std::min(m_min.x, point.x), std::min(m_min.y, point.y)};
    m_max = {std::max(m_max.x, point.x), std::max(m_max.y, point.y)};
}

void DxfWriter::Polyline(const std::string& layer, const std::vector<DxfPoint>& points,
                         bool closed) {
    // Fewer than two points writes nothing, not even the layer reference.
    if (points.size() < 2) {
        return;
    }
    Pair(0, "POLYLINE");
    Pair(8, layer);
    // Group 66 set to 1 announces that VERTEX entities follow up to SEQEND. The origin point
    // written after it still passes through Point, so any written polyline pulls the origin into
    // the extents.
    Pair(66, "1");
    Point(10, {0.0, 0.0});
    Pair(70, closed ? "1" : "0");
    for (const DxfPoint& point : points) {
        Pair(0, "VERTEX");
        Pair(8, layer);
        Point(10, point);
    }
    Pair(0, "SEQEND");
    Pair(8, layer);
}

void DxfWriter::Line(const std::string& layer, DxfPoint a, DxfPoint b) {
    Pair(0, "LINE");
    Pair(8, layer);
    Point(10, a);
    Point(11, b);
}

void DxfWriter::Text(const std::string& layer, DxfPoint at, double height, const std::string& text,
                     double degrees, DxfTextAnchor anchor) {
    // Group 72 is horizontal (0 left, 1 centre, 2 right) and group 73 is vertical (0 baseline, 2
    // middle). BaseLeft leaves both at 0, so nothing extra is written for it.
    int horizontal = 0, vertical = 0;
    switch (anchor) {
    case DxfTextAnchor::BaseLeft:
        break;
    case DxfTextAnchor::BaseCentre:
        horizontal = 1;
        break;
    case DxfTextAnchor::BaseRight:
        horizontal = 2;
        break;
    case DxfTextAnchor::MiddleLeft:
        vertical = 2;
        break;
    case DxfTextAnchor::MiddleCentre:
        horizontal = 1;
        vertical = 2;
        break;
    }
    Pair(0, "TEXT");
    Pair(8, layer);
    Point(10, at);
    Pair(40, height);
    Pair(1, Windows1252Text(text));
    if (degrees != 0.0) {
        Pair(50, degrees);
    }
    if (horizontal != 0) {
        Pair(72, std::to_string(horizontal));
    }
    // Any non-default alignment also needs the alignment point 11, which is set equal to the
    // insertion point.
    if (horizontal != 0 || vertical != 0) {
        Point(11, at);
    }
    if (vertical != 0) {
        Pair(73, std::to_string(vertical));
    }
}

std::string DxfWriter::Finish() const {
    std::string out;
    Append(out, 999, "femplt export-dxf");
    Append(out, 0, "SECTION");
    Append(out, 2, "HEADER");
    Append(out, 9, "$ACADVER");
    Append(out, 1, "AC1009");
    Append(out, 9, "$DWGCODEPAGE");
    Append(out, 3, "ANSI_1252");
    Append(out, 9, "$INSUNITS");
    Append(out, 70, "4");
    // An empty writer reports extents of (0,0) to (0,0).
    const DxfPoint low = m_any ? m_min : DxfPoint{}, high = m_any ? m_max : DxfPoint{};
    Append(out, 9, "$EXTMIN");
    Append(out, 10, Number(low.x));
    Append(out, 20, Number(low.y));
    Append(out, 30, "0.0");
    Append(out, 9, "$EXTMAX");
    Append(out, 10, Number(high.x));
    Append(out, 20, Number(high.y));
    Append(out, 30, "0.0");
    Append(out, 0, "ENDSEC");

    Append(out, 0, "SECTION");
    Append(out, 2, "TABLES");
    Append(out, 0, "TABLE");
    Append(out, 2, "LTYPE");
    Append(out, 70, "1");
    Append(out, 0, "LTYPE");
    Append(out, 2, "CONTINUOUS");
    Append(out, 70, "0");
    Append(out, 3, "Solid line");
    Append(out, 72, "65");
    Append(out, 73, "0");
    Append(out, 40, "0.0");
    Append(out, 0, "ENDTAB");
    Append(out, 0, "TABLE");
    Append(out, 2, "LAYER");
    // The count includes layer "0", which is always written first with colour 7, ahead of the
    // declared layers.
    Append(out, 70, std::to_string(m_layers.size() + 1));
    const auto layer = [&out](const std::string& name, int colour) {
        Append(out, 0, "LAYER");
        Append(out, 2, name);
        Append(out, 70, "0");
        Append(out, 62, std::to_string(colour));
        Append(out, 6, "CONTINUOUS");
    };
    layer("0", 7);
    for (const LayerEntry& entry : m_layers) {
        layer(entry.name, entry.colour);
    }
    Append(out, 0, "ENDTAB");
    Append(out, 0, "TABLE");
    Append(out, 2, "STYLE");
    Append(out, 70, "1");
    Append(out, 0, "STYLE");
    Append(out, 2, "STANDARD");
    Append(out, 70, "0");
    Append(out, 40, "0.0");
    Append(out, 41, "1.0");
    Append(out, 50, "0.0");
    Append(out, 71, "0");
    Append(out, 42, "2.5");
    Append(out, 3, "txt");
    Append(out, 4, "");
    Append(out, 0, "ENDTAB");
    Append(out, 0, "ENDSEC");

    Append(out, 0, "SECTION");
    Append(out, 2, "BLOCKS");
    Append(out, 0, "ENDSEC");
    Append(out, 0, "SECTION");
    Append(out, 2, "ENTITIES");
    out += m_entities;
    Append(out, 0, "ENDSEC");
    Append(out, 0, "EOF");
    return out;
}

} // namespace femplt
