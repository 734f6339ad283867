#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/comic_guide.h"
#include "engine/tile/image_tile.h"

namespace {

using CropTile = tolv::CImageTile<tolv::CImage32>;
constexpr uint32_t cropBlack = 0xff000000;

// At 254 dpi one centimetre is 100 pixels. A page of 1.4 x 1.0 cm with 0.3 cm bleed is a
// 200 x 160 bleed box; marks are 200 long. In a 1000 x 800 target centred at (500, 400):
// bleed box x 400..600, y 320..480; finished edges x 430 and 570, y 350 and 450; bar at y 220.
tolv::TComicGuide cropGuide(uint8_t spread)
{
    tolv::TComicGuide guide;
    guide.bleed = 0.3;
    guide.outerWidth = 1.4;
    guide.outerHeight = 1.0;
    guide.spread = spread;
    guide.spineWidth = 0.2;
    return guide;
}

struct CropPixel {
    int32_t x;
    int32_t y;
    bool black;
};

} // namespace

TEST(CropMarks, SinglePage)
{
    CropTile target;
    ASSERT_TRUE(target.resize(1000, 800));
    cropGuide(0).drawCropMarks(target, 254, false);
    const CropPixel pixels[] = {
        // Top-left corner: verticals at the bleed edge x 400 (and 401) and the finished edge 430
        // from y 320 up to 120, horizontals at y 320 (and 321) and 350 from x 400 left to 200.
        {400, 200, true},
        {401, 200, true},
        {402, 200, false},
        {430, 200, true},
        {431, 200, true},
        {415, 200, false},
        {400, 120, true},
        {400, 119, false},
        {300, 320, true},
        {300, 321, true},
        {300, 350, true},
        {300, 351, true},
        {300, 340, false},
        {200, 350, true},
        {199, 350, false},
        // The other corners mirror it.
        {600, 200, true},
        {570, 200, true},
        {700, 320, true},
        {700, 350, true},
        {400, 600, true},
        {430, 600, true},
        {300, 480, true},
        {300, 450, true},
        {600, 600, true},
        {570, 600, true},
        {700, 480, true},
        {700, 450, true},
        // Centre marks of the four sides.
        {500, 200, true},
        {500, 600, true},
        {300, 400, true},
        {700, 400, true},
        // Inside the bleed box and beside the marks nothing is drawn; no bar without the flag.
        {450, 340, false},
        {500, 400, false},
        {650, 220, false},
        {300, 390, false},
    };
    for (const CropPixel& p : pixels)
        EXPECT_EQ(target.getPixel32(p.x, p.y) == cropBlack, p.black) << p.x << "," << p.y;

    CropTile barred;
    ASSERT_TRUE(barred.resize(1000, 800));
    cropGuide(0).drawCropMarks(barred, 254, true);
    EXPECT_EQ(barred.getPixel32(650, 220), cropBlack);
    EXPECT_EQ(barred.getPixel32(300, 220), cropBlack);
    EXPECT_NE(barred.getPixel32(299, 220), cropBlack);
}

TEST(CropMarks, Spread)
{
    // Spine 20: fold marks at 490, 500, 510. Outer bleed edges 500 -/+ (10 + 200 - 30) = 320 and
    // 680, finished edges 350 and 650; page centres 500 -/+ (10 + 100 - 30) = 420 and 580.
    CropTile target;
    ASSERT_TRUE(target.resize(1000, 800));
    cropGuide(1).drawCropMarks(target, 254, true);
    const CropPixel pixels[] = {
        {490, 200, true},
        {500, 200, true},
        {510, 200, true},
        {500, 600, true},
        {490, 600, true},
        {320, 200, true},
        {350, 200, true},
        {680, 200, true},
        {650, 200, true},
        {320, 600, true},
        {350, 600, true},
        {680, 600, true},
        {650, 600, true},
        {420, 200, true},
        {580, 200, true},
        {420, 600, true},
        {580, 600, true},
        {200, 320, true},
        {200, 350, true},
        {800, 320, true},
        {800, 450, true},
        {200, 400, true},
        {800, 400, true},
        // Bars across both page centres: x 220..620 and 380..780.
        {220, 220, true},
        {219, 220, false},
        {780, 220, true},
        {781, 220, false},
        // No marks at the inner corners or inside the pages.
        {470, 320, false},
        {530, 350, false},
        {470, 480, false},
        {460, 200, false},
        {600, 200, false},
        {450, 400, false},
    };
    for (const CropPixel& p : pixels)
        EXPECT_EQ(target.getPixel32(p.x, p.y) == cropBlack, p.black) << p.x << "," << p.y;
}
