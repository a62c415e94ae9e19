/*
 * Serialises a column record and derives the column's three spring values, holding the shape back
 * until the rest of the record has been read. SectionOf gives the area and two second moments from
 * the shape and sizes in m. CountLagerbedValues turns these into one axial stiffness and two
 * rotational ones. It passes each, with its code and stored value, to SpringValueForCode.
 */
#include "elements/Stuetze.h"

#include "elements/ElementRecord.h"
#include "elements/OutlineOrientation.h"
#include "elements/SupportSpring.h"

#include <numbers>
#include <optional>

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Stuetze, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Stuetze::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    femplt::DeferredField shape(ar, Shape);
    Transfer(ar, B);
    Transfer(ar, H);
    Transfer(ar, Bi);
    Transfer(ar, Hi);
    Transfer(ar, Angle);
    Transfer(ar, ColumnOption);
    Transfer(ar, ColumnFlag);
    Transfer(ar, LagerbedZ);
    Transfer(ar, FederZ);
    Transfer(ar, LagerbedRot1);
    Transfer(ar, FederRot1);
    Transfer(ar, LagerbedRot2);
    Transfer(ar, FederRot2);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, EModul);
    Transfer(ar, Text2); // before Text1
    Transfer(ar, Text1);
    Transfer(ar, ShowLabel);
    // Keep this last, after every other field, so Shape changes only once the whole record is
    // through.
    shape.Assign();
}

namespace {

struct SectionValues {
    double area;
    double inertia1; // bending of the first rotational spring
    double inertia2; // bending of the second rotational spring
};

// Sizes in m; no values for an unknown shape.
std::optional<SectionValues> SectionOf(int shape, double b, double h, double bi, double hi) {
    constexpr double pi = std::numbers::pi;
    // A circle uses H as its diameter and ignores B; it bends alike about every axis, so both
    // inertias are πd⁴/64.
    const auto circle = [pi](double d) {
        return SectionValues{pi * d * d / 4.0, pi * d * d * d * d / 64.0,
                             pi * d * d * d * d / 64.0};
    };
    const auto rectangle = [](double width, double depth) {
        // The second moments are depth³·width/12 and width³·depth/12; for example, 0.3 by 0.3 m
        // gives an area of 0.09 m² and 0.000675 m⁴ for both.
        return SectionValues{depth * width, depth * depth * depth * width / 12.0,
                             width * width * width * depth / 12.0};
    };
    const auto minus = [](SectionValues outer, SectionValues inner) {
        return SectionValues{outer.area - inner.area, outer.inertia1 - inner.inertia1,
                             outer.inertia2 - inner.inertia2};
    };
    switch (shape) {
    case Tarsel_FemPlatte_KTA_Stuetze::kRectangle:
        return rectangle(b, h);
    case Tarsel_FemPlatte_KTA_Stuetze::kCircle:
        return circle(h);
    case Tarsel_FemPlatte_KTA_Stuetze::kHollowRectangle:
        return minus(rectangle(b, h), rectangle(bi, hi));
    case Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle:
        return minus(circle(h), circle(hi));
    default:
        return std::nullopt;
    }
}

} // namespace

void Tarsel_FemPlatte_KTA_Stuetze::CountLagerbedValues() {
    using femplt::SpringValueForCode;
    // Converts MN/m2 to kN/m2; the sizes and SupportHeight go from mm to m.
    const double e = EModul * 1000.0; // kN/m2
    const double length = SupportHeight / 1000.0;
    // Without a known section no code is applied, not even rigid or free;
    // only the final rigid rule runs.
    if (const std::optional<SectionValues> section =
            SectionOf(Shape, B / 1000.0, H / 1000.0, Bi / 1000.0, Hi / 1000.0)) {
        // Axial stiffness EA/L: an E of 30000 MN/m2, a 0.3 by 0.3 m section and a height of 2850
        // mm give 30e6·0.09/2.85 ≈ 947368 kN/m.
        FederZ = SpringValueForCode(LagerbedZ, FederZ, e * section->area / length);
        // Rotational stiffness 3EI/L, with inertia1 for the first spring and inertia2 for the
        // second.
        FederRot1 =
            SpringValueForCode(LagerbedRot1, FederRot1, 3.0 * e * section->inertia1 / length);
        FederRot2 =
            SpringValueForCode(LagerbedRot2, FederRot2, 3.0 * e * section->inertia2 / length);
    }
    FederZ = femplt::RigidWhenNegative(FederZ);
    FederRot1 = femplt::RigidWhenNegative(FederRot1);
    FederRot2 = femplt::RigidWhenNegative(FederRot2);
}

bool Tarsel_FemPlatte_KTA_Stuetze::IsPolygonClockwise(const CStdPoint3DArray& polygon) {
    return femplt::IsOutlineClockwise(polygon);
}
