/*
 * Checks the KTA geometry types. A matrix product applies its argument to points first. A
 * polyhedron reads points by zero-based index, while its edges and faces use one-based numbers
 * that CheckNumbering checks. A polyline keeps its own copies of the points it is given.
 */
#include "platform/kta/KTA.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(KtaMatrix, ProductAppliesTheArgumentFirst) {
    CKTA_GeoMatrix_4x4 rotate;
    rotate.RotationAround_Z_Axis(std::numbers::pi / 2.0);
    CKTA_GeoMatrix_4x4 move;
    move.Translation(10.0, 0.0, 5.0);

    CKTA_GeoMatrix_4x4 m; // rotate after moving
    // Worked through: the point (1, 0, 0) is first moved by (10, 0, 5) to (11, 0, 5), then turned
    // a quarter about Z to (0, 11, 5), so the matrix given last acts first.
    m.MatrixProdukt(rotate);
    m.MatrixProdukt(move);
    CKTA_GeoPoint3D p(1.0, 0.0, 0.0);
    p.Transform(m);
    EXPECT_NEAR(p.X(), 0.0, 1e-12);
    EXPECT_NEAR(p.Y(), 11.0, 1e-12);
    EXPECT_NEAR(p.Z(), 5.0, 1e-12);

    CKTA_GeoPoint2D q(1.0, 0.0);
    q.Transform(rotate);
    EXPECT_NEAR(q.X(), 0.0, 1e-12);
    EXPECT_NEAR(q.Y(), 1.0, 1e-12);

    m.IdentityMatrix();
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_THROW(m.Get(4, 0), CKTA_AppException);
}

TEST(KtaPolyhedron, PointsByIndexAndNumberingCheck) {
    auto body = CKTA_GeoPolyhedron3D::CreateObj();
    // Coordinates come flat, three per point, while the edges and the face below number points and
    // edges from 1.
    body->SetPoints({0, 0, 0, 1, 0, 0, 1, 1, 0});
    body->SetEdges({{1, 2}, {2, 3}, {3, 1}});
    body->SetFaces({{1, 2, -3}});
    EXPECT_EQ(body->GetCountOfPoints(), 3);
    EXPECT_EQ(body->GetPoint(2)->Y(), 1.0);
    EXPECT_THROW(body->GetPoint(3), CKTA_AppException);
    EXPECT_THROW(body->GetPoint(-1), CKTA_AppException);
    EXPECT_EQ(body->CheckNumbering(), "");

    body->SetEdges({{1, 4}});
    EXPECT_NE(body->CheckNumbering().find("edge 1"), std::string::npos);
    body->SetEdges({{1, 2}});
    body->SetFaces({{2}});
    EXPECT_NE(body->CheckNumbering().find("face 1"), std::string::npos);
    body->SetFaces({});
    body->Points().push_back(7.0);
    EXPECT_NE(body->CheckNumbering().find("multiple of 3"), std::string::npos);
}

TEST(KtaPolyline, KeepsCopiesOfItsPoints) {
    auto a = CKTA_GeoPoint2D::CreateObj(1, 2);
    auto line = CKTA_GeoPolyline2D::CreateObj();
    line->SetPoints({a, CKTA_GeoPoint2D::CreateObj(3, 4)});
    a->Set(9, 9);
    EXPECT_EQ(line->GetPoint(0)->X(), 1.0);
    EXPECT_EQ(line->GetCountOfPoints(), 2);
    EXPECT_THROW(line->GetPoint(2), CKTA_AppException);
    EXPECT_THROW(line->SetPoints({CKTA_SmartPtr<CKTA_GeoPoint2D>()}), CKTA_NullReferenceException);
}
