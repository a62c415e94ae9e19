/*
 * Test helpers that read the model's record arrays as lists of sizes and register load cases, so a
 * test can compare whole array states before and after an operation. Two visitor templates name
 * the arrays in a fixed order. The count functions pass each of them a lambda that pushes every
 * GetSize into a vector. RecordCounts puts the 7 registered sizes first and the 26 collected ones
 * after them, so two calls on the same mesh compare position by position.
 */
#pragma once

#include "analysis/Mesh.h"
#include "platform/stdgeo/CStdPoint3D.h"
#include "support/PointList.h"

#include <initializer_list>
#include <vector>

namespace femplt::test {

// The 26 record arrays that every collection starts from empty.
template <typename Mesh, typename Visit> void ForEachCollectedArray(Mesh& m, Visit visit) {
    visit(m.KdBauelArray);
    visit(m.KdCrossArray);
    visit(m.KdPierexArray);
    visit(m.KdColumnexArray);
    visit(m.KDBeamExArray);
    visit(m.KdCrossZArray);
    visit(m.KdWallexArray);
    visit(m.KdRclayerArray);
    visit(m.KdNodeArray);
    visit(m.KdBeamArray);
    visit(m.KdSlabArray);
    visit(m.KdHoleArray);
    visit(m.KdBeddingregionArray);
    visit(m.KdThickRegionArray);
    visit(m.KdReinregionArray);
    visit(m.KdReinregionRotateArray);
    visit(m.KdSuppArray);
    visit(m.KdParapetArray);
    visit(m.KdLoadAArray);
    visit(m.KdLoadPArray);
    visit(m.KdLoadLArray);
    visit(m.KdTempLArray);
    visit(m.KDZGeoPointArray);
    visit(m.KDZGeoLineArray);
    visit(m.KDZGeoContArray);
    visit(m.KdPolylineArray);
}

// The 7 arrays the host registers into before a run: materials and load cases.
template <typename Mesh, typename Visit> void ForEachRegisteredArray(Mesh& m, Visit visit) {
    visit(m.KdMatArray);
    visit(m.KdMatExArray);
    visit(m.KdMatBnArray);
    visit(m.KdMatStArray);
    visit(m.KdMatHoArray);
    visit(m.KdMatMwArray);
    visit(m.KdLoadCaseArray);
}

// The mesh is const here, so Mesh deduces as a const type and each visit receives a const array.
inline std::vector<int> CollectedCounts(const Tarsel_FemPlatte_KTA_Mesh& m) {
    std::vector<int> counts;
    ForEachCollectedArray(m, [&](const auto& array) { counts.push_back(array.GetSize()); });
    return counts;
}

inline std::vector<int> RegisteredCounts(const Tarsel_FemPlatte_KTA_Mesh& m) {
    std::vector<int> counts;
    ForEachRegisteredArray(m, [&](const auto& array) { counts.push_back(array.GetSize()); });
    return counts;
}

// The sizes of all 33 record arrays, to show that an operation appended nothing.
inline std::vector<int> RecordCounts(const Tarsel_FemPlatte_KTA_Mesh& m) {
    std::vector<int> counts = RegisteredCounts(m);
    const std::vector<int> collected = CollectedCounts(m);
    counts.insert(counts.end(), collected.begin(), collected.end());
    return counts;
}

inline std::vector<int> PolylineNodes(const Tarsel_FemPlatte_KTA_Mesh& mesh, int number) {
    // Polyline numbers are 1-based, so number 2 reads KdPolylineArray[1]; number must lie between
    // 1 and the array size.
    return mesh.KdPolylineArray[number - 1].Nodes;
}

// Registers load case `number` with neutral switches.
inline void RegisterLoadCase(Tarsel_FemPlatte_KTA_Mesh& mesh, int number) {
    // Each call appends a case: registering 4, 7 and then 4 again gives that last 4 the model
    // index 3, and later loads of case 4 refer to that index.
    int category = 1;
    int norm = 0;
    double factor = 1.0;
    mesh.AddLoadCase(number, false, category, norm, false, factor, false, "LC");
}

} // namespace femplt::test
