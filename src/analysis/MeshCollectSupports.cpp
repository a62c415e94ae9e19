/*
 * Turns the slab and the elements that carry it or hang from it into solver records on the mesh.
 * Each Add method appends to the mesh's record arrays and links records by the position Add
 * returns plus one. Walls and columns get a section, a vertical bar from a supported foot node up
 * to a head node, and spring values. Walls also get a line support along their axis polyline and a
 * pier record. Beams and parapets lie along the polyline of the outline's first two points, and
 * walls and columns look up the slab's component, adding one when AddSlab has not run.
 */
#include "analysis/CollectRules.h"
#include "analysis/ExportUnits.h"
#include "analysis/Mesh.h"
#include "elements/Bruestung.h"
#include "elements/Platte.h"
#include "elements/Stuetze.h"
#include "elements/SupportSpring.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"

// The slab and the elements that carry it or hang from it: walls, columns,
// downstand beams and parapets.

namespace {

using femplt::units::Cm;

// Solver section codes.
enum SectionCode {
    wallSection = 30,
    solidRectangle = 50,
    flangeOnTop = 51,
    flangeAtBottom = 52,
    solidCircle = 54,
    hollowCircle = 55,
    hollowRectangle = 56,
};

constexpr int kCrossFlag = 1;
constexpr int kPierCode = 5;
constexpr int kWallSupport = 3;
constexpr int kWallFlagSupportBit = 32;
constexpr int kColumnCode = 1;
constexpr int kWallZCode = 1;
constexpr int kSlabComponent = 1;
constexpr int kParapetMaterial = 1;
// Bars hang vertically below the slab.
constexpr double kBarAngle = 90.0;
using femplt::kRigidSpring;

// Any negative value marks the spring as rigid and yields kRigidSpring, whatever the scaled value;
// zero or positive input returns the already converted value. For example, FederZ of -1 gives
// kRigidSpring.
double Spring(double value, double scaled) {
    return value < 0.0 ? kRigidSpring : scaled;
}

// The last component numbered 1 (the slab's), added when there is none.
int SlabComponent(KdBauelArray& components) {
    // found holds a 1-based position so that 0 can mean none; the loop runs to the end, so the
    // last matching record wins.
    int found = 0;
    for (int i = 0; i < components.GetSize(); ++i) {
        if (components[i].Nr == kSlabComponent) {
            found = i + 1;
        }
    }
    if (found == 0) {
        KdBauel component;
        component.Nr = kSlabComponent;
        found = components.Add(component) + 1;
    }
    return found;
}

// The cross is taken by value, so the flag is set on the copy before it is stored; the result is
// the 1-based cross number that bars, piers and line supports refer to.
int AddCross(KdCrossArray& crosses, KdCross cross) {
    cross.CrossFlag = kCrossFlag;
    return crosses.Add(cross) + 1;
}

// All sizes pass through Cm first. For hollow shapes the wall thickness is half of outer minus
// inner size: in converted values, H 40 and Hi 30 give TopThick and BotThick 5, and B 30 with Bi
// 20 gives WebWidth 5.
KdCross ColumnCross(const Tarsel_FemPlatte_KTA_Stuetze& column) {
    const double b = Cm(column.B);
    const double h = Cm(column.H);
    const double bi = Cm(column.Bi);
    const double hi = Cm(column.Hi);
    KdCross cross;
    switch (column.Shape) {
    case Tarsel_FemPlatte_KTA_Stuetze::kRectangle:
        cross.Type = solidRectangle;
        cross.Height = h;
        cross.WebWidth = b;
        break;
    case Tarsel_FemPlatte_KTA_Stuetze::kCircle:
        // For a circle, Height carries the outer size H, and B is not used.
        cross.Type = solidCircle;
        cross.Height = h;
        break;
    case Tarsel_FemPlatte_KTA_Stuetze::kHollowRectangle:
        cross.Type = hollowRectangle;
        cross.TopWidth = b;
        cross.TopThick = (h - hi) / 2.0;
        cross.Height = h;
        cross.WebWidth = (b - bi) / 2.0;
        cross.BotThick = (h - hi) / 2.0;
        break;
    case Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle:
        cross.Type = hollowCircle;
        cross.Height = h;
        // Here WebWidth carries the ring's wall thickness, half of H minus Hi.
        cross.WebWidth = (h - hi) / 2.0;
        break;
    default:
        break; // an unknown form goes out without a section
    }
    return cross;
}

// The web is always B wide and H high; only the flange's side differs between kinds 0 and 1. Any
// other kind leaves a default cross with no Type set here.
KdCross BeamCross(const Tarsel_FemPlatte_KTA_Unterzug& beam) {
    const double b = Cm(beam.B);
    const double h = Cm(beam.H);
    const double bm = Cm(beam.Bm);
    const double t = Cm(beam.FlangeThickness);
    KdCross cross;
    switch (beam.BeamKind) {
    case 0:
        cross.Type = flangeOnTop;
        cross.TopWidth = bm;
        cross.TopThick = t;
        cross.Height = h;
        cross.WebWidth = b;
        break;
    case 1:
        cross.Type = flangeAtBottom;
        cross.Height = h;
        cross.WebWidth = b;
        cross.BotWidth = bm;
        cross.BotThick = t;
        break;
    default:
        break;
    }
    return cross;
}

// Both ends use the same cross, so the section does not change along the bar.
KdBeam Bar(int cross, int nodeA, int nodeB) {
    KdBeam bar;
    bar.CrossNrA = cross;
    bar.CrossNrB = cross;
    bar.NodeA = nodeA;
    bar.NodeB = nodeB;
    bar.Angle = kBarAngle;
    return bar;
}

// The bar of a wall or column: it stands in the middle of p0 and p1 in plan,
// from a supported node at footLevel up to p0's level.
void AddSupportedBar(Tarsel_FemPlatte_KTA_Mesh& mesh, int cross, const CStdPoint3D& p0,
                     const CStdPoint3D& p1, double footLevel) {
    // Both nodes sit at the plan midpoint of p0 and p1; only their heights differ, so the bar is
    // vertical.
    const int foot = femplt::AppendMidNode(mesh.KdNodeArray, p0, p1, footLevel);
    const int head = femplt::AppendMidNode(mesh.KdNodeArray, p0, p1, p0.z);
    KdSupp support;
    support.NodeNr = foot;
    // Only the foot node gets a support record.
    mesh.KdSuppArray.Add(support);
    mesh.KdBeamArray.Add(Bar(cross, foot, head));
}

// Needs at least two points, which every caller checks first; any later points are dropped.
CStdPoint3DArray Axis(const CStdPoint3DArray& outline) {
    CStdPoint3DArray axis;
    axis.Add(outline[0]);
    axis.Add(outline[1]);
    return axis;
}

} // namespace

// An empty outline leaves the slab and the components untouched. The slab polyline is closed, and
// bedding is 0 when the slab is not bedded.
void Tarsel_FemPlatte_KTA_Mesh::AddSlab(const CStdPoint3DArray& outline,
                                        const Tarsel_FemPlatte_KTA_Platte& slab) {
    if (outline.GetSize() == 0) {
        return;
    }
    KdSlab record;
    record.PolNr = AddPolyline(outline, true);
    record.Thick = Cm(slab.Thickness);
    record.Bedd = slab.Bedding ? femplt::units::PerCm3(slab.BeddingModulus) : 0.0;
    record.SecondLevel = Cm(slab.SecondLevel);
    record.TopLevel = Cm(slab.TopLevel);
    record.Param5 = femplt::units::PerCm2(slab.SlabParam5);
    record.Param6 = femplt::units::PerCm2(slab.SlabParam6);
    record.BauEl = kSlabComponent;
    record.Param1 = Cm(slab.SlabParam1);
    record.Param2 = Cm(slab.SlabParam2);
    record.Param3 = Cm(slab.SlabParam3);
    record.Param4 = Cm(slab.SlabParam4);
    record.SlabCode = slab.SlabCode;
    // A model holds exactly one slab.
    KdSlabArray.SetSize(1);
    KdSlabArray[0] = record;
    // Each call appends another component with Nr kSlabComponent; SlabComponent picks the last of
    // them.
    KdBauel component;
    component.Nr = record.BauEl;
    KdBauelArray.Add(component);
}

// The wall's outline is its face below the slab: p0, p1 along the slab's mid
// level, p2 at the wall's foot.
void Tarsel_FemPlatte_KTA_Mesh::AddWall(const CStdPoint3DArray& outline,
                                        const Tarsel_FemPlatte_KTA_Wand& wall) {
    // The axis needs p0 and p1 and the foot level needs p2, so fewer than three points add
    // nothing.
    if (outline.GetSize() < 3) {
        return;
    }
    // Because the component is looked up first, a wall added before any slab still gets a
    // component numbered 1.
    const int component = SlabComponent(KdBauelArray);
    KdCross section;
    section.Type = wallSection;
    const int cross = AddCross(KdCrossArray, section);
    KdPierex pier;
    pier.CrossNr = cross;
    pier.PierCode = kPierCode;
    const int pierNumber = KdPierexArray.Add(pier) + 1;
    // The bar stands at the middle of the axis and runs from p2's level up to p0's.
    AddSupportedBar(*this, cross, outline[0], outline[1], outline[2].z);

    KdCrossZ lineSupport;
    lineSupport.CrossNr = cross;
    lineSupport.ZCode = kWallZCode;
    lineSupport.Thick = Cm(wall.WallThickness);
    lineSupport.PolNr = AddPolyline(Axis(outline), false);
    lineSupport.BauEl = component;
    lineSupport.PierexNr = pierNumber;
    // WallFlag adds the support bit, giving code 35 instead of 3.
    lineSupport.SupCode = wall.WallFlag ? kWallSupport + kWallFlagSupportBit : kWallSupport;
    KdWallex springs;
    // The spring record refers to the line support by its 1-based number, so it is added after the
    // KdCrossZ.
    springs.CrossZNr = KdCrossZArray.Add(lineSupport) + 1;
    // The vertical spring is divided by kCm2PerM2, while the two rotational springs pass
    // unchanged.
    springs.Spring1 = Spring(wall.FederZ, wall.FederZ / femplt::units::kCm2PerM2);
    springs.Spring2 = Spring(wall.FederRot1, wall.FederRot1);
    springs.Spring3 = Spring(wall.FederRot2, wall.FederRot2);
    KdWallexArray.Add(springs);
}

// The column's outline runs from the slab's mid level (p0) down to its foot (p1).
void Tarsel_FemPlatte_KTA_Mesh::AddColumn(const CStdPoint3DArray& outline,
                                          const Tarsel_FemPlatte_KTA_Stuetze& column) {
    // p0 gives the head height and p1 the foot height, so both are needed.
    if (outline.GetSize() < 2) {
        return;
    }
    const int component = SlabComponent(KdBauelArray);
    const int cross = AddCross(KdCrossArray, ColumnCross(column));
    KdColumnex data;
    data.CrossNr = cross;
    data.ColCode = kColumnCode;
    data.ColCtrl = 0;
    data.Angle = column.Angle;
    // Column springs convert differently from wall springs: the vertical one is divided by kCmPerM
    // and the rotational ones are multiplied by it.
    data.Spring1 = Spring(column.FederZ, column.FederZ / femplt::units::kCmPerM);
    data.Spring2 = Spring(column.FederRot1, column.FederRot1 * femplt::units::kCmPerM);
    data.Spring3 = Spring(column.FederRot2, column.FederRot2 * femplt::units::kCmPerM);
    data.BauEl = component;
    KdColumnexArray.Add(data);
    // p1 serves as both the second plan point and the foot, so the bar stands at the plan midpoint
    // of p0 and p1.
    AddSupportedBar(*this, cross, outline[0], outline[1], outline[1].z);
}

// Unlike walls and columns, a beam adds no supports and does not look up the component. Its extra
// record uses kSlabComponent directly and shares one cross with the bar and the reinforcement
// layer record.
void Tarsel_FemPlatte_KTA_Mesh::AddBeam(const CStdPoint3DArray& outline,
                                        const Tarsel_FemPlatte_KTA_Unterzug& beam) {
    if (outline.GetSize() < 2) {
        return;
    }
    const int cross = AddCross(KdCrossArray, BeamCross(beam));
    const int axis = AddPolyline(Axis(outline), false);
    // The bar runs between the axis polyline's own nodes: its two ends, or its
    // one node when both points fall together.
    const KdPolyline& nodes = KdPolylineArray[axis - 1];
    // The polyline holds node numbers, so the bar reuses the axis nodes instead of adding new
    // ones.
    KdBeamArray.Add(Bar(cross, nodes[0], nodes[nodes.GetSize() - 1]));

    KDBeamEx data;
    data.QNr = cross;
    data.Ctr = 0;
    data.Fak = beam.BeamFactor;
    data.BauEl = kSlabComponent;
    data.PolNr = axis;
    KDBeamExArray.Add(data);
    KdRclayer layer;
    layer.CrossNr = cross;
    layer.Cover1 = Cm(beam.LayerDist2);
    layer.Cover2 = Cm(beam.LayerDist1);
    KdRclayerArray.Add(layer);
}

// The axis comes from the first two outline points, and parapets are numbered in the order they
// are added.
void Tarsel_FemPlatte_KTA_Mesh::AddParapet(const CStdPoint3DArray& outline,
                                           const Tarsel_FemPlatte_KTA_Bruestung& parapet) {
    if (outline.GetSize() < 2) {
        return;
    }
    KdParapet record;
    record.Slab = femplt::kAnalysedSlab;
    // Num is the 1-based position the record will have once added below, for example 3 when two
    // parapets exist.
    record.Num = KdParapetArray.GetSize() + 1;
    record.PolNr = AddPolyline(Axis(outline), false);
    record.Fac = parapet.Fac;
    record.MatNr = kParapetMaterial;
    record.D0 = Cm(parapet.D0);
    record.D1 = Cm(parapet.D1);
    record.Bo = Cm(parapet.ParapetWidth);
    // Top and bottom widths both take ParapetWidth, so the width is constant over the height.
    record.Bu = Cm(parapet.ParapetWidth);
    record.Bm = Cm(parapet.Bm);
    record.dso = Cm(parapet.dso);
    record.dsu = Cm(parapet.dsu);
    // Ctrl and bSup by kind; other kinds leave both 0.
    switch (parapet.ParapetKind) {
    // Kind 1 falls to the default like any unlisted kind.
    case 0:
        record.bSup = 1;
        break;
    case 2:
        record.Ctrl = 1;
        break;
    case 3:
        record.Ctrl = 2;
        break;
    default:
        break;
    }
    KdParapetArray.Add(record);
}
