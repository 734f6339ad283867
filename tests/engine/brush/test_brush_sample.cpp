#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/brush/brush_sample.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/image/image32.h"
#include "engine/paint/brush_info.h"
#include "engine/script/script_folder.h"

namespace {

using tolv::CImage32;
using tolv::TBrushInfo;

constexpr uint32_t kLightCell = 0xffffffffu;
constexpr uint32_t kDarkCell = 0xffe8e8e8u;

bool isChecker(uint32_t pixel)
{
    return pixel == kLightCell || pixel == kDarkCell;
}

// On a 256 x 64 sample the path runs through (0.75 x 243.2, 32 + 8) = (182.4, 40) at full pressure.
TEST(BrushSample, PenAndEraserOverTheCheckerboard)
{
    TBrushInfo pen;
    pen.setKind(tolv::kBrushPen);
    pen.size = 10;
    CImage32 image(256, 64);
    EXPECT_EQ(tolv::renderBrushSample(pen, image, 1, false, 0, false, 1.0), "");
    EXPECT_EQ(image.pixelPtr(182, 40)[0], 0xff000000u);
    // Cells of 5 pixels: white first, then the light grey, alternating by the parity of the cell.
    EXPECT_EQ(image.pixelPtr(0, 0)[0], kLightCell);
    EXPECT_EQ(image.pixelPtr(6, 0)[0], kDarkCell);
    // Below the stroke the board goes on: cell (36, 12) is an even cell, cell (37, 12) an odd one.
    EXPECT_EQ(image.pixelPtr(182, 60)[0], kLightCell);
    EXPECT_EQ(image.pixelPtr(187, 60)[0], kDarkCell);

    // The eraser removes a stroke from a grey layer: the checkerboard shows through it.
    TBrushInfo eraser;
    eraser.setKind(tolv::kBrushEraser);
    eraser.size = 10;
    tolv::renderBrushSample(eraser, image, 1, false, 0, false, 1.0);
    EXPECT_TRUE(isChecker(image.pixelPtr(182, 40)[0]));
    EXPECT_EQ(image.pixelPtr(5, 5)[0], 0xffb0b0b0u);
    // For dark surroundings it shows a white pen stroke on nothing.
    tolv::renderBrushSample(eraser, image, 1, false, 0, true, 1.0);
    EXPECT_EQ(image.pixelPtr(182, 40)[0], 0xffffffffu);
    EXPECT_EQ(image.pixelPtr(5, 5)[0], 0u);
}

TEST(BrushSample, LimitSizeHoldsTheStrokeToHalfTheHeight)
{
    // Size 200 is held to 32 (radius 16): a point 22 pixels below the full-pressure point stays
    // clear, which the unlimited stroke (radius 100) covers.
    TBrushInfo pen;
    pen.setKind(tolv::kBrushPen);
    pen.size = 200;
    CImage32 limited(256, 64);
    tolv::renderBrushSample(pen, limited, 1, true, 0, false, 1.0);
    EXPECT_EQ(limited.pixelPtr(182, 40)[0], 0xff000000u);
    EXPECT_TRUE(isChecker(limited.pixelPtr(182, 62)[0]));
    CImage32 full(256, 64);
    tolv::renderBrushSample(pen, full, 1, false, 0, false, 1.0);
    EXPECT_EQ(full.pixelPtr(182, 62)[0], 0xff000000u);
}

TEST(BrushSample, ScriptsEmptyTargetsAndPictureKinds)
{
    QTemporaryDir dir;
    tolv::setBrushScriptFolder(dir.path().toStdU16String());
    QFile file(dir.path() + "/broken.bs");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("function main(\n");
    file.close();
    TBrushInfo broken;
    broken.setKind(tolv::kBrushScript);
    broken.scriptFile = u"broken.bs";
    CImage32 image(128, 32);
    EXPECT_FALSE(tolv::renderBrushSample(broken, image, 1, false, 0, false, 1.0).empty());
    tolv::setBrushScriptFolder(u"");

    // A built-in script draws its sample without error.
    TBrushInfo script;
    script.setKind(tolv::kBrushScript);
    script.scriptFile = u"kesv_gpen.bs";
    tolv::refreshScriptBrush(script, true);
    script.size = 8;
    EXPECT_EQ(tolv::renderBrushSample(script, image, 1, false, 0, false, 1.0), "");
    int32_t ink = 0;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 128; ++x)
            ink += image.pixelPtr(x, y)[0] == 0xff000000u ? 1 : 0;
    EXPECT_GT(ink, 50);

    // An empty target stays as it was.
    CImage32 empty;
    empty.width = 0;
    EXPECT_EQ(tolv::renderBrushSample(broken, empty, 1, false, 0, false, 1.0), "");

    // Blur, smudge and mix draw over their pictures, in both surroundings, without anything lost.
    for (const int32_t kind : {tolv::kBrushBlur, tolv::kBrushSmudge, tolv::kBrushMix}) {
        TBrushInfo brush;
        brush.setKind(kind);
        brush.size = 12;
        for (const bool dark : {false, true}) {
            CImage32 sample(128, 32);
            EXPECT_EQ(tolv::renderBrushSample(brush, sample, 1, true, 0, dark, 1.0), "") << kind;
            // The picture is there away from the stroke: the coarse checkerboard, or the bars.
            const uint32_t corner = sample.pixelPtr(1, 1)[0];
            if (dark)
                EXPECT_EQ(corner, 0u) << kind;
            else
                EXPECT_EQ(corner, 0xffffffffu) << kind;
            EXPECT_EQ(sample.pixelPtr(2, 1)[0], dark ? 0u : 0xff404040u) << kind;
            // Bar 0 of the smudge and mix pictures: x 0..11, y 3..27.
            if (dark && kind != tolv::kBrushBlur) {
                EXPECT_EQ(sample.pixelPtr(2, 26)[0], 0xffddddddu) << kind;
            }
        }
    }
}

} // namespace
