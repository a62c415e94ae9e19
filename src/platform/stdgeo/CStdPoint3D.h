#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

// The host geometry library's point: three doubles, default (0, 0, 0).
class CStdPoint3D {
public:
    CStdPoint3D() = default;
    CStdPoint3D(double x, double y, double z = 0.0) : x(x), y(y), z(z) {}
    bool operator==(const CStdPoint3D&) const = default;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Growable array of points; indices are ints as the host's arrays have them.
class CStdPoint3DArray {
public:
    int Add(const CStdPoint3D& point) {
        m_points.push_back(point);
        return static_cast<int>(m_points.size()) - 1;
    }
    int GetSize() const { return static_cast<int>(m_points.size()); }
    void RemoveAll() { m_points.clear(); }
    void RemoveAt(int index) { m_points.erase(m_points.begin() + Checked(index, GetSize())); }
    // index may be GetSize(): the point is appended.
    void InsertAt(int index, const CStdPoint3D& point) {
        m_points.insert(m_points.begin() + Checked(index, GetSize() + 1), point);
    }
    void SetAt(int index, const CStdPoint3D& point) {
        m_points.at(static_cast<std::size_t>(index)) = point;
    }
    const CStdPoint3D& GetAt(int index) const {
        return m_points.at(static_cast<std::size_t>(index));
    }
    CStdPoint3D& operator[](int index) { return m_points.at(static_cast<std::size_t>(index)); }
    const CStdPoint3D& operator[](int index) const {
        return m_points.at(static_cast<std::size_t>(index));
    }
    bool operator==(const CStdPoint3DArray&) const = default;

    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    // Like the indexed access, an index out of range throws instead of
    // touching foreign memory.
    static std::ptrdiff_t Checked(int index, int limit) {
        if (index < 0 || index >= limit) {
            throw std::out_of_range("CStdPoint3DArray: index out of range");
        }
        return index;
    }

    std::vector<CStdPoint3D> m_points;
};
