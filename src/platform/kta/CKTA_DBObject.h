#pragma once

#include "platform/kta/CKTA_CommonStyle.h"
#include "platform/kta/CKTA_FreeAttributes.h"
#include "platform/kta/CKTA_GeoObject.h"
#include "platform/kta/CKTA_Object.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_UUID.h"

#include <cstdint>
#include <functional>
#include <vector>

class CKTA_Database;
class CKTA_DBObject;
namespace femplt::kta {
struct ObjectAccess;
}

using CKTA_DBObjectList = std::vector<CKTA_SmartPtr<CKTA_DBObject>>;

// An object that can be part of a drawing. It is built in memory and becomes
// part of the drawing (or is rewritten there) only through
// CKTA_Database::StoreObject, which stores the objects it refers to as well.
class CKTA_DBObject : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_DBObject)
public:
    CKTA_DBObject();
    ~CKTA_DBObject() override;

    // Throws CKTA_AppException when the class takes no geometry of that kind;
    // an empty handle removes the geometry.
    void SetGeometry(const CKTA_SmartPtr<CKTA_GeoObject>& geometry);
    // A big geometry of an object read from a drawing is read from there on first use.
    CKTA_SmartPtr<CKTA_GeoObject> GetGeometry() const;
    // The geometry as G, or an empty handle when it is not a G.
    template <class G> CKTA_SmartPtr<G> GetGeometry() const {
        return CKTA_SmartPtr<G>::DynamicCast(GetGeometry());
    }

    CKTA_SmartPtr<CKTA_CommonStyle> GetCommonStyle() const { return m_commonStyle; }
    CKTA_SmartPtr<CKTA_FreeAttributesStyle> GetFreeAttributesStyle() const { return m_attributes; }

    // Objects that belong to this one (labels, solids, a slab's mesh).
    void AddOwnedObject(const CKTA_SmartPtr<CKTA_DBObject>& object);
    const CKTA_DBObjectList& GetOwnedObjects() const { return m_owned; }
    void SetOwnedObjects(const CKTA_DBObjectList& objects);

    // Object GUID from creation on; the drawing part is filled once the object
    // is bound to a drawing (createObject or StoreObject).
    CKTA_UUID GetKTA_UUID() const { return m_uuid; }
    // True once the object has been stored and not deleted since.
    bool IsInDrawing() const { return m_storedId != 0; }

protected:
    virtual bool AcceptsGeometry(const CKTA_GeoObject& geometry) const;

private:
    friend struct femplt::kta::ObjectAccess;

    CKTA_UUID m_uuid;
    std::int64_t m_storedId = 0;
    mutable CKTA_SmartPtr<CKTA_GeoObject> m_geometry;
    mutable std::function<CKTA_SmartPtr<CKTA_GeoObject>()> m_geometryReader;
    CKTA_SmartPtr<CKTA_CommonStyle> m_commonStyle;
    CKTA_SmartPtr<CKTA_FreeAttributesStyle> m_attributes;
    CKTA_DBObjectList m_owned;
};

namespace femplt::kta {
// Binds a new object to a database; used by every createObject.
void BindNewObject(const CKTA_SmartPtr<CKTA_Database>& database, CKTA_DBObject& object);
} // namespace femplt::kta

// createObject(database, out handle) of every database class: a new object bound
// to that drawing (not yet stored). Throws CKTA_NullReferenceException for an
// empty database handle, CKTA_AppException for a closed one.
#define KTA_DECLARE_CREATE(class_name)                                                             \
    static void createObject(const CKTA_SmartPtr<CKTA_Database>& database,                         \
                             CKTA_SmartPtr<class_name>& object);                                   \
    static CKTA_SmartPtr<class_name> CreateObj();                                                  \
    static void CreateObj(CKTA_SmartPtr<class_name>& object) {                                     \
        object = CreateObj();                                                                      \
    }

#define KTA_IMPLEMENT_CREATE(class_name)                                                           \
    void class_name::createObject(const CKTA_SmartPtr<CKTA_Database>& database,                    \
                                  CKTA_SmartPtr<class_name>& object) {                             \
        auto created = CKTA_SmartPtr<class_name>::Make();                                          \
        femplt::kta::BindNewObject(database, *created);                                            \
        object = created;                                                                          \
    }                                                                                              \
    CKTA_SmartPtr<class_name> class_name::CreateObj() {                                            \
        return CKTA_SmartPtr<class_name>::Make();                                                  \
    }
