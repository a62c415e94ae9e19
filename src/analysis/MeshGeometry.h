#pragma once

// The mesh as the solver hands it back (mesh file units: cm).
struct MeshNode {
    double X = 0.0;
    double Y = 0.0;
    int Nr = 0; // the node's number in the mesh file
};

struct MeshElement {
    static constexpr int kMaxNodes = 5;
    int Count = 0;             // corner nodes used, at most kMaxNodes
    int Nodes[kMaxNodes] = {}; // 1-based positions in the node array
};
