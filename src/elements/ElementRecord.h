#pragma once

#include "platform/framework/CArchive.h"

namespace femplt {

// Every non-empty element record opens with the ints 0 and 1; loading reads
// them and ignores their values.
inline void TransferRecordHeader(CArchive& ar) {
    int first = 0;
    int second = 1;
    Transfer(ar, first);
    Transfer(ar, second);
}

// The mesh constraint elements persist nothing, not even the header: the
// analysis takes their geometry from the placement.
inline void TransferEmptyRecord(CArchive& ar) {
    (void)ar;
}

// The shape or kind number of column, parapet and beam comes third in their
// records but must not change until the whole record has been read, so a
// record that breaks off never leaves a new shape beside old dimensions.
class DeferredField {
public:
    DeferredField(CArchive& ar, int& field) : m_field(field), m_value(field) {
        Transfer(ar, m_value);
    }
    void Assign() { m_field = m_value; }

private:
    int& m_field;
    int m_value;
};

// The persisted part of an element's slab-height group, always in this order;
// the mid level is derived on export and never stored.
template <typename Element> void TransferSlabHeights(CArchive& ar, Element& element) {
    Transfer(ar, element.SlabThickness);
    Transfer(ar, element.SlabTopLevel);
    Transfer(ar, element.SupportHeight);
}

// Thickness and bedding regions share this layout and differ only in what
// their one value means.
template <typename Region>
void TransferSingleValueRegion(CArchive& ar, Region& region, double& value) {
    TransferRecordHeader(ar);
    Transfer(ar, value);
    TransferSlabHeights(ar, region);
    Transfer(ar, region.ShowLabel);
}

} // namespace femplt
