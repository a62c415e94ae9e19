#pragma once

// Geometry objects of the host interface. They are values held through handles:
// a database object keeps the geometry it was given and the drawing stores a
// copy of it.
#include "platform/kta/CKTA_GeoAngle.h"
#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/kta/CKTA_GeoPoint.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"
