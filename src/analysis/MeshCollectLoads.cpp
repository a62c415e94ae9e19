#include "analysis/CollectRules.h"
#include "analysis/ExportUnits.h"
#include "analysis/Mesh.h"
#include "elements/FlachenLast.h"
#include "elements/LinienLast.h"
#include "elements/PunktLast.h"
#include "elements/TempLast.h"

#include <cmath>
#include <numbers>

// Loads refer to their load case by its position among the registered ones;
// a load whose case is not registered adds nothing at all.

namespace {

using femplt::kAnalysedSlab;

enum LineLoadKind { momentLoad = 1, forceLoad = 3 };
enum LineLoadCode { forceCode = 21, momentCode = 41 };

// Into -180 .. 180. Whole turns are taken off at once: the same value as
// taking off 360 at a time, without hanging on a huge angle.
double NormalisedAngle(double angle) {
    if (angle > 180.0 || angle < -180.0) {
        angle = std::fmod(angle, 360.0);
    }
    if (angle > 180.0) {
        angle -= 360.0;
    } else if (angle < -180.0) {
        angle += 360.0;
    }
    return angle;
}

KdLoadL LineLoad(int loadCase, int polyline, LineLoadKind kind, LineLoadCode code, double start,
                 double end) {
    KdLoadL record;
    record.Slab = kAnalysedSlab;
    record.LcNr = loadCase;
    record.PolNr = polyline;
    record.LoadKind = kind;
    record.LoadCode = code;
    record.Value1 = start;
    record.Value2 = end;
    record.Ctrl = 0;
    record.Offset = 0.0;
    return record;
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::AddPointLoad(const CStdPoint3DArray& outline,
                                             Tarsel_FemPlatte_KTA_PunktLast& load) {
    const int loadCase = FindLoadCase(load.LoadCase);
    if (loadCase == 0 || outline.GetSize() == 0) {
        return;
    }
    const int node = femplt::AppendNode(KdNodeArray, outline[0]);
    load.Angle = NormalisedAngle(load.Angle);
    // The moment axes turn by the angle in single precision, as the solver's
    // own input does.
    const float angle = static_cast<float>(load.Angle);
    const double radians = angle * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));

    KdLoadP record;
    record.Slab = kAnalysedSlab;
    record.LcNr = loadCase;
    record.NodeNr = node;
    record.Fx = 0.0;
    record.Fy = 0.0;
    record.Fz = load.Fz;
    record.Mx = femplt::units::KnCm(load.Mx * cosine - load.My * sine);
    record.My = femplt::units::KnCm(load.Mx * sine + load.My * cosine);
    record.Mz = 0.0;
    KdLoadPArray.Add(record);
}

// Forces and moments go out as two loads, each on a polyline of its own.
void Tarsel_FemPlatte_KTA_Mesh::AddLineLoad(const CStdPoint3DArray& outline,
                                            const Tarsel_FemPlatte_KTA_LinienLast& load) {
    const int loadCase = FindLoadCase(load.LoadCase);
    if (loadCase == 0 || outline.GetSize() == 0) {
        return;
    }
    if (load.Qz1 != 0.0 || load.Qz2 != 0.0) {
        const int polyline = AddPolyline(outline, false);
        KdLoadLArray.Add(LineLoad(loadCase, polyline, forceLoad, forceCode,
                                  femplt::units::PerCm(load.Qz1), femplt::units::PerCm(load.Qz2)));
    }
    if (load.M1 != 0.0 || load.M2 != 0.0) {
        const int polyline = AddPolyline(outline, false);
        KdLoadLArray.Add(LineLoad(loadCase, polyline, momentLoad, momentCode, load.M1, load.M2));
    }
}

void Tarsel_FemPlatte_KTA_Mesh::AddAreaLoad(const CStdPoint3DArray& outline,
                                            const Tarsel_FemPlatte_KTA_FlachenLast& load) {
    const int loadCase = FindLoadCase(load.LoadCase);
    if (loadCase == 0 || outline.GetSize() == 0) {
        return;
    }
    KdLoadA record;
    record.Slab = kAnalysedSlab;
    record.LcNr = loadCase;
    record.PolNr = AddPolyline(outline, true);
    // The corner values belong to the first three nodes; an outline that
    // collapsed to fewer nodes leaves the missing ones 0.
    const KdPolyline& polyline = KdPolylineArray[record.PolNr - 1];
    int* const corners[] = {&record.NodeNr1, &record.NodeNr2, &record.NodeNr3};
    for (int i = 0; i < 3 && i < polyline.GetSize(); ++i) {
        *corners[i] = polyline[i];
    }
    if (load.Uniform) {
        record.Value1 = femplt::units::PerCm2(load.Qz);
        record.Value2 = record.Value1;
        record.Value3 = record.Value1;
        record.Varying = 0;
    } else {
        record.Value1 = femplt::units::PerCm2(load.Q1);
        record.Value2 = femplt::units::PerCm2(load.Q2);
        record.Value3 = femplt::units::PerCm2(load.Q3);
        record.Varying = 1;
    }
    KdLoadAArray.Add(record);
}

void Tarsel_FemPlatte_KTA_Mesh::AddTempLoad(const CStdPoint3DArray& outline,
                                            const Tarsel_FemPlatte_KTA_TempLast& load) {
    const int loadCase = FindLoadCase(load.LoadCase);
    if (loadCase == 0 || outline.GetSize() == 0) {
        return;
    }
    KdTempL record;
    record.Slab = kAnalysedSlab;
    record.LcNr = loadCase;
    record.PolNr = AddPolyline(outline, true);
    record.Temp1 = load.Temp1;
    record.Temp2 = load.Temp2;
    KdTempLArray.Add(record);
}
