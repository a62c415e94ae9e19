/*
 * Declares plain value records for the analysis model's own export sections, with one array type
 * per record built on KdRecordArray. WriteASCIIFile writes each array through its Serialize in a
 * fixed order, so a new record kind needs a type here, a Serialize definition and a call there.
 */
#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>
#include <string>

// The analysis model's own export records. Every number defaults to 0; their
// sections are written with the fixed formats in OwnSections.cpp.

class KdBeddingregion {
    KD_RECORD_VALUE_CLASS(KdBeddingregion)
    int Slab = 0;
    int Num = 0;
    double Bedd = 0.0;
    int PolNr = 0;
    int Ctrl = 0;
};

class KdReinregionRotate {
    KD_RECORD_VALUE_CLASS(KdReinregionRotate)
    int Slab = 0;
    int Num = 0;
    int Ctrl = 0;
    int Pos = 0;
    double Angle = 0.0;
    int PolNr = 0;
};

class KdParapet {
    KD_RECORD_VALUE_CLASS(KdParapet)
    int Slab = 0;
    int Num = 0;
    int PolNr = 0;
    double Fac = 0.0;
    int MatNr = 0;
    double D0 = 0.0;
    double D1 = 0.0;
    double Bo = 0.0;
    double Bu = 0.0;
    double Bm = 0.0;
    double dso = 0.0;
    double dsu = 0.0;
    int Ctrl = 0;
    int bSup = 0;
    // Unlike the numbers, this defaults to one space character.
    std::string Name = " ";
};

// Further values of a material; record n belongs to material n.
class KdMatEx {
    // Records are tied to materials by position alone, so this array has to follow KdMatArray's
    // order when materials are added or removed.
    KD_RECORD_VALUE_CLASS(KdMatEx)
    double EModul2 = 0.0;
    double GModul2 = 0.0;
    double Alfa2 = 0.0;
    double Nue1 = 0.0;
    double Nue2 = 0.0;
    double Angle = 0.0;
    double Gam = 0.0;
};

class KdMatSt {
    KD_RECORD_VALUE_CLASS(KdMatSt)
    int MNr = 0;
    int Norm = 0;
};

// Same fields as KdMatSt, but a separate type with its own array and section.
class KdMatHo {
    KD_RECORD_VALUE_CLASS(KdMatHo)
    int MNr = 0;
    int Norm = 0;
};

class KDBeamEx {
    KD_RECORD_VALUE_CLASS(KDBeamEx)
    int QNr = 0;
    int Ctr = 0;
    double Fak = 0.0;
    int BauEl = 0;
    int PolNr = 0;
};

class KDZGeoPoint {
    KD_RECORD_VALUE_CLASS(KDZGeoPoint)
    int Slab = 0;
    int Kn = 0;
};

class KDZGeoLine {
    KD_RECORD_VALUE_CLASS(KDZGeoLine)
    int Slab = 0;
    int PolNr = 0;
};

// Same fields as KDZGeoLine; each is written as its own section.
class KDZGeoCont {
    KD_RECORD_VALUE_CLASS(KDZGeoCont)
    int Slab = 0;
    int PolNr = 0;
};

// Each array type adds only a const Serialize to its record array, writing to a file that the
// caller opens and closes.
class KdBeddingregionArray : public femplt::KdRecordArray<KdBeddingregion> {
public:
    void Serialize(FILE* file) const;
};

class KdReinregionRotateArray : public femplt::KdRecordArray<KdReinregionRotate> {
public:
    void Serialize(FILE* file) const;
};

class KdParapetArray : public femplt::KdRecordArray<KdParapet> {
public:
    void Serialize(FILE* file) const;
};

class KdMatExArray : public femplt::KdRecordArray<KdMatEx> {
public:
    void Serialize(FILE* file) const;
};

class KdMatStArray : public femplt::KdRecordArray<KdMatSt> {
public:
    void Serialize(FILE* file) const;
};

class KdMatHoArray : public femplt::KdRecordArray<KdMatHo> {
public:
    void Serialize(FILE* file) const;
};

class KDBeamExArray : public femplt::KdRecordArray<KDBeamEx> {
public:
    void Serialize(FILE* file) const;
};

class KDZGeoPointArray : public femplt::KdRecordArray<KDZGeoPoint> {
public:
    void Serialize(FILE* file) const;
};

class KDZGeoLineArray : public femplt::KdRecordArray<KDZGeoLine> {
public:
    void Serialize(FILE* file) const;
};

class KDZGeoContArray : public femplt::KdRecordArray<KDZGeoCont> {
public:
    void Serialize(FILE* file) const;
};
