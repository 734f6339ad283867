/*
 * Compares the square grow and shrink of masks with results known from geometry or computed by a
 * slow loop over each pixel's square. The kernels change their mask in place, so a case copies its
 * source first when it needs the original again. Two shrink rules are kept apart: erodeMask reads
 * pixels outside as 0 and so eats in from the mask's border, while erodeMaskKeepEdges leaves them
 * out. The 1-bit kernels are held to the 8-bit ones, and runs on several thread counts to a serial
 * run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"

using tolv::CImage1;
using tolv::CImage8;
using tolv::CImageTile;

namespace {

using Mask8 = CImageTile<CImage8>;

// Goes row by row, the layout that squareExtreme indexes as y * w + x, so the two vectors can be
// compared whole.
std::vector<uint8_t> growShrinkPixels(const Mask8& mask)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x)
            out.push_back(mask.getPixel8(x, y));
    return out;
}

// The square extreme written out by hand: the maximum (grow) or minimum (shrink) over the
// (2r + 1)^2 square, outside reading as outsideValue (or skipped when negative).
std::vector<uint8_t> squareExtreme(const std::vector<uint8_t>& src, int32_t w, int32_t h, int32_t r, bool grow,
                                   int32_t outsideValue)
{
    std::vector<uint8_t> out(src.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // 0 for a maximum and 255 for a minimum give way to the first pixel read. The pixel
            // itself lies in its own square, so at least one is read even when the outside is
            // skipped.
            int32_t best = grow ? 0 : 255;
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx) {
                    const int32_t sx = x + dx;
                    const int32_t sy = y + dy;
                    int32_t v = 0;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        if (outsideValue < 0)
                            continue;
                        v = outsideValue;
                    } else {
                        v = src[size_t(sy) * w + sx];
                    }
                    best = grow ? std::max(best, v) : std::min(best, v);
                }
            out[size_t(y) * w + x] = uint8_t(best);
        }
    return out;
}

// The corners are inclusive and pixels beyond them must be 0, so a stray mark fails too. A failed
// ASSERT leaves this helper, not the calling test.
void expectSquare(const Mask8& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value)
{
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x) {
            const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            ASSERT_EQ(mask.getPixel8(x, y), in ? value : 0) << x << ", " << y;
        }
}

} // namespace

TEST(MaskGrowShrink, OnePixelGrowsIntoItsSquare)
{
    struct Case {
        int32_t x;
        int32_t y;
        uint8_t value;
        int32_t r;
        int32_t x0, y0, x1, y1;
    };
    // The result is x - r .. x + r cut off at the mask: (0, 0) by 3 gives 0..3. The grey values 80
    // and 9 must come out as they are, not as 255, and radius 0 must still return true.
    const Case cases[] = {
        {100, 100, 255, 3, 97, 97, 103, 103}, {100, 100, 80, 3, 97, 97, 103, 103},
        {0, 0, 255, 3, 0, 0, 3, 3},           {127, 50, 255, 2, 125, 48, 129, 52}, // reaches into the next tile column
        {255, 255, 9, 0, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        Mask8 mask;
        mask.resize(260, 260);
        mask.setPixel(c.x, c.y, c.value);
        EXPECT_TRUE(tolv::dilateMask(mask, c.r));
        expectSquare(mask, c.x0, c.y0, c.x1, c.y1, c.value);
    }
}

TEST(MaskGrowShrink, SquaresShrinkAndEdgesFollowTheOutsideRule)
{
    Mask8 square;
    square.resize(50, 50);
    square.fillRect(20, 20, 7, 7, 255);
    Mask8 once;
    once.copyFrom(square);
    // The square covers 20..26. By 3, just the pixel at 23 has its whole 7 x 7 square inside; by 4
    // a span of 9 is needed and nothing is left.
    tolv::erodeMask(once, 3);
    expectSquare(once, 23, 23, 23, 23, 255);
    tolv::erodeMask(square, 4);
    EXPECT_FALSE(square.getContentBounds().w > 0);

    // Fill 255 everywhere on a size that is not a multiple of 128.
    for (int32_t keep : {0, 1}) {
        Mask8 full;
        full.resize(300, 200);
        full.fillAllTiles(255);
        if (keep)
            tolv::erodeMaskKeepEdges(full, 3);
        else
            tolv::erodeMask(full, 3);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                // A pixel of this band has outside pixels in its square, which erodeMask reads as
                // 0: x = 296 reaches 299 and stays, x = 297 reaches 300 and is cleared.
                const bool band = x < 3 || y < 3 || x >= 297 || y >= 197;
                ASSERT_EQ(full.getPixel8(x, y), keep || !band ? 255 : 0) << keep << ": " << x << ", " << y;
            }
    }

    // Growing a full mask changes nothing and makes no tile away from the edges.
    Mask8 full;
    full.resize(1024, 256);
    full.fillAllTiles(255);
    tolv::dilateMask(full, 40);
    EXPECT_FALSE(full.hasTiles());
    EXPECT_EQ(full.getPixel8(1023, 255), 255);
}

TEST(MaskGrowShrink, GreyMasksAgainstTheSquareByHand)
{
    const int32_t w = 150;
    const int32_t h = 140;
    Mask8 mask;
    mask.resize(w, h);
    std::srand(3);
    // C++ leaves open the order in which the rand calls of one argument list run, so the picture
    // may differ between compilers. The comparison still holds, as the expected bytes come from
    // the mask's own pixels.
    for (int32_t i = 0; i < 60; ++i)
        mask.fillRect(std::rand() % w, std::rand() % h, 1 + std::rand() % 20, 1 + std::rand() % 20,
                      uint8_t(std::rand() % 256));
    const std::vector<uint8_t> src = growShrinkPixels(mask);
    for (int32_t r : {1, 5, 20}) {
        Mask8 grown;
        grown.copyFrom(mask);
        tolv::dilateMask(grown, r);
        // An outside value of -1 skips the outside, which fits growing and the shrink that keeps
        // edges; the plain shrink below takes 0.
        EXPECT_EQ(growShrinkPixels(grown), squareExtreme(src, w, h, r, true, -1)) << r;
        Mask8 shrunk;
        shrunk.copyFrom(mask);
        tolv::erodeMask(shrunk, r);
        EXPECT_EQ(growShrinkPixels(shrunk), squareExtreme(src, w, h, r, false, 0)) << r;
        Mask8 kept;
        kept.copyFrom(mask);
        tolv::erodeMaskKeepEdges(kept, r);
        EXPECT_EQ(growShrinkPixels(kept), squareExtreme(src, w, h, r, false, -1)) << r;
    }
}

TEST(MaskGrowShrink, GrowThenShrinkClosesGapsAndKeepsCorners)
{
    Mask8 mask;
    mask.resize(300, 200);
    mask.fillRect(40, 40, 60, 50, 255);
    mask.fillRect(108, 40, 60, 50, 255); // 8 pixels apart
    // Growing by 4 takes the spans 40..99 and 108..167 to 36..103 and 104..171, which touch; the
    // shrink then brings the outer edges back to 40 and 167. By 3, columns 103 and 104 would stay
    // open.
    tolv::dilateMask(mask, 4);
    tolv::erodeMask(mask, 4);
    expectSquare(mask, 40, 40, 167, 89, 255);
}

TEST(MaskGrowShrink, OneBitFollowsEightBit)
{
    CImageTile<CImage1> bits;
    bits.resize(200, 150);
    Mask8 bytes;
    bytes.resize(200, 150);
    std::srand(11);
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t x = std::rand() % 200;
        const int32_t y = std::rand() % 150;
        const int32_t w = 1 + std::rand() % 30;
        const int32_t h = 1 + std::rand() % 30;
        for (int32_t yy = y; yy < std::min(y + h, 150); ++yy)
            for (int32_t xx = x; xx < std::min(x + w, 200); ++xx) {
                bits.setPixel(xx, yy, 1);
                bytes.setPixel(xx, yy, 255);
            }
    }
    for (bool grow : {true, false}) {
        CImageTile<CImage1> b;
        b.copyFrom(bits);
        Mask8 m;
        m.copyFrom(bytes);
        if (grow) {
            tolv::dilateMask1(b, 6);
            tolv::dilateMask(m, 6);
        } else {
            tolv::erodeMask1(b, 6);
            tolv::erodeMask(m, 6);
        }
        for (int32_t y = 0; y < 150; ++y)
            for (int32_t x = 0; x < 200; ++x)
                ASSERT_EQ(b.getPixel1(x, y) ? 255 : 0, m.getPixel8(x, y)) << grow << ": " << x << ", " << y;
    }
}

TEST(MaskGrowShrink, SerialAndParallelGiveTheSameBytesAtLargeRadii)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    // Enough tiles in every row and column of tiles that both passes share them out over the pool.
    Mask8 source;
    source.resize(1100, 900);
    source.fillRect(100, 100, 3, 3, 255);
    source.fillRect(700, 200, 40, 2, 180);
    source.fillRect(1090, 250, 1, 1, 90);
    source.fillRect(500, 0, 1, 900, 120);
    for (bool shrink : {false, true}) {
        tolv::setMultiThreadEnabled(false);
        Mask8 one;
        one.copyFrom(source);
        shrink ? tolv::erodeMaskKeepEdges(one, 512) : tolv::dilateMask(one, 512);
        const std::vector<uint8_t> serial = growShrinkPixels(one);
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            guard.pool()->setMaxThreadCount(threads);
            Mask8 many;
            many.copyFrom(source);
            shrink ? tolv::erodeMaskKeepEdges(many, 512) : tolv::dilateMask(many, 512);
            EXPECT_EQ(growShrinkPixels(many), serial) << shrink << " " << threads;
        }
    }
    // The grow reaches 600 pixels to each side, across more than four tiles.
    Mask8 grown;
    grown.copyFrom(source);
    tolv::dilateMask(grown, 600);
    // The 255 square ends at x = 102, so its reach ends at 702. From 703 on, the 180 bar at
    // 700..739 is the largest value in reach, ahead of the 120 column and the 90 pixel.
    EXPECT_EQ(grown.getPixel8(702, 0), 255);
    EXPECT_EQ(grown.getPixel8(703, 0), 180);
    EXPECT_EQ(grown.getPixel8(0, 259), 255);
    EXPECT_EQ(grown.getPixel8(1099, 259), 180);
    // The checks in this test do not return early, so the switch is put back after a mismatch as
    // well.
    tolv::setMultiThreadEnabled(saved);
}
