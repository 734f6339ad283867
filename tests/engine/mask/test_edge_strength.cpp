#include <gtest/gtest.h>

#include <cstdint>

#include "engine/mask/edge_strength.h"

namespace {

using EdgeTile32 = tolv::CImageTile<tolv::CImage32>;
using EdgeTile8 = tolv::CImageTile<tolv::CImage8>;

void edgeStrengthFill(EdgeTile32& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    for (int32_t yy = y; yy < y + h; ++yy)
        for (int32_t xx = x; xx < x + w; ++xx)
            image.setPixel(xx, yy, colour);
}

// Expects 255 on the outermost ring of the square (x, y, side, side) and 0 everywhere else.
void expectEdgeRing(const EdgeTile8& mask, int32_t x, int32_t y, int32_t side)
{
    for (int32_t yy = 0; yy < mask.height(); ++yy)
        for (int32_t xx = 0; xx < mask.width(); ++xx) {
            const bool inside = xx >= x && xx < x + side && yy >= y && yy < y + side;
            const bool ring = inside && (xx == x || xx == x + side - 1 || yy == y || yy == y + side - 1);
            ASSERT_EQ(mask.getPixel8(xx, yy), ring ? 255 : 0) << xx << "," << yy;
        }
}

TEST(EdgeStrength, TableFollowsThePowerCurve)
{
    // int((i / 255)^2.5 x 255), worked out by hand.
    const tolv::TEdgeStrengthTable t = tolv::makeEdgeStrengthTable();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[15], 0);
    EXPECT_EQ(t[51], 4);
    EXPECT_EQ(t[127], 44);
    EXPECT_EQ(t[128], 45);
    EXPECT_EQ(t[200], 138);
    EXPECT_EQ(t[255], 255);
}

TEST(EdgeStrength, PixelStrengthFromNeighbourAlphas)
{
    // An opaque 8 x 8 image with one half-transparent pixel at (4, 4).
    EdgeTile32 image;
    ASSERT_TRUE(image.resize(8, 8));
    edgeStrengthFill(image, 0, 0, 8, 8, 0xFF204060);
    image.setPixel(4, 4, 0x80204060);
    image.setPixel(6, 6, 0x00FFFFFF);
    const tolv::TEdgeStrengthTable t = tolv::makeEdgeStrengthTable();
    struct Case {
        int32_t x, y;
        int strength;
    };
    const Case cases[] = {
        {4, 3, 44},  // below is 128: g = 127
        {3, 4, 44},  // right is 128
        {4, 4, 0},   // all four neighbours equal: g = 0
        {2, 2, 0},   // flat inside
        {6, 6, 0},   // transparent itself
        {6, 5, 255}, // a transparent neighbour: g = 255 + 255
        {0, 3, 255}, // outside the image counts as transparent
        {7, 7, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tolv::edgeStrengthAt(image, c.x, c.y, t), c.strength) << c.x << "," << c.y;
    // The direct tile read gives the same for the pixels whose neighbours lie in the tile.
    const tolv::CImage32& tile = *image.tileAt(0, 0);
    for (const Case& c : cases)
        if (c.x >= 1 && c.y >= 1 && c.x <= 6 && c.y <= 6) {
            EXPECT_EQ(tolv::edgeStrengthInTile(tile, c.x, c.y, t), c.strength) << c.x << "," << c.y;
        }
    // On the tile's own border the pixels past it read as transparent; inside the tile, pixels
    // past the 8 x 8 image hold the tile's fill 0.
    EXPECT_EQ(tolv::edgeStrengthInTile(tile, 0, 0, t), 255);
    EXPECT_EQ(tolv::edgeStrengthInTile(tile, 127, 3, t), 0);
    EXPECT_EQ(tolv::edgeStrengthInTile(tile, 7, 3, t), 255);
}

TEST(EdgeStrength, ThinShapesHaveNoGradientAcrossThem)
{
    // A one-pixel line has equal alphas on both sides of each pixel, so g = 0 along it.
    EdgeTile32 image;
    ASSERT_TRUE(image.resize(16, 16));
    edgeStrengthFill(image, 3, 8, 10, 1, 0xFF000000);
    const tolv::TEdgeStrengthTable t = tolv::makeEdgeStrengthTable();
    EXPECT_EQ(tolv::edgeStrengthAt(image, 6, 8, t), 0);
    // Its ends see an opaque pixel on one side only.
    EXPECT_EQ(tolv::edgeStrengthAt(image, 3, 8, t), 255);
}

// An opaque square gives its outer ring of edge pixels: inside one tile, and as a 16 x 16 square around
// the corner shared by four tiles of the middle of a 3 x 3 grid, where pixels are read straight from the
// tiles away from their borders.
TEST(EdgeStrength, OpaqueSquareGivesItsOuterRing)
{
    struct {
        const char* where;
        int32_t side, x, y, size;
        uint32_t colour;
    } cases[] = {{"one tile", 20, 5, 6, 8, 0xFF336699}, {"across tile borders", 384, 120, 250, 16, 0xFFFF0000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EdgeTile32 image;
        ASSERT_TRUE(image.resize(c.side, c.side));
        edgeStrengthFill(image, c.x, c.y, c.size, c.size, c.colour);
        EdgeTile8 mask;
        ASSERT_TRUE(mask.resize(c.side, c.side));
        tolv::buildEdgeStrength(image, mask, nullptr, 16);
        expectEdgeRing(mask, c.x, c.y, c.size);
    }
}

TEST(EdgeStrength, ImageEdgeInsidePartialLastTiles)
{
    // A 200 x 200 image of one opaque fill: the last tile row and column reach past the image,
    // where the created tiles also hold the fill; only the image's own outer ring is an edge.
    EdgeTile32 image;
    ASSERT_TRUE(image.resize(200, 200));
    image.fillAllTiles(0xFF808080);
    EdgeTile8 mask;
    ASSERT_TRUE(mask.resize(200, 200));
    tolv::buildEdgeStrength(image, mask, nullptr, 16);
    expectEdgeRing(mask, 0, 0, 200);
    // The fill-only slots of the source were given tiles to be read.
    EXPECT_EQ(image.allocatedTileCount(), 4);
}

TEST(EdgeStrength, ThresholdIsExclusive)
{
    EdgeTile32 image;
    ASSERT_TRUE(image.resize(8, 8));
    edgeStrengthFill(image, 0, 0, 8, 8, 0xFF000000);
    image.setPixel(4, 4, 0x80000000);
    // (4, 3) has strength 44, the image's corner 255.
    struct Case {
        int threshold;
        uint8_t gradient;
        uint8_t corner;
    };
    for (const Case c : {Case{43, 44, 255}, Case{44, 0, 255}, Case{254, 0, 255}, Case{255, 0, 0}}) {
        EdgeTile8 mask;
        ASSERT_TRUE(mask.resize(8, 8));
        tolv::buildEdgeStrength(image, mask, nullptr, c.threshold);
        EXPECT_EQ(mask.getPixel8(4, 3), c.gradient) << c.threshold;
        EXPECT_EQ(mask.getPixel8(0, 0), c.corner) << c.threshold;
    }
}

TEST(EdgeStrength, RectangleLimitsTheWrittenPixels)
{
    EdgeTile32 image;
    ASSERT_TRUE(image.resize(300, 40));
    edgeStrengthFill(image, 100, 10, 100, 20, 0xFF00FF00);
    EdgeTile8 mask;
    ASSERT_TRUE(mask.resize(300, 40));
    mask.setPixel(199, 10, 7); // outside the rectangle: kept
    // The rectangle crosses the tile border at x = 128 and reaches past the top of the image.
    const tolv::TRect rect(120, -5, 20, 30);
    tolv::buildEdgeStrength(image, mask, &rect, 16);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            uint8_t expected = 0;
            if (x >= 120 && x < 140 && y < 25)
                expected = y == 10 ? 255 : 0;
            if (x == 199 && y == 10)
                expected = 7;
            ASSERT_EQ(mask.getPixel8(x, y), expected) << x << "," << y;
        }
    // Nothing but the tiles under the rectangle were touched.
    EXPECT_EQ(mask.allocatedTileCount(), 2);
}

TEST(EdgeStrength, EmptyInputsWriteNothing)
{
    EdgeTile32 image;
    EdgeTile8 mask;
    tolv::buildEdgeStrength(image, mask, nullptr, 16); // 0 x 0
    ASSERT_TRUE(image.resize(256, 256));
    ASSERT_TRUE(mask.resize(256, 256));
    tolv::buildEdgeStrength(image, mask, nullptr, 16); // no tiles, fill 0
    EXPECT_FALSE(mask.hasTiles());
    EXPECT_FALSE(image.hasTiles());
    edgeStrengthFill(image, 10, 10, 4, 4, 0xFF000000);
    const tolv::TRect none;
    tolv::buildEdgeStrength(image, mask, &none, 16); // the null rectangle: no area
    const tolv::TRect outside(300, 0, 10, 10);
    tolv::buildEdgeStrength(image, mask, &outside, 16);
    EXPECT_FALSE(mask.hasTiles());
}

} // namespace
