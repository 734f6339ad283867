#pragma once

#include <cstdint>

namespace tolv {

// A quadrilateral of up to four vertices, each with its source-image coordinates s, t.
struct TQuad {
    struct TVertex {
        double x = 0;
        double y = 0;
        double s = 0;
        double t = 0;
    };

    int32_t count = 0;
    TVertex vertices[4];

    void clear() { count = 0; }
    // Ignored, returning false, when four vertices are held.
    bool addVertex(double x, double y, double s, double t);
    void getVertex(int32_t i, double& x, double& y) const;
};

// The edges of a TQuad: pointers into its vertices, so the list belongs to that quad.
struct TEdgeList {
    int32_t count = 0;
    const TQuad::TVertex* edges[4][2] = {};

    void clear() { count = 0; }
    // Ignored when four edges are held.
    void addEdge(const TQuad::TVertex* a, const TQuad::TVertex* b);
    // Where edge i crosses the row y (nudged off the vertices), with s and t interpolated
    // along the edge; false for a horizontal edge or one that does not span the row.
    bool intersectRow(int32_t i, double y, double& x, double& s, double& t) const;
};

} // namespace tolv
