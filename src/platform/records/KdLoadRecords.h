#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>
#include <string>

// A load case; loads refer to it by its index + 1 (LcNr), not by Nr.
class KdLoadCase {
    KD_RECORD_VALUE_CLASS(KdLoadCase)
    int Nr = 0;
    int Flag = 0;
    int Category = 0;
    double Factor = 0.0;
    int Mode = 0;
    std::string Name;
};

// Point load at a node: kN and kNcm.
class KdLoadP {
    KD_RECORD_VALUE_CLASS(KdLoadP)
    int Slab = 0;
    int LcNr = 0;
    int NodeNr = 0;
    double Fx = 0.0;
    double Fy = 0.0;
    double Fz = 0.0;
    double Mx = 0.0;
    double My = 0.0;
    double Mz = 0.0;
};

// Line load along an open polyline.
class KdLoadL {
    KD_RECORD_VALUE_CLASS(KdLoadL)
    int Slab = 0;
    int LcNr = 0;
    int PolNr = 0;
    int LoadKind = 0; // 3 force, 1 moment
    int LoadCode = 0; // 21 force, 41 moment
    double Value1 = 0.0;
    double Value2 = 0.0;
    int Ctrl = 0;
    double Offset = 0.0;
};

// Area load over a closed polyline, kN/cm2.
class KdLoadA {
    KD_RECORD_VALUE_CLASS(KdLoadA)
    int Slab = 0;
    int LcNr = 0;
    int PolNr = 0;
    int NodeNr1 = 0;
    int NodeNr2 = 0;
    int NodeNr3 = 0;
    double Value1 = 0.0;
    double Value2 = 0.0;
    double Value3 = 0.0;
    int Varying = 0; // 0 constant, 1 three corner values
};

// Temperature load over a closed polyline.
class KdTempL {
    KD_RECORD_VALUE_CLASS(KdTempL)
    int Slab = 0;
    int LcNr = 0;
    int PolNr = 0;
    double Temp1 = 0.0;
    double Temp2 = 0.0;
};

class KdLoadCaseArray : public femplt::KdRecordArray<KdLoadCase> {
public:
    void Serialize(FILE* file) const;
};

class KdLoadPArray : public femplt::KdRecordArray<KdLoadP> {
public:
    void Serialize(FILE* file) const;
};

class KdLoadLArray : public femplt::KdRecordArray<KdLoadL> {
public:
    void Serialize(FILE* file) const;
};

class KdLoadAArray : public femplt::KdRecordArray<KdLoadA> {
public:
    void Serialize(FILE* file) const;
};

class KdTempLArray : public femplt::KdRecordArray<KdTempL> {
public:
    void Serialize(FILE* file) const;
};
