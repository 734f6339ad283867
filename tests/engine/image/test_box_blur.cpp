#include "engine/image/box_blur.h"

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/kernel_isa.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/kernel_isa_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(BoxSizesForGaussTest, WidthsOfTheThreeBoxes)
{
    struct TCase {
        double sigma;
        std::vector<int32_t> widths;
        int32_t margin;
    };
    // sigma 1: ideal sqrt(5) = 2.24, wl 1, m = (12 - 3 - 12 - 9) / -8 = 1.5 -> 2.
    // sigma 10: ideal sqrt(401) = 20.02, wl 19, m = (1200 - 1083 - 228 - 9) / -80 = 1.5 -> 2.
    const TCase cases[] = {
        {0.0, {1, 1, 1}, 0},  {0.5, {1, 1, 1}, 0},      {1.0, {1, 1, 3}, 1},          {2.0, {3, 3, 5}, 4},
        {-2.0, {3, 3, 5}, 4}, {10.0, {19, 19, 21}, 28}, {64.0, {127, 127, 129}, 190}, {std::nan(""), {1, 1, 1}, 0},
    };
    for (const TCase& c : cases) {
        std::vector<int32_t> widths;
        tolv::boxSizesForGauss(widths, c.sigma, 3);
        EXPECT_EQ(widths, c.widths) << c.sigma;
        int32_t margin = 0;
        for (const int32_t w : widths)
            margin += (w - 1) / 2;
        EXPECT_EQ(margin, c.margin) << c.sigma;
    }
}

TEST(BoxBlurLineTest, ClampedEndsAndPremultipliedMeans)
{
    std::vector<uint8_t> out(5);
    const std::vector<uint8_t> spike = {0, 0, 90, 0, 0};
    tolv::boxBlurRow8(out.data(), spike.data(), 5, 1);
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 30, 30, 30, 0}));
    // The end sample counts twice in the first window: (90 + 90 + 0) / 3.
    const std::vector<uint8_t> end = {90, 0, 0};
    tolv::boxBlurRow8(out.data(), end.data(), 3, 1);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), (std::vector<uint8_t>{60, 30, 0}));

    // A column of a two-pixel-wide image steps over the other column.
    const std::vector<uint8_t> twoWide = {90, 7, 0, 7, 0, 7};
    std::vector<uint8_t> column(6, 1);
    tolv::boxBlurColumn8(column.data(), twoWide.data(), 3, 1, 2);
    EXPECT_EQ(column, (std::vector<uint8_t>{60, 1, 30, 1, 0, 1}));

    std::vector<uint32_t> out32(3);
    // Alpha 510 / 3 = 170 and red 130050 / 3 / 170 = 255: transparent neighbours lend no colour.
    const std::vector<uint32_t> red = {0xFFFF0000u, 0, 0};
    tolv::boxBlurRow32(out32.data(), red.data(), 3, 1);
    EXPECT_EQ(out32, (std::vector<uint32_t>{0xAAFF0000u, 0x55FF0000u, 0}));
    // t = 0: alpha 511 / 3 = 170, red 65280 / 3 / 170 = 128, green 65025 / 3 / 170 = 127;
    // t = 1: alpha 638 / 3 = 212, red 32640 / 3 / 212 = 51, green 130050 / 3 / 212 = 204.
    const std::vector<uint32_t> two = {0x80FF0000u, 0xFF00FF00u};
    tolv::boxBlurRow32(out32.data(), two.data(), 2, 1);
    EXPECT_EQ(out32[0], 0xAA807F00u);
    EXPECT_EQ(out32[1], 0xD433CC00u);
}

TEST(BoxBlurLineTest, MatchesDirectClampedSums)
{
    uint32_t seed = 99;
    for (const int32_t length : {1, 2, 7, 40}) {
        std::vector<uint8_t> line(static_cast<size_t>(length));
        for (uint8_t& v : line) {
            seed = seed * 214013u + 2531011u;
            v = uint8_t(seed >> 16);
        }
        for (const int32_t radius : {0, 1, 3, 39, 100, 40000}) {
            std::vector<uint8_t> out(static_cast<size_t>(length));
            tolv::boxBlurRow8(out.data(), line.data(), length, radius);
            for (int32_t t = 0; t < length; ++t) {
                int64_t sum = 0;
                for (int32_t k = t - radius; k <= t + radius; ++k)
                    sum += line[size_t(std::clamp(k, 0, length - 1))];
                EXPECT_EQ(out[size_t(t)], sum / (2 * radius + 1)) << length << " " << radius << " " << t;
            }
        }
    }
}

// The rule for 32-bit windows: alpha (sum of A) / count, each colour (sum of C x A) / (count x alpha),
// both held to 255, 0 where the alpha is 0.
uint32_t boxReferencePremul(const std::vector<uint32_t>& line, int32_t t, int32_t radius)
{
    const int32_t length = int32_t(line.size());
    int64_t sum[4] = {};
    for (int64_t k = int64_t(t) - radius; k <= int64_t(t) + radius; ++k) {
        const uint32_t p = line[size_t(std::clamp<int64_t>(k, 0, length - 1))];
        const int64_t a = p >> 24;
        for (int c = 0; c < 3; ++c)
            sum[c] += int64_t((p >> (8 * c)) & 255) * a;
        sum[3] += a;
    }
    const int64_t count = 2 * int64_t(radius) + 1;
    const int64_t a = std::min<int64_t>(sum[3] / count, 255);
    if (a == 0)
        return 0;
    uint32_t out = uint32_t(a) << 24;
    for (int c = 0; c < 3; ++c)
        out |= uint32_t(std::min<int64_t>(sum[c] / (count * a), 255)) << (8 * c);
    return out;
}

// Random colours and alphas, lines of one opaque white, and white over alphas 1 and 2 (whose mean
// alpha rounds down, so the colour quotients pass 255 and are held there), through windows of one
// sample, of a few, and of about 66,000 (the widest whose sums stay in 32 bits) and just beyond.
TEST(BoxBlurLineTest, PremultipliedMeansFollowTheRule)
{
    uint32_t seed = 5;
    std::vector<std::vector<uint32_t>> lines;
    for (const int32_t length : {1, 3, 50, 300}) {
        std::vector<uint32_t> line(size_t(length), 0);
        for (uint32_t& p : line) {
            seed = seed * 214013u + 2531011u;
            p = (seed >> 16) % 5 == 0 ? (seed & 0x00FFFFFFu) : seed * 2654435761u;
        }
        lines.push_back(line);
    }
    lines.push_back(std::vector<uint32_t>(40, 0xFFFFFFFFu));
    std::vector<uint32_t> faint(41);
    for (size_t i = 0; i < faint.size(); ++i)
        faint[i] = i % 3 == 0 ? 0x02FFFFFFu : 0x01FFFFFFu;
    lines.push_back(faint);
    for (const std::vector<uint32_t>& line : lines)
        for (const int32_t radius : {0, 1, 2, 7, 64, 33025, 33026, 40000}) {
            const int32_t length = int32_t(line.size());
            std::vector<uint32_t> out(line.size());
            tolv::boxBlurRow32(out.data(), line.data(), length, radius);
            for (int32_t t = 0; t < length; ++t)
                ASSERT_EQ(out[size_t(t)], boxReferencePremul(line, t, radius)) << length << " " << radius << " " << t;
        }
}

template <class Image>
void fillPattern(Image& image, uint32_t seed)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            seed = seed * 214013u + 2531011u;
            image.setPixel(x, y, (seed >> 16) % 3 == 0 ? 0 : seed);
        }
}

TEST(BoxBlurParallelTest, BandsGiveTheSerialBytes)
{
    tolv::CImage32 source(157, 93);
    fillPattern(source, 7);
    tolv::CImage32 serial(157, 93);
    tolv::CImage32 banded(157, 93);
    auto* from = reinterpret_cast<const uint32_t*>(source.pixels);
    auto* serialPixels = reinterpret_cast<uint32_t*>(serial.pixels);
    auto* bandedPixels = reinterpret_cast<uint32_t*>(banded.pixels);
    GlobalPoolGuard guard;
    for (const int32_t n : {1, 2, 3, 8, 12}) {
        tolv::boxBlurRows32(serialPixels, from, 157, 93, 5);
        tolv::boxBlurRowsParallel32(bandedPixels, from, 157, 93, 5, n);
        EXPECT_TRUE(serial.equals(banded)) << "rows " << n;
        tolv::boxBlurColumns32(serialPixels, from, 157, 93, 17);
        tolv::boxBlurColumnsParallel32(bandedPixels, from, 157, 93, 17, n);
        EXPECT_TRUE(serial.equals(banded)) << "columns " << n;
    }

    tolv::CImage8 reference8(64, 50);
    fillPattern(reference8, 3);
    ASSERT_TRUE(tolv::boxBlur3(reference8, 6.0));
    for (const int threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        tolv::CImage8 image(64, 50);
        fillPattern(image, 3);
        ASSERT_TRUE(tolv::boxBlur3(image, 6.0));
        EXPECT_TRUE(image.equals(reference8)) << threads;
    }
}

TEST(BoxBlurParallelTest, ColumnPassesMatchEachColumnAlone)
{
    // Widths below, at and across groups of columns taken together, bands starting inside a group.
    for (const int32_t width : {1, 16, 37}) {
        const int32_t height = 23;
        tolv::CImage8 source8(width, height);
        fillPattern(source8, 5);
        tolv::CImage8 out8(width, height);
        const auto* from8 = reinterpret_cast<const uint8_t*>(source8.pixels);
        for (const int32_t n : {1, 3}) {
            tolv::boxBlurColumnsParallel8(reinterpret_cast<uint8_t*>(out8.pixels), from8, width, height, 4, n);
            for (int32_t x = 0; x < width; ++x)
                for (int32_t y = 0; y < height; ++y) {
                    int64_t sum = 0;
                    for (int32_t k = y - 4; k <= y + 4; ++k)
                        sum += source8.getPixel(x, std::clamp(k, 0, height - 1));
                    ASSERT_EQ(out8.getPixel(x, y), sum / 9) << width << " " << n << " " << x << "," << y;
                }
        }

        tolv::CImage32 source(width, height);
        fillPattern(source, 11);
        tolv::CImage32 whole(width, height);
        tolv::CImage32 alone(width, height);
        const auto* from = reinterpret_cast<const uint32_t*>(source.pixels);
        auto* alonePixels = reinterpret_cast<uint32_t*>(alone.pixels);
        tolv::boxBlurColumnsParallel32(reinterpret_cast<uint32_t*>(whole.pixels), from, width, height, 6, 3);
        for (int32_t x = 0; x < width; ++x)
            tolv::boxBlurColumn32(alonePixels + x, from + x, height, 6, width);
        EXPECT_TRUE(whole.equals(alone)) << width;
    }
}

// Whole passes take eight rows or columns at a time where the window is narrow enough for their
// sums: each line must come out as it does alone, for lines of faint and of random pixels, on
// images whose sides are and are not multiples of eight, up to windows too wide for the lanes.
TEST(BoxBlurParallelTest, PassesOfEightLinesMatchEachLineAlone)
{
    for (const auto& [width, height] : {std::pair{8, 8}, {21, 19}, {40, 3}, {150, 9}}) {
        tolv::CImage32 source(width, height);
        fillPattern(source, 17);
        for (int32_t x = 0; x < width; x += 3)
            source.setPixel(x, height / 2, x % 2 == 0 ? 0x01FFFFFFu : 0x02FF80FFu);
        const auto* from = reinterpret_cast<const uint32_t*>(source.pixels);
        // 31 is the widest window the means divide by a rounded product alone (63 samples), 32 the next.
        for (const int32_t radius : {0, 1, 6, 31, 32, 16448, 16449}) {
            tolv::CImage32 rows(width, height);
            tolv::CImage32 columns(width, height);
            tolv::boxBlurRows32(reinterpret_cast<uint32_t*>(rows.pixels), from, width, height, radius);
            tolv::boxBlurColumns32(reinterpret_cast<uint32_t*>(columns.pixels), from, width, height, radius);
            std::vector<uint32_t> line(static_cast<size_t>(width), 0);
            for (int32_t y = 0; y < height; ++y) {
                tolv::boxBlurRow32(line.data(), from + ptrdiff_t(y) * width, width, radius);
                for (int32_t x = 0; x < width; ++x)
                    ASSERT_EQ(rows.getPixel(x, y), line[size_t(x)]) << width << " " << radius << " row " << y;
            }
            std::vector<uint32_t> column(size_t(width) * size_t(height));
            for (int32_t x = 0; x < width; ++x) {
                tolv::boxBlurColumn32(column.data(), from + x, height, radius, width);
                for (int32_t y = 0; y < height; ++y)
                    ASSERT_EQ(columns.getPixel(x, y), column[size_t(y) * size_t(width)])
                        << width << " " << radius << " column " << x;
            }
        }
    }
}

// A box pair done in place, in bands of rows that blur the rows of their neighbours again, must give
// the bytes of the whole row pass and then the whole column pass: for one band and many, bands
// thinner than a window (whose rows then reach past the next band), sides below, at and off
// multiples of eight, windows longer than the image, and faint alphas whose colour quotients are
// held at 255. boxBlur3 takes the same pairs on its images.
TEST(BoxBlurParallelTest, InPlacePairsGiveTheWholePassBytes)
{
    GlobalPoolGuard guard;
    for (const auto& [width, height] : {std::pair{37, 150}, {8, 61}, {157, 93}, {5, 3}, {1, 40}}) {
        tolv::CImage32 source(width, height);
        fillPattern(source, 23);
        for (int32_t y = 0; y < height; y += 7)
            source.setPixel(y % width, y, y % 2 == 0 ? 0x01FFFFFFu : 0x02FF80FFu);
        const auto* from = reinterpret_cast<const uint32_t*>(source.pixels);
        for (const int32_t radius : {0, 1, 2, 9, 80}) {
            tolv::CImage32 between(width, height);
            tolv::CImage32 expected(width, height);
            tolv::boxBlurRows32(reinterpret_cast<uint32_t*>(between.pixels), from, width, height, radius);
            tolv::boxBlurColumns32(reinterpret_cast<uint32_t*>(expected.pixels),
                                   reinterpret_cast<const uint32_t*>(between.pixels), width, height, radius);
            for (const int32_t n : {1, 2, 5, 12, 30}) {
                tolv::CImage32 image(source);
                ASSERT_TRUE(
                    tolv::boxBlurPairInPlace32(reinterpret_cast<uint32_t*>(image.pixels), width, height, radius, n));
                EXPECT_TRUE(image.equals(expected)) << width << "x" << height << " radius " << radius << " " << n;
            }
        }
        tolv::CImage32 image(source);
        EXPECT_FALSE(tolv::boxBlurPairInPlace32(reinterpret_cast<uint32_t*>(image.pixels), width, height, 16449, 2));
        EXPECT_TRUE(image.equals(source));
    }

    tolv::CImage32 source(157, 93);
    fillPattern(source, 29);
    for (const double sigma : {2.0, 6.0}) {
        tolv::CImage32 expected(source);
        tolv::CImage32 scratch(157, 93);
        auto* pixels = reinterpret_cast<uint32_t*>(expected.pixels);
        auto* between = reinterpret_cast<uint32_t*>(scratch.pixels);
        std::vector<int32_t> widths;
        tolv::boxSizesForGauss(widths, sigma, 3);
        for (const int32_t boxWidth : widths) {
            tolv::boxBlurRows32(between, pixels, 157, 93, (boxWidth - 1) / 2);
            tolv::boxBlurColumns32(pixels, between, 157, 93, (boxWidth - 1) / 2);
        }
        for (const int threads : {1, 8}) {
            guard.pool()->setMaxThreadCount(threads);
            tolv::CImage32 image(source);
            ASSERT_TRUE(tolv::boxBlur3(image, sigma));
            EXPECT_TRUE(image.equals(expected)) << sigma << " " << threads;
        }
    }
}

// The 8-bit pair in place sums windows in 16-bit lanes, eight or sixteen of them by the kernel
// variant, and takes the sums along a row as differences of running sums that wrap past 2^16: it
// must give the bytes of the scalar whole passes for every variant, one band and many, sides below,
// at and off multiples of the lanes, rows long enough for the running sums to wrap many times,
// rows of 255 (whose windows' sums are the largest) and the widest window it takes (185 samples).
// A window of one sample changes nothing; one whose sums pass 16 bits is left to the whole passes.
TEST(BoxBlurParallelTest, BytePairsInPlaceGiveTheWholePassBytes)
{
    GlobalPoolGuard guard;
    const tolv::TKernelIsa active = tolv::kernelIsa();
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2}) {
        if (!testisa::useKernelIsa(isa))
            continue;
        for (const auto& [width, height] : {std::pair{37, 150}, {8, 61}, {157, 93}, {5, 3}, {1, 40}, {700, 12}}) {
            tolv::CImage8 source(width, height);
            fillPattern(source, 31);
            for (int32_t y = 1; y < height; y += 5)
                source.fillRect(0, y, width, 1, 255);
            const auto* from = reinterpret_cast<const uint8_t*>(source.pixels);
            for (const int32_t radius : {0, 1, 2, 9, 80, 92}) {
                tolv::CImage8 between(width, height);
                tolv::CImage8 expected(width, height);
                tolv::boxBlurRows8(reinterpret_cast<uint8_t*>(between.pixels), from, width, height, radius);
                tolv::boxBlurColumns8(reinterpret_cast<uint8_t*>(expected.pixels),
                                      reinterpret_cast<const uint8_t*>(between.pixels), width, height, radius);
                if (radius == 0) {
                    ASSERT_TRUE(expected.equals(source));
                }
                for (const int32_t n : {1, 2, 5, 12, 30}) {
                    tolv::CImage8 image(source);
                    ASSERT_TRUE(
                        tolv::boxBlurPairInPlace8(reinterpret_cast<uint8_t*>(image.pixels), width, height, radius, n));
                    EXPECT_TRUE(image.equals(expected))
                        << int32_t(isa) << " " << width << "x" << height << " radius " << radius << " " << n;
                }
            }
            tolv::CImage8 image(source);
            EXPECT_FALSE(tolv::boxBlurPairInPlace8(reinterpret_cast<uint8_t*>(image.pixels), width, height, 129, 2));
            EXPECT_TRUE(image.equals(source));
        }

        // boxBlur3 takes the same pairs, up to the dialog's largest sigma (boxes 127, 127 and 129).
        tolv::CImage8 source(300, 211);
        fillPattern(source, 37);
        for (const double sigma : {2.0, 6.0, 64.0}) {
            tolv::CImage8 expected(source);
            tolv::CImage8 scratch(300, 211);
            auto* pixels = reinterpret_cast<uint8_t*>(expected.pixels);
            auto* between = reinterpret_cast<uint8_t*>(scratch.pixels);
            std::vector<int32_t> widths;
            tolv::boxSizesForGauss(widths, sigma, 3);
            for (const int32_t boxWidth : widths) {
                tolv::boxBlurRows8(between, pixels, 300, 211, (boxWidth - 1) / 2);
                tolv::boxBlurColumns8(pixels, between, 300, 211, (boxWidth - 1) / 2);
            }
            for (const int threads : {1, 8}) {
                guard.pool()->setMaxThreadCount(threads);
                tolv::CImage8 image(source);
                ASSERT_TRUE(tolv::boxBlur3(image, sigma));
                EXPECT_TRUE(image.equals(expected)) << int32_t(isa) << " " << sigma << " " << threads;
            }
        }
    }
    tolv::setKernelIsa(active);
}

TEST(BoxBlur3Test, UniformStaysUniformAtAnySigma)
{
    // A window far wider than the image still averages the clamped ends only.
    for (const double sigma : {0.5, 64.0, 1e9, double(INFINITY)}) {
        tolv::CImage32 image(20, 20);
        image.fillRect(0, 0, 20, 20, 0xFF336699u);
        ASSERT_TRUE(tolv::boxBlur3(image, sigma));
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(image.getPixel(x, y), 0xFF336699u) << sigma << " " << x << "," << y;
    }
    tolv::CImage8 image(5, 1);
    image.fillRect(0, 0, 5, 1, 0);
    image.setPixel(2, 0, 90);
    ASSERT_TRUE(tolv::boxBlur3(image, std::nan("")));
    EXPECT_EQ(image.getPixel(2, 0), 90);
    // sigma 1: boxes 1, 1, 3: only the last pair blurs, rows then columns of one row.
    ASSERT_TRUE(tolv::boxBlur3(image, 1.0));
    EXPECT_EQ(image.getPixel(1, 0), 30);
    EXPECT_EQ(image.getPixel(2, 0), 30);
    EXPECT_EQ(image.getPixel(0, 0), 0);
}

} // namespace
