#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

// The row offset of every crossing test.
inline constexpr double kScanRowOffset = 0.00123456789;

// Edge list of a polygon scan fill. Edges point into the polygon's own vertices, which must
// outlive the list.
class TScanEdges {
public:
    struct TEdge {
        const TPoint2* a = nullptr;
        const TPoint2* b = nullptr;
        double slope = 0;             // dx / dy, 0 for a horizontal edge
        uint8_t mostlyHorizontal = 0; // |dx| > |dy|
        uint8_t downward = 0;         // b lies below a
        // The upper end's x and y and the lower end's y, so a crossing reads no vertex.
        double topX = 0;
        double topY = 0;
        double bottomY = 0;
    };

    void addEdge(const TPoint2* a, const TPoint2* b);
    // Appends to out every edge of this list whose y span meets [y, y + h], ends included;
    // the caller computes the slopes of out.
    void collectRowEdges(TScanEdges& out, double y, double h) const;
    // Slopes, directions and ends of every edge; crossings need them.
    void computeSlopes();
    // Where edge i crosses the row y; the row is nudged so that it never meets a vertex exactly.
    // Inline, as fills ask it for every edge on every sample row.
    bool xAtRow(size_t i, double y, double& x) const
    {
        if (i >= edges_.size())
            return false;
        const TEdge& e = edges_[i];
        const double yy = y + kScanRowOffset;
        if (e.topY == e.bottomY || yy < e.topY || yy > e.bottomY)
            return false;
        x = e.topX + (yy - e.topY) * e.slope;
        return true;
    }
    void clear() { edges_.clear(); }

    size_t size() const { return edges_.size(); }
    const TEdge& edge(size_t i) const { return edges_[i]; }

private:
    std::vector<TEdge> edges_;
};

} // namespace tolv
