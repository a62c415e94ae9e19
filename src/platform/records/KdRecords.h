#pragma once

// The export record library: all 23 record kinds and their section writers.
#include "platform/records/KdBarRecords.h"
#include "platform/records/KdGeometryRecords.h"
#include "platform/records/KdLoadRecords.h"
#include "platform/records/KdMaterialRecords.h"
#include "platform/records/KdSlabRecords.h"
