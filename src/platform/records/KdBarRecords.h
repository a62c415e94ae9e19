#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>

// Structural component.
class KdBauel {
    KD_RECORD_VALUE_CLASS(KdBauel)
    int Nr = 0;
};

// Cross-section of a bar element, cm.
class KdCross {
    KD_RECORD_VALUE_CLASS(KdCross)
    int Type = 0; // 30 wall, 50/54/56/55 solid and hollow rectangle and circle, 51/52 T-sections
    double TopWidth = 0.0;
    double TopThick = 0.0;
    double Height = 0.0;   // the diameter of a circle
    double WebWidth = 0.0; // the wall thickness of a hollow section
    double BotWidth = 0.0;
    double BotThick = 0.0;
    int CrossFlag = 0;
};

// Wall pier data.
class KdPierex {
    KD_RECORD_VALUE_CLASS(KdPierex)
    int CrossNr = 0;
    int PierCode = 0;
};

// Column data; a spring of -1 is rigid.
class KdColumnex {
    KD_RECORD_VALUE_CLASS(KdColumnex)
    int CrossNr = 0;
    int ColCode = 0;
    int ColCtrl = 0;
    double Angle = 0.0;
    double Spring1 = 0.0;
    double Spring2 = 0.0;
    double Spring3 = 0.0;
    int BauEl = 0;
};

// Reinforcement layer of a beam, cm.
class KdRclayer {
    KD_RECORD_VALUE_CLASS(KdRclayer)
    int CrossNr = 0;
    double Cover1 = 0.0;
    double Cover2 = 0.0;
};

// Wall line support.
class KdCrossZ {
    KD_RECORD_VALUE_CLASS(KdCrossZ)
    int CrossNr = 0;
    int ZCode = 0;
    double Thick = 0.0;
    int PolNr = 0;
    int BauEl = 0;
    int PierexNr = 0;
    int SupCode = 0;
};

// Wall support springs; -1 is rigid.
class KdWallex {
    KD_RECORD_VALUE_CLASS(KdWallex)
    int CrossZNr = 0;
    double Spring1 = 0.0;
    double Spring2 = 0.0;
    double Spring3 = 0.0;
};

// Bar element between two nodes.
class KdBeam {
    KD_RECORD_VALUE_CLASS(KdBeam)
    int CrossNrA = 0;
    int CrossNrB = 0;
    int NodeA = 0;
    int NodeB = 0;
    double Angle = 0.0;
};

// Nodal support. The analysis model writes only the node, so every support
// keeps these defaults: all six degrees of freedom restrained (1), springs
// live in the column and wall data.
class KdSupp {
    KD_RECORD_VALUE_CLASS(KdSupp)
    int NodeNr = 0;
    int Ux = 1;
    int Uy = 1;
    int Uz = 1;
    int Rx = 1;
    int Ry = 1;
    int Rz = 1;
};

class KdBauelArray : public femplt::KdRecordArray<KdBauel> {
public:
    void Serialize(FILE* file) const;
};

class KdCrossArray : public femplt::KdRecordArray<KdCross> {
public:
    void Serialize(FILE* file) const;
};

class KdPierexArray : public femplt::KdRecordArray<KdPierex> {
public:
    void Serialize(FILE* file) const;
};

class KdColumnexArray : public femplt::KdRecordArray<KdColumnex> {
public:
    void Serialize(FILE* file) const;
};

class KdRclayerArray : public femplt::KdRecordArray<KdRclayer> {
public:
    void Serialize(FILE* file) const;
};

class KdCrossZArray : public femplt::KdRecordArray<KdCrossZ> {
public:
    void Serialize(FILE* file) const;
};

class KdWallexArray : public femplt::KdRecordArray<KdWallex> {
public:
    void Serialize(FILE* file) const;
};

class KdBeamArray : public femplt::KdRecordArray<KdBeam> {
public:
    void Serialize(FILE* file) const;
};

class KdSuppArray : public femplt::KdRecordArray<KdSupp> {
public:
    void Serialize(FILE* file) const;
};
