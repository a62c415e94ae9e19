/*
 * Turns a read DXF drawing into a scene in mm. ImportDxf fixes the drawing's scale from --units or
 * $INSUNITS. Importer then walks model space, expands each INSERT through its block with a
 * composed affine placement, and keeps each placed entity as a Shape under its layer mapping.
 * Builder turns each mapping's shapes into scene elements by the mapping's rule (outlines, columns
 * or axes), and every entity left out is counted per layer and type into the notes. Slab elements
 * are moved ahead of the others before the scene JSON is assembled.
 */
#include "femplt/DxfScene.h"

#include "femplt/DxfOutlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace femplt {

namespace {

// A scene takes no coordinate beyond 1000 km (docs/scene.md).
constexpr double kFarthest = 1e9;
// Blocks in blocks deeper than this are taken for a loop the file makes.
constexpr int kDeepestInsert = 32;
// Inserts of inserts multiply: a small file could otherwise ask for billions of entities.
constexpr std::size_t kMostPlacedEntities = 10'000'000;

// x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    DxfPoint operator()(double x, double y) const { return {a * x + b * y + e, c * x + d * y + f}; }
    // Returns this after inner: the result applies inner first and then this, so place.Then(inner)
    // carries a block point through inner and then on through place. E.g. Translation(5,
    // 0).Then(Scaling(2, 2)) sends (1, 1) to (2, 2) and then to (7, 2).
    Affine Then(const Affine& inner) const {
        return {a * inner.a + b * inner.c,     a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,     c * inner.b + d * inner.d,
                a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
    }
    double Determinant() const { return a * d - b * c; }
    // The longest image of a unit x or unit y vector. Chord tolerances are divided by it to give
    // them in block units, e.g. a 1 mm chord under a scale of 1000 (metres) becomes 0.001.
    double LargestScale() const { return std::max(std::hypot(a, c), std::hypot(b, d)); }
    // Angles and circles stay what they are.
    bool IsSimilarity() const {
        // Both matrix columns must be equally long and perpendicular, each within a relative 1e-9;
        // a mirroring placement passes too.
        const double x = std::hypot(a, c), y = std::hypot(b, d);
        return std::abs(x - y) <= 1e-9 * std::max(x, y) && std::abs(a * b + c * d) <= 1e-9 * x * y;
    }
};

Affine Translation(double x, double y) {
    return {1.0, 0.0, 0.0, 1.0, x, y};
}
// Counter-clockwise, in degrees.
Affine Rotation(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0.0, 0.0};
}
Affine Scaling(double x, double y) {
    return {x, 0.0, 0.0, y, 0.0, 0.0};
}

// An entity in plan, in mm.
struct Shape {
    std::string layer;
    std::string name;
    bool circle = false; // centre and radius; otherwise the points
    DxfPoint centre;
    double radius = 0.0;
    std::vector<DxfBulgePoint> points;
    bool closed = false;

    // True if any segment is an arc.
    bool Bulged() const {
        return std::any_of(points.begin(), points.end(),
                           [](const DxfBulgePoint& p) { return p.bulge != 0.0; });
    }
};

// E.g. "1 column", "3 columns".
std::string Count(std::size_t count, const std::string& singular) {
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
}

// To 0.001 mm: 12.34567 becomes 12.346.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

nlohmann::ordered_json PointJson(DxfPoint point) {
    return nlohmann::ordered_json::array({Rounded(point.x), Rounded(point.y)});
}

nlohmann::ordered_json PointsJson(const std::vector<DxfPoint>& points) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DxfPoint& point : points) {
        list.push_back(PointJson(point));
    }
    return list;
}

// The reason given for an entity type that the layer's rule cannot use, e.g. a TEXT on a mapped
// layer; the empty return is reached only by a rule outside the switch.
std::string WhatItTakes(const LayerMapping& mapping) {
    const std::string layer = "a " + std::string(mapping.kind->Name()) + " layer takes ";
    switch (mapping.rule) {
    case LayerRule::Outlines:
        return layer + "lines, arcs, polylines and circles";
    case LayerRule::Columns:
        return layer + "rectangles and circles";
    case LayerRule::Axes:
        return layer + "lines, polylines and rectangles";
    }
    return "";
}

// Walks entities with the placement of the insert chain above them. Place fills shapes per mapping
// and NotUsed fills unused, and ImportDxf reads both after Expand returns. m_placed runs across
// the whole walk, so the limit covers every entity visited, nested ones included.
class Importer {
public:
    Importer(const DxfDrawing& drawing, const DxfLayerMap& map, const DxfImportOptions& options)
        : m_drawing(drawing), m_map(map), m_options(options) {}

    void Expand(const std::vector<DxfEntity>& entities, const Affine& place,
                const std::string& insertLayer, std::vector<std::string>& path) {
        for (const DxfEntity& entity : entities) {
            // Inserts are counted too and before anything else, so a fan-out of inserts stops here
            // before it multiplies further.
            if (++m_placed > kMostPlacedEntities) {
                throw DxfError("the plan's blocks place more than " +
                               std::to_string(kMostPlacedEntities) + " entities");
            }
            // An entity of a block on layer 0 takes the layer of the insert.
            const std::string layer =
                !insertLayer.empty() && entity.layer == "0" ? insertLayer : entity.layer;
            if (entity.type == DxfEntityType::Insert) {
                Insert(entity, place, layer, path);
            } else if (entity.type == DxfEntityType::Other) {
                const LayerMapping* mapping = m_map.Find(layer);
                NotUsed(layer, entity.name,
                        mapping ? WhatItTakes(*mapping) : "the layer is not in the mapping");
            } else {
                Place(entity, place, layer);
            }
        }
    }

    // The shapes by mapped layer, in the mapping's order.
    std::map<const LayerMapping*, std::vector<Shape>> shapes;
    // (layer, entity) -> count and why it is not used.
    std::map<std::pair<std::string, std::string>, std::pair<std::size_t, std::string>> unused;

    // Counts per layer and entity type; a later reason replaces an earlier one, so the note shows
    // the last.
    void NotUsed(const std::string& layer, const std::string& name, const std::string& why) {
        auto& entry = unused[{layer, name}];
        ++entry.first;
        entry.second = why;
    }

private:
    void Insert(const DxfEntity& insert, const Affine& place, const std::string& layer,
                std::vector<std::string>& path) {
        const auto block = m_drawing.blocks.find(insert.block);
        if (block == m_drawing.blocks.end()) {
            throw DxfError("layer " + layer + ": an INSERT of the block \"" + insert.block +
                           "\", which the file does not define");
        }
        // path holds the blocks of the inserts being expanded now; a name already on it, or 32
        // levels, means the expansion would not end.
        if (std::find(path.begin(), path.end(), insert.block) != path.end() ||
            path.size() >= kDeepestInsert) {
            throw DxfError("the block \"" + insert.block + "\" is inserted within itself");
        }
        path.push_back(insert.block);
        for (int row = 0; row < insert.rows; ++row) {
            for (int column = 0; column < insert.columns; ++column) {
                // Read from right to left: a block point is moved off the base point, scaled,
                // shifted to its array cell, rotated and moved to the insertion point. E.g. base
                // (10, 0), scale 2, angle 90, insertion (100, 0): the point (11, 0) becomes (1,
                // 0), (2, 0), (0, 2), then (100, 2). The cell offset is rotated with the block but
                // not scaled.
                const Affine inner =
                    Translation(insert.cx, insert.cy)
                        .Then(Rotation(insert.angle))
                        .Then(Translation(column * insert.columnSpacing, row * insert.rowSpacing))
                        .Then(Scaling(insert.scaleX, insert.scaleY))
                        .Then(Translation(-block->second.baseX, -block->second.baseY));
                Expand(block->second.entities, place.Then(inner), layer, path);
            }
        }
        // Popped after all cells are done, so a later insert of the same block beside this one is
        // not taken for a loop.
        path.pop_back();
    }

    // Entities on an unmapped layer are only counted. Otherwise the local geometry is built as
    // bulged points, flattened first where the placement is not a similarity, then mapped point by
    // point; a circle under a similarity stays a centre and a radius.
    void Place(const DxfEntity& entity, const Affine& place, const std::string& layer) {
        const LayerMapping* mapping = m_map.Find(layer);
        if (mapping == nullptr) {
            NotUsed(layer, entity.name, "the layer is not in the mapping");
            return;
        }
        Shape shape;
        shape.layer = layer;
        shape.name = entity.name;
        const bool similar = place.IsSimilarity();
        // Under a similarity the radius scales by sqrt|det|: a uniform scale of 1000 has det 1e6
        // and multiplies the radius by 1000. A mirroring placement (det < 0) reverses each arc's
        // turning, so every bulge changes sign.
        const double scale = std::sqrt(std::abs(place.Determinant()));
        const double bulgeSign = place.Determinant() < 0.0 ? -1.0 : 1.0;
        std::vector<DxfBulgePoint> local;
        switch (entity.type) {
        case DxfEntityType::Line:
            local = {{entity.vertices[0].x, entity.vertices[0].y, 0.0},
                     {entity.vertices[1].x, entity.vertices[1].y, 0.0}};
            break;
        case DxfEntityType::Polyline:
            for (const DxfVertex& v : entity.vertices) {
                local.push_back({v.x, v.y, v.bulge});
            }
            shape.closed = entity.closed;
            break;
        case DxfEntityType::Arc: {
            // The sweep lies in (0, 360]: start 350 and end 10 give fmod(-340, 360) = -340, then
            // 20; equal angles give a full turn of 360.
            double sweep = std::fmod(entity.endAngle - entity.startAngle, 360.0);
            if (sweep <= 0.0) {
                sweep += 360.0;
            }
            // In two halves, so that a full turn has a bulge too.
            const double bulge = std::tan(sweep * std::numbers::pi / 180.0 / 8.0);
            // Start, middle and end point; the end carries no bulge since the arc is open.
            for (int i = 0; i < 3; ++i) {
                const double angle =
                    (entity.startAngle + sweep * i / 2.0) * std::numbers::pi / 180.0;
                local.push_back({entity.cx + entity.radius * std::cos(angle),
                                 entity.cy + entity.radius * std::sin(angle), i < 2 ? bulge : 0.0});
            }
            break;
        }
        case DxfEntityType::Circle:
            if (similar) {
                shape.circle = true;
                shape.centre = place(entity.cx, entity.cy);
                shape.radius = entity.radius * scale;
            } else {
                for (const DxfPoint& p : FlattenCircle({entity.cx, entity.cy}, entity.radius,
                                                       m_options.chord / place.LargestScale())) {
                    local.push_back({p.x, p.y, 0.0});
                }
                shape.closed = true;
            }
            break;
        default:
            // Insert and Other entities are routed elsewhere by Expand and never reach this.
            return;
        }
        if (!shape.circle) {
            // Under an uneven scale an arc is no arc: its chords are cut before placing.
            if (!similar && std::any_of(local.begin(), local.end(),
                                        [](const DxfBulgePoint& p) { return p.bulge != 0.0; })) {
                std::vector<DxfBulgePoint> flat;
                for (const DxfPoint& p :
                     FlattenBulges(local, shape.closed, m_options.chord / place.LargestScale())) {
                    flat.push_back({p.x, p.y, 0.0});
                }
                local = std::move(flat);
            }
            // Each point goes through the placement; its bulge is kept and only its sign follows a
            // mirror.
            for (const DxfBulgePoint& p : local) {
                const DxfPoint at = place(p.x, p.y);
                shape.points.push_back({at.x, at.y, p.bulge * bulgeSign});
            }
            // A polyline with no vertices gives no shape and no note.
            if (shape.points.empty()) {
                return;
            }
        }
        CheckFar(shape);
        shapes[mapping].push_back(std::move(shape));
    }

    // A circle counts its radius on each axis. NaN and infinity count as beyond as well, and the
    // first point found beyond is the one reported.
    static void CheckFar(const Shape& shape) {
        const auto far = [](double x, double y, double r) {
            return !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) ||
                   std::abs(x) + r > kFarthest || std::abs(y) + r > kFarthest;
        };
        bool beyond = shape.circle && far(shape.centre.x, shape.centre.y, shape.radius);
        DxfPoint at = shape.centre;
        for (const DxfBulgePoint& p : shape.points) {
            if (!beyond && far(p.x, p.y, 0.0)) {
                beyond = true;
                at = {p.x, p.y};
            }
        }
        if (beyond) {
            char where[96];
            // %.6g keeps the numbers short in the message, e.g. (1.2e+12, 0).
            std::snprintf(where, sizeof where, "(%.6g, %.6g)", at.x, at.y);
            throw DxfError("layer " + shape.layer + ": a " + shape.name + " reaches " + where +
                           " mm, beyond the 1000 km a scene takes (are the plan's units right?)");
        }
    }

    const DxfDrawing& m_drawing;
    const DxfLayerMap& m_map;
    const DxfImportOptions& m_options;
    std::size_t m_placed = 0;
};

// Collects elements together with the layer they came from and counts them per kind name; shapes
// are already placed, so options.chord and options.gap act here in mm.
struct Builder {
    const DxfImportOptions& options;
    DxfImport& result;
    Importer& importer;
    std::vector<std::pair<nlohmann::ordered_json, std::string>> elements; // with layer
    std::map<std::string, std::size_t> counts;

    // An element starts from the mapping's kind and fixed fields, and the geometry keys are added
    // to it.
    nlohmann::ordered_json Element(const LayerMapping& mapping) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["kind"] = mapping.kind->Name();
        for (const auto& [key, value] : mapping.fields.items()) {
            element[key] = value;
        }
        return element;
    }

    void Keep(nlohmann::ordered_json element, const LayerMapping& mapping) {
        ++counts[mapping.kind->Name()];
        elements.emplace_back(std::move(element), mapping.layer);
    }

    // Circles and closed polylines are outlines as they stand. Open pieces such as lines, arcs and
    // open polylines are chained together within options.gap, and the chaining's notes join the
    // result's.
    void Outlines(const LayerMapping& mapping, const std::vector<Shape>& shapes) {
        std::vector<std::vector<DxfPoint>> outlines;
        std::vector<DxfPiece> pieces;
        for (const Shape& shape : shapes) {
            if (shape.circle) {
                outlines.push_back(FlattenCircle(shape.centre, shape.radius, options.chord));
            } else if (shape.closed) {
                outlines.push_back(FlattenBulges(shape.points, true, options.chord));
            } else {
                pieces.push_back({FlattenBulges(shape.points, false, options.chord), shape.name});
            }
        }
        if (!pieces.empty()) {
            ChainedOutlines chained = ChainPieces(std::move(pieces), options.gap, mapping.layer);
            outlines.insert(outlines.end(), chained.outlines.begin(), chained.outlines.end());
            result.notes.insert(result.notes.end(), chained.notes.begin(), chained.notes.end());
        }
        for (const std::vector<DxfPoint>& raw : outlines) {
            const std::vector<DxfPoint> outline = WithoutRepeatedPoints(raw);
            // Fewer than three distinct points or less than 1 mm² of area, in either orientation,
            // stops the import, naming the outline's first raw point.
            if (outline.size() < 3 || std::abs(SignedArea(outline)) < 1.0) {
                throw DxfError("layer " + mapping.layer + ": an outline at " +
                               PointText(raw.front()) + " encloses no area");
            }
            nlohmann::ordered_json element = Element(mapping);
            element["Polygon"] = PointsJson(outline);
            Keep(std::move(element), mapping);
        }
    }

    // A closed outline without bulges is tried as a rectangle first. A circle, or a closed outline
    // whose flattened corners lie on one circle, becomes a round column; anything else is noted as
    // unused.
    void Columns(const LayerMapping& mapping, const std::vector<Shape>& shapes) {
        for (const Shape& shape : shapes) {
            DxfPoint centre = shape.centre;
            double radius = shape.radius;
            DxfRectangle rectangle;
            std::vector<DxfPoint> outline;
            if (!shape.circle && shape.closed) {
                // Flattened once for both tests; a bulged closed outline, e.g. a circle drawn as
                // two arcs, can only pass as a circle.
                outline = WithoutRepeatedPoints(FlattenBulges(shape.points, true, options.chord));
            }
            nlohmann::ordered_json element = Element(mapping);
            if (!shape.circle && shape.closed && !shape.Bulged() &&
                AsRectangle(outline, rectangle)) {
                // Shape 0 is a rectangle: B is the long side, H the short one, and Angle the long
                // side's direction in degrees.
                element["Shape"] = 0;
                element["B"] = Rounded(rectangle.longSide);
                element["H"] = Rounded(rectangle.shortSide);
                element["Angle"] = Rounded(rectangle.angle * 180.0 / std::numbers::pi);
                element["Position"] = PointJson(rectangle.centre);
            } else if (shape.circle || (shape.closed && AsCircle(outline, centre, radius))) {
                // Shape 1 is round, with the diameter as both B and H.
                element["Shape"] = 1;
                element["B"] = Rounded(2.0 * radius);
                element["H"] = Rounded(2.0 * radius);
                element["Position"] = PointJson(centre);
            } else {
                importer.NotUsed(shape.layer, shape.name,
                                 shape.closed ? "a column is a rectangle or a circle"
                                              : "a column layer takes rectangles and circles");
                continue;
            }
            Keep(std::move(element), mapping);
        }
    }

    // Each shape yields one axis: an open line or polyline as drawn, or a closed rectangle reduced
    // to its long centreline with its short side as the width. A kind of segment form gets one
    // element per segment, and any other kind gets one element holding all the points.
    void Axes(const LayerMapping& mapping, const std::vector<Shape>& shapes) {
        const std::string width = WidthField(*mapping.kind);
        const bool segments = mapping.kind->Form() == GeometryForm::Segment;
        for (const Shape& shape : shapes) {
            // Circles are refused, and so is a polyline with any bulge, as a whole.
            if (shape.circle || shape.Bulged()) {
                importer.NotUsed(shape.layer, shape.name,
                                 "a " + std::string(mapping.kind->Name()) +
                                     " layer takes lines and rectangles, not arcs");
                continue;
            }
            std::vector<DxfPoint> points;
            for (const DxfBulgePoint& p : shape.points) {
                points.push_back({p.x, p.y});
            }
            nlohmann::ordered_json element = Element(mapping);
            if (shape.closed) {
                DxfRectangle rectangle;
                // A closed outline needs a kind with a width field and must read as a rectangle.
                if (width.empty() || !AsRectangle(WithoutRepeatedPoints(points), rectangle)) {
                    importer.NotUsed(shape.layer, shape.name,
                                     "a closed outline that is not a rectangle");
                    continue;
                }
                // The centreline ends lie half the long side either way: a 4000 by 200 rectangle
                // at (0, 0) and angle 0 gives (-2000, 0) to (2000, 0), with width 200.
                const double dx = std::cos(rectangle.angle) * rectangle.longSide / 2.0;
                const double dy = std::sin(rectangle.angle) * rectangle.longSide / 2.0;
                points = {{rectangle.centre.x - dx, rectangle.centre.y - dy},
                          {rectangle.centre.x + dx, rectangle.centre.y + dy}};
                element[width] = Rounded(rectangle.shortSide);
            } else if (!width.empty() && !mapping.fields.contains(width)) {
                throw DxfError("layer " + mapping.layer + ": a " + shape.name + " from " +
                               PointText(points.front()) + " gives a " + mapping.kind->Name() +
                               "'s axis only; give \"" + width + "\" in the layer's fields");
            }
            points = WithoutRepeatedPoints(points);
            // A line of zero length, or one whose points all lie within 0.1 mm of each other,
            // keeps fewer than two points.
            if (points.size() < 2) {
                importer.NotUsed(shape.layer, shape.name, "no length");
                continue;
            }
            if (!segments) {
                element["Points"] = PointsJson(points);
                Keep(std::move(element), mapping);
                continue;
            }
            // A polyline of n points becomes n − 1 elements, each a copy of the base element with
            // its own Start and End.
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                nlohmann::ordered_json wall = element;
                wall["Start"] = PointJson(points[i]);
                wall["End"] = PointJson(points[i + 1]);
                Keep(std::move(wall), mapping);
            }
        }
    }
};

// Names the $INSUNITS codes the import can scale; any other code gives empty, which ImportDxf
// rejects unless --units is given.
std::string UnitName(int insunits) {
    switch (insunits) {
    case 1:
        return "in";
    case 2:
        return "ft";
    case 4:
        return "mm";
    case 5:
        return "cm";
    case 6:
        return "m";
    default:
        return "";
    }
}

} // namespace

// Millimetres in one unit of the given name; an unknown name gives nullopt.
std::optional<double> MillimetresPerUnit(const std::string& unit) {
    static const std::map<std::string, double> kUnits = {
        {"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"in", 25.4}, {"ft", 304.8}};
    const auto found = kUnits.find(unit);
    return found == kUnits.end() ? std::nullopt : std::optional<double>(found->second);
}

// The scale is fixed first, so Expand starts from Scaling(scale, scale) and every shape comes out
// in mm. The layer rules then run in the mapping's order, followed by the notes and the scene.
DxfImport ImportDxf(const DxfDrawing& drawing, const DxfLayerMap& map,
                    const DxfImportOptions& options, const std::string& name) {
    DxfImport result;
    double scale = 1.0;
    const std::string given =
        drawing.insunits ? "$INSUNITS " + std::to_string(*drawing.insunits) : "no $INSUNITS";
    if (options.millimetresPerUnit) {
        scale = *options.millimetresPerUnit;
        // The label is set only when the given factor equals one of the five exactly; any other
        // factor leaves result.units as it was.
        for (const char* unit : {"mm", "cm", "m", "in", "ft"}) {
            if (MillimetresPerUnit(unit) == scale) {
                result.units = std::string(unit) + " (--units; the plan: " + given + ")";
            }
        }
    } else {
        const std::string unit = drawing.insunits ? UnitName(*drawing.insunits) : "";
        if (unit.empty()) {
            throw DxfError(name + ": the plan does not say its units (" + given +
                           "); give them with --units mm|cm|m|in|ft");
        }
        // UnitName returns only keys of the table, so this lookup always has a value.
        scale = *MillimetresPerUnit(unit);
        result.units = unit + " (" + given + ")";
    }
    Importer importer(drawing, map, options);
    std::vector<std::string> path;
    importer.Expand(drawing.entities, Scaling(scale, scale), "", path);

    Builder builder{options, result, importer, {}, {}};
    // Shapes were keyed by the pointer that Find returned; a mapping with no shapes gets a note
    // instead of elements.
    for (const LayerMapping& mapping : map.layers) {
        const auto found = importer.shapes.find(&mapping);
        if (found == importer.shapes.end()) {
            result.notes.push_back("layer " + mapping.layer + " (" + mapping.kind->Name() +
                                   "): not in the plan, or nothing on it");
            continue;
        }
        switch (mapping.rule) {
        case LayerRule::Outlines:
            builder.Outlines(mapping, found->second);
            break;
        case LayerRule::Columns:
            builder.Columns(mapping, found->second);
            break;
        case LayerRule::Axes:
            builder.Axes(mapping, found->second);
            break;
        }
    }
    // The notes come out ordered by layer and then by entity type, as the map's keys sort.
    for (const auto& [key, entry] : importer.unused) {
        result.notes.push_back("layer " + key.first + ": " + std::to_string(entry.first) + " " +
                               key.second + " not used: " + entry.second);
    }
    if (drawing.paperSpaceEntities > 0) {
        result.notes.push_back(std::to_string(drawing.paperSpaceEntities) +
                               " entities in paper space not read: a plan is drawn in model space");
    }

    // A slab goes before the elements on it.
    std::stable_sort(builder.elements.begin(), builder.elements.end(),
                     [](const auto& a, const auto& b) {
                         // True only for a slab before a non-slab, so slabs move to the front and
                         // the order within each group is kept.
                         return (a.first["kind"] == "slab") > (b.first["kind"] == "slab");
                     });
    result.scene = nlohmann::ordered_json::object();
    result.scene["description"] = "imported from " + name;
    // The extras come after the description, so an extra "description" replaces it, while
    // "elements" is set after them.
    for (const auto& [key, value] : map.sceneExtras.items()) {
        result.scene[key] = value;
    }
    result.scene["elements"] = nlohmann::ordered_json::array();
    // elementLayers stays parallel to the elements array, index for index.
    for (auto& [element, layer] : builder.elements) {
        result.scene["elements"].push_back(std::move(element));
        result.elementLayers.push_back(layer);
    }
    // The counts sort by kind name, e.g. kinds wall and slab give "1 slab, 3 walls".
    for (const auto& [kind, count] : builder.counts) {
        result.summary += (result.summary.empty() ? "" : ", ") + Count(count, kind);
    }
    return result;
}

} // namespace femplt
