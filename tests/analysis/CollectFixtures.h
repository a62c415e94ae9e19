#pragma once

#include "analysis/Mesh.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <initializer_list>
#include <vector>

namespace femplt::test {

inline CStdPoint3DArray Points(std::initializer_list<CStdPoint3D> points) {
    CStdPoint3DArray array;
    for (const CStdPoint3D& p : points) {
        array.Add(p);
    }
    return array;
}

// The sizes of all 33 record arrays, to show that an operation appended nothing.
inline std::vector<int> RecordCounts(const Tarsel_FemPlatte_KTA_Mesh& m) {
    return {m.KdMatArray.GetSize(),           m.KdMatExArray.GetSize(),
            m.KdMatBnArray.GetSize(),         m.KdMatStArray.GetSize(),
            m.KdMatHoArray.GetSize(),         m.KdMatMwArray.GetSize(),
            m.KdBauelArray.GetSize(),         m.KdCrossArray.GetSize(),
            m.KdPierexArray.GetSize(),        m.KdColumnexArray.GetSize(),
            m.KDBeamExArray.GetSize(),        m.KdCrossZArray.GetSize(),
            m.KdWallexArray.GetSize(),        m.KdRclayerArray.GetSize(),
            m.KdNodeArray.GetSize(),          m.KdBeamArray.GetSize(),
            m.KdSlabArray.GetSize(),          m.KdHoleArray.GetSize(),
            m.KdBeddingregionArray.GetSize(), m.KdThickRegionArray.GetSize(),
            m.KdReinregionArray.GetSize(),    m.KdReinregionRotateArray.GetSize(),
            m.KdSuppArray.GetSize(),          m.KdParapetArray.GetSize(),
            m.KdLoadCaseArray.GetSize(),      m.KdLoadAArray.GetSize(),
            m.KdLoadPArray.GetSize(),         m.KdLoadLArray.GetSize(),
            m.KdTempLArray.GetSize(),         m.KDZGeoPointArray.GetSize(),
            m.KDZGeoLineArray.GetSize(),      m.KDZGeoContArray.GetSize(),
            m.KdPolylineArray.GetSize()};
}

inline std::vector<int> PolylineNodes(const Tarsel_FemPlatte_KTA_Mesh& mesh, int number) {
    return mesh.KdPolylineArray[number - 1].Nodes;
}

// Registers load case `number` with neutral switches.
inline void RegisterLoadCase(Tarsel_FemPlatte_KTA_Mesh& mesh, int number) {
    int category = 1;
    int norm = 0;
    double factor = 1.0;
    mesh.AddLoadCase(number, false, category, norm, false, factor, false, "LC");
}

} // namespace femplt::test
