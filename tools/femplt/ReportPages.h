#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A PDF of A4 pages filled from the top: headings, lines of text, tables and pictures,
// each moved to a new page when it does not fit on the current one.
namespace femplt {

class ReportPages {
public:
    // Throws CommandFailure when the file cannot be written.
    explicit ReportPages(const std::string& file);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    void Title(const std::string& text);
    void Heading(const std::string& text);
    void Line(const std::string& text);
    void Gap();
    // Columns of text; the first row is the head. Widths in pt, the last takes the rest.
    void Table(const std::vector<std::vector<std::string>>& rows,
               const std::vector<double>& widths);
    // A picture `height` pt high over the page's width: draw(cr, left, top, width, height).
    using Painter = std::function<void(cairo_t*, double, double, double, double)>;
    void Picture(double height, const Painter& draw);
    void NewPage();

    double Width() const; // of the text column, pt
    double Room() const;  // left on the page, pt
    int Pages() const { return m_pages; }
    // Ends the document; throws CommandFailure when cairo could not write it.
    void Finish();

private:
    void Need(double height);
    void Text(const std::string& text, double size, bool bold);

    std::string m_file;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    double m_y = 0.0;
    int m_pages = 1;
    bool m_finished = false;
};

} // namespace femplt
