/*
 * Holds the generic section writer that the record files share. A KdColumn table describes the
 * columns. MakeKdSectionText turns that table into a KdSectionText, choosing each column's kind
 * from the type of its member. AppendKdRecord prints one record's fields in table order.
 * WriteKdSection puts the two together for a whole array.
 */
#pragma once

#include "platform/records/KdSectionText.h"

#include <cstdio>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace femplt {

// One column of a library section: its title and the record field it prints.
template <typename Record> struct KdColumn {
    const char* title;
    // The variant only allows int, double and std::string members, so a table entry for any other
    // member type fails to compile.
    std::variant<int Record::*, double Record::*, std::string Record::*> field;
};

template <typename Record>
KdSectionText MakeKdSectionText(const char* keyword, std::span<const KdColumn<Record>> columns) {
    KdSectionText text(keyword);
    for (const KdColumn<Record>& column : columns) {
        const KdColumnKind kind = std::visit(
            [](auto member) {
                using Field = std::remove_cvref_t<decltype(std::declval<Record&>().*member)>;
                if constexpr (std::is_same_v<Field, int>) {
                    return KdColumnKind::integer;
                } else if constexpr (std::is_same_v<Field, double>) {
                    return KdColumnKind::floating;
                } else {
                    // The only remaining variant alternative is std::string.
                    return KdColumnKind::text;
                }
            },
            column.field);
        text.AddColumn(column.title, kind);
    }
    return text;
}

template <typename Record>
void AppendKdRecord(KdSectionText& text, std::span<const KdColumn<Record>> columns,
                    const Record& record) {
    for (const KdColumn<Record>& column : columns) {
        std::visit(
            [&](auto member) {
                // A const reference avoids copying string fields.
                const auto& value = record.*member;
                using Field = std::remove_cvref_t<decltype(value)>;
                // These branches must match the kinds chosen in MakeKdSectionText, or the header
                // and the values would disagree.
                if constexpr (std::is_same_v<Field, int>) {
                    text.AppendInt(value);
                } else if constexpr (std::is_same_v<Field, double>) {
                    text.AppendDouble(value);
                } else {
                    text.AppendText(value);
                }
            },
            column.field);
    }
}

// Writes one library section: nothing for an empty array, else the title line
// and one line per record. Like every library writer it reports nothing.
template <typename Record>
void WriteKdSection(FILE* file, const char* keyword, std::span<const KdColumn<Record>> columns,
                    const std::vector<Record>& records) {
    if (records.empty()) {
        return;
    }
    // The header and the column kinds are built once per section and reused for every line.
    KdSectionText text = MakeKdSectionText(keyword, columns);
    std::fputs(text.Header().c_str(), file);
    int id = 0;
    for (const Record& record : records) {
        // Records are numbered from 1, so a record's number is its index + 1.
        text.StartLine(++id);
        AppendKdRecord(text, columns, record);
        std::fputs(text.Line().c_str(), file);
    }
}

} // namespace femplt
