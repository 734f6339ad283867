/*
 * Checks how tiled sources are drawn through quads and meshes: plain copies, flips, turns,
 * scaling, coverage painted in a colour, perspective and bilinear warps, and the match between
 * preview and commit. Many of the tests use a source whose pixels encode their own position and
 * compare each target pixel with the source pixel that the mapping should bring there, so a shift
 * by one pixel is noticed. Targets are filled before drawing, which also shows where nothing was
 * painted. Each test builds its own source and targets, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_warp.h"
#include "engine/view/manga_transform.h"
#include "engine/view/quad_raster.h"
#include "engine/view/transform_warp_input.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TQuad;
using tolv::TQuadRedud;
using tolv::TQuadWarp;

namespace {

// Opaque pixels that differ everywhere: blue carries x, green y.
uint32_t rasterSourcePixel(int32_t x, int32_t y)
{
    // Steps of 16 fit into eight bits for coordinates up to 15, and the sources filled this way
    // are at most 8 x 8. Pixel (3, 2) becomes 0xff002030.
    return 0xff000000u | uint32_t(y * 16) << 8 | uint32_t(x * 16);
}

void rasterFill32(CImageTile<CImage32>& source, int32_t w, int32_t h)
{
    source.resize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            source.setPixel(x, y, rasterSourcePixel(x, y));
}

// The vertices go round from the top left over the top right and bottom right to the bottom left.
// x and y place a corner in the target; u and v give the source point that lands there. Turning
// the order of only one of the two pairs would mirror or twist the picture.
TQuad rasterRect(double x, double y, double w, double h, double u, double v, double uw, double vh)
{
    TQuad q;
    q.addVertex(x, y, u, v);
    q.addVertex(x + w, y, u + uw, v);
    q.addVertex(x + w, y + h, u + uw, v + vh);
    q.addVertex(x, y + h, u, v + vh);
    return q;
}

// The colour matters for 1-bit and 8-bit sources, which hold only coverage; 32-bit sources bring
// their own colours.
TQuadRedud rasterPaint(uint32_t mode, uint32_t colour = 0xff000000, uint8_t opacity = 255)
{
    TQuadRedud p;
    p.interpolation = mode;
    p.colour = colour;
    p.opacity = opacity;
    return p;
}

// The sizes are compared first, so the loop never reads past the smaller image.
bool rasterSame(const CImage32& a, const CImage32& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(QuadRaster, TooFewVerticesOrNoArea)
{
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 8);
    CImage32 target(8, 8);
    target.fill(0);
    TQuad two;
    two.addVertex(0, 0, 0, 0);
    two.addVertex(8, 8, 8, 8);
    // Two vertices enclose nothing, so the call is refused with false.
    EXPECT_FALSE(tolv::mapQuad(target, source, two, rasterPaint(0)));
    // A rectangle of height 0 has its four vertices and is accepted with true, but it covers no
    // pixel centre. The return value therefore tells whether the quad was usable, not whether
    // anything was painted.
    TQuad flat = rasterRect(0, 3, 8, 0, 0, 0, 8, 8);
    EXPECT_TRUE(tolv::mapQuad(target, source, flat, rasterPaint(0)));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(target.getPixel(x, y), 0u);
}

TEST(QuadRaster, UnturnedRectangleCopiesEverySamplingMode)
{
    // At pixel centres the bilinear and cubic weights fall wholly on one pixel.
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 6);
    for (uint32_t mode : {0u, 1u, 2u}) {
        CImage32 target(8, 6);
        target.fill(0);
        // The centre (4, 3) is half of 8 x 6, so at angle 0 and scale 1 the source lies exactly
        // over the target.
        tolv::drawTransformed(target, 4, 3, 0, 1, 1, false, source, rasterPaint(mode));
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(target.getPixel(x, y), rasterSourcePixel(x, y)) << mode << " " << x << "," << y;
    }
}

TEST(QuadRaster, FlipExchangesLeftAndRightOnly)
{
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 6);
    CImage32 target(8, 6);
    target.fill(0);
    tolv::drawTransformed(target, 4, 3, 0, 1, 1, true, source, rasterPaint(0));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(target.getPixel(x, y), rasterSourcePixel(7 - x, y)) << x << "," << y;
}

TEST(QuadRaster, QuarterTurnAboutTheCentre)
{
    // A 4 x 2 source turned a quarter about (3, 3) covers x 2..3, y 1..4: u grows down the
    // target (u = y - 1) and v right to left (v = 3 - x).
    CImageTile<CImage32> source;
    rasterFill32(source, 4, 2);
    CImage32 target(6, 6);
    target.fill(0);
    tolv::drawTransformed(target, 3, 3, std::numbers::pi / 2, 1, 1, false, source, rasterPaint(0));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // The turned picture is 2 wide and 4 high about (3, 3), so it spans x from 2 to 4 and
            // y from 1 to 5. Target (3, 1) shows source (0, 0), and target (2, 4) shows source (3,
            // 1).
            const bool inside = x >= 2 && x <= 3 && y >= 1 && y <= 4;
            ASSERT_EQ(target.getPixel(x, y), inside ? rasterSourcePixel(y - 1, 3 - x) : 0u) << x << "," << y;
        }
}

TEST(QuadRaster, SourceRectangleScaledUp)
{
    // Source columns 2..3, rows 1..2 doubled into the 4 x 4 target.
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 6);
    CImage32 target(4, 4);
    target.fill(0);
    // The source rectangle is given as left 2, top 1, width 2, height 2, and its own middle, not
    // that of the whole source, is placed at (2, 2). Each source pixel fills a 2 x 2 block: target
    // (0, 3) shows source (2, 2).
    tolv::drawTransformedRect(target, 2, 2, 0, 2, 2, false, source, 2, 1, 2, 2, rasterPaint(0));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            ASSERT_EQ(target.getPixel(x, y), rasterSourcePixel(2 + x / 2, 1 + y / 2)) << x << "," << y;
}

TEST(QuadRaster, CoverageSourcesPaintTheColour)
{
    // Over an opaque grey: set bits paint the colour opaque, clear ones leave the grey; 8-bit
    // values become the colour's alpha on a transparent target.
    CImageTile<CImage1> bits;
    bits.resize(4, 1);
    // Only the two middle bits are set; the expected values count on resize leaving the others
    // clear.
    bits.setPixel(1, 0, 1);
    bits.setPixel(2, 0, 1);
    CImage32 grey(4, 1);
    grey.fill(0xff808080);
    // The colour is passed with alpha 0, yet set bits paint it in full, because the strength comes
    // from the opacity, which is 255 here.
    tolv::drawTransformed(grey, 2, 0.5, 0, 1, 1, false, bits, rasterPaint(0, 0x00123456));
    const uint32_t expectBits[] = {0xff808080, 0xff123456, 0xff123456, 0xff808080};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(grey.getPixel(x, 0), expectBits[x]) << x;

    CImageTile<CImage8> values;
    values.resize(4, 1);
    const uint8_t v[] = {0, 1, 128, 255};
    for (int32_t x = 0; x < 4; ++x)
        values.setPixel(x, 0, v[x]);
    for (uint32_t mode : {0u, 1u, 2u}) {
        CImage32 clear(4, 1);
        clear.fill(0);
        tolv::drawTransformed(clear, 2, 0.5, 0, 1, 1, false, values, rasterPaint(mode, 0xff123456));
        // Value 128 gives 0x80123456. Value 0 gives 0x00123456 and not 0, so the colour bytes are
        // written even where the alpha stays 0.
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(clear.getPixel(x, 0), 0x00123456u | uint32_t(v[x]) << 24) << mode << " " << x;
    }
}

TEST(QuadRaster, OpacityAndUnknownSampling)
{
    CImageTile<CImage32> source;
    rasterFill32(source, 2, 1);
    CImage32 target(2, 1);
    target.fill(0);
    // On a transparent pixel the alpha becomes (128 + 1) x 255 >> 8 = 128.
    tolv::drawTransformed(target, 1, 0.5, 0, 1, 1, false, source, rasterPaint(0, 0, 128));
    // Only the alpha is scaled and the colour bytes stay as they are, so 0xff000010 becomes
    // 0x80000010.
    EXPECT_EQ(target.getPixel(1, 0), (rasterSourcePixel(1, 0) & 0x00ffffff) | 0x80000000u);
    // Mode 3 samples nothing: an opaque target keeps its pixels.
    target.fill(0xff00ff00);
    tolv::drawTransformed(target, 1, 0.5, 0, 1, 1, false, source, rasterPaint(3));
    EXPECT_EQ(target.getPixel(0, 0), 0xff00ff00u);
    EXPECT_EQ(target.getPixel(1, 0), 0xff00ff00u);
}

TEST(QuadRaster, PerspectiveCutsAtTheDiagonalCrossing)
{
    // A 16 x 16 source, top half A and bottom half B, warped onto the trapezoid (0, 0), (40, 0),
    // (30, 20), (10, 20). Its diagonals cross at (20, 13.33), where the source's middle row lands
    // in perspective; the bilinear warp puts it at y = 10.
    const uint32_t a = 0xffff0000;
    const uint32_t b = 0xff0000ff;
    CImageTile<CImage32> source;
    source.resize(16, 16);
    source.fillRect(0, 0, 16, 8, a);
    source.fillRect(0, 8, 16, 8, b);
    TQuad quad;
    // The source's top edge is stretched to 40 pixels and its bottom edge squeezed to 20. This
    // uneven scale is what makes the two mappings differ.
    quad.addVertex(0, 0, 0, 0);
    quad.addVertex(40, 0, 16, 0);
    quad.addVertex(30, 20, 16, 16);
    quad.addVertex(10, 20, 0, 16);
    CImage32 perspective(40, 20);
    perspective.fill(0);
    EXPECT_TRUE(tolv::drawPerspective(perspective, 3, source, quad, rasterPaint(0)));
    CImage32 bilinear(40, 20);
    bilinear.fill(0);
    TQuadWarp warp;
    warp.drawBilinear(bilinear, source, quad, rasterPaint(0));
    // Each entry holds the target row, the perspective colour and the bilinear colour, read at x =
    // 20. The centre of row 11 is at 11.5, above the perspective cut at 13.33 but below the
    // bilinear one at 10, so the results differ there. Rows 8 and 14 lie on the same side of both
    // cuts.
    const uint32_t rows[][3] = {{8, a, a}, {11, a, b}, {12, a, b}, {14, b, b}};
    for (const auto& r : rows) {
        EXPECT_EQ(perspective.getPixel(20, int32_t(r[0])), r[1]) << r[0];
        EXPECT_EQ(bilinear.getPixel(20, int32_t(r[0])), r[2]) << r[0];
    }
    // Outside the trapezoid nothing is drawn.
    EXPECT_EQ(perspective.getPixel(2, 18), 0u);
    // At y = 18.5 the slanting sides stand at x = 9.25 and 30.75, so columns 2 and 38 are outside
    // although they lie within the bounding box.
    EXPECT_EQ(perspective.getPixel(38, 18), 0u);
}

TEST(QuadRaster, ConcaveQuadFallsBackToTheBilinearGrid)
{
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 8);
    TQuad concave;
    concave.addVertex(0, 0, 0, 0);
    concave.addVertex(30, 0, 8, 0);
    // This corner bends the quad inwards: the line from (30, 0) to (0, 30) has x + y = 30, while
    // here the sum is only 18.
    concave.addVertex(10, 8, 8, 8);
    concave.addVertex(0, 30, 0, 8);
    CImage32 target(32, 32);
    target.fill(0);
    // A concave quad is refused with false, which leaves the caller to draw it another way.
    EXPECT_FALSE(tolv::drawPerspective(target, 3, source, concave, rasterPaint(0)));
    TQuadWarp warp;
    warp.setDepth(3);
    // The target is not filled again after the refused call, so the comparison below also shows
    // that the refusal left no stray pixels outside the grid.
    warp.draw(target, source, concave, rasterPaint(0));
    CImage32 expected(32, 32);
    expected.fill(0);
    warp.drawBilinear(expected, source, concave, rasterPaint(0));
    EXPECT_TRUE(rasterSame(target, expected));
    // Two blank images would be equal as well, so a pixel inside the quad must have been painted.
    EXPECT_NE(target.getPixel(2, 2), 0u);
}

TEST(QuadRaster, WarpSettingsTakeOneToSixteen)
{
    TQuadWarp warp;
    EXPECT_EQ(warp.cells, 10);
    EXPECT_EQ(warp.depth, 6);
    // Each pair is the value set and the cells expected. 0, 17 and -3 are out of range and
    // ignored, which leaves the default of 10.
    const int32_t values[][2] = {{0, 10}, {17, 10}, {-3, 10}, {1, 1}, {16, 16}};
    for (const auto& v : values) {
        // A new warp for each value makes an ignored one show the default and not the value set
        // before it.
        TQuadWarp w;
        w.setCells(v[0]);
        w.setDepth(v[0]);
        EXPECT_EQ(w.cells, v[1]) << v[0];
        // An expected 10 marks an ignored value, for which the depth keeps its own default of 6.
        EXPECT_EQ(w.depth, v[1] == 10 ? 6 : v[1]) << v[0];
    }
}

TEST(QuadRaster, StraightMeshCopies)
{
    // Evenly spaced points on straight lines make every Catmull-Rom curve a straight line, also
    // where the neighbours are reflected past the mesh edge.
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 8);
    for (int32_t points : {2, 3, 5}) {
        tolv::TMeshRows mesh(static_cast<size_t>(points));
        // The points span 0 to 8 whatever their number: 2 points give a step of 8 (the corners
        // alone), 3 give 4 and 5 give 2.
        const double step = 8.0 / (points - 1);
        for (int32_t r = 0; r < points; ++r)
            for (int32_t c = 0; c < points; ++c)
                mesh[size_t(r)].push_back(tolv::TMeshVertex{c * step, r * step, c * step, r * step});
        CImage32 target(8, 8);
        target.fill(0);
        tolv::drawMesh(target, 8, source, mesh, rasterPaint(0));
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(target.getPixel(x, y), rasterSourcePixel(x, y)) << points << " " << x << "," << y;
    }
}

TEST(QuadRaster, MeshShiftedAndMismatched)
{
    // The whole mesh moved 2 pixels right moves the picture with it; a mesh whose rows differ in
    // length draws nothing.
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 8);
    tolv::TMeshRows mesh(3);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            mesh[size_t(r)].push_back(tolv::TMeshVertex{c * 4.0 + 2, r * 4.0, c * 4.0, r * 4.0});
    CImage32 target(12, 8);
    target.fill(0);
    tolv::drawMesh(target, 8, source, mesh, rasterPaint(0));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 12; ++x)
            ASSERT_EQ(target.getPixel(x, y), x >= 2 && x < 10 ? rasterSourcePixel(x - 2, y) : 0u) << x << "," << y;
    // The last row now has 2 vertices against 3 in the others.
    mesh.back().pop_back();
    CImage32 untouched(12, 8);
    untouched.fill(0);
    tolv::drawMesh(untouched, 8, source, mesh, rasterPaint(0));
    // The intact mesh covers this pixel, so a 0 here shows that the mismatched one was not drawn.
    EXPECT_EQ(untouched.getPixel(4, 4), 0u);
}

TEST(QuadRaster, PreviewAndCommitPlaceTheSameQuads)
{
    // At zoom 1 the view's preview of a four-corner or mesh transform draws the pixels the commit
    // draws into the layer: both cut the mapping by the same geometry.
    CImageTile<CImage32> source;
    rasterFill32(source, 8, 8);
    tolv::CMangaTransform transform;
    transform.mode = tolv::CMangaTransform::modeFree;
    // The corners go round from the top left. The uneven shape gives the perspective and bilinear
    // passes different mappings to compare.
    transform.corners[0] = {3, 1};
    transform.corners[1] = {27, 4};
    transform.corners[2] = {22, 25};
    transform.corners[3] = {1, 20};
    for (const bool flip : {false, true}) {
        transform.flip = flip ? 1 : 0;
        TQuad quad;
        tolv::buildCornerQuad(quad, transform, 8, 8);
        // A flip exchanges the source's left and right edges, so vertex 0 reads from s = 8 and no
        // longer from 0. The vertical coordinate t is not affected.
        EXPECT_EQ(quad.vertices[0].s, flip ? 8.0 : 0.0);
        EXPECT_EQ(quad.vertices[2].t, 8.0);
        for (const bool perspective : {false, true}) {
            TQuadWarp preview;
            preview.setDepth(3);
            preview.perspective = perspective ? 1 : 0;
            CImage32 shown(32, 32);
            shown.fill(0);
            preview.draw(shown, source, quad, rasterPaint(1));
            tolv::TWarpQuadParams commit;
            // The settings that divide the quad must be equal on both sides for the pixels to
            // match: cells is copied from the preview, and levels 3 answers to the preview's depth
            // 3.
            commit.cells = preview.cells;
            commit.levels = 3;
            commit.perspective = perspective;
            CImageTile<CImage32> layer;
            layer.resize(32, 32);
            commit.warp(layer, source, quad, rasterPaint(1));
            for (int32_t y = 0; y < 32; ++y)
                for (int32_t x = 0; x < 32; ++x)
                    ASSERT_EQ(shown.getPixel(x, y), layer.getPixel32(x, y))
                        << flip << perspective << " " << x << "," << y;
        }
    }
    transform.mode = tolv::CMangaTransform::modeMesh;
    transform.meshColumns = 3;
    transform.meshRows = 2;
    // The points are listed row by row, three to a row, so mesh[1][1] is point 1 x 3 + 1 = 4,
    // which is (14, 24).
    transform.meshPoints = {{2, 2}, {12, 1}, {25, 3}, {1, 20}, {14, 24}, {26, 19}};
    tolv::TMeshRows mesh;
    tolv::buildMeshVertices(mesh, transform, 8, 8);
    ASSERT_EQ(mesh.size(), 2u);
    ASSERT_EQ(mesh[1].size(), 3u);
    // The loop above leaves flip at 1, yet the last column still has s = 8: the mesh's source
    // coordinates run from left to right regardless. The middle one of three columns gets s = 4.
    EXPECT_EQ(mesh[1][2].s, 8.0);
    EXPECT_EQ(mesh[1][2].t, 8.0);
    EXPECT_EQ(mesh[0][1].s, 4.0);
    EXPECT_EQ(mesh[1][1].x, 14.0);
    CImage32 shown(32, 32);
    shown.fill(0);
    tolv::drawMesh(shown, 8, source, mesh, rasterPaint(2));
    CImageTile<CImage32> layer;
    layer.resize(32, 32);
    // Both calls get the same source, mesh, paint and leading number, so a differing pixel can
    // come only from the drawing itself.
    tolv::warpMesh(8, layer, source, mesh, rasterPaint(2));
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(shown.getPixel(x, y), layer.getPixel32(x, y)) << x << "," << y;
}
