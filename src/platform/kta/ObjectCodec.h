#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace femplt::kta {

// The drawing's view of an object's identity.
struct ObjectAccess {
    static std::int64_t& StoredId(CKTA_DBObject& object) { return object.m_storedId; }
    static std::int64_t StoredId(const CKTA_DBObject& object) { return object.m_storedId; }
    static CKTA_UUID& Uuid(CKTA_DBObject& object) { return object.m_uuid; }
    // The geometry is read by `reader` when it is first asked for.
    static void DeferGeometry(CKTA_DBObject& object,
                              std::function<CKTA_SmartPtr<CKTA_GeoObject>()> reader) {
        object.m_geometry = {};
        object.m_geometryReader = std::move(reader);
    }
    // Deferred and not asked for since: the geometry in the file is the object's.
    static bool GeometryUnread(const CKTA_DBObject& object) {
        return static_cast<bool>(object.m_geometryReader);
    }
};

// Byte forms of an object's own style and of geometry (the archive's
// little-endian encoding, led by a format number). Decoding throws
// CKTA_AppException for bytes that do not fit.
std::vector<std::uint8_t> EncodeStyle(CKTA_DBObject& object);
void DecodeStyle(CKTA_DBObject& object, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeGeometry(const CKTA_GeoObject& geometry);
CKTA_SmartPtr<CKTA_GeoObject> DecodeGeometry(const std::vector<std::uint8_t>& bytes);

// The sub-type column: a placement's style sub-type, none for other classes.
std::optional<int> IndexedSubType(const CKTA_DBObject& object);

} // namespace femplt::kta
