#pragma once

#include "platform/records/KdRecord.h"
#include "platform/records/KdRecordArray.h"

#include <cstdio>
#include <vector>

// A mesh-generation node, cm.
class KdNode {
    KD_RECORD_VALUE_CLASS(KdNode)
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// Node numbers of an outline or line; a closed one repeats its first number at the end.
class KdPolyline {
    KD_RECORD_VALUE_CLASS(KdPolyline)
    void Add(int nodeNumber) { Nodes.push_back(nodeNumber); }
    int GetSize() const { return static_cast<int>(Nodes.size()); }
    int operator[](int index) const { return Nodes.at(static_cast<std::size_t>(index)); }

    std::vector<int> Nodes;
};

class KdNodeArray : public femplt::KdRecordArray<KdNode> {
public:
    void Serialize(FILE* file) const;
};

class KdPolylineArray : public femplt::KdRecordArray<KdPolyline> {
public:
    void Serialize(FILE* file) const;
};
