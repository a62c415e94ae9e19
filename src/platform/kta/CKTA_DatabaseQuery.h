#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"

// Finds stored objects. Queries see what has been stored (StoreObject), in
// storage order unless said otherwise; an object that is already in memory
// comes back as that same object.
class CKTA_DatabaseQuery {
public:
    explicit CKTA_DatabaseQuery(const CKTA_SmartPtr<CKTA_Database>& database);

    // Every stored object of that class or a class derived from it.
    CKTA_DBObjectList GetAllObjects(const CKTA_RuntimeClass* runtimeClass) const;

    // Objects of the class (placements are the ones the drawing indexes) whose
    // plan shape lies at (x, y): the point is inside one of its closed plan
    // outlines or within searchDistance of one of its plan lines. The plan shape
    // is the placement's macro geometry under its matrix: every polyline of 3 or
    // more points as a closed ring and as lines, every polyhedron edge as a line.
    // Candidates come from the plan-extent index; nothing is scanned.
    //   excluded:     an object never returned (empty handle: none)
    //   firstHitOnly: stop at the first object found
    //   extentOnly:   a hit of the extent (widened by searchDistance) suffices
    //   nearestFirst: order by distance from the point (0 inside), ties in
    //                 storage order
    // Only placements are indexed: for other classes the result is empty.
    CKTA_DBObjectList GetObjectsAtPoint(const CKTA_RuntimeClass* runtimeClass, double x, double y,
                                        double searchDistance,
                                        const CKTA_SmartPtr<CKTA_DBObject>& excluded,
                                        bool firstHitOnly, bool extentOnly,
                                        bool nearestFirst) const;

    // The object with that identifier. Returns whether one was found; the out
    // handle gets it when it is a T and is emptied otherwise.
    template <class T> bool GetObjectByUUID(const CKTA_UUID& uuid, CKTA_SmartPtr<T>& object) const {
        CKTA_SmartPtr<CKTA_DBObject> found = FindObject(uuid);
        object = CKTA_SmartPtr<T>::DynamicCast(found);
        return found.IsValid();
    }

    // The stored objects that own the object (AddOwnedObject), in storage
    // order: the way back from a label, a solid or a mesh to its placement.
    CKTA_DBObjectList GetOwners(const CKTA_SmartPtr<CKTA_DBObject>& object) const;

private:
    CKTA_SmartPtr<CKTA_DBObject> FindObject(const CKTA_UUID& uuid) const;
    CKTA_SmartPtr<CKTA_Database> m_database;
};
