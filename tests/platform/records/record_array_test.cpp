/*
 * Checks the record arrays as containers. Add returns the new index, GetAt returns a copy while
 * operator[] returns a writable reference, and SetSize pads the array with default records and
 * sets the grow-by value. Any index outside the array throws std::out_of_range, and a stored
 * record keeps its own copy of its text.
 */
#include "platform/records/KdRecords.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RecordArray, AddReturnsTheIndexAndGetAtCopies) {
    KdBeamArray beams;
    KdBeam beam;
    beam.NodeA = 7;
    EXPECT_EQ(beams.Add(beam), 0);
    beam.NodeA = 8;
    EXPECT_EQ(beams.Add(beam), 1);
    ASSERT_EQ(beams.GetSize(), 2);

    KdBeam copy = beams.GetAt(0);
    copy.NodeA = 99;
    EXPECT_EQ(beams.GetAt(0).NodeA, 7);

    beams.SetAt(0, copy);
    EXPECT_EQ(beams[0].NodeA, 99);
    beams[1].Angle = 90.0;
    EXPECT_EQ(beams.GetAt(1).Angle, 90.0);
}

TEST(RecordArray, SetSizeGrowsWithDefaultsAndShrinks) {
    KdSlabArray slabs;
    slabs.SetSize(1, 5);
    ASSERT_EQ(slabs.GetSize(), 1);
    EXPECT_EQ(slabs[0].PolNr, 0);
    EXPECT_EQ(slabs.GetGrowBy(), 5);
    slabs[0].Thick = 20.0;
    slabs.SetSize(0, 10);
    EXPECT_EQ(slabs.GetSize(), 0);
    EXPECT_EQ(slabs.GetGrowBy(), 10);
    slabs.SetSize(-3);
    EXPECT_EQ(slabs.GetSize(), 0);
}

TEST(RecordArray, IndexOutsideTheArrayThrows) {
    KdNodeArray nodes;
    nodes.Add(KdNode{});
    EXPECT_THROW(nodes.GetAt(1), std::out_of_range);
    EXPECT_THROW(nodes.GetAt(-1), std::out_of_range);
    EXPECT_THROW(nodes.SetAt(5, KdNode{}), std::out_of_range);
    EXPECT_THROW(nodes[1], std::out_of_range);
}

TEST(RecordArray, RecordsCopyTheirTexts) {
    // The original is deleted before the read, so the array's record must hold its own copy of
    // Name.
    KdLoadCase* original = new KdLoadCase;
    original->Name = "Live load";
    KdLoadCaseArray cases;
    cases.Add(*original);
    delete original;
    EXPECT_EQ(cases[0].Name, "Live load");

    KdPolyline line;
    line.Add(3);
    line.Add(4);
    EXPECT_EQ(line.GetSize(), 2);
    EXPECT_EQ(line[1], 4);
}

} // namespace
