/*
 * Declares four record types of the slab model, each holding int and double fields that start at 0
 * and each expanded by KD_RECORD_VALUE_CLASS. One array class per type derives from
 * femplt::KdRecordArray and adds Serialize, which writes the whole array to an open FILE as one
 * section. The keywords and columns for that output are defined in KdSlabRecords.cpp.
 */
#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>

// The slab, cm; exactly one per model.
class KdSlab {
    KD_RECORD_VALUE_CLASS(KdSlab)
    int PolNr = 0;
    double Thick = 0.0;
    double Bedd = 0.0;
    double SecondLevel = 0.0;
    double TopLevel = 0.0;
    double Param5 = 0.0;
    double Param6 = 0.0;
    int BauEl = 0;
    double Param1 = 0.0;
    double Param2 = 0.0;
    double Param3 = 0.0;
    double Param4 = 0.0;
    int SlabCode = 0;
};

// Opening in the slab.
class KdHole {
    KD_RECORD_VALUE_CLASS(KdHole)
    int Slab = 0;
    int PolNr = 0;
};

// Region of another thickness, cm.
class KdThickRegion {
    KD_RECORD_VALUE_CLASS(KdThickRegion)
    int Slab = 0;
    double Thick = 0.0;
    int PolNr = 0;
};

// Reinforcement region.
class KdReinregion {
    KD_RECORD_VALUE_CLASS(KdReinregion)
    int Slab = 0;
    int Num = 0;
    double RegionVal1 = 0.0;
    double RegionVal2 = 0.0;
    double RegionVal3 = 0.0;
    double RegionVal4 = 0.0;
    double Dist1 = 0.0;
    double Dist2 = 0.0;
    double Value1 = 0.0;
    double Value2 = 0.0;
    int ReinCode = 0;
    int ReinIndex = 0;
    int PolNr = 0;
    int Ctrl = 0;
};

// Serialize writes the section with keyword "SLAB", and its columns follow the member order above.
class KdSlabArray : public femplt::KdRecordArray<KdSlab> {
public:
    void Serialize(FILE* file) const;
};

class KdHoleArray : public femplt::KdRecordArray<KdHole> {
public:
    void Serialize(FILE* file) const;
};

class KdThickRegionArray : public femplt::KdRecordArray<KdThickRegion> {
public:
    void Serialize(FILE* file) const;
};

// Serialize writes the section with keyword "REINREGION", one column per member.
class KdReinregionArray : public femplt::KdRecordArray<KdReinregion> {
public:
    void Serialize(FILE* file) const;
};
