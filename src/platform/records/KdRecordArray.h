#pragma once

#include <cstddef>
#include <vector>

namespace femplt {

// The growable record array behind every Kd...Array: records are held by value
// and referred to by index (number = index + 1). Out-of-range access throws
// std::out_of_range instead of touching foreign memory.
template <typename Record> class KdRecordArray {
public:
    using RecordType = Record;

    // The growth step is kept for the callers that set it; storage grows as needed anyway.
    void SetSize(int newSize, int growBy = -1) {
        m_records.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
        if (growBy >= 0) {
            m_growBy = growBy;
        }
    }
    int GetGrowBy() const { return m_growBy; }

    // Returns the index of the new record.
    int Add(const Record& record) {
        m_records.push_back(record);
        return static_cast<int>(m_records.size()) - 1;
    }
    int GetSize() const { return static_cast<int>(m_records.size()); }
    Record GetAt(int index) const { return m_records.at(Index(index)); }
    void SetAt(int index, const Record& record) { m_records.at(Index(index)) = record; }
    Record& operator[](int index) { return m_records.at(Index(index)); }
    const Record& operator[](int index) const { return m_records.at(Index(index)); }

    const std::vector<Record>& Records() const { return m_records; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    // A negative index becomes a huge one, which at() rejects.
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }

    std::vector<Record> m_records;
    int m_growBy = 0;
};

} // namespace femplt
