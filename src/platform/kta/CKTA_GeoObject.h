#pragma once

#include "platform/kta/CKTA_Object.h"
#include "platform/kta/CKTA_SmartPtr.h"

// Base of all geometry objects. Clone gives an independent copy.
class CKTA_GeoObject : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_GeoObject)
public:
    virtual CKTA_SmartPtr<CKTA_GeoObject> Clone() const = 0;
};
