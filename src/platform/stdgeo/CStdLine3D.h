/*
 * A 3D line of two CStdPoint3D ends, plus an int-indexed array of lines whose indexed access all
 * goes through std::vector::at.
 */
#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <cstddef>
#include <vector>

// A line from start to end: six doubles, the output of previews.
class CStdLine3D {
public:
    CStdLine3D() = default;
    CStdLine3D(const CStdPoint3D& start, const CStdPoint3D& end) : start(start), end(end) {}
    CStdLine3D(double x1, double y1, double z1, double x2, double y2, double z2)
        : start(x1, y1, z1), end(x2, y2, z2) {}
    bool operator==(const CStdLine3D&) const = default;

    CStdPoint3D start;
    CStdPoint3D end;
};

class CStdLine3DArray {
public:
    int Add(const CStdLine3D& line) {
        m_lines.push_back(line);
        // Gives the new line's index, 0 for the first one.
        return static_cast<int>(m_lines.size()) - 1;
    }
    int GetSize() const { return static_cast<int>(m_lines.size()); }
    void RemoveAll() { m_lines.clear(); }
    // A negative index becomes a huge size_t, so at throws std::out_of_range as for any index past
    // the end.
    const CStdLine3D& GetAt(int index) const { return m_lines.at(static_cast<std::size_t>(index)); }
    CStdLine3D& operator[](int index) { return m_lines.at(static_cast<std::size_t>(index)); }
    const CStdLine3D& operator[](int index) const { return m_lines.at(static_cast<std::size_t>(index)); }

    // Only const iteration is offered.
    auto begin() const { return m_lines.begin(); }
    auto end() const { return m_lines.end(); }

private:
    std::vector<CStdLine3D> m_lines;
};
