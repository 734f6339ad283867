#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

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
    };

    void addEdge(const TPoint2* a, const TPoint2* b);
    // Appends to out every edge of this list whose y span meets [y, y + h], ends included;
    // the caller computes the slopes of out.
    void collectRowEdges(TScanEdges& out, double y, double h) const;
    void computeSlopes();
    // Where edge i crosses the row y; the row is nudged so that it never meets a vertex exactly.
    bool xAtRow(size_t i, double y, double& x) const;
    void clear() { edges_.clear(); }

    size_t size() const { return edges_.size(); }
    const TEdge& edge(size_t i) const { return edges_[i]; }

private:
    std::vector<TEdge> edges_;
};

// The row offset of every crossing test.
inline constexpr double kScanRowOffset = 0.00123456789;

} // namespace tolv
