#pragma once

#include <string>
#include <vector>

// A small SVG writer: a sheet in mm, named groups, paths and real text, so that a
// drawing program can pick a plan apart by its layers and find its words.
namespace femplt {

struct SvgColour {
    double red = 0.0; // 0 .. 1
    double green = 0.0;
    double blue = 0.0;
};

struct SvgPoint {
    double x = 0.0;
    double y = 0.0;
};

class SvgDocument {
public:
    // The sheet, mm; every coordinate given later is mm on it, y down.
    SvgDocument(double width, double height);

    void OpenGroup(const std::string& id, const std::string& attributes = "");
    void CloseGroup();
    // A rectangle the following groups may be clipped to, by url(#id).
    void ClipRectangle(const std::string& id, double x, double y, double width, double height);

    void Polygon(const std::vector<SvgPoint>& points, const SvgColour& fill, double opacity);
    void Polyline(const std::vector<SvgPoint>& points, const SvgColour& stroke, double width);
    // Many separate segments of one pen, as one path.
    void Segments(const std::vector<SvgPoint>& ends, const SvgColour& stroke, double width,
                  double opacity);
    void Circle(double x, double y, double r, const SvgColour& stroke, double width);
    // `anchor` is "start", "middle" or "end"; `angle` in degrees, counter-clockwise.
    void Text(const std::string& utf8, double x, double y, double size, const SvgColour& fill,
              const char* anchor = "start", double angle = 0.0, bool bold = false);
    void Image(const std::string& png, double x, double y, double width, double height);

    // The whole document; Throws CommandFailure when the file cannot be written.
    void Write(const std::string& file) const;
    std::string Document() const;

    static std::string Escaped(const std::string& text);
    static std::string Number(double value);

private:
    std::string m_body;
    double m_width;
    double m_height;
    int m_open = 0;
};

} // namespace femplt
