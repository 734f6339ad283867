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
    // Vertex i of the four slots; outside 0..3 the outputs are left alone.
    void getVertex(int32_t i, double& x, double& y) const;
    void getVertexAll(int32_t i, double& x, double& y, double& s, double& t) const;
};

// The edges of a TQuad: pointers into its vertices, so the list belongs to that quad.
struct TEdgeList {
    int32_t count = 0;
    const TQuad::TVertex* edges[4][2] = {};

    void clear() { count = 0; }
    // Ignored when four edges are held.
    void addEdge(const TQuad::TVertex* a, const TQuad::TVertex* b);
    // The vertices of edge i; outside the list the outputs are left alone.
    void getEdge(int32_t i, const TQuad::TVertex*& a, const TQuad::TVertex*& b) const;
    // Where edge i crosses the row y, with s and t interpolated along the edge; a row through a
    // vertex gives that vertex's own values. False for a horizontal edge or one whose closed y
    // span does not hold the row.
    bool intersectRowExact(int32_t i, double y, double& x, double& s, double& t) const;
    // The same with the row nudged by kScanRowOffset, so that it never passes through a vertex.
    bool intersectRow(int32_t i, double y, double& x, double& s, double& t) const;
};

} // namespace tolv
