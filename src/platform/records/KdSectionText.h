#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace femplt {

enum class KdColumnKind { integer, floating, text };

// The look of one library section of the solver input file. Column widths
// follow from the titles, so a title line and its record lines always align:
//   "\n\n@KEYWORD" + per column " " + title right-aligned in its width
//   "\nKEYWORD "   + per column " " + value right-aligned in the same width
// The first column is always "Id", the record's number (index + 1).
class KdSectionText {
public:
    static constexpr int integerWidth = 5;
    static constexpr int floatingWidth = 15;

    explicit KdSectionText(std::string_view keyword);
    void AddColumn(std::string_view title, KdColumnKind kind);

    std::string Header() const;

    // Record lines are built column by column, in the order the columns were added.
    void StartLine(int id);
    void AppendInt(int value);
    void AppendDouble(double value);
    void AppendText(const std::string& text);
    // Values beyond the declared columns (a polyline's node numbers).
    void AppendTrailingInt(int value);
    const std::string& Line() const { return m_line; }

private:
    struct Column {
        std::string title;
        KdColumnKind kind;
        int width;
    };
    int NextWidth(KdColumnKind kind);

    std::string m_keyword;
    std::vector<Column> m_columns;
    std::string m_line;
    std::size_t m_next = 0;
};

} // namespace femplt
