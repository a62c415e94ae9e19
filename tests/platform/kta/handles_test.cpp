/*
 * Checks the basic KTA handles and identities. An empty handle throws a null-reference error that
 * is also an application error, and handles share one object and cast along the class tree.
 * Runtime classes follow their bases, and GUID and UUID texts round-trip in a fixed lower-case
 * form. Byte-vector attributes keep their own copy, and a body refuses geometry of the wrong kind.
 */
#include "platform/kta/KTA.h"

#include <gtest/gtest.h>

TEST(KtaSmartPtr, EmptyHandleThrowsNullReferenceWhichIsAnAppException) {
    CKTA_SmartPtr<CKTA_GeoPoint2D> empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_THROW(empty->X(), CKTA_NullReferenceException);
    try {
        (void)*empty;
        FAIL();
    } catch (const CKTA_AppException& e) {
        EXPECT_NE(std::string(e.GetMessage()).find("Null reference"), std::string::npos);
    }
}

TEST(KtaSmartPtr, SharesTheObjectAndCastsAlongTheClassTree) {
    auto placement = CKTA_BIE_MacroPlacement::CreateObj();
    CKTA_SmartPtr<CKTA_DBObject> base = placement;
    EXPECT_TRUE(base == placement);
    // Both handles share one object, so the count stays 2 until base lets go.
    EXPECT_EQ(placement.Shared().use_count(), 2);
    EXPECT_TRUE(CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(base).IsValid());
    // A cast to a class the object is not of gives an empty handle rather than throwing.
    EXPECT_TRUE(CKTA_SmartPtr<CKTA_BIE_Macro>::DynamicCast(base).IsNull());
    base.Release();
    EXPECT_EQ(placement.Shared().use_count(), 1);
}

TEST(KtaRuntimeClass, IsKindOfFollowsTheBaseClasses) {
    auto text = CKTA_BasisText::CreateObj();
    EXPECT_TRUE(text->IsKindOf(CKTA_BasisText::ExtractRuntimeClass()));
    EXPECT_TRUE(text->IsKindOf(CKTA_DBObject::ExtractRuntimeClass()));
    EXPECT_FALSE(text->IsKindOf(CKTA_BIE_MacroPlacement::ExtractRuntimeClass()));
    EXPECT_EQ(CKTA_RuntimeClass::FromName("CKTA_BasisText"), CKTA_BasisText::ExtractRuntimeClass());
}

TEST(KtaUUID, TextFormRoundTripsAndBadTextIsRejected) {
    // The first GUID is the object part and the second the drawing part, as ObjectUUID and
    // DrawingUUID read them back.
    const CKTA_UUID id(CKTA_GUID::Generate(), CKTA_GUID::Generate());
    EXPECT_EQ(CKTA_UUID::FromString(id.ToString()), id);
    EXPECT_EQ(CKTA_GUID::FromString("{" + id.DrawingUUID().ToString() + "}"), id.DrawingUUID());
    EXPECT_NE(CKTA_GUID::Generate(), CKTA_GUID::Generate());
    // Refused here: empty text, text that is not hex, 36 hex digits without dashes, and a dash one
    // place too early.
    for (const char* bad : {"", "xyz", "0123456789abcdef0123456789abcdef0123",
                            "0123456-89ab-cdef-0123-456789abcdef0"}) {
        EXPECT_THROW(CKTA_GUID::FromString(bad), CKTA_AppException) << bad;
    }
    // One GUID's text is not enough for a UUID, which needs both parts.
    EXPECT_THROW(CKTA_UUID::FromString(id.ObjectUUID().ToString()), CKTA_AppException);
}

// Every stored row keeps this text, so it must not drift: bytes in order, two lower-case
// hex digits each, dashes after the 4th, 6th, 8th and 10th byte.
TEST(KtaUUID, TextNamesEachByteInOrderInLowerCase) {
    const std::string text = "00112233-4455-6677-8899-aabbccddeeff";
    const CKTA_GUID guid = CKTA_GUID::FromString(text);
    for (std::size_t i = 0; i < 16; ++i) {
        // Byte i is i times 0x11, so byte 10 is 0xaa, matching the digit pairs of the text in
        // order.
        EXPECT_EQ(guid.Bytes()[i], 0x11 * i) << "byte " << i;
    }
    EXPECT_EQ(guid.ToString(), text);
    EXPECT_EQ(CKTA_GUID::FromString("{0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F3}").ToString(),
              "0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3");
    EXPECT_EQ(CKTA_GUID().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(KtaAttributes, ByteVectorKeepsItsOwnCopyByteForByte) {
    std::vector<BYTE> bytes = {1, 0, 255, 7};
    auto attribute = CKTA_FreeByteVecAttribute::CreateObj(610, bytes.data(), 4);
    // Changing the caller's buffer afterwards leaves the blob as it was, so the attribute holds
    // its own bytes.
    bytes[0] = 9;
    ASSERT_EQ(attribute->GetSizeOfBlob(), 4u);
    EXPECT_EQ(attribute->Blob()[0], 1);
    EXPECT_EQ(attribute->Blob()[2], 255);

    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->SetAttributes({CKTA_FreeDoubleAttribute::CreateObj(221, 0.2), {}, attribute});
    // The empty handle in the list is dropped, leaving two attributes.
    ASSERT_EQ(set->GetAttributes().size(), 2u);
    EXPECT_TRUE(set->FindAttribute(610) == attribute);
    EXPECT_TRUE(set->FindAttribute(1856).IsNull());
}

TEST(KtaDBObject, GeometryOfTheWrongKindIsRefused) {
    auto body = CKTA_BasisPolyhedron3D::CreateObj();
    EXPECT_THROW(body->SetGeometry(CKTA_GeoPolyline2D::CreateObj()), CKTA_AppException);
    body->SetGeometry(CKTA_GeoPolyhedron3D::CreateObj());
    EXPECT_TRUE(body->GetGeometry<CKTA_GeoPolyhedron3D>().IsValid());
    EXPECT_TRUE(body->GetGeometry<CKTA_GeoPolyline2D>().IsNull());
}
