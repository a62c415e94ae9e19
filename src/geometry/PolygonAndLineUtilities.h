#pragma once

// The outline and line utilities that element classes and input commands share.
#include "geometry/GeometryConstants.h"
#include "geometry/LineIntersection.h"
#include "geometry/PolygonCheck.h"
#include "geometry/Rectangle.h"
