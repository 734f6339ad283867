#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_layer.h"
#include "engine/mask/edge_strength.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;

// A 32-bit layer of 24 x 24 with an opaque white 12 x 12 square at (4, 4).
void edgeLayer(CMangaLayer& layer)
{
    layer.image32.resize(24, 24);
    layer.image32.fillRect(4, 4, 12, 12, 0xffffffffu);
    layer.pyramid32.rebuildLevels();
}

bool edgeDarkened(const CMangaLayer& layer, int32_t x, int32_t y)
{
    const uint32_t p = layer.edgeImage.getPixel32(x, y);
    return (p >> 24) == 255 && (p & 0xff) < 255;
}

TEST(LayerEdgeEffect, OutlineOfATinyLayer)
{
    GlobalPoolGuard guard;
    CMangaLayer layer;
    edgeLayer(layer);
    layer.updateEdgeEffect(nullptr); // no effect: nothing is made
    EXPECT_EQ(layer.getLevel32(0), &layer.image32);
    EXPECT_FALSE(layer.edgeImage.hasTiles());

    layer.setEdgeEffect(1);
    layer.setEdgePx(1);
    layer.updateEdgeEffect(nullptr);
    EXPECT_EQ(layer.getLevel32(0), &layer.edgeImage);
    EXPECT_EQ(layer.getLevel32(1), layer.edgePyramid.levelAt(1));
    // Width 1: the mask is the edge strength itself, not spread.
    CImageTile<CImage8> strength;
    strength.resize(24, 24);
    tolv::buildEdgeStrength(layer.image32, strength, nullptr, 16);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x)
            ASSERT_EQ(layer.edgeMask.getPixel8(x, y), strength.getPixel8(x, y)) << x << "," << y;
    EXPECT_TRUE(edgeDarkened(layer, 4, 4)); // the outer ring is tinted, alpha kept
    EXPECT_TRUE(edgeDarkened(layer, 15, 9));
    EXPECT_EQ(layer.edgeImage.getPixel32(6, 6), 0xffffffffu);
    EXPECT_EQ(layer.edgeImage.getPixel32(1, 1), 0u);
    EXPECT_EQ(layer.image32.getPixel32(4, 4), 0xffffffffu); // the layer's own pixels stay

    layer.setEdgePx(3); // spread by 2: reaches two pixels in
    layer.updateEdgeEffect(nullptr);
    EXPECT_TRUE(edgeDarkened(layer, 6, 6));
    EXPECT_EQ(layer.edgeImage.getPixel32(9, 9), 0xffffffffu);

    layer.setEdgeEffect(0);
    layer.updateEdgeEffect(nullptr);
    EXPECT_EQ(layer.getLevel32(0), &layer.image32);
    EXPECT_FALSE(layer.edgeImage.hasTiles());
    EXPECT_FALSE(layer.edgeMask.hasTiles());
}

// Refreshing a rectangle grown by the reach of the effect gives what a full rebuild gives.
TEST(LayerEdgeEffect, RectangleUpdateMatchesAFullRebuild)
{
    GlobalPoolGuard guard;
    for (int32_t effect : {1, 2}) {
        CMangaLayer layer;
        edgeLayer(layer);
        layer.setEdgeEffect(effect);
        layer.setEdgePx(3);
        layer.setEdgeAlpha(200);
        layer.updateEdgeEffect(nullptr);
        layer.image32.fillRect(14, 14, 6, 6, 0x80ff0000u); // a change over the square's corner
        TRect dirty(14, 14, 6, 6);
        dirty.inflate(4, 4);
        layer.updateEdgeEffect(&dirty);

        CMangaLayer fresh;
        edgeLayer(fresh);
        fresh.image32.fillRect(14, 14, 6, 6, 0x80ff0000u);
        fresh.setEdgeEffect(effect);
        fresh.setEdgePx(3);
        fresh.setEdgeAlpha(200);
        fresh.updateEdgeEffect(nullptr);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x)
                ASSERT_EQ(layer.edgeImage.getPixel32(x, y), fresh.edgeImage.getPixel32(x, y))
                    << effect << ": " << x << "," << y;
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x)
                ASSERT_EQ(layer.edgePyramid.levelAt(1)->getPixel32(x, y),
                          fresh.edgePyramid.levelAt(1)->getPixel32(x, y))
                    << effect << ": " << x << "," << y;
    }
}

// The pyramid refresh keeps the edge current, also on the far side of a tile border from the
// change: erasing the first columns of a tile moves the edge into the tile before it.
TEST(LayerEdgeEffect, PyramidRefreshKeepsTheEdgeAcrossTileBorders)
{
    GlobalPoolGuard guard;
    auto build = [](CMangaLayer& layer, bool erased) {
        layer.image32.resize(256, 128);
        layer.image32.fillRect(100, 20, 60, 60, 0xff3080c0u);
        if (erased)
            layer.image32.fillRect(128, 20, 4, 60, 0u);
        layer.setEdgeEffect(2);
        layer.setEdgePx(2);
    };
    CMangaLayer layer;
    build(layer, false);
    layer.rebuildPyramid();
    ASSERT_NE(layer.edgeImage.getPixel32(100, 50), layer.image32.getPixel32(100, 50));
    layer.image32.fillRect(128, 20, 4, 60, 0u);
    layer.updatePyramidRect(128, 20, 4, 60);

    CMangaLayer fresh;
    build(fresh, true);
    fresh.rebuildPyramid();
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(layer.edgeImage.getPixel32(x, y), fresh.edgeImage.getPixel32(x, y)) << x << "," << y;
    EXPECT_NE(fresh.edgeImage.getPixel32(127, 50), layer.image32.getPixel32(127, 50));
}

} // namespace
