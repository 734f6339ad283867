/*
 * Checks the defaults of the settings record, its zoom table, and the calls that correct a value
 * when it is stored or read. Input and expected result stand side by side in small tables, so a
 * new limit needs only a new row. The paste test adds two documents, because a stored clip offset
 * counts only for the document it was copied from.
 */
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

TEST(MangaSettings, Defaults)
{
    // The object is const, so the getters used below must be callable on const settings.
    const tolv::TMangaSettings s;
    EXPECT_EQ(s.clipOffsetX, 0);
    EXPECT_EQ(s.clipOffsetY, 0);
    EXPECT_EQ(s.newCanvasDpi, 600u);
    EXPECT_EQ(s.clipSource, nullptr);
    EXPECT_EQ(s.noSmoothView, 0);
    EXPECT_EQ(s.debugRedrawTint, 0);
    EXPECT_EQ(s.selectionPenMode, 0);
    EXPECT_EQ(s.selectionPenErase, 0u);
    EXPECT_EQ(s.selectionPenColor, 0xffff0000u);
    EXPECT_EQ(s.selectionPenOpacity, 96);
    EXPECT_EQ(s.selectionDisplay, 1u);
    EXPECT_EQ(s.selectionHighlightColor, 0xff0000ffu);
    EXPECT_EQ(s.selectionHighlightOpacity, 96);
    EXPECT_EQ(s.viewMarginBand, 1);
    EXPECT_EQ(s.grid.unit, 1);
    EXPECT_EQ(s.grid.enabled, 1);
    EXPECT_EQ(s.grid.spacingX, 100);
    EXPECT_EQ(s.grid.cmY, 1.0);
    EXPECT_EQ(s.grid.divisions, 1);
    EXPECT_EQ(s.grid.pixelGridVisible, 1);
    EXPECT_EQ(s.pixelGridMajor, 8);
    EXPECT_EQ(s.pixelGridMinZoom, 6.0);
    EXPECT_EQ(s.guidesVisible, 1);
    EXPECT_EQ(s.showBrushSize, 0);
    EXPECT_EQ(s.hideGridWhenSnapping, 0);
    EXPECT_EQ(s.viewOverlayBuffer, 1);
    EXPECT_EQ(s.rotateStep, 30);
    EXPECT_EQ(s.frameGapX, 2);
    EXPECT_EQ(s.frameGapY, 6);
    EXPECT_EQ(s.frameGapUnit, 0);
    EXPECT_EQ(s.thumbnailSize, 36);
    EXPECT_EQ(s.getThumbnailSize(), 36);
    EXPECT_EQ(s.zoomAtViewCenter, 0);
    EXPECT_EQ(s.invertWheelZoom, 0);
    EXPECT_EQ(s.zoomType, 0);
    EXPECT_EQ(s.zoomDirection, 0);
    EXPECT_EQ(s.rightButtonEyedropper, 0);
    EXPECT_EQ(s.forceSmoothView, 0);
    EXPECT_EQ(s.viewScrollBuffer, 0);
    EXPECT_EQ(s.viewTileCache, 0);
    EXPECT_EQ(s.checkerColor1, 0xfff8f8f8u);
    EXPECT_EQ(s.checkerColor2, 0xffe8e8e8u);
    EXPECT_EQ(s.checkerCellSize, 16);
    EXPECT_EQ(s.dither.method, 0);
    EXPECT_EQ(s.dither.frequency, 60);
    EXPECT_EQ(s.dither.resolution, 600);
    EXPECT_EQ(s.defaultLayerFolderBlend, 0);
    // Comparing addresses shows that gridSettings hands out the member itself and not a copy.
    EXPECT_EQ(&s.gridSettings(), &s.grid);
}

TEST(MangaSettings, ZoomStepsAreTheStandardTable)
{
    // 1/64 .. 1/2 interleaved with 0.02078125 .. 0.665, then 1 .. 64 doubling every second step.
    const std::vector<double> expected = {
        0.015625, 0.02078125, 0.03125, 0.0415625, 0.0625, 0.083125, 0.125, 0.16625, 0.25, 0.3325, 0.5,  0.665, 1.0,
        1.5,      2.0,        3.0,     4.0,       6.0,    8.0,      12.0,  16.0,    24.0, 32.0,   48.0, 64.0,
    };
    tolv::TMangaSettings s;
    // The comparison is exact. Halving a double loses nothing here, so 0.665 halved five times
    // equals the literal 0.02078125, and a table built that way still passes.
    EXPECT_EQ(s.zoomSteps, expected);
    for (size_t i = 1; i < s.zoomSteps.size(); ++i)
        EXPECT_LT(s.zoomSteps[i - 1], s.zoomSteps[i]);

    // A table with a single foreign step shows that the reset replaces the content and does not
    // append to it.
    s.zoomSteps = {3.0};
    s.resetZoomSteps();
    EXPECT_EQ(s.zoomSteps, expected);
}

TEST(MangaSettings, ClipboardDpiAndPastePosition)
{
    tolv::TMangaSettings s;
    // Only 0 is replaced, by 600. Any other value is kept, with no upper limit up to the largest
    // 32-bit number.
    const struct {
        uint32_t in, stored;
    } dpis[] = {{0, 600}, {350, 350}, {1, 1}, {600, 600}, {0xffffffffu, 0xffffffffu}};
    for (const auto& c : dpis) {
        EXPECT_EQ(s.setClipboardDpi(c.in), c.stored) << c.in;
        EXPECT_EQ(s.newCanvasDpi, c.stored);
    }

    // Both documents are given a pointer to the settings, which are declared first and so
    // destroyed last.
    tolv::CMangaDocument source(nullptr, &s);
    tolv::CMangaDocument other(nullptr, &s);
    s.clipOffsetX = 256;
    s.clipOffsetY = -128;
    s.clipSource = &source;
    // Starting from 7 proves that both outputs are written, also when the answer is 0, 0.
    int32_t x = 7;
    int32_t y = 7;
    s.getPastePosition(x, y, &source);
    EXPECT_EQ(x, 256);
    EXPECT_EQ(y, -128);
    s.getPastePosition(x, y, &other);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = y = 7;
    s.getPastePosition(x, y, nullptr);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    s.clipSource = nullptr; // nothing copied yet: no document matches
    // Source and argument are both null and would compare equal, yet the offset 256, -128 must not
    // be returned.
    s.getPastePosition(x, y, nullptr);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(MangaSettings, RotateStepAndPixelGridMajorStayUsable)
{
    tolv::TMangaSettings s;
    // The step is held between 1 and 90: 0 and -30 become 1, while 91 and the largest int32_t
    // become 90.
    const struct {
        int32_t in, stored;
    } steps[] = {{0, 1}, {1, 1}, {45, 45}, {90, 90}, {91, 90}, {-30, 1}, {std::numeric_limits<int32_t>::max(), 90}};
    for (const auto& c : steps) {
        EXPECT_EQ(s.setRotateStep(c.in), c.stored) << c.in;
        EXPECT_EQ(s.rotateStep, c.stored);
    }

    const struct {
        int32_t in, valid;
    } majors[] = {{8, 8}, {1, 1}, {0, 1}, {-5, 1}};
    // This field is written directly, so no setter can correct it; the limit of at least 1 is
    // applied when the value is read.
    for (const auto& c : majors) {
        s.pixelGridMajor = c.in;
        EXPECT_EQ(s.validPixelGridMajor(), c.valid) << c.in;
    }

    s.setThumbnailSize(64);
    EXPECT_EQ(s.getThumbnailSize(), 64);
    EXPECT_EQ(s.thumbnailSize, 64);
}
