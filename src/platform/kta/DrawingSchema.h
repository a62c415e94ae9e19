/*
 * Holds the SQL text and constants that lay out a drawing file: a format tag and version, the core
 * tables, and the results tables. The core schema has no IF NOT EXISTS, so it can only run on a
 * file that lacks these tables. The results schema uses IF NOT EXISTS throughout, so it can run
 * again on a file that already holds it. Objects are one row each, keyed by an integer id with a
 * unique uuid text. Links join a parent to children by role and position, and attributes are
 * grouped into numbered sets per object. Plan rectangles of placements live in an SQLite R*Tree
 * table.
 */
#pragma once

namespace femplt::kta {

// The tables of a drawing file (docs/host.md describes them).
inline constexpr const char* kDrawingFormat = "femplt-drawing";
inline constexpr int kDrawingVersion = 1;

// Most tables are WITHOUT ROWID and clustered by their primary key, so the rows of one parent or
// object read back in position order as one range. links_by_child serves lookups from the child
// side of a link. The attributes value column declares no type, so it keeps whatever storage class
// was bound to it: a real, text or blob, matching AttributeKind. placement_extent holds one id and
// a min/max pair per axis, which lets rectangle-overlap queries use the tree instead of scanning
// objects. colors keys each palette entry by its index.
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
)sql";

// The imported results (docs/host.md). Part of every new drawing; a drawing made
// before them gets them with its next write. Rows of one set are keyed by the set
// first, so that a set is written, read and removed as one range of each table.
inline constexpr const char* kResultsSchema = R"sql(
CREATE TABLE IF NOT EXISTS results_sets(
    id INTEGER PRIMARY KEY,
    slab TEXT NOT NULL UNIQUE,
    mesh TEXT NOT NULL,
    file_name BLOB NOT NULL,
    theory TEXT NOT NULL,
    node_count INTEGER NOT NULL,
    element_count INTEGER NOT NULL,
    case_count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS results_nodes(
    set_id INTEGER NOT NULL,
    node INTEGER NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    PRIMARY KEY(set_id, node)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_elements(
    set_id INTEGER NOT NULL,
    element INTEGER NOT NULL,
    node_count INTEGER NOT NULL,
    node1 INTEGER NOT NULL,
    node2 INTEGER NOT NULL,
    node3 INTEGER NOT NULL,
    node4 INTEGER,
    PRIMARY KEY(set_id, element)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_cases(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    number INTEGER NOT NULL,
    self_weight INTEGER NOT NULL,
    category INTEGER NOT NULL,
    factor REAL NOT NULL,
    name BLOB NOT NULL,
    applied REAL NOT NULL,
    self_weight_load REAL NOT NULL,
    supports REAL NOT NULL,
    bedding REAL NOT NULL,
    reacted REAL NOT NULL,
    PRIMARY KEY(set_id, load_case)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_displacements(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    node INTEGER NOT NULL,
    w REAL NOT NULL,
    rx REAL NOT NULL,
    ry REAL NOT NULL,
    PRIMARY KEY(set_id, load_case, node)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_centre_forces(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    element INTEGER NOT NULL,
    mx REAL NOT NULL,
    my REAL NOT NULL,
    mxy REAL NOT NULL,
    vx REAL NOT NULL,
    vy REAL NOT NULL,
    PRIMARY KEY(set_id, load_case, element)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_corner_forces(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    element INTEGER NOT NULL,
    mx1 REAL NOT NULL, my1 REAL NOT NULL, mxy1 REAL NOT NULL, vx1 REAL NOT NULL, vy1 REAL NOT NULL,
    mx2 REAL NOT NULL, my2 REAL NOT NULL, mxy2 REAL NOT NULL, vx2 REAL NOT NULL, vy2 REAL NOT NULL,
    mx3 REAL NOT NULL, my3 REAL NOT NULL, mxy3 REAL NOT NULL, vx3 REAL NOT NULL, vy3 REAL NOT NULL,
    mx4 REAL, my4 REAL, mxy4 REAL, vx4 REAL, vy4 REAL,
    PRIMARY KEY(set_id, load_case, element)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_reactions(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    reaction INTEGER NOT NULL,
    kind TEXT NOT NULL,
    number INTEGER NOT NULL,
    fz REAL NOT NULL,
    mx REAL NOT NULL,
    my REAL NOT NULL,
    PRIMARY KEY(set_id, load_case, reaction)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results_reaction_nodes(
    set_id INTEGER NOT NULL,
    load_case INTEGER NOT NULL,
    reaction INTEGER NOT NULL,
    position INTEGER NOT NULL,
    node INTEGER NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    fz REAL NOT NULL,
    mx REAL NOT NULL,
    my REAL NOT NULL,
    length REAL NOT NULL,
    line_force REAL NOT NULL,
    PRIMARY KEY(set_id, load_case, reaction, position)) WITHOUT ROWID;
)sql";

// Kinds of the attributes table.
enum class AttributeKind : int { Double = 1, Text = 2, Bytes = 3 };

} // namespace femplt::kta
