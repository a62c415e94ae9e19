#include "femplt/SvgWriter.h"

#include "femplt/CommandErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace femplt {

namespace {

std::string Hex(const SvgColour& colour) {
    const auto channel = [](double value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.red), channel(colour.green),
                  channel(colour.blue));
    return text;
}

std::string Base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1) {
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (n > 2) {
            value |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += n > 1 ? digits[(value >> 6) & 63] : '=';
        out += n > 2 ? digits[value & 63] : '=';
    }
    return out;
}

} // namespace

SvgDocument::SvgDocument(double width, double height) : m_width(width), m_height(height) {}

std::string SvgDocument::Number(double value) {
    // Six digits: a hundredth of a mm on an A0 sheet, below any printer.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

std::string SvgDocument::Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void SvgDocument::OpenGroup(const std::string& id, const std::string& attributes) {
    m_body +=
        "<g id=\"" + Escaped(id) + "\"" + (attributes.empty() ? "" : " " + attributes) + ">\n";
    ++m_open;
}

void SvgDocument::CloseGroup() {
    if (m_open > 0) {
        m_body += "</g>\n";
        --m_open;
    }
}

void SvgDocument::ClipRectangle(const std::string& id, double x, double y, double width,
                                double height) {
    m_body += "<clipPath id=\"" + Escaped(id) + "\"><rect x=\"" + Number(x) + "\" y=\"" +
              Number(y) + "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
              "\"/></clipPath>\n";
}

void SvgDocument::Polygon(const std::vector<SvgPoint>& points, const SvgColour& fill,
                          double opacity) {
    if (points.size() < 3) {
        return;
    }
    m_body += "<polygon points=\"";
    for (const SvgPoint& p : points) {
        m_body += Number(p.x) + "," + Number(p.y) + " ";
    }
    m_body.back() = '"';
    m_body += " fill=\"" + Hex(fill) + "\"";
    if (opacity < 1.0) {
        m_body += " fill-opacity=\"" + Number(opacity) + "\"";
    }
    m_body += "/>\n";
}

void SvgDocument::Polyline(const std::vector<SvgPoint>& points, const SvgColour& stroke,
                           double width) {
    if (points.size() < 2) {
        return;
    }
    m_body += "<polyline points=\"";
    for (const SvgPoint& p : points) {
        m_body += Number(p.x) + "," + Number(p.y) + " ";
    }
    m_body.back() = '"';
    m_body += " fill=\"none\" stroke=\"" + Hex(stroke) + "\" stroke-width=\"" + Number(width) +
              "\" stroke-linejoin=\"round\"/>\n";
}

void SvgDocument::Segments(const std::vector<SvgPoint>& ends, const SvgColour& stroke, double width,
                           double opacity) {
    if (ends.size() < 2) {
        return;
    }
    m_body += "<path d=\"";
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        m_body += "M" + Number(ends[i].x) + " " + Number(ends[i].y) + "L" + Number(ends[i + 1].x) +
                  " " + Number(ends[i + 1].y);
    }
    m_body += "\" fill=\"none\" stroke=\"" + Hex(stroke) + "\" stroke-width=\"" + Number(width) +
              "\" stroke-opacity=\"" + Number(opacity) + "\"/>\n";
}

void SvgDocument::Circle(double x, double y, double r, const SvgColour& stroke, double width) {
    m_body += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) +
              "\" fill=\"none\" stroke=\"" + Hex(stroke) + "\" stroke-width=\"" + Number(width) +
              "\"/>\n";
}

void SvgDocument::Text(const std::string& utf8, double x, double y, double size,
                       const SvgColour& fill, const char* anchor, double angle, bool bold) {
    m_body += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
              "\" fill=\"" + Hex(fill) + "\"";
    if (std::string(anchor) != "start") {
        m_body += std::string(" text-anchor=\"") + anchor + "\"";
    }
    if (bold) {
        m_body += " font-weight=\"bold\"";
    }
    if (angle != 0.0) {
        m_body +=
            " transform=\"rotate(" + Number(-angle) + " " + Number(x) + " " + Number(y) + ")\"";
    }
    m_body += ">" + Escaped(utf8) + "</text>\n";
}

void SvgDocument::Image(const std::string& png, double x, double y, double width, double height) {
    m_body += "<image x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
              "\" height=\"" + Number(height) + "\" preserveAspectRatio=\"none\" href=\"" +
              "data:image/png;base64," + Base64(png) + "\"/>\n";
}

std::string SvgDocument::Document() const {
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    document += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(m_width) +
                "mm\" height=\"" + Number(m_height) + "mm\" viewBox=\"0 0 " + Number(m_width) +
                " " + Number(m_height) + "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    document += "<rect width=\"" + Number(m_width) + "\" height=\"" + Number(m_height) +
                "\" fill=\"#ffffff\"/>\n";
    document += m_body;
    for (int i = 0; i < m_open; ++i) {
        document += "</g>\n";
    }
    document += "</svg>\n";
    return document;
}

void SvgDocument::Write(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Document();
    out.close();
    if (!out) {
        throw CommandFailure(file + ": cannot write the picture");
    }
}

} // namespace femplt
