/*
 * Turns DXF geometry into closed plan outlines and recognises simple shapes in them. Arcs and
 * bulged polyline segments are flattened into chords whose sagitta stays within a tolerance.
 * ChainPieces removes pieces without length, drops repeated pieces, merges collinear overlaps, and
 * then links the remaining pieces end to end through a grid index of their ends until each chain
 * returns to its start. Gaps within the tolerance are closed by averaging the two meeting points
 * and reported as notes; a chain that cannot close throws DxfError. SignedArea, AsRectangle and
 * AsCircle then read an outline's orientation and whether it is a rectangle or a circle.
 */
#include "femplt/DxfOutlines.h"

#include "femplt/DxfReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <unordered_map>

namespace femplt {

namespace {

constexpr double kOnePlace = 0.1;    // mm: the scene's "in one place"
constexpr double kExactJoint = 1e-6; // mm: ends that meet without a gap worth a note
constexpr int kMostChords = 100000;  // per arc, whatever the tolerance asks

double Distance(DxfPoint a, DxfPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

DxfPoint Mean(DxfPoint a, DxfPoint b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

std::string Millimetres(double value) {
    char text[32];
    // Three significant digits: 0.0456 prints as "0.0456" and 12.345 as "12.3".
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Chords for a sweep (radians) of an arc of `radius` with sagitta at most `chord`.
int ChordCount(double radius, double sweep, double chord) {
    // A chord spanning angle θ has sagitta r(1 − cos(θ/2)), so the widest step is 2·acos(1 − s/r).
    // Example: r = 1000 and s = 1 give a step of 0.0894 rad, so a full circle needs ceil(70.3) =
    // 71 chords. When s ≥ r, any half turn qualifies.
    const double largestStep =
        chord < radius ? 2.0 * std::acos(1.0 - chord / radius) : std::numbers::pi;
    const double count = std::ceil(std::abs(sweep) / largestStep);
    return static_cast<int>(std::clamp(count, 1.0, static_cast<double>(kMostChords)));
}

// Appends the points after `from` up to and including `to` along the bulged segment.
void AppendBulge(DxfPoint from, DxfPoint to, double bulge, double chord,
                 std::vector<DxfPoint>& points) {
    const double length = Distance(from, to);
    // A zero bulge or zero-length segment is drawn straight, which also avoids dividing by zero
    // below.
    if (bulge == 0.0 || length == 0.0) {
        points.push_back(to);
        return;
    }
    // The sagitta s (signed as the bulge) and the radius r give the centre on the
    // chord's left, at r - s from its middle (a positive bulge turns counter-clockwise).
    const double sagitta = bulge * length / 2.0;
    const double radius = (length * length / 4.0 + sagitta * sagitta) / (2.0 * sagitta);
    const DxfPoint middle = Mean(from, to);
    const double leftX = -(to.y - from.y) / length;
    const double leftY = (to.x - from.x) / length;
    const DxfPoint centre{middle.x + leftX * (radius - sagitta),
                          middle.y + leftY * (radius - sagitta)};
    const double sweep = 4.0 * std::atan(bulge);
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    const int count = ChordCount(std::abs(radius), sweep, chord);
    // Only the interior points are computed; `to` is appended exactly, so the next segment starts
    // on the given vertex and not on a rounded one.
    for (int i = 1; i < count; ++i) {
        const double angle = start + sweep * i / count;
        points.push_back({centre.x + std::abs(radius) * std::cos(angle),
                          centre.y + std::abs(radius) * std::sin(angle)});
    }
    points.push_back(to);
}

using CellKey = std::uint64_t;

CellKey KeyOf(std::int64_t i, std::int64_t j) {
    // i fills the upper 32 bits and j the lower 32. Cells that happen to share a key only add
    // candidates, because Nearest still measures every distance.
    return (static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint32_t>(j);
}

// The loose ends, found by position.
class EndIndex {
public:
    EndIndex(const std::vector<DxfPiece>& pieces, double cell) : m_pieces(pieces), m_cell(cell) {
        // End ids encode both the piece and the side: 2i is piece i's front end and 2i+1 its back
        // end.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Insert(2 * i, pieces[i].points.front());
            Insert(2 * i + 1, pieces[i].points.back());
        }
    }

    // The nearest end within `gap` of a piece not used yet; false when none.
    bool Nearest(DxfPoint at, double gap, const std::vector<bool>& used, std::size_t& end,
                 double& distance) const {
        const std::int64_t ci = Cell(at.x), cj = Cell(at.y);
        bool found = false;
        // The cell size is at least the gap (see ChainPieces), so every end within the gap lies in
        // the 3×3 block of cells around the query point.
        for (std::int64_t i = ci - 1; i <= ci + 1; ++i) {
            for (std::int64_t j = cj - 1; j <= cj + 1; ++j) {
                const auto cell = m_cells.find(KeyOf(i, j));
                if (cell == m_cells.end()) {
                    continue;
                }
                for (std::size_t candidate : cell->second) {
                    if (used[candidate / 2]) {
                        continue;
                    }
                    const DxfPiece& piece = m_pieces[candidate / 2];
                    const DxfPoint point =
                        candidate % 2 == 0 ? piece.points.front() : piece.points.back();
                    const double d = Distance(at, point);
                    // On equal distances the first candidate found is kept.
                    if (d <= gap && (!found || d < distance)) {
                        found = true;
                        end = candidate;
                        distance = d;
                    }
                }
            }
        }
        return found;
    }

private:
    std::int64_t Cell(double value) const {
        return static_cast<std::int64_t>(std::floor(value / m_cell));
    }
    void Insert(std::size_t end, DxfPoint point) {
        m_cells[KeyOf(Cell(point.x), Cell(point.y))].push_back(end);
    }

    const std::vector<DxfPiece>& m_pieces;
    double m_cell;
    std::unordered_map<CellKey, std::vector<std::size_t>> m_cells;
};

double DistanceToLine(DxfPoint p, DxfPoint a, DxfPoint b) {
    const double length = Distance(a, b);
    // The magnitude of the cross product divided by the base length gives the perpendicular
    // distance from p to the line through a and b.
    return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
}

bool SamePoints(const std::vector<DxfPoint>& a, const std::vector<DxfPoint>& b, double gap) {
    if (a.size() != b.size()) {
        return false;
    }
    bool forward = true, backward = true;
    // Two pieces count as the same when their points match in the same order or in reverse.
    for (std::size_t i = 0; i < a.size() && (forward || backward); ++i) {
        forward = forward && Distance(a[i], b[i]) <= gap;
        backward = backward && Distance(a[i], b[b.size() - 1 - i]) <= gap;
    }
    return forward || backward;
}

// Drops pieces that repeat another, and joins straight pieces that overlap along one
// line into one: either would leave an end that meets two others.
void DropRepeatedPieces(std::vector<DxfPiece>& pieces, double gap, const std::string& layer,
                        std::vector<std::string>& notes) {
    std::vector<bool> dropped(pieces.size(), false);
    std::vector<std::size_t> order(pieces.size());
    std::vector<double> minX(pieces.size()), maxX(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        order[i] = i;
        minX[i] = maxX[i] = pieces[i].points.front().x;
        for (const DxfPoint& p : pieces[i].points) {
            minX[i] = std::min(minX[i], p.x);
            maxX[i] = std::max(maxX[i], p.x);
        }
    }
    // Sorting by each piece's smallest x allows a sweep: only pieces whose x range starts within
    // the gap of i's range are compared.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return minX[a] < minX[b]; });
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
        const std::size_t i = order[oi];
        for (std::size_t oj = oi + 1; oj < order.size() && !dropped[i]; ++oj) {
            const std::size_t j = order[oj];
            // Every later piece starts even further right, so none of them can touch piece i.
            if (minX[j] > maxX[i] + gap) {
                break;
            }
            if (dropped[j]) {
                continue;
            }
            DxfPiece& a = pieces[i];
            DxfPiece& b = pieces[j];
            // Of two repeating pieces, the one earlier in the sweep is kept.
            if (SamePoints(a.points, b.points, gap)) {
                dropped[j] = true;
                notes.push_back("layer " + layer + ": dropped a " + b.what + " repeating a " +
                                a.what + " from " + PointText(a.points.front()) + " to " +
                                PointText(a.points.back()));
                continue;
            }
            if (a.points.size() != 2 || b.points.size() != 2) {
                continue;
            }
            const DxfPoint a0 = a.points[0], a1 = a.points[1];
            const DxfPoint b0 = b.points[0], b1 = b.points[1];
            // Both of b's ends must lie within the gap of a's line to count as collinear.
            if (DistanceToLine(b0, a0, a1) > gap || DistanceToLine(b1, a0, a1) > gap) {
                continue;
            }
            // Along a's direction: b's ends as distances from a0.
            const double length = Distance(a0, a1);
            const double ux = (a1.x - a0.x) / length, uy = (a1.y - a0.y) / length;
            const auto along = [&](DxfPoint p) { return (p.x - a0.x) * ux + (p.y - a0.y) * uy; };
            const double t0 = std::min(along(b0), along(b1));
            const double t1 = std::max(along(b0), along(b1));
            // Example: a runs from 0 to 1000 along its direction. If b runs from 1000 to 2000, it
            // only touches a and is left for chaining; if b runs from 500 to 1500, the two become
            // one piece from 0 to 1500.
            if (t1 <= gap || t0 >= length - gap) {
                continue; // end to end at most: the chaining joins them
            }
            const double from = std::min(0.0, t0), to = std::max(length, t1);
            const auto at = [&](double t) { return DxfPoint{a0.x + ux * t, a0.y + uy * t}; };
            notes.push_back("layer " + layer + ": joined a " + b.what + " from " + PointText(b0) +
                            " to " + PointText(b1) + " overlapping a " + a.what + " from " +
                            PointText(a0) + " to " + PointText(a1) + " into one");
            a.points = {at(from), at(to)};
            dropped[j] = true;
            // The range is refreshed so that later candidates are compared against the merged
            // extent.
            minX[i] = std::min(a.points[0].x, a.points[1].x);
            maxX[i] = std::max(a.points[0].x, a.points[1].x);
        }
    }
    std::vector<DxfPiece> kept;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!dropped[i]) {
            kept.push_back(std::move(pieces[i]));
        }
    }
    pieces = std::move(kept);
}

} // namespace

std::string PointText(DxfPoint point) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
    return text;
}

std::vector<DxfPoint> FlattenBulges(const std::vector<DxfBulgePoint>& points, bool closed,
                                    double chord) {
    std::vector<DxfPoint> flat;
    if (points.empty()) {
        return flat;
    }
    flat.push_back({points.front().x, points.front().y});
    // Each vertex's bulge shapes the segment to the next vertex. A closed polyline also takes the
    // segment from the last vertex back to the first, whose end is then popped.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const DxfBulgePoint& from = points[i];
        const DxfBulgePoint& to = points[(i + 1) % points.size()];
        AppendBulge({from.x, from.y}, {to.x, to.y}, from.bulge, chord, flat);
    }
    if (closed) {
        flat.pop_back(); // back on the first point
    }
    return flat;
}

std::vector<DxfPoint> FlattenCircle(DxfPoint centre, double radius, double chord) {
    // At least eight points are produced, which is the minimum AsCircle needs to recognise a
    // circle.
    const int count = std::max(8, ChordCount(radius, 2.0 * std::numbers::pi, chord));
    std::vector<DxfPoint> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        points.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

ChainedOutlines ChainPieces(std::vector<DxfPiece> pieces, double gap, const std::string& layer) {
    ChainedOutlines result;
    // Pieces whose points all lie within 0.1 mm of their first point have no length. They are
    // removed with a note before any chaining.
    std::erase_if(pieces, [&](const DxfPiece& piece) {
        double longest = 0.0;
        for (const DxfPoint& p : piece.points) {
            longest = std::max(longest, Distance(p, piece.points.front()));
        }
        if (longest >= kOnePlace) {
            return false;
        }
        result.notes.push_back("layer " + layer + ": dropped a " + piece.what +
                               " without length at " + PointText(piece.points.front()));
        return true;
    });
    DropRepeatedPieces(pieces, gap, layer, result.notes);
    // The cell size has a floor so that a zero gap still gives a usable grid.
    const EndIndex ends(pieces, std::max(gap, 1e-3));
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first]) {
            continue;
        }
        used[first] = true;
        std::vector<DxfPoint> chain = pieces[first].points;
        bool turned = false;
        for (;;) {
            std::size_t end = 0;
            double distance = 0.0;
            const bool next = ends.Nearest(chain.back(), gap, used, end, distance);
            const double toStart = Distance(chain.back(), chain.front());
            // A chain closes when it has at least three points, its back lies within the gap of
            // its front, and no free end is strictly nearer. Example: 0.05 mm to the start against
            // 0.08 mm to another end closes the chain.
            if (chain.size() >= 3 && toStart <= gap && (!next || toStart <= distance)) {
                if (toStart > kExactJoint) {
                    result.notes.push_back("layer " + layer + ": closed a gap of " +
                                           Millimetres(toStart) + " mm at " +
                                           PointText(chain.back()));
                }
                // The two ends are averaged into the first point and the duplicate last point is
                // dropped.
                chain.front() = Mean(chain.front(), chain.back());
                chain.pop_back();
                result.outlines.push_back(std::move(chain));
                break;
            }
            if (next) {
                const DxfPiece& piece = pieces[end / 2];
                used[end / 2] = true;
                std::vector<DxfPoint> points = piece.points;
                // A piece met at its back end is reversed so that it continues the chain.
                if (end % 2 == 1) {
                    std::reverse(points.begin(), points.end());
                }
                if (distance > kExactJoint) {
                    result.notes.push_back("layer " + layer + ": closed a gap of " +
                                           Millimetres(distance) + " mm at " +
                                           PointText(chain.back()));
                }
                chain.back() = Mean(chain.back(), points.front());
                chain.insert(chain.end(), points.begin() + 1, points.end());
                continue;
            }
            // When nothing extends the back, the chain is reversed once to grow from its other
            // end; a second dead end throws.
            if (!turned) {
                std::reverse(chain.begin(), chain.end());
                turned = true;
                continue;
            }
            throw DxfError("layer " + layer + ": an outline does not close: its ends " +
                           PointText(chain.front()) + " and " + PointText(chain.back()) +
                           " meet no other end within the gap tolerance of " + Millimetres(gap) +
                           " mm (--gap)");
        }
    }
    return result;
}

std::vector<DxfPoint> WithoutRepeatedPoints(const std::vector<DxfPoint>& outline) {
    std::vector<DxfPoint> kept;
    for (const DxfPoint& point : outline) {
        // A point within 0.1 mm of the last kept point is dropped. Trailing points within 0.1 mm
        // of the first point are then removed, so the closing point is not stored twice.
        if (kept.empty() || Distance(kept.back(), point) >= kOnePlace) {
            kept.push_back(point);
        }
    }
    while (kept.size() > 1 && Distance(kept.back(), kept.front()) < kOnePlace) {
        kept.pop_back();
    }
    return kept;
}

double SignedArea(const std::vector<DxfPoint>& outline) {
    // Shoelace formula: counter-clockwise outlines come out positive. The square (0,0), (1,0),
    // (1,1), (0,1) gives +1.
    double twice = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const DxfPoint& a = outline[i];
        const DxfPoint& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

bool AsRectangle(const std::vector<DxfPoint>& outline, DxfRectangle& rectangle) {
    // Corners only: a point on a straight run between two others is not one.
    std::vector<DxfPoint> corners;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const DxfPoint& before = outline[(i + n - 1) % n];
        const DxfPoint& at = outline[i];
        const DxfPoint& after = outline[(i + 1) % n];
        const double cross =
            (at.x - before.x) * (after.y - at.y) - (at.y - before.y) * (after.x - at.x);
        // A point counts as a corner only when its turn exceeds a tolerance relative to its two
        // neighbouring edges, so collinear points on a straight run are skipped.
        if (std::abs(cross) > 1e-6 * Distance(before, at) * Distance(at, after)) {
            corners.push_back(at);
        }
    }
    if (corners.size() != 4) {
        return false;
    }
    double sides[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const DxfPoint& a = corners[i];
        const DxfPoint& b = corners[(i + 1) % 4];
        const DxfPoint& c = corners[(i + 2) % 4];
        sides[i] = Distance(a, b);
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        // Each corner must be square within a cosine of 0.01, which is about 0.6 degrees.
        if (std::abs(dot) > 0.01 * Distance(a, b) * Distance(b, c)) {
            return false;
        }
    }
    // The long direction is taken from the longer of the first two sides.
    const std::size_t along = sides[0] >= sides[1] ? 0 : 1;
    const DxfPoint& a = corners[along];
    const DxfPoint& b = corners[along + 1];
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    // The angle is folded into (−π/2, π/2], since a rectangle reads the same after a half turn.
    if (angle <= -std::numbers::pi / 2.0) {
        angle += std::numbers::pi;
    } else if (angle > std::numbers::pi / 2.0) {
        angle -= std::numbers::pi;
    }
    // A square reads the same a quarter turn on: the smaller angle is its own.
    if (std::abs(sides[0] - sides[1]) <= 1e-9 * sides[0]) {
        if (angle > std::numbers::pi / 4.0 + 1e-12) {
            angle -= std::numbers::pi / 2.0;
        } else if (angle <= -std::numbers::pi / 4.0 + 1e-12) {
            angle += std::numbers::pi / 2.0;
        }
    }
    rectangle.angle = angle;
    // Opposite sides are averaged. Example: corners (0,0), (4,0), (4,2), (0,2) give angle 0, long
    // side 4, short side 2 and centre (2,1).
    rectangle.longSide = (sides[along] + sides[along + 2]) / 2.0;
    rectangle.shortSide = (sides[1 - along] + sides[3 - along]) / 2.0;
    rectangle.centre = {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4.0,
                        (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4.0};
    return true;
}

bool AsCircle(const std::vector<DxfPoint>& outline, DxfPoint& centre, double& radius) {
    if (outline.size() < 8) {
        return false;
    }
    // The centre is the mean of the points, and the radius is the mean of the nearest and farthest
    // distances. Example: distances from 99.6 to 100.2 give radius 99.9; the spread of 0.6 is
    // within 1%, so the outline is a circle.
    centre = {0.0, 0.0};
    for (const DxfPoint& p : outline) {
        centre.x += p.x / static_cast<double>(outline.size());
        centre.y += p.y / static_cast<double>(outline.size());
    }
    double smallest = Distance(centre, outline.front()), largest = smallest;
    for (const DxfPoint& p : outline) {
        smallest = std::min(smallest, Distance(centre, p));
        largest = std::max(largest, Distance(centre, p));
    }
    radius = (smallest + largest) / 2.0;
    return radius > 0.0 && largest - smallest <= 0.01 * radius;
}

} // namespace femplt
