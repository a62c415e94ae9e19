/*
 * Checks the drawing side of a finished mesh. CreatePolyhedron turns MeshNodes and MeshElements
 * into a wire body with one point per node and one closed edge loop per element. CreateBIEmacro
 * wraps that body in a one-slide macro, and CreateBIEmacroPlacement places it with the mesh's
 * colour and the current layer. WriteAttributes stores the serialized settings and a class
 * identifier on a placement, and ReadAttributes restores settings from them, throwing when the
 * record is cut off or missing.
 */
#include "MeshFixtures.h"
#include "hostdb/ElementKinds.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/kta/KTA.h"
#include "support/ScopedDrawing.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Edges = std::vector<CKTA_GeoPolyhedron3D::Edge>;
using femplt::test::SetMesh;

class MeshBodyTest : public ::testing::Test {
protected:
    // Every body point is placed at this level.
    MeshBodyTest() { mesh.MidPlaneLevel = 2750.0; }
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

TEST_F(MeshBodyTest, EveryElementIsClosedOnItsOwn) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> elements;
        Edges edges;
    };
    const Case cases[] = {
        {"one triangle", {{1, 2, 3}}, {{1, 2}, {2, 3}, {3, 1}}},
        {"two quadrilaterals sharing 2-5",
         {{1, 2, 5, 4}, {2, 3, 6, 5}},
         {{1, 2}, {2, 5}, {5, 4}, {4, 1}, {2, 3}, {3, 6}, {6, 5}, {5, 2}}},
        {"a pentagon", {{1, 2, 3, 6, 4}}, {{1, 2}, {2, 3}, {3, 6}, {6, 4}, {4, 1}}},
    };
    // Six nodes in a 3 by 2 grid; not every case uses all of them.
    const std::vector<MeshNode> nodes{{0, 0, 1},  {10, 0, 2},  {20, 0, 3},
                                      {0, 10, 4}, {10, 10, 5}, {20, 10, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMesh(mesh, nodes, c.elements);
        const CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body = mesh.CreatePolyhedron();
        // Edges follow each element's node order and close back to its first node. The shared side
        // 2-5 is listed once per element, as (2,5) and (5,2).
        EXPECT_EQ(body->GetEdges(), c.edges);
        // The point count stays 6 even when a triangle uses three nodes, because the body holds
        // every node.
        EXPECT_EQ(body->GetCountOfPoints(), 6);
        EXPECT_EQ(body->GetDimension(), 1);
        EXPECT_EQ(body->GetOrientation(), 1);
        EXPECT_TRUE(body->GetFaces().empty());
        EXPECT_EQ(body->CheckNumbering(), "");
    }
}

TEST_F(MeshBodyTest, PointsAreInDrawingUnitsAtTheMidPlane) {
    SetMesh(mesh, {{12.5, 40.0, 1}, {-3.25, 0.5, 2}, {0, 0, 3}}, {{1, 2, 3}});
    const CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body = mesh.CreatePolyhedron();
    // x and y are scaled by ten and z is the mid-plane level, so (12.5, 40) becomes (125, 400,
    // 2750).
    EXPECT_EQ(body->Points(),
              (std::vector<double>{125.0, 400.0, 2750.0, -32.5, 5.0, 2750.0, 0.0, 0.0, 2750.0}));
}

TEST_F(MeshBodyTest, AMeshThatNamesMissingNodesIsRefused) {
    // The element names node 4, but only three nodes exist.
    SetMesh(mesh, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}, {{1, 2, 4}});
    EXPECT_THROW(mesh.CreatePolyhedron(), CKTA_AppException);
    // An element naming node 0 is refused as well.
    SetMesh(mesh, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}, {{0, 1, 2}});
    EXPECT_THROW(mesh.CreatePolyhedron(), CKTA_AppException);
    // Count raised to 6 beyond the three node numbers set.
    mesh.MeshElements[0].Count = 6;
    EXPECT_THROW(mesh.CreatePolyhedron(), CKTA_AppException);
    // No node list at all.
    mesh.MeshNodes.reset();
    EXPECT_THROW(mesh.CreatePolyhedron(), CKTA_AppException);
}

// Serializes the mesh into memory and returns the bytes, which is the form the attribute record
// carries.
std::vector<BYTE> StoredForm(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    mesh.Serialize(ar);
    ar.Close();
    return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

TEST_F(MeshBodyTest, AttributesAreThePaddedSettingsAndTheClassIdentifier) {
    const CKTA_FreeAttributeSetList sets = mesh.WriteAttributes();
    ASSERT_EQ(sets.size(), 1u);
    const CKTA_FreeAttributeList& attributes = sets[0]->GetAttributes();
    ASSERT_EQ(attributes.size(), 2u);

    const auto record = CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(attributes[0]);
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record->Number(), 610);
    std::vector<BYTE> expected = StoredForm(mesh);
    // The settings serialize to 33 bytes, and the record holds them padded with zeros to 40.
    ASSERT_EQ(expected.size(), 33u);
    expected.resize(40, 0);
    EXPECT_EQ(record->Bytes(), expected);

    const auto identifier = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(attributes[1]);
    ASSERT_TRUE(identifier.IsValid());
    EXPECT_EQ(identifier->Number(), 1856);
    EXPECT_EQ(identifier->Value(), "8003701C-25FB-47f9-81CC-765128F4B541");
}

CKTA_SmartPtr<CKTA_BIE_MacroPlacement> WithAttributes(const CKTA_FreeAttributeSetList& sets) {
    auto placement = CKTA_BIE_MacroPlacement::CreateObj();
    placement->GetFreeAttributesStyle()->SetAttributeSets(sets);
    return placement;
}

TEST_F(MeshBodyTest, ReadingTheAttributesRestoresTheFiveSettingsOnly) {
    mesh.FemSizeMax = 75.0;
    mesh.FemSizeMin = 12.5;
    mesh.TypeOfNet = 2;
    mesh.Location = 0;
    mesh.ShearDef = true;
    mesh.Colour = 9;
    // Writes the settings of this mesh and reads them back into a fresh one.
    const auto placement = WithAttributes(mesh.WriteAttributes());

    Tarsel_FemPlatte_KTA_Mesh fresh;
    fresh.SlabThickness = 321.0;
    EXPECT_EQ(fresh.ReadAttributes(placement), 0);
    EXPECT_EQ(fresh.FemSizeMax, 75.0);
    EXPECT_EQ(fresh.FemSizeMin, 12.5);
    EXPECT_EQ(fresh.TypeOfNet, 2);
    EXPECT_EQ(fresh.Location, 0);
    EXPECT_TRUE(fresh.ShearDef);
    // Colour is not restored, so the fresh mesh keeps its 1, and SlabThickness keeps 321.
    EXPECT_EQ(fresh.Colour, 1);
    EXPECT_EQ(fresh.SlabThickness, 321.0);
}

TEST_F(MeshBodyTest, ACutOffOrMissingRecordLeavesTheSettingsAlone) {
    mesh.FemSizeMax = 75.0;
    mesh.TypeOfNet = 3;
    std::vector<BYTE> cut = StoredForm(mesh);
    cut.resize(20); // the ints and FemSizeMax, then FemSizeMin breaks off
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeByteVecAttribute::CreateObj(610, cut.data(), 20));

    Tarsel_FemPlatte_KTA_Mesh fresh;
    // Reading breaks off with CArchiveException, and no value read before the break is applied:
    // FemSizeMax stays at the default 50 and TypeOfNet at 0.
    EXPECT_THROW(fresh.ReadAttributes(WithAttributes({set})), CArchiveException);
    EXPECT_EQ(fresh.FemSizeMax, 50.0);
    EXPECT_EQ(fresh.TypeOfNet, 0);
    // A placement with no attribute set throws CKTA_AppException.
    EXPECT_THROW(fresh.ReadAttributes(WithAttributes({})), CKTA_AppException);
}

class MeshPlacementTest : public MeshBodyTest {
protected:
    // Constructed after the base fixture's work directory and mesh, and destroyed before them.
    femplt::ScopedDrawing drawing;
};

TEST_F(MeshPlacementTest, TheMacroHasOneBodySlideAndThePlacementTheModelsStyle) {
    SetMesh(mesh, {{0, 0, 1}, {50, 0, 2}, {0, 40, 3}}, {{1, 2, 3}});
    mesh.Colour = 3;
    // The placement takes the layer current at its creation. The layer is set back to 0 before any
    // assertion, so a failing check cannot leave layer 7 for later tests.
    CKTA_DefaultCommonStyle::setCurrentLayer(7);
    const auto& database = drawing.Database();
    const auto point = CKTA_GeoPoint3D::CreateObj(0.0, 0.0, 2750.0);
    const auto body = mesh.CreatePolyhedron();
    auto matrix = CKTA_GeoMatrix_4x4::CreateObj();
    matrix->Translation(100.0, 0.0, 0.0);

    const auto macro = mesh.CreateBIEmacro(database, body, point);
    const auto placement = mesh.CreateBIEmacroPlacement(database, macro, matrix);
    CKTA_DefaultCommonStyle::setCurrentLayer(0);

    EXPECT_TRUE(macro->IsInDrawing());
    EXPECT_EQ(macro->Style()->Type(), 2);
    EXPECT_EQ(macro->Style()->Name(), "FemNetz");
    EXPECT_EQ(macro->Style()->SubType(), 72);
    EXPECT_EQ(*macro->Style()->GetInsertionPoint(), *point);
    ASSERT_EQ(macro->GetMacroSlides().size(), 1u);
    const auto& slide = macro->GetMacroSlides()[0];
    EXPECT_EQ(slide->Style()->ViewType(), 7);
    EXPECT_EQ(*slide->Style()->ReferencePoint(), *point);
    ASSERT_EQ(slide->GetObjects().size(), 1u);
    const auto object = CKTA_SmartPtr<CKTA_BasisPolyhedron3D>::DynamicCast(slide->GetObjects()[0]);
    ASSERT_TRUE(object.IsValid());
    EXPECT_EQ(*object->GetGeometry<CKTA_GeoPolyhedron3D>(), *body);

    EXPECT_TRUE(placement->IsInDrawing());
    EXPECT_EQ(placement->GetMacro(), macro);
    EXPECT_EQ(placement->Style()->Name(), "FemNetz");
    EXPECT_EQ(placement->Style()->SubType(), 72);
    EXPECT_EQ(*placement->Style()->Matrix(), *matrix);
    EXPECT_TRUE(placement->Style()->UseFormat());
    const CKTA_ColorEntries colours = CKTA_Service_ColorResources::GetTable(
                                          CKTA_Service_CurrentDocument::GetResourceBuffer(database))
                                          ->GetEntries();
    // Colour 3 is looked up as an index into the document's colour table.
    EXPECT_EQ(placement->GetCommonStyle()->Color(), colours.GetAt(3));
    EXPECT_EQ(placement->GetCommonStyle()->Layer(), 7);
    ASSERT_EQ(placement->GetFreeAttributesStyle()->GetAttributeSets().size(), 1u);

    // What was stored reads back the same from the drawing.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> stored;
    ASSERT_TRUE(CKTA_DatabaseQuery(database).GetObjectByUUID(placement->GetKTA_UUID(), stored));
    Tarsel_FemPlatte_KTA_Mesh reader;
    // Cleared first, so reading back the stored default of 50 shows the read took effect.
    reader.FemSizeMax = 0.0;
    reader.ReadAttributes(stored);
    EXPECT_EQ(reader.FemSizeMax, 50.0);
}

TEST_F(MeshPlacementTest, AColourOutsideTheTableStoresNoPlacement) {
    SetMesh(mesh, {{0, 0, 1}, {50, 0, 2}, {0, 40, 3}}, {{1, 2, 3}});
    // Far beyond the colour table's entries.
    mesh.Colour = 100000;
    const auto& database = drawing.Database();
    const auto macro =
        mesh.CreateBIEmacro(database, mesh.CreatePolyhedron(), CKTA_GeoPoint3D::CreateObj());
    EXPECT_THROW(mesh.CreateBIEmacroPlacement(database, macro, CKTA_GeoMatrix_4x4::CreateObj()),
                 CKTA_AppException);
    // The throw leaves no placement in the database.
    EXPECT_TRUE(CKTA_DatabaseQuery(database)
                    .GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())
                    .empty());
}

} // namespace
