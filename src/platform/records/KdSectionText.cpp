/*
 * Formats one section of the solver input. The constructor sets the keyword and an integer "Id"
 * first column, AddColumn adds typed columns, and Header renders the title line. Each record line
 * is built by StartLine and then one Append call per declared column, in order. NextWidth moves a
 * cursor m_next over the columns and throws std::logic_error when an append's kind does not match
 * the next column or runs past the last one; AppendTrailingInt skips the cursor. StartLine clears
 * the line that Line returns.
 */
#include "platform/records/KdSectionText.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace femplt {

namespace {

// A long title widens its values too: "SecondLevel" (11) as floating gets 15, "ReinIndex" (9) as
// integer gets 9. Text values are quoted and not padded, so text columns get width 0.
int WidthFor(std::string_view title, KdColumnKind kind) {
    const int titleWidth = static_cast<int>(title.size());
    switch (kind) {
    case KdColumnKind::integer:
        return std::max(KdSectionText::integerWidth, titleWidth);
    case KdColumnKind::floating:
        return std::max(KdSectionText::floatingWidth, titleWidth);
    case KdColumnKind::text:
        break;
    }
    return 0;
}

// "%*" takes the width from the argument, so " %*d" with 5 and 42 gives "    42". snprintf returns
// the length it wanted to write; the min keeps the append within the 63 bytes the buffer holds,
// and a negative return appends nothing.
void AppendFormatted(std::string& line, const char* format, int width, auto value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, width, value);
    if (n > 0) {
        line.append(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1));
    }
}

} // namespace

KdSectionText::KdSectionText(std::string_view keyword) : m_keyword(keyword) {
    // StartLine's AppendInt(id) consumes this column on every line.
    AddColumn("Id", KdColumnKind::integer);
}

void KdSectionText::AddColumn(std::string_view title, KdColumnKind kind) {
    m_columns.push_back({std::string(title), kind, WidthFor(title, kind)});
}

std::string KdSectionText::Header() const {
    std::string header = "\n\n@" + m_keyword;
    for (const Column& column : m_columns) {
        header += ' ';
        if (column.kind == KdColumnKind::text) {
            header += column.title;
            continue;
        }
        // WidthFor makes a numeric width at least the title length, so this count cannot wrap.
        // "@KEYWORD" and "KEYWORD " are the same length, so titles and values end in the same
        // place.
        header.append(static_cast<std::size_t>(column.width) - column.title.size(), ' ');
        header += column.title;
    }
    return header;
}

void KdSectionText::StartLine(int id) {
    m_line.clear();
    m_line += '\n';
    m_line += m_keyword;
    m_line += ' ';
    // Resets the cursor to the Id column for the new line.
    m_next = 0;
    AppendInt(id);
}

int KdSectionText::NextWidth(KdColumnKind kind) {
    if (m_next >= m_columns.size() || m_columns[m_next].kind != kind) {
        throw std::logic_error("record line does not match the columns of " + m_keyword);
    }
    return m_columns[m_next++].width;
}

void KdSectionText::AppendInt(int value) {
    AppendFormatted(m_line, " %*d", NextWidth(KdColumnKind::integer), value);
}

void KdSectionText::AppendDouble(double value) {
    // The width is a minimum: ten significant digits, right-aligned in 15 characters, and longer
    // output is not cut.
    AppendFormatted(m_line, " %*.10g", NextWidth(KdColumnKind::floating), value);
}

// A line break inside a text would split the record line, so control
// characters go out as blanks.
void KdSectionText::AppendText(const std::string& text) {
    // Only checks the kind and advances the cursor; a text value has no width.
    NextWidth(KdColumnKind::text);
    m_line += " '";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1F and 0x7F become blanks, and bytes from 0x80 up are kept as they are.
        m_line += (byte < 0x20 || byte == 0x7F) ? ' ' : c;
    }
    m_line += '\'';
}

void KdSectionText::AppendTrailingInt(int value) {
    // Always integerWidth and never the cursor, so it can follow the last declared column.
    AppendFormatted(m_line, " %*d", integerWidth, value);
}

} // namespace femplt
