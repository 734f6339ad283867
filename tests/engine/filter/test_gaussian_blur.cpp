#include "engine/filter/filter_applier.h"

#include "engine/base/thread_count.h"
#include "engine/filter/blur_depth.h"
#include "engine/pixel/kernel_isa.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/kernel_isa_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

template <class Tile, class Pixel>
void gaussSetRow(Tile& image, int32_t y, const std::vector<Pixel>& values)
{
    for (size_t x = 0; x < values.size(); ++x)
        image.setPixel(int32_t(x), y, values[x]);
}

std::vector<int32_t> gaussRow8(Tile8& image, int32_t y)
{
    std::vector<int32_t> out;
    for (int32_t x = 0; x < image.width(); ++x)
        out.push_back(image.getPixel8(x, y));
    return out;
}

std::vector<uint32_t> gaussRow32(Tile32& image, int32_t y)
{
    std::vector<uint32_t> out;
    for (int32_t x = 0; x < image.width(); ++x)
        out.push_back(image.getPixel32(x, y));
    return out;
}

// Sigma 1 weights, int(64 exp(-i^2 / 2)): 64, 38, 8, 0. A line of ten pixels with 200 at x = 5:
// the full window sums to 156; at x = 0 only 64 + 38 + 8 + 0 = 110 lie inside.
TEST(GaussianBlurTest, WeightsCountOnlySamplesInsideTheRange)
{
    Tile8 line;
    ASSERT_TRUE(line.resize(10, 1));
    line.setPixel(5, 0, 200);
    const tolv::CFilterApplier applier;
    ASSERT_TRUE(applier.gaussianBlur8(line, 1.0));
    // 200 x 8 / 156 = 10, 200 x 38 / 156 = 48, 200 x 64 / 156 = 82.
    EXPECT_EQ(gaussRow8(line, 0), (std::vector<int32_t>{0, 0, 0, 10, 48, 82, 48, 10, 0, 0}));

    // At the edge: 200 x 64 / 110 = 116, 200 x 38 / 148 = 51, 200 x 8 / 156 = 10; nothing darkens it.
    Tile8 edge;
    ASSERT_TRUE(edge.resize(10, 1));
    edge.setPixel(0, 0, 200);
    ASSERT_TRUE(applier.gaussianBlur8(edge, 1.0));
    EXPECT_EQ(gaussRow8(edge, 0), (std::vector<int32_t>{116, 51, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(GaussianBlurTest, RowsThenColumns)
{
    // The row pass turns 200 at the centre of 5 x 5 into 14, 51, 82, 51, 14 (windows of 110, 148,
    // 156); the column pass spreads each of those by 8 / 110, 38 / 148 and 64 / 156.
    Tile8 image;
    ASSERT_TRUE(image.resize(5, 5));
    image.setPixel(2, 2, 200);
    const tolv::CFilterApplier applier;
    ASSERT_TRUE(applier.gaussianBlur8(image, 1.0));
    const std::vector<std::vector<int32_t>> expected = {
        {1, 3, 5, 3, 1}, {3, 13, 21, 13, 3}, {5, 20, 33, 20, 5}, {3, 13, 21, 13, 3}, {1, 3, 5, 3, 1}};
    for (int32_t y = 0; y < 5; ++y)
        EXPECT_EQ(gaussRow8(image, y), expected[size_t(y)]) << "row " << y;
}

TEST(GaussianBlurTest, TransparentPixelsLendNoColour)
{
    const tolv::CFilterApplier applier;
    // A single opaque pixel: only its alpha spreads (255 x 64 / 156 = 104, x 38 = 62, x 8 = 13).
    Tile32 single;
    ASSERT_TRUE(single.resize(10, 1));
    single.setPixel(5, 0, 0xFF102030u);
    ASSERT_TRUE(applier.gaussianBlur32(single, 1.0));
    EXPECT_EQ(gaussRow32(single, 0),
              (std::vector<uint32_t>{0, 0, 0, 0x0D102030u, 0x3E102030u, 0x68102030u, 0x3E102030u, 0x0D102030u, 0, 0}));

    // In two dimensions at sigma 2 every pixel the blur reaches keeps the colour exactly.
    Tile32 plane;
    ASSERT_TRUE(plane.resize(40, 40));
    plane.setPixel(20, 20, 0xFFC08040u);
    ASSERT_TRUE(applier.gaussianBlur32(plane, 2.0));
    int32_t reached = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const uint32_t p = plane.getPixel32(x, y);
            if (p != 0) {
                ++reached;
                EXPECT_EQ(p & 0xFFFFFFu, 0xC08040u) << x << "," << y;
            }
        }
    EXPECT_GT(reached, 9);

    // Two colours: G = 255 x 64 / 102 = 160 and B = 255 x 38 / 102 = 95 at x = 0.
    Tile32 pair;
    ASSERT_TRUE(pair.resize(2, 1));
    gaussSetRow(pair, 0, std::vector<uint32_t>{0xFF00FF00u, 0xFF0000FFu});
    ASSERT_TRUE(applier.gaussianBlur32(pair, 1.0));
    EXPECT_EQ(gaussRow32(pair, 0), (std::vector<uint32_t>{0xFF00A05Fu, 0xFF005FA0u}));
}

TEST(GaussianBlurTest, BoxPassesFromSigmaNine)
{
    const tolv::CFilterApplier applier;
    // Every window of radius 9 covers a three-pixel line whole: each pass is the plain mean.
    Tile8 line;
    ASSERT_TRUE(line.resize(3, 1));
    gaussSetRow(line, 0, std::vector<uint8_t>{0, 90, 0});
    ASSERT_TRUE(applier.gaussianBlur8(line, 9.0));
    EXPECT_EQ(gaussRow8(line, 0), (std::vector<int32_t>{30, 30, 30}));

    // Alpha 382 / 3 = 127, R 255 x 255 / 382 = 170, B 255 x 127 / 382 = 84; the later passes keep it.
    Tile32 mixed;
    ASSERT_TRUE(mixed.resize(3, 1));
    gaussSetRow(mixed, 0, std::vector<uint32_t>{0xFFFF0000u, 0x7F0000FFu, 0});
    ASSERT_TRUE(applier.gaussianBlur32(mixed, 9.5));
    EXPECT_EQ(gaussRow32(mixed, 0), (std::vector<uint32_t>{0x7FAA0054u, 0x7FAA0054u, 0x7FAA0054u}));

    // A huge sigma averages the whole range like any radius wider than it.
    Tile8 wide;
    ASSERT_TRUE(wide.resize(4, 2));
    wide.setPixel(0, 0, 200);
    ASSERT_TRUE(applier.gaussianBlur8(wide, 1e300));
    EXPECT_EQ(gaussRow8(wide, 0), (std::vector<int32_t>{25, 25, 25, 25}));
    EXPECT_EQ(gaussRow8(wide, 1), (std::vector<int32_t>{25, 25, 25, 25}));
}

TEST(GaussianBlurTest, WindowsTooWideForThirtyTwoBitSumsKeepTheColour)
{
    // Down a column 40000 high a radius of 30000 gathers up to 60001 samples, beyond what 32-bit
    // sums of premultiplied colour hold: the wide sums must still give every colour channel back
    // exactly (each is the same in every pixel the alpha weighs) and only the alpha changes,
    // lowered near the transparent pixel at the top.
    Tile32 column;
    ASSERT_TRUE(column.resize(1, 40000));
    column.fillRect(0, 0, 1, 40000, 0x80FF8040u);
    column.setPixel(0, 0, 0);
    ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur32(column, 30000.0));
    int32_t wrong = 0;
    for (int32_t y = 0; y < 40000; ++y) {
        const uint32_t p = column.getPixel32(0, y);
        wrong += (p & 0xFFFFFFu) != 0xFF8040u || (p >> 24) < 0x7F || (p >> 24) > 0x80;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(column.getPixel32(0, 0) >> 24, 0x7Fu);
}

// Direct sums of the same definitions, without running windows: the Gaussian of integer weights
// over int(3 sigma) and three pairs of box means of half-width int(sigma), both counting only
// samples inside the image.
std::vector<int32_t> gaussReferencePass(const std::vector<int32_t>& in, int32_t w, int32_t h, bool columns,
                                        const std::vector<int32_t>& weights, int32_t boxRadius)
{
    std::vector<int32_t> out(in.size());
    const int32_t length = columns ? h : w;
    for (int32_t line = 0; line < (columns ? w : h); ++line)
        for (int32_t t = 0; t < length; ++t) {
            int64_t total = 0;
            int64_t sum = 0;
            const int32_t reach = boxRadius >= 0 ? boxRadius : int32_t(weights.size()) - 1;
            for (int32_t k = t - reach; k <= t + reach; ++k) {
                if (k < 0 || k >= length)
                    continue;
                const int64_t v = boxRadius >= 0 ? 1 : weights[size_t(std::abs(k - t))];
                total += v * in[size_t(columns ? k * w + line : line * w + k)];
                sum += v;
            }
            out[size_t(columns ? t * w + line : line * w + t)] = total == 0 ? 0 : int32_t(total / sum);
        }
    return out;
}

TEST(GaussianBlurTest, MatchesDirectSumsEitherSideOfSigmaNine)
{
    const int32_t w = 61;
    const int32_t h = 47;
    std::vector<int32_t> pixels(size_t(w * h));
    uint32_t seed = 12345;
    for (int32_t& p : pixels) {
        seed = seed * 214013u + 2531011u;
        p = (seed >> 16) % 7 == 0 ? int32_t((seed >> 8) & 0xFF) : 0;
    }
    for (const double sigma : {0.6, 2.5, 8.99, 9.0, 14.7}) {
        std::vector<int32_t> expected = pixels;
        if (sigma < 9) {
            std::vector<int32_t> weights;
            for (int32_t i = 0; i <= int32_t(3 * sigma); ++i)
                weights.push_back(int32_t(64 * std::exp(-i * i / (2 * sigma * sigma))));
            expected =
                gaussReferencePass(gaussReferencePass(expected, w, h, false, weights, -1), w, h, true, weights, -1);
        } else {
            for (int32_t pair = 0; pair < 3; ++pair)
                expected = gaussReferencePass(gaussReferencePass(expected, w, h, false, {}, int32_t(sigma)), w, h, true,
                                              {}, int32_t(sigma));
        }
        Tile8 image;
        ASSERT_TRUE(image.resize(w, h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image.setPixel(x, y, uint8_t(pixels[size_t(y * w + x)]));
        ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur8(image, sigma));
        int32_t mismatches = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                mismatches += image.getPixel8(x, y) != expected[size_t(y * w + x)];
        EXPECT_EQ(mismatches, 0) << "sigma " << sigma;
    }
}

// The Gaussian of a w x h colour image as TBlurDepth's weighted means, along the rows and then down
// the columns, windows cut at the image's edges.
std::vector<uint32_t> gaussWeightedMeans32(const std::vector<uint32_t>& pixels, int32_t w, int32_t h, double sigma)
{
    std::vector<int32_t> weights;
    for (int32_t i = 0; i <= int32_t(3 * sigma); ++i)
        weights.push_back(int32_t(64 * std::exp(-i * i / (2 * sigma * sigma))));
    const int32_t n = int32_t(weights.size()) - 1;
    std::vector<uint32_t> rows(pixels.size());
    std::vector<uint32_t> out(pixels.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            rows[size_t(y) * w + x] = tolv::TBlurDepth<uint32_t>::weightedMean(
                pixels.data() + size_t(y) * w, std::max(x - n, 0), std::min(x + n, w - 1), x, weights.data());
    std::vector<uint32_t> column(static_cast<size_t>(h));
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y)
            column[size_t(y)] = rows[size_t(y) * w + x];
        for (int32_t y = 0; y < h; ++y)
            out[size_t(y) * w + x] = tolv::TBlurDepth<uint32_t>::weightedMean(
                column.data(), std::max(y - n, 0), std::min(y + n, h - 1), y, weights.data());
    }
    return out;
}

// Three pairs of box means of half-width r over a w x h colour image, rows then columns, windows
// cut at the image's edges, each mean summed directly.
std::vector<uint32_t> gaussBoxMeans32(std::vector<uint32_t> pixels, int32_t w, int32_t h, int32_t r)
{
    for (int32_t pass = 0; pass < 6; ++pass) {
        const bool columns = pass % 2 == 1;
        const int32_t length = columns ? h : w;
        std::vector<uint32_t> next(pixels.size());
        for (int32_t line = 0; line < (columns ? w : h); ++line)
            for (int32_t t = 0; t < length; ++t) {
                tolv::TPremulSum sum;
                int64_t count = 0;
                for (int32_t k = std::max(t - r, 0); k <= std::min(t + r, length - 1); ++k, ++count)
                    sum += tolv::premulSample(pixels[size_t(columns ? k * w + line : line * w + k)]);
                next[size_t(columns ? t * w + line : line * w + t)] =
                    tolv::TBlurDepth<uint32_t>::boxAverage(sum, count);
            }
        pixels = next;
    }
    return pixels;
}

// Colour noise with transparent holes, from a fixed seed.
void gaussFillNoise32(Tile32& image, uint32_t seed)
{
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) {
            seed = seed * 214013u + 2531011u;
            const uint32_t alpha = (seed >> 12) % 5 == 0 ? 0u : (seed >> 20) & 0xFFu;
            image.setPixel(x, y, alpha << 24 | (seed & 0xFFFFFFu));
        }
}

TEST(GaussianBlurTest, WorkRectangleBoundsReadsAndWrites)
{
    Tile8 line;
    ASSERT_TRUE(line.resize(10, 1));
    line.setPixel(4, 0, 77);
    line.setPixel(5, 0, 200);
    tolv::CFilterApplier applier;
    applier.rect.set(5, 0, 5, 1);
    ASSERT_TRUE(applier.gaussianBlur8(line, 1.0));
    // The 77 outside neither changes nor reaches in; 200 sits at the rectangle's edge.
    EXPECT_EQ(gaussRow8(line, 0), (std::vector<int32_t>{0, 0, 0, 0, 77, 116, 51, 10, 0, 0}));

    applier.rect.set(20, 0, 5, 1);
    ASSERT_TRUE(applier.gaussianBlur8(line, 1.0));
    EXPECT_EQ(gaussRow8(line, 0), (std::vector<int32_t>{0, 0, 0, 0, 77, 116, 51, 10, 0, 0}));
}

TEST(GaussianBlurTest, SelectionMixesTheBlur)
{
    Tile8 selection;
    ASSERT_TRUE(selection.resize(30, 10));
    tolv::CFilterApplier applier;
    applier.selection = &selection;
    applier.offsetX = 10;
    applier.offsetY = 3;

    struct TCase {
        uint8_t everywhere;
        std::vector<int32_t> expected;
    };
    // 0 keeps the image, 255 is the plain blur, 128 at x = 5 only gives p(82 x 128 + 200 x 127) = 140.
    const TCase cases[] = {
        {0, {0, 0, 0, 0, 0, 200, 0, 0, 0, 0}},
        {255, {0, 0, 0, 10, 48, 82, 48, 10, 0, 0}},
        {128, {0, 0, 0, 10, 48, 140, 48, 10, 0, 0}},
    };
    for (const TCase& c : cases) {
        Tile8 line;
        ASSERT_TRUE(line.resize(10, 1));
        line.setPixel(5, 0, 200);
        selection.clear();
        for (int32_t x = 0; x < 10; ++x)
            selection.setPixel(x + 10, 3, c.everywhere == 128 && x != 5 ? 255 : c.everywhere);
        ASSERT_TRUE(applier.gaussianBlur8(line, 1.0));
        EXPECT_EQ(gaussRow8(line, 0), c.expected) << "selection " << int(c.everywhere);
    }

    // 32 bits: an opaque target keeps equal channels and mixes the others and the alpha; a transparent
    // one takes the blurred colour. G p(160 x 128 + 255 x 127) = 207, B p(95 x 128) = 47.
    Tile32 pair;
    ASSERT_TRUE(pair.resize(2, 1));
    gaussSetRow(pair, 0, std::vector<uint32_t>{0xFF00FF00u, 0xFF0000FFu});
    selection.clear();
    selection.setPixel(10, 3, 128);
    ASSERT_TRUE(applier.gaussianBlur32(pair, 1.0));
    EXPECT_EQ(gaussRow32(pair, 0), (std::vector<uint32_t>{0xFF00CF2Fu, 0xFF0000FFu}));

    // Alpha p(62 x 128) = 31 over a transparent pixel, p(255 x 127 + 104 x 128) = 179 over the opaque one.
    Tile32 single;
    ASSERT_TRUE(single.resize(10, 1));
    single.setPixel(5, 0, 0xFF102030u);
    selection.clear();
    selection.setPixel(14, 3, 128);
    selection.setPixel(15, 3, 128);
    ASSERT_TRUE(applier.gaussianBlur32(single, 1.0));
    EXPECT_EQ(gaussRow32(single, 0), (std::vector<uint32_t>{0, 0, 0, 0, 0x1F102030u, 0xB3102030u, 0, 0, 0, 0}));
}

TEST(GaussianBlurTest, EmptyAreasStayUnallocated)
{
    const tolv::CFilterApplier applier;
    for (const double sigma : {2.0, 20.0}) {
        Tile32 empty;
        ASSERT_TRUE(empty.resize(300, 300));
        ASSERT_TRUE(applier.gaussianBlur32(empty, sigma));
        EXPECT_EQ(empty.allocatedTileCount(), 0) << sigma;

        Tile8 sparse;
        ASSERT_TRUE(sparse.resize(512, 512));
        sparse.fillRect(55, 55, 10, 10, 255);
        ASSERT_TRUE(applier.gaussianBlur8(sparse, sigma));
        EXPECT_EQ(sparse.allocatedTileCount(), 1) << sigma;
        EXPECT_NE(sparse.getPixel8(61, 60), 0) << sigma;
    }
    // An unallocated slot of another fill is kept where the blur leaves that fill.
    Tile8 filled;
    ASSERT_TRUE(filled.resize(256, 128));
    filled.setTileFill(1, 0, 255);
    filled.setTileFill(0, 0, 255);
    ASSERT_TRUE(applier.gaussianBlur8(filled, 3.0));
    EXPECT_EQ(filled.allocatedTileCount(), 0);
    EXPECT_EQ(filled.getPixel8(0, 0), 255);
}

TEST(GaussianBlurTest, LinesThatBlurToZeroAreWritten)
{
    // At sigma 8 a lone 5 spreads below 1 in the row pass; the column pass must still clear the pixel.
    // The same for the box passes, where 5 / 19 truncates to 0.
    const tolv::CFilterApplier applier;
    for (const double sigma : {8.0, 9.0}) {
        Tile8 image;
        ASSERT_TRUE(image.resize(60, 60));
        image.setPixel(30, 30, 5);
        ASSERT_TRUE(applier.gaussianBlur8(image, sigma));
        EXPECT_EQ(image.getPixel8(30, 30), 0) << sigma;
        EXPECT_TRUE(image.getContentBounds().isNull()) << sigma;
    }
}

TEST(GaussianBlurTest, SigmaThatIsNotAPositiveNumberBlursNothing)
{
    const tolv::CFilterApplier applier;
    for (const double sigma : {0.0, -3.0, std::nan(""), -double(INFINITY), double(INFINITY)}) {
        Tile8 image;
        ASSERT_TRUE(image.resize(8, 8));
        image.setPixel(3, 3, 200);
        EXPECT_TRUE(applier.gaussianBlur8(image, sigma));
        EXPECT_EQ(image.getPixel8(3, 3), 200) << sigma;
        EXPECT_EQ(image.getPixel8(4, 3), 0) << sigma;
    }
}

} // namespace

TEST(GaussianBlurTest, SerialAndParallelGiveTheSameBytes)
{
    // A 300 x 200 colour layer of noise and transparent holes: the direct-sum blur against the
    // weighted means written out pass by pass, the box pairs against means summed window by
    // window; the serial bytes against 1, 2 and 8 workers.
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    const int32_t w = 300;
    const int32_t h = 200;
    Tile32 source;
    ASSERT_TRUE(source.resize(w, h));
    gaussFillNoise32(source, 99);
    for (const double sigma : {2.5, 12.0}) {
        tolv::setMultiThreadEnabled(false);
        Tile32 serial;
        serial.copyFrom(source);
        ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur32(serial, sigma));
        if (sigma < 9) {
            std::vector<uint32_t> pixels(size_t(w) * h);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    pixels[size_t(y) * w + x] = source.getPixel32(x, y);
            const std::vector<uint32_t> means = gaussWeightedMeans32(pixels, w, h, sigma);
            int32_t mismatches = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    mismatches += serial.getPixel32(x, y) != means[size_t(y) * w + x];
            EXPECT_EQ(mismatches, 0) << sigma;
        } else {
            std::vector<uint32_t> pixels(size_t(w) * h);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    pixels[size_t(y) * w + x] = source.getPixel32(x, y);
            pixels = gaussBoxMeans32(pixels, w, h, int32_t(sigma));
            int32_t mismatches = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    mismatches += serial.getPixel32(x, y) != pixels[size_t(y) * w + x];
            EXPECT_EQ(mismatches, 0) << sigma;
        }
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            guard.pool()->setMaxThreadCount(threads);
            Tile32 parallel;
            parallel.copyFrom(source);
            ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur32(parallel, sigma));
            int32_t differing = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    differing += parallel.getPixel32(x, y) != serial.getPixel32(x, y);
            EXPECT_EQ(differing, 0) << sigma << " " << threads;
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

TEST(GaussianBlurTest, BandsOfTileRowsStoredWhileOthersReadGiveTheWholeBlur)
{
    // Both blurs store their last pass band by band down the layer's 128-row tile rows, a band as
    // soon as it is made; the Gaussian's neighbours may still read the rows it covers. Rows 125 to
    // 1064 give Gaussian bands of 3 rows (thinner than the reach of 7), seven of 128 and one of
    // 41, and box bands (at least four windows of 25 rows) of 131, 128 ... and 41; the whole layer
    // eight of 128 and one of 76. Serially and on 2 and 8 workers, each run after a blur of another
    // layer that leaves a worker's rows at a band edge of this one, the rectangle takes the means
    // of its own pixels and nothing outside it changes.
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    Tile32 source;
    ASSERT_TRUE(source.resize(40, 1100));
    gaussFillNoise32(source, 7);
    Tile32 other;
    ASSERT_TRUE(other.resize(20, 131));
    for (const double sigma : {2.5, 12.0})
        for (const tolv::TRect rect : {tolv::TRect(3, 125, 30, 940), tolv::TRect(0, 0, 40, 1100)}) {
            std::vector<uint32_t> inside(size_t(rect.w) * rect.h);
            for (int32_t y = 0; y < rect.h; ++y)
                for (int32_t x = 0; x < rect.w; ++x)
                    inside[size_t(y) * rect.w + x] = source.getPixel32(rect.x + x, rect.y + y);
            const std::vector<uint32_t> expected = sigma < 9 ? gaussWeightedMeans32(inside, rect.w, rect.h, sigma)
                                                             : gaussBoxMeans32(inside, rect.w, rect.h, int32_t(sigma));
            for (const int threads : {0, 2, 8}) {
                tolv::setMultiThreadEnabled(threads > 0);
                if (threads > 0)
                    guard.pool()->setMaxThreadCount(threads);
                for (int32_t round = 0; round < 4; ++round) {
                    gaussFillNoise32(other, uint32_t(round));
                    ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur32(other, sigma));
                    Tile32 image;
                    image.copyFrom(source);
                    tolv::CFilterApplier applier;
                    applier.rect = rect;
                    ASSERT_TRUE(applier.gaussianBlur32(image, sigma));
                    int32_t wrong = 0;
                    for (int32_t y = 0; y < image.height(); ++y)
                        for (int32_t x = 0; x < image.width(); ++x) {
                            const bool in = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
                            wrong += image.getPixel32(x, y)
                                != (in ? expected[size_t(y - rect.y) * rect.w + (x - rect.x)]
                                       : source.getPixel32(x, y));
                        }
                    EXPECT_EQ(wrong, 0) << "sigma " << sigma << ", rows from " << rect.y << ", threads " << threads
                                        << ", round " << round;
                }
            }
        }
    tolv::setMultiThreadEnabled(saved);
}

TEST(GaussianBlurTest, EveryLaneWidthGivesTheWeightedMeans)
{
    // The sums and quotients run sixteen lanes under AVX-512 and eight under the other instruction
    // sets: each width the machine can run gives the means, for both blurs and both depths.
    const tolv::TKernelIsa active = tolv::kernelIsa();
    const int32_t w = 83;
    const int32_t h = 150;
    Tile32 source;
    ASSERT_TRUE(source.resize(w, h));
    gaussFillNoise32(source, 4242);
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = source.getPixel32(x, y);
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        if (!testisa::useKernelIsa(isa))
            continue;
        for (const double sigma : {2.5, 12.0}) {
            const std::vector<uint32_t> expected =
                sigma < 9 ? gaussWeightedMeans32(pixels, w, h, sigma) : gaussBoxMeans32(pixels, w, h, int32_t(sigma));
            Tile32 image;
            image.copyFrom(source);
            ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur32(image, sigma));
            // The 8-bit blur of the alpha values, against the passes written out.
            std::vector<int32_t> alphaValues(pixels.size());
            for (size_t i = 0; i < pixels.size(); ++i)
                alphaValues[i] = int32_t(pixels[i] >> 24);
            std::vector<int32_t> alphaExpected = alphaValues;
            if (sigma < 9) {
                std::vector<int32_t> weights;
                for (int32_t i = 0; i <= int32_t(3 * sigma); ++i)
                    weights.push_back(int32_t(64 * std::exp(-i * i / (2 * sigma * sigma))));
                alphaExpected = gaussReferencePass(gaussReferencePass(alphaExpected, w, h, false, weights, -1), w, h,
                                                   true, weights, -1);
            } else {
                for (int32_t pair = 0; pair < 3; ++pair)
                    alphaExpected =
                        gaussReferencePass(gaussReferencePass(alphaExpected, w, h, false, {}, int32_t(sigma)), w, h,
                                           true, {}, int32_t(sigma));
            }
            Tile8 alpha;
            ASSERT_TRUE(alpha.resize(w, h));
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    alpha.setPixel(x, y, uint8_t(alphaValues[size_t(y) * w + x]));
            ASSERT_TRUE(tolv::CFilterApplier().gaussianBlur8(alpha, sigma));
            int32_t wrong = 0;
            int32_t wrongAlpha = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    wrong += image.getPixel32(x, y) != expected[size_t(y) * w + x];
                    wrongAlpha += alpha.getPixel8(x, y) != alphaExpected[size_t(y) * w + x];
                }
            EXPECT_EQ(wrong, 0) << "instruction set " << int32_t(isa) << ", sigma " << sigma;
            EXPECT_EQ(wrongAlpha, 0) << "instruction set " << int32_t(isa) << ", sigma " << sigma;
        }
    }
    tolv::setKernelIsa(active);
}
