/*
 * Checks the builders of 256-entry byte tables against values worked out by hand, then applies
 * such tables to 32-bit and 8-bit images, with and without a mask. Tables are mostly compared at
 * chosen entries through a shared helper, or in full where a simple formula covers them. Refused
 * calls are made on a table or image with known contents, so the checks cover both the false
 * result and the data left as it was. Several tests reuse one table or image from step to step, so
 * the order of the statements matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/tone_table.h"

namespace {

using TToneTable = std::array<uint8_t, 256>;
using TToneEntries = std::vector<std::pair<int, int>>; // (index, expected entry)

// Gives a table with one known value throughout. It serves as the starting state that a refused
// call must leave alone, and as the expected result where a builder yields a constant table.
TToneTable toneFilled(uint8_t value)
{
    TToneTable t;
    t.fill(value);
    return t;
}

// Compares just the listed entries, so a wrong value at an unlisted index goes unnoticed. The
// label and index in the message tell apart several calls within one test.
void expectToneEntries(const TToneTable& table, const TToneEntries& entries, const char* what)
{
    for (const auto& [i, expected] : entries)
        EXPECT_EQ(table[size_t(i)], expected) << what << " entry " << i;
}

TEST(ToneTable, FromDoublesKeepsTheLowByteOfTheTruncatedValue)
{
    std::array<double, 256> values{};
    // The fraction 0.75 separates truncation from rounding: entry 6 holds 6.75 and must give 6,
    // not 7.
    for (int i = 0; i < 256; ++i)
        values[size_t(i)] = i + 0.75;
    // 256.5 truncates to 256, whose low byte is 0; likewise 300 gives 300 - 256 = 44. Out of range
    // values wrap here instead of being held at 255.
    values[1] = 256.5;
    values[2] = -1.5; // int gives -1
    values[3] = 300.0;
    // A plain C++ conversion of NaN or 1e300 to an integer type is undefined, so these two entries
    // pin the result to 0.
    values[4] = std::numeric_limits<double>::quiet_NaN();
    values[5] = 1e300;
    // The filler 7 differs from the expected zeros, so those entries must really have been
    // written.
    TToneTable table = toneFilled(7);
    tolv::tableFromDoubles(table.data(), values.data());
    expectToneEntries(table, {{0, 0}, {1, 0}, {2, 255}, {3, 44}, {4, 0}, {5, 0}, {6, 6}, {255, 255}}, "doubles");
}

TEST(ToneTable, GammaByHand)
{
    TToneTable table = toneFilled(7);
    EXPECT_TRUE(tolv::makeGammaTable(table.data(), 1.0));
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[size_t(i)], i);
    // sqrt(i / 256) x 256: 16 -> 64, 64 -> 128, 100 -> 160, 255 -> 255.5 held at 255.
    EXPECT_TRUE(tolv::makeGammaTable(table.data(), 2.0));
    expectToneEntries(table, {{0, 0}, {16, 64}, {64, 128}, {100, 160}, {255, 255}}, "gamma 2");
    // i x i / 256: 200 -> 156.25, 255 -> 254.004.
    EXPECT_TRUE(tolv::makeGammaTable(table.data(), 0.5));
    expectToneEntries(table, {{0, 0}, {128, 64}, {200, 156}, {255, 254}}, "gamma 0.5");
    // Negative gamma: 0 gives infinity, every entry stays a byte.
    EXPECT_TRUE(tolv::makeGammaTable(table.data(), -1.0));
    // The exponent is -1, so entry i is 65536 / i. Even the smallest, 65536 / 255 = 257, is above
    // 255, hence the constant table.
    EXPECT_EQ(table, toneFilled(255));

    TToneTable kept = toneFilled(7);
    EXPECT_FALSE(tolv::makeGammaTable(kept.data(), 0.0));
    EXPECT_EQ(kept, toneFilled(7));
}

TEST(ToneTable, LevelsByHand)
{
    TToneTable table{};
    tolv::TLevelsParam p;
    p.inputBlack = 50;
    // The expected entries are worked out without this field, so a nonzero value here must not
    // change the table.
    p.reserved = 12345;
    p.inputWhite = 200;
    p.outputBlack = 10;
    p.outputWhite = 250;
    p.gamma = 1.0;
    // 10 + (x - 50) / 150 x 240: 51 -> 11.6, 87 -> 69.2, 125 -> 130.
    EXPECT_TRUE(tolv::makeLevelsTable(table.data(), p));
    // Inputs at or below 50 take the output black 10, and those at or above 200 the output white
    // 250.
    expectToneEntries(table, {{0, 10}, {50, 10}, {51, 11}, {87, 69}, {125, 130}, {200, 250}, {255, 250}}, "linear");
    // Square roots: 51 -> 10 + 19.60, 87 -> 10 + 119.20, 125 -> 10 + 169.71.
    p.gamma = 2.0;
    EXPECT_TRUE(tolv::makeLevelsTable(table.data(), p));
    expectToneEntries(table, {{0, 10}, {51, 29}, {87, 129}, {125, 179}, {255, 250}}, "gamma 2");
    // Squares: 87 -> 10 + 14.60, 125 -> 10 + 60.
    p.gamma = 0.5;
    EXPECT_TRUE(tolv::makeLevelsTable(table.data(), p));
    expectToneEntries(table, {{87, 24}, {125, 70}}, "gamma 0.5");

    // Equal input black and white would divide by zero.
    TToneTable kept = toneFilled(7);
    p.inputWhite = p.inputBlack;
    EXPECT_FALSE(tolv::makeLevelsTable(kept.data(), p));
    EXPECT_EQ(kept, toneFilled(7));
}

TEST(ToneTable, ScaleInvertPosterizeStep)
{
    TToneTable table{};
    tolv::makeScaleTable(table.data(), 150);
    // The percentage is applied with truncation and a ceiling: 3 x 150 / 100 = 4.5 gives 4, and
    // 255 would reach 382 but stays at 255.
    expectToneEntries(table, {{0, 0}, {3, 4}, {100, 150}, {170, 255}, {255, 255}}, "scale 150");
    tolv::makeScaleTable(table.data(), 50);
    expectToneEntries(table, {{1, 0}, {3, 1}, {255, 127}}, "scale 50");
    // A negative percentage gives zeros instead of wrapped bytes.
    tolv::makeScaleTable(table.data(), -10);
    EXPECT_EQ(table, toneFilled(0));

    tolv::makeInvertTable(table.data());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[size_t(i)], 255 - i);

    EXPECT_TRUE(tolv::makePosterizeTable(table.data(), 3));
    // Inputs fall into bands 255 / 3 = 85 wide, and outputs are multiples of 255 / 2 = 127.5,
    // truncated. Input 255 would start a fourth band (255 / 85 = 3) and must stay in the last one.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[size_t(i)], i < 85 ? 0 : i < 170 ? 127 : 255) << "posterize 3 entry " << i;
    EXPECT_TRUE(tolv::makePosterizeTable(table.data(), 2));
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[size_t(i)], i < 128 ? 0 : 255) << "posterize 2 entry " << i;
    // Steps of 63.75 mapped to multiples of 85.
    EXPECT_TRUE(tolv::makePosterizeTable(table.data(), 4));
    expectToneEntries(table, {{63, 0}, {64, 85}, {127, 85}, {128, 170}, {191, 170}, {192, 255}, {255, 255}},
                      "posterize 4");
    // With one level the output spacing 255 / (levels - 1) would divide by zero.
    for (int32_t levels : {1, 0, -5}) {
        TToneTable kept = toneFilled(7);
        EXPECT_FALSE(tolv::makePosterizeTable(kept.data(), levels)) << levels;
        EXPECT_EQ(kept, toneFilled(7)) << levels;
    }

    // With b = int(fraction x 255), entry i is (i / b + 1) x b in integer division, capped at 255,
    // while entry 0 stays 0. For b = 5, input 249 gives (49 + 1) x 5 = 250. The fraction is held
    // between 0.01 and 1, so 7.0 acts as b = 255, and NaN acts as 0.01.
    struct {
        double fraction;
        TToneEntries entries;
    } steps[] = {
        // b = 127; a multiple of b moves up a whole step.
        {0.5, {{0, 0}, {1, 127}, {126, 127}, {127, 254}, {200, 254}, {254, 255}, {255, 255}}},
        // b = int(5.1) = 5.
        {0.02, {{1, 5}, {5, 10}, {249, 250}, {250, 255}, {253, 255}}},
        // Held to 0.01: int(2.55) = 2.
        {0.0, {{1, 2}, {2, 4}, {3, 4}, {255, 255}}},
        {std::numeric_limits<double>::quiet_NaN(), {{1, 2}, {2, 4}, {3, 4}}},
        {7.0, {{0, 0}, {1, 255}, {254, 255}}},
    };
    for (const auto& s : steps) {
        tolv::makeStepTable(table.data(), s.fraction);
        expectToneEntries(table, s.entries, "step");
    }
}

TEST(ToneTable, Image32TablesPlainAndMasked)
{
    // Three tables with different effects reveal swapped channels.
    TToneTable invert{};
    TToneTable identity{};
    TToneTable half{};
    tolv::makeInvertTable(invert.data());
    tolv::makeScaleTable(identity.data(), 100);
    tolv::makeScaleTable(half.data(), 50);

    // (R, G, B) = (200, 100, 50) maps to (55, 100, 25), alpha kept.
    const uint32_t p = 0x80C86432u;
    tolv::CImage32 image(4, 1);
    image.fill(p);
    image.setPixel(3, 0, 0xFFC86432u);
    EXPECT_TRUE(image.applyTables(invert.data(), identity.data(), half.data()));
    EXPECT_EQ(image.getPixel(0, 0), 0x80376419u);
    EXPECT_EQ(image.getPixel(3, 0), 0xFF376419u);

    // Mask 255 on alpha 128 gives e = 128: R(55 x 128 + 200 x 127) = 127, R(25 x 128 + 50 x 127) = 37.
    image.fill(p);
    image.setPixel(3, 0, 0xFFC86432u);
    tolv::CImage8 mask(4, 1);
    mask.setPixel(0, 0, 255);
    mask.setPixel(1, 0, 0);
    mask.setPixel(2, 0, 255);
    mask.setPixel(3, 0, 255);
    // Alpha 0 under a full mask gives a blend weight of 0, so this pixel must keep its colour.
    // Pixel 1 reaches the same result through mask 0.
    image.setPixel(2, 0, 0x00C86432u);
    EXPECT_TRUE(image.applyTablesMasked(mask, invert.data(), identity.data(), half.data()));
    EXPECT_EQ(image.getPixel(0, 0), 0x807F6425u);
    EXPECT_EQ(image.getPixel(1, 0), p);
    EXPECT_EQ(image.getPixel(2, 0), 0x00C86432u);
    EXPECT_EQ(image.getPixel(3, 0), 0xFF376419u);

    EXPECT_FALSE(image.applyTables(invert.data(), nullptr, half.data()));
    EXPECT_FALSE(image.applyTablesMasked(mask, invert.data(), identity.data(), nullptr));
    // Applying the invert table again would turn red 0x37 back into 0xC8, so an unchanged pixel
    // shows that nothing was applied before the missing table was noticed.
    EXPECT_EQ(image.getPixel(3, 0), 0xFF376419u);
}

TEST(ToneTable, Image8InvertAndTablesPlainAndMasked)
{
    TToneTable invert{};
    tolv::makeInvertTable(invert.data());
    tolv::CImage8 mask(3, 2);
    const uint8_t maskValues[6] = {0, 1, 128, 255, 0, 200};
    for (int i = 0; i < 6; ++i)
        mask.setPixel(i % 3, i / 3, maskValues[i]);

    // The image calls work in place, so each step starts from a fresh image of 200s.
    const auto make = [] {
        tolv::CImage8 image(3, 2);
        image.fill(200);
        return image;
    };
    // Reads row by row, in the same order as maskValues, so result i belongs to mask value i.
    const auto values = [](const tolv::CImage8& image) {
        std::vector<int> v;
        for (int i = 0; i < 6; ++i)
            v.push_back(image.getPixel(i % 3, i / 3));
        return v;
    };

    tolv::CImage8 image = make();
    image.invert();
    EXPECT_EQ(values(image), std::vector<int>(6, 55));
    image = make();
    EXPECT_TRUE(image.invertMasked(mask));
    // Any nonzero mask value inverts fully: mask 1 already gives 55, whereas the masked table
    // below blends in proportion and gives 199.
    EXPECT_EQ(values(image), (std::vector<int>{200, 55, 55, 55, 200, 55}));
    image = make();
    EXPECT_TRUE(image.applyTable(invert.data()));
    EXPECT_EQ(values(image), std::vector<int>(6, 55));
    // ((255 - m) x 200 + m x 55) / 255: m = 1 -> 199.43, 128 -> 127.22, 200 -> 86.27.
    image = make();
    EXPECT_TRUE(image.applyTableMasked(mask, invert.data()));
    EXPECT_EQ(values(image), (std::vector<int>{200, 199, 127, 55, 200, 86}));

    // The mask has the right width but one row too few. Filled with 255, it would turn the first
    // row to 55 if it were used at all.
    tolv::CImage8 wrongSize(3, 1);
    wrongSize.fill(255);
    image = make();
    EXPECT_FALSE(image.invertMasked(wrongSize));
    EXPECT_FALSE(image.applyTableMasked(wrongSize, invert.data()));
    EXPECT_FALSE(image.applyTable(nullptr));
    EXPECT_EQ(values(image), std::vector<int>(6, 200));
}

} // namespace
