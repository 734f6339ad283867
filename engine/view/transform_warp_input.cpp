/*
 * Pairs the control points of a floating transform with positions in its source image, as a
 * four-corner quad or a mesh grid.
 */
#include "engine/view/transform_warp_input.h"

#include "engine/view/manga_transform.h"

namespace tolv {

void buildCornerQuad(TQuad& quad, const CMangaTransform& transform, double w, double h)
{
    // A flip swaps the source x within each row and leaves y alone, so corner 0 reads (w, 0).
    static constexpr double unit[2][4][2] = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
    const int32_t f = transform.getFlip() ? 1 : 0;
    quad.clear();
    for (int32_t i = 0; i < 4; ++i) {
        const TPoint2 p = transform.getCorner(i);
        quad.addVertex(p.x, p.y, unit[f][i][0] * w, unit[f][i][1] * h);
    }
}

void buildMeshVertices(TMeshRows& rows, const CMangaTransform& transform, double w, double h)
{
    rows.clear();
    const int32_t columns = transform.meshColumns;
    const int32_t count = transform.meshRows;
    if (columns < 1 || count < 1)
        return;
    rows.resize(size_t(count));
    // Dividing by one less than the count puts the last vertex on the edge: w 300 with 4 columns
    // gives 0, 100, 200, 300.
    const double ds = columns > 1 ? w / (columns - 1) : 0;
    const double dt = count > 1 ? h / (count - 1) : 0;
    for (int32_t r = 0; r < count; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const TPoint2 p = transform.getMeshPoint(c, r);
            rows[size_t(r)].push_back(TMeshVertex{p.x, p.y, ds * c, r * dt});
        }
}

} // namespace tolv
