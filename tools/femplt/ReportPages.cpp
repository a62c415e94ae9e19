/*
 * Lays out a report from top to bottom on A4 PDF pages through cairo, keeping one cursor, m_y, in
 * points from the top edge. Every drawing method first asks Need for its height, which starts a
 * new page when the block would not fit. It then draws at m_y and moves the cursor down. Finish
 * emits the last page and reports write errors; Pages counts pages from one.
 */
#include "femplt/ReportPages.h"

#include "femplt/CommandErrors.h"

#include <cairo-pdf.h>

#include <algorithm>

namespace femplt {

namespace {

// 595 by 842 pt is A4; a 50 pt margin on each side leaves a 495 pt text column.
constexpr double kPageWidth = 595.0; // A4, pt
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 50.0;
constexpr double kTextSize = 9.0;
constexpr double kLineHeight = 12.0;

} // namespace

ReportPages::ReportPages(const std::string& file) : m_file(file) {
    m_surface = cairo_pdf_surface_create(file.c_str(), kPageWidth, kPageHeight);
    m_cr = cairo_create(m_surface);
    // Both objects are freed before throwing, because a constructor that throws never reaches the
    // destructor.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS ||
        cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(m_surface));
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
        throw CommandFailure("cannot write " + file + ": " + reason);
    }
    m_y = kMargin;
}

ReportPages::~ReportPages() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

double ReportPages::Width() const {
    return kPageWidth - 2.0 * kMargin;
}

double ReportPages::Room() const {
    // For example, with the cursor at 700 pt, Room is 842 − 50 − 700 = 92 pt.
    return kPageHeight - kMargin - m_y;
}

void ReportPages::NewPage() {
    cairo_show_page(m_cr);
    ++m_pages;
    m_y = kMargin;
}

void ReportPages::Need(double height) {
    // At the top of a page nothing is moved, even if the block is too tall. This avoids endless
    // empty pages: text then overflows, and pictures are shrunk.
    if (height > Room() && m_y > kMargin) {
        NewPage();
    }
}

void ReportPages::Text(const std::string& text, double size, bool bold) {
    Need(size + 4.0);
    cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, size);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    // The baseline lies `size` below the cursor, and 0.35 × size is added under it. A 9 pt line
    // therefore advances 12.15 pt.
    m_y += size;
    cairo_move_to(m_cr, kMargin, m_y);
    cairo_show_text(m_cr, text.c_str());
    m_y += size * 0.35;
}

void ReportPages::Title(const std::string& text) {
    Text(text, 16.0, true);
    Gap();
}

void ReportPages::Heading(const std::string& text) {
    // A heading never ends a page alone.
    Need(60.0);
    Gap();
    Text(text, 12.0, true);
    // Headings are Title-sized minus four, with 3 pt of extra space before the text that follows.
    m_y += 3.0;
}

void ReportPages::Line(const std::string& text) {
    Text(text, kTextSize, false);
}

void ReportPages::Gap() {
    m_y += kLineHeight / 2.0;
}

void ReportPages::Table(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<double>& widths) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Need(kLineHeight);
        cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               r == 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, kTextSize);
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        double x = kMargin;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            cairo_move_to(m_cr, x, m_y + kTextSize);
            cairo_show_text(m_cr, rows[r][c].c_str());
            // Columns beyond the given widths are 60 pt wide.
            x += c < widths.size() ? widths[c] : 60.0;
        }
        m_y += kLineHeight;
        if (r == 0) {
            cairo_set_line_width(m_cr, 0.5);
            // The rule under the head row lies 1.5 pt above the top of the next row.
            cairo_move_to(m_cr, kMargin, m_y - 1.5);
            cairo_line_to(m_cr, kMargin + Width(), m_y - 1.5);
            cairo_stroke(m_cr);
        }
    }
}

void ReportPages::Picture(double height, const Painter& draw) {
    Need(height);
    // On a fresh page there are 742 pt of room, so a 330 pt plan is shrunk only when it is taller
    // than a whole page.
    height = std::min(height, Room());
    cairo_save(m_cr);
    cairo_rectangle(m_cr, kMargin, m_y, Width(), height);
    // The clip keeps the painter inside its box, off the text around it.
    cairo_clip(m_cr);
    draw(m_cr, kMargin, m_y, Width(), height);
    cairo_restore(m_cr);
    m_y += height + kLineHeight / 2.0;
}

void ReportPages::Finish() {
    // A second call does nothing, so it cannot add an empty page.
    if (m_finished) {
        return;
    }
    m_finished = true;
    cairo_show_page(m_cr);
    cairo_surface_finish(m_surface);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        throw CommandFailure("cannot write " + m_file + ": " +
                             cairo_status_to_string(cairo_surface_status(m_surface)));
    }
}

} // namespace femplt
