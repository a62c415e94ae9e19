#pragma once

namespace femplt::kta {

// The tables of a drawing file (docs/host.md describes them).
inline constexpr const char* kDrawingFormat = "femplt-drawing";
inline constexpr int kDrawingVersion = 1;

inline constexpr const char* kDrawingSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE objects(
    id INTEGER PRIMARY KEY,
    uuid TEXT NOT NULL UNIQUE,
    class TEXT NOT NULL,
    sub_type INTEGER,
    color INTEGER NOT NULL,
    layer INTEGER NOT NULL,
    style BLOB NOT NULL,
    geometry BLOB);
CREATE INDEX objects_by_class ON objects(class, sub_type);
CREATE TABLE links(
    parent INTEGER NOT NULL,
    role INTEGER NOT NULL,
    position INTEGER NOT NULL,
    child INTEGER NOT NULL,
    PRIMARY KEY(parent, role, position)) WITHOUT ROWID;
CREATE INDEX links_by_child ON links(child);
CREATE TABLE attribute_sets(
    object INTEGER NOT NULL,
    set_index INTEGER NOT NULL,
    PRIMARY KEY(object, set_index)) WITHOUT ROWID;
CREATE TABLE attributes(
    object INTEGER NOT NULL,
    set_index INTEGER NOT NULL,
    position INTEGER NOT NULL,
    number INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    value,
    PRIMARY KEY(object, set_index, position)) WITHOUT ROWID;
CREATE VIRTUAL TABLE placement_extent USING rtree(id, min_x, max_x, min_y, max_y);
CREATE TABLE colors(entry INTEGER PRIMARY KEY, argb INTEGER NOT NULL);
CREATE TABLE results_imports(
    id INTEGER PRIMARY KEY,
    slab TEXT,
    file_name BLOB NOT NULL,
    content BLOB NOT NULL);
)sql";

// Kinds of the attributes table.
enum class AttributeKind : int { Double = 1, Text = 2, Bytes = 3 };

} // namespace femplt::kta
