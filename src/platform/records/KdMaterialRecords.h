#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>
#include <string>

// A material; its number (MatNr, MNr elsewhere) is its index + 1.
class KdMat {
    KD_RECORD_VALUE_CLASS(KdMat)
    int Type = 0; // 1 concrete, 2 steel, 3 timber, 6 masonry
    int Class = 0;
    int SubClass = 0;
    double EModul = 0.0;
    double GModul = 0.0;
    double Gamma = 0.0;
    double AlphaT = 0.0;
    double ClassValue = 0.0;
    double MatVal = 0.0;
    std::string Name;
};

// Masonry data of a material.
class KdMatMw {
    KD_RECORD_VALUE_CLASS(KdMatMw)
    int MatNr = 0;
    int Param1 = 0;
    int Param2 = 0;
    int Param3 = 0;
    int Param4 = 0;
    int Param5 = 0;
    int Param6 = 0;
};

// Concrete data of a material.
class KdMatBn {
    KD_RECORD_VALUE_CLASS(KdMatBn)
    int MatNr = 0;
    int Norm = 0;
    double Density = 2200.0;
};

class KdMatArray : public femplt::KdRecordArray<KdMat> {
public:
    void Serialize(FILE* file) const;
};

class KdMatMwArray : public femplt::KdRecordArray<KdMatMw> {
public:
    void Serialize(FILE* file) const;
};

class KdMatBnArray : public femplt::KdRecordArray<KdMatBn> {
public:
    void Serialize(FILE* file) const;
};
