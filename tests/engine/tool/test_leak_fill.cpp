#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/document/layer_boundary_mask.h"
#include "engine/geometry/rect.h"
#include "engine/mask/image_row_cache.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/mask/region_fill.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"
#include "tests/support/kernel_isa_choice.h"

using tolv::CImage8;
using tolv::CImageTile;

namespace {

// A 100 x 100 boundary mask holding the outline of the square (20, 20)-(60, 60), one pixel
// wide, with a gap of `gap` pixels in its top edge starting at x = 35.
void drawOutline(CImageTile<CImage8>& boundary, int32_t gap)
{
    ASSERT_TRUE(boundary.resize(100, 100));
    for (int32_t i = 20; i <= 60; ++i) {
        if (i < 35 || i >= 35 + gap)
            boundary.setPixel(i, 20, 255);
        boundary.setPixel(i, 60, 255);
        boundary.setPixel(20, i, 255);
        boundary.setPixel(60, i, 255);
    }
}

struct LeakFillCase {
    CImageTile<CImage8> boundary;
    CImageTile<CImage8> out;
    bool result = false;

    LeakFillCase(int32_t gap, int32_t x, int32_t y, int32_t level, const tolv::TRect* clip = nullptr)
    {
        drawOutline(boundary, gap);
        EXPECT_TRUE(out.resize(100, 100));
        tolv::CMangaEvent events;
        result = events.fillWithLeakCheck(x, y, nullptr, clip, boundary, out, level);
    }
    int64_t count(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        int64_t n = 0;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                n += out.getPixel8(x, y) == 255 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(LeakFill, SmallGapsAreClosedAndLargeOnesLeak)
{
    // A gap of 2 at level 2 is bridged: the inside fills to the lines, the gap's own pixels
    // come with it, and nothing outside.
    LeakFillCase closed(2, 40, 40, 2);
    EXPECT_TRUE(closed.result);
    EXPECT_EQ(closed.count(21, 21, 59, 59), 39 * 39);
    EXPECT_EQ(closed.out.getPixel8(35, 20), 255);
    EXPECT_EQ(closed.out.getPixel8(36, 20), 255);
    EXPECT_EQ(closed.count(0, 0, 99, 19), 0);
    EXPECT_EQ(closed.count(0, 61, 99, 99), 0);
    EXPECT_EQ(closed.out.getPixel8(20, 40), 0); // the line itself
    EXPECT_EQ(closed.out.getPixel8(60, 40), 0);
    EXPECT_FALSE(closed.boundary.hasContent());

    // A gap of 20 at level 2 stays open: the fill runs out through it like a plain fill.
    LeakFillCase open(20, 40, 40, 2);
    EXPECT_TRUE(open.result);
    EXPECT_EQ(open.out.getPixel8(40, 40), 255);
    EXPECT_EQ(open.out.getPixel8(5, 5), 255);
    EXPECT_EQ(open.out.getPixel8(95, 95), 255);
    EXPECT_EQ(open.out.getPixel8(20, 40), 0);
    EXPECT_FALSE(open.boundary.hasContent());

    // The same gap is closed at level 12.
    LeakFillCase wide(20, 40, 40, 12);
    EXPECT_TRUE(wide.result);
    EXPECT_EQ(wide.out.getPixel8(40, 40), 255);
    EXPECT_EQ(wide.out.getPixel8(5, 5), 0);
}

TEST(LeakFill, SeedOnALineFillsTheLine)
{
    LeakFillCase line(2, 20, 40, 2);
    EXPECT_TRUE(line.result);
    EXPECT_EQ(line.out.getPixel8(20, 40), 255);
    EXPECT_EQ(line.out.getPixel8(60, 40), 255); // the far side, joined by the outline
    EXPECT_EQ(line.out.getPixel8(40, 60), 255);
    EXPECT_EQ(line.out.getPixel8(40, 40), 0);
    EXPECT_EQ(line.out.getPixel8(5, 5), 0);
}

TEST(LeakFill, ClipRowsAndRefusals)
{
    const tolv::TRect clip(0, 30, 100, 20);
    LeakFillCase clipped(2, 40, 40, 2, &clip);
    EXPECT_TRUE(clipped.result);
    EXPECT_EQ(clipped.count(0, 0, 99, 29), 0);
    EXPECT_EQ(clipped.count(0, 50, 99, 99), 0);
    EXPECT_EQ(clipped.count(21, 30, 59, 49), 39 * 20);

    // Level 0: refused, the boundary kept.
    LeakFillCase off(2, 40, 40, 0);
    EXPECT_FALSE(off.result);
    EXPECT_EQ(off.boundary.getPixel8(20, 40), 255);
    EXPECT_FALSE(off.out.hasContent());

    // A seed outside: refused, the boundary emptied all the same.
    LeakFillCase outside(2, 100, 40, 2);
    EXPECT_FALSE(outside.result);
    EXPECT_FALSE(outside.out.hasContent());
    EXPECT_FALSE(outside.boundary.hasContent());
}

TEST(LeakFill, GapLevelsOfTheOptionBar)
{
    const uint32_t positions[] = {0, 1, 2, 3, 4, 5, 6};
    const int32_t levels[] = {0, 2, 4, 8, 12, 15, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(tolv::leakCheckLevel(positions[i]), levels[i]) << positions[i];
}

TEST(LeakFill, WandAgainstTheLayerWithLeakCheck)
{
    EditCommandFixture f(100);
    tolv::CMangaRedudState paint;
    tolv::TEventTestProbe::setRedudState(f.events, &paint);
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    CImageTile<CImage8> outline;
    drawOutline(outline, 3);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x)
            if (outline.getPixel8(x, y))
                layer->image8.setPixel(x, y, 200);
    paint.wandTolerance = 10;
    paint.wandGapLevel = 2; // level 4 closes the gap of 3
    CImageTile<CImage8> out;
    ASSERT_TRUE(out.resize(100, 100));
    EXPECT_TRUE(f.events.selectAutoWithLeakCheckInLayer(40, 40, layer, nullptr, out));
    EXPECT_EQ(out.getPixel8(40, 40), 255);
    EXPECT_EQ(out.getPixel8(5, 5), 0);
    EXPECT_EQ(out.getPixel8(20, 40), 0);

    paint.wandGapLevel = 0; // off: refused
    CImageTile<CImage8> none;
    ASSERT_TRUE(none.resize(100, 100));
    EXPECT_FALSE(f.events.selectAutoWithLeakCheckInLayer(40, 40, layer, nullptr, none));
    EXPECT_FALSE(none.hasContent());
    EXPECT_EQ(f.entries(), 0);
}

namespace {

// A white 32-bit layer holding the black outline of the square (60, 60)-(180, 180) with a gap
// of three pixels in its top edge at x = 100..102.
tolv::CMangaLayer& outlinedLayer(EditCommandFixture& f)
{
    tolv::CMangaLayer& layer = *f.add(tolv::CMangaLayer::kind32);
    layer.image32.fillAllTiles(0xFFFFFFFF);
    for (int32_t i = 60; i <= 180; ++i) {
        if (i < 100 || i > 102)
            layer.image32.setPixel(i, 60, 0xFF000000);
        layer.image32.setPixel(i, 180, 0xFF000000);
        layer.image32.setPixel(60, i, 0xFF000000);
        layer.image32.setPixel(180, i, 0xFF000000);
    }
    return layer;
}

} // namespace

TEST(LeakFill, BucketStopsAtTheGapOnTheCanvasAndOnTheLayer)
{
    const struct {
        uint32_t reference;
        uint32_t gapLevel;
        bool leaks;
    } cases[] = {
        {0, 2, false}, {1, 2, false}, {0, 0, true}, {1, 0, true}, {1, 1, false}}; // level 2 bridges 3 pixels too
    for (const auto& c : cases) {
        EditCommandFixture f;
        tolv::CMangaRedudState paint;
        tolv::TEventTestProbe::setRedudState(f.events, &paint);
        paint.bucketTolerance = 10;
        paint.bucketReference = c.reference;
        paint.bucketGapLevel = c.gapLevel;
        tolv::CMangaLayer& layer = outlinedLayer(f);
        f.events.fillBucket(120, 120, 0xFFFF0000);
        EXPECT_EQ(layer.image32.getPixel32(120, 120), 0xFFFF0000u) << c.reference << " " << c.gapLevel;
        EXPECT_EQ(layer.image32.getPixel32(61, 61), 0xFFFF0000u) << c.reference << " " << c.gapLevel;
        EXPECT_EQ(layer.image32.getPixel32(60, 120), 0xFF000000u) << c.reference << " " << c.gapLevel;
        const uint32_t outside = c.leaks ? 0xFFFF0000u : 0xFFFFFFFFu;
        EXPECT_EQ(layer.image32.getPixel32(10, 10), outside) << c.reference << " " << c.gapLevel;
        EXPECT_EQ(layer.image32.getPixel32(101, 55), outside) << c.reference << " " << c.gapLevel;
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Fill (Bucket)");
    }
}

TEST(LeakFill, WandOnTheCanvasIgnoresItsToleranceAndStopsAtTheSelection)
{
    for (const uint32_t tolerance : {0u, 200u}) {
        EditCommandFixture f;
        tolv::CMangaRedudState paint;
        tolv::TEventTestProbe::setRedudState(f.events, &paint);
        paint.wandTolerance = tolerance;
        paint.wandGapLevel = 2;
        tolv::CMangaLayer& layer = outlinedLayer(f);
        CImageTile<CImage8> out;
        ASSERT_TRUE(out.resize(256, 256));
        EXPECT_TRUE(f.events.selectAutoWithLeakCheck(120, 120, &layer, out, false));
        EXPECT_EQ(out.getPixel8(120, 120), 255) << tolerance;
        EXPECT_EQ(out.getPixel8(10, 10), 0) << tolerance;
        EXPECT_EQ(out.getPixel8(60, 120), 0) << tolerance;
    }

    // A selection across the middle of the square stops a click below it at its edge when it is
    // excluded, and not otherwise.
    for (const bool exclude : {true, false}) {
        EditCommandFixture f;
        tolv::CMangaRedudState paint;
        tolv::TEventTestProbe::setRedudState(f.events, &paint);
        paint.wandGapLevel = 2;
        tolv::CMangaLayer& layer = outlinedLayer(f);
        tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
        ASSERT_NE(selection, nullptr);
        selection->mask.fillRect(0, 110, 256, 20, 255);
        CImageTile<CImage8> out;
        ASSERT_TRUE(out.resize(256, 256));
        EXPECT_TRUE(f.events.selectAutoWithLeakCheck(120, 160, &layer, out, exclude));
        EXPECT_EQ(out.getPixel8(120, 160), 255);
        EXPECT_EQ(out.getPixel8(120, 80), exclude ? 0 : 255) << exclude;
    }
}

namespace {

// Line art on a 2400 x 640 canvas (19 by 5 tiles): lines three pixels wide every 200 pixels
// with a two-pixel gap in the middle of every cell side, the side at x = 400 opened by 20 pixels
// at y = 290, and a corridor six pixels wide (rows 497 to 502) that leaves the cell at
// (200, 400) through its right side and runs to the canvas's right edge.
void drawLeakArt(CImageTile<CImage8>& art)
{
    ASSERT_TRUE(art.resize(2400, 640));
    for (int32_t y = 0; y < 640; ++y)
        for (int32_t x = 0; x < 2400; ++x) {
            const int32_t cx = x % 200;
            const int32_t cy = y % 200;
            const bool gapX = cx >= 100 && cx < 102;
            const bool gapY = cy >= 100 && cy < 102;
            bool line = (cx < 3 && !gapY) || (cy < 3 && !gapX);
            if (x >= 400 && x < 403 && y >= 290 && y < 310)
                line = false;
            if (x >= 400 && y >= 497 && y < 503)
                line = false;
            if (x >= 400 && (y == 496 || y == 503))
                line = true;
            if (line)
                art.setPixel(x, y, 255);
        }
}

std::vector<uint8_t> leakPixels(const CImageTile<CImage8>& mask)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x)
            out.push_back(mask.getPixel8(x, y));
    return out;
}

// The leak-checked fill worked over the whole canvas at once, step by step, into a copy of
// before (an empty mask when none is given).
std::vector<uint8_t> wholeCanvasLeakFill(const CImageTile<CImage8>& art, int32_t x, int32_t y, int32_t level,
                                         const tolv::TRect* clip, const CImageTile<CImage8>* before = nullptr)
{
    CImageTile<CImage8> boundary;
    boundary.copyFrom(art);
    CImageTile<CImage8> closed;
    closed.copyFrom(boundary);
    tolv::dilateMask(closed, level);
    tolv::erodeMaskKeepEdges(closed, level - 1);
    CImageTile<CImage8> area;
    area.resize(closed.width(), closed.height());
    tolv::CImageRowCache rows(closed);
    rows.fillRegion(area, x, y, 255, 1, nullptr, nullptr);
    tolv::TBlendParam orParam;
    orParam.op = tolv::PASTE_OR;
    orParam.opacity = 255;
    closed.blendRectAll(orParam, 0, 0, area);
    tolv::erodeMaskKeepEdges(closed, 1);
    CImageTile<CImage8> gaps;
    gaps.copyFrom(boundary);
    for (int32_t row = 0; row < gaps.tilesY(); ++row)
        for (int32_t col = 0; col < gaps.tilesX(); ++col) {
            bool near = false;
            for (int32_t r = row - 1; r <= row + 1; ++r)
                for (int32_t c = col - 1; c <= col + 1; ++c) {
                    uint8_t fill = 0;
                    near = near || (area.containsTile(c, r) && (area.tileAndFill(c, r, fill) || fill != 0));
                }
            if (!near)
                gaps.setTileFill(col, row, 0);
        }
    tolv::dilateMask(gaps, 2);
    tolv::erodeMaskKeepEdges(gaps, 2);
    tolv::TBlendParam eraseParam;
    eraseParam.op = tolv::PASTE_ERASE;
    eraseParam.opacity = 255;
    gaps.blendRectAll(eraseParam, 0, 0, boundary);
    CImageTile<CImage8> out;
    if (before)
        out.copyFrom(*before);
    else
        out.resize(art.width(), art.height());
    // A seed outside the clip fills nothing.
    tolv::TRect bounds(0, 0, art.width(), art.height());
    if (clip)
        tolv::intersectRect(bounds, bounds, *clip);
    if (bounds.contains(x, y))
        tolv::fillRegionStoppingAtGaps(boundary, gaps, closed, out, x, y, 255, clip);
    return leakPixels(out);
}

} // namespace

TEST(LeakFill, LargeCanvasGivesTheWholeCanvasPixels)
{
    // Cells closed at level 2, a cell open to its neighbour, the region behind the corridor, a
    // seed on the lines (whose region is the whole net), a corridor closed at level 4 that the
    // fill follows to the far edge, and a clip.
    CImageTile<CImage8> art;
    drawLeakArt(art);
    const tolv::TRect clip(250, 420, 1500, 150);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t level;
        const tolv::TRect* clip;
    };
    const Case cases[] = {{1100, 300, 2, nullptr}, {300, 300, 2, nullptr},  {300, 300, 15, nullptr},
                          {201, 50, 2, nullptr},   {300, 500, 4, nullptr},  {300, 500, 8, nullptr},
                          {300, 500, 4, &clip},    {2350, 600, 12, nullptr}};
    for (const Case& c : cases) {
        CImageTile<CImage8> boundary;
        boundary.copyFrom(art);
        CImageTile<CImage8> out;
        ASSERT_TRUE(out.resize(art.width(), art.height()));
        tolv::CMangaEvent events;
        EXPECT_TRUE(events.fillWithLeakCheck(c.x, c.y, nullptr, c.clip, boundary, out, c.level));
        EXPECT_FALSE(boundary.hasContent());
        const std::vector<uint8_t> got = leakPixels(out);
        EXPECT_EQ(got, wholeCanvasLeakFill(art, c.x, c.y, c.level, c.clip)) << c.x << ", " << c.y << " " << c.level;
        EXPECT_EQ(out.getPixel8(c.x, c.y), 255) << c.x << ", " << c.y;
    }
}

namespace {

// Draws the value into the rectangle of art, clipped to it.
void leakBox(CImageTile<CImage8>& art, int32_t x0, int32_t y0, int32_t w, int32_t h, uint8_t value)
{
    for (int32_t y = y0 < 0 ? 0 : y0; y < y0 + h && y < art.height(); ++y)
        for (int32_t x = x0 < 0 ? 0 : x0; x < x0 + w && x < art.width(); ++x)
            art.setPixel(x, y, value);
}

// The outline of the square (x0, y0)-(x0 + side, y0 + side), `thick` pixels wide, with a gap of
// `gap` pixels in the middle of its top and right sides.
void leakSquare(CImageTile<CImage8>& art, int32_t x0, int32_t y0, int32_t side, int32_t thick, int32_t gap)
{
    leakBox(art, x0, y0, side, thick, 255);
    leakBox(art, x0, y0 + side - thick, side, thick, 255);
    leakBox(art, x0, y0, thick, side, 255);
    leakBox(art, x0 + side - thick, y0, thick, side, 255);
    leakBox(art, x0 + side / 2, y0, gap, thick, 0);
    leakBox(art, x0 + side - thick, y0 + side / 2, thick, gap, 0);
}

void expectWholeCanvasPixels(const CImageTile<CImage8>& art, int32_t x, int32_t y, int32_t level,
                             const tolv::TRect* clip, const std::string& what,
                             const CImageTile<CImage8>* before = nullptr)
{
    CImageTile<CImage8> boundary;
    boundary.copyFrom(art);
    CImageTile<CImage8> out;
    if (before)
        out.copyFrom(*before);
    else
        ASSERT_TRUE(out.resize(art.width(), art.height()));
    tolv::CMangaEvent events;
    EXPECT_TRUE(events.fillWithLeakCheck(x, y, nullptr, clip, boundary, out, level)) << what;
    EXPECT_TRUE(leakPixels(out) == wholeCanvasLeakFill(art, x, y, level, clip, before))
        << what << ": seed " << x << ", " << y << " level " << level;
}

} // namespace

TEST(LeakFill, FixturesGiveTheWholeCanvasPixels)
{
    // Squares with gaps of 1 to 23 pixels at the levels of the option bar, on a 420 x 300
    // canvas whose last tiles are partial: one square well inside, one whose gaps lie on the
    // canvas's right edge, one cut by the top edge, and a thick bar.
    const int32_t gaps[] = {1, 3, 8, 23};
    const int32_t levels[] = {1, 2, 4, 8, 15};
    for (const int32_t gap : gaps) {
        CImageTile<CImage8> art;
        ASSERT_TRUE(art.resize(420, 300));
        leakSquare(art, 40, 60, 150, 2, gap);
        leakSquare(art, 270, 120, 150, 3, gap); // its right side is the canvas's last column
        leakSquare(art, 200, -20, 60, 1, gap);  // cut by the top edge
        leakBox(art, 300, 20, 80, 5, 255);      // a thick bar near the edge
        for (const int32_t level : levels) {
            const std::string what = "gap " + std::to_string(gap);
            expectWholeCanvasPixels(art, 100, 130, level, nullptr, what + " inside");
            expectWholeCanvasPixels(art, 340, 200, level, nullptr, what + " at the edge");
            expectWholeCanvasPixels(art, 230, 5, level, nullptr, what + " cut by the top");
            expectWholeCanvasPixels(art, 5, 5, level, nullptr, what + " outside");
            expectWholeCanvasPixels(art, 41, 100, level, nullptr, what + " on a line");
        }
    }
}

TEST(LeakFill, ClipsAndBordersGiveTheWholeCanvasPixels)
{
    // A cell bounded by the canvas's corner, a region open to the whole canvas, and selections:
    // one inside the cell, one across its lines, one not holding the seed, one beyond the canvas.
    CImageTile<CImage8> art;
    ASSERT_TRUE(art.resize(300, 260));
    leakBox(art, 0, 100, 120, 3, 255);
    leakBox(art, 120, 0, 3, 103, 255);
    leakBox(art, 60, 100, 3, 3, 0); // a gap of 3 in the cell's bottom side
    leakSquare(art, 160, 120, 100, 2, 4);
    const tolv::TRect inside(20, 20, 60, 50);
    const tolv::TRect across(100, 90, 120, 100);
    const tolv::TRect apart(200, 200, 50, 50);
    const tolv::TRect beyond(-40, -40, 400, 400);
    const tolv::TRect* clips[] = {nullptr, &inside, &across, &apart, &beyond};
    for (const tolv::TRect* clip : clips)
        for (const int32_t level : {2, 4, 15}) {
            expectWholeCanvasPixels(art, 30, 30, level, clip, "corner cell");
            expectWholeCanvasPixels(art, 110, 95, level, clip, "corner cell by its lines");
            expectWholeCanvasPixels(art, 200, 160, level, clip, "square");
            expectWholeCanvasPixels(art, 280, 20, level, clip, "open canvas");
            expectWholeCanvasPixels(art, 0, 259, level, clip, "corner pixel");
        }
}

TEST(LeakFill, RandomLineArtGivesTheWholeCanvasPixels)
{
    // Line art of random strokes (straight and slanted, 1 to 4 pixels wide, broken by random
    // gaps), some in soft values as a feathered selection adds them, on canvases of uneven sizes.
    std::mt19937 random(20261216);
    const auto pick = [&random](int32_t n) { return int32_t(random() % uint32_t(n)); };
    for (int32_t round = 0; round < 12; ++round) {
        const int32_t w = 150 + pick(250);
        const int32_t h = 150 + pick(250);
        CImageTile<CImage8> art;
        ASSERT_TRUE(art.resize(w, h));
        const bool soft = round % 3 == 2;
        for (int32_t stroke = 0; stroke < 14; ++stroke) {
            const int32_t x0 = pick(w);
            const int32_t y0 = pick(h);
            const int32_t length = 20 + pick(200);
            const int32_t thick = 1 + pick(4);
            const int32_t dx = pick(3) - 1;
            const int32_t dy = dx == 0 ? 1 : pick(3) - 1;
            const uint8_t value = soft && pick(2) ? uint8_t(1 + pick(254)) : 255;
            for (int32_t i = 0; i < length; ++i)
                leakBox(art, x0 + dx * i, y0 + dy * i, thick, thick, value);
            const int32_t at = pick(length);
            leakBox(art, x0 + dx * at - 1, y0 + dy * at - 1, thick + 2 + pick(6), thick + 2 + pick(6), 0);
        }
        for (int32_t seed = 0; seed < 4; ++seed) {
            const int32_t x = pick(w);
            const int32_t y = pick(h);
            const int32_t level = 1 + pick(15);
            const tolv::TRect clip(pick(w), pick(h), 40 + pick(w), 40 + pick(h));
            const std::string what = "round " + std::to_string(round);
            expectWholeCanvasPixels(art, x, y, level, nullptr, what);
            if (clip.contains(x, y))
                expectWholeCanvasPixels(art, x, y, level, &clip, what + " clipped");
        }
    }
}

namespace {

// Lines of only 0 and 255 (as the bucket passes them) over canvases of up to 5 x 5 tiles, with
// gaps of every width, three seeds a round at the level given (from 1 up to twice the largest the
// option bar gives when none is), and in every other round an output that already holds pixels
// (which count as filled) and a clip.
void expectRandomManyTileRounds(uint32_t seed, int32_t rounds, int32_t fixedLevel)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int32_t n) { return int32_t(random() % uint32_t(n)); };
    for (int32_t round = 0; round < rounds; ++round) {
        const int32_t w = 200 + pick(440);
        const int32_t h = 200 + pick(440);
        CImageTile<CImage8> art;
        ASSERT_TRUE(art.resize(w, h));
        for (int32_t stroke = 0; stroke < 24; ++stroke) {
            const int32_t x0 = pick(w);
            const int32_t y0 = pick(h);
            const int32_t length = 40 + pick(400);
            const int32_t thick = 1 + pick(4);
            const int32_t dx = pick(3) - 1;
            const int32_t dy = dx == 0 ? 1 : pick(3) - 1;
            for (int32_t i = 0; i < length; ++i)
                leakBox(art, x0 + dx * i, y0 + dy * i, thick, thick, 255);
            for (int32_t gap = pick(3); gap > 0; --gap) {
                const int32_t at = pick(length);
                leakBox(art, x0 + dx * at - 1, y0 + dy * at - 1, thick + 1 + pick(12), thick + 1 + pick(12), 0);
            }
        }
        CImageTile<CImage8> before;
        ASSERT_TRUE(before.resize(w, h));
        const bool held = round % 2 == 1;
        if (held) {
            for (int32_t dot = 0; dot < 300; ++dot)
                before.setPixel(pick(w), pick(h), uint8_t(1 + pick(255)));
            leakBox(before, pick(w), pick(h), 5 + pick(60), 5 + pick(60), 255);
        }
        for (int32_t seed = 0; seed < 3; ++seed) {
            const int32_t x = pick(w);
            const int32_t y = pick(h);
            const int32_t level = fixedLevel > 0 ? fixedLevel : 1 + pick(30);
            const std::string what = "round " + std::to_string(round);
            const tolv::TRect clip(pick(w) - 50, pick(h) - 50, 100 + pick(w), 100 + pick(h));
            expectWholeCanvasPixels(art, x, y, level, held && clip.contains(x, y) ? &clip : nullptr, what,
                                    held ? &before : nullptr);
        }
    }
}

} // namespace

TEST(LeakFill, RandomLineArtOverManyTilesGivesTheWholeCanvasPixels)
{
    expectRandomManyTileRounds(1612, 16, 0);
}

TEST(LeakFill, RandomLineArtAtLevelTwoGivesTheWholeCanvasPixels)
{
    // Level 2, the option bar's smallest, takes its gaps from the closed lines where the area's tiles
    // surround a tile, and closes the lines again elsewhere: both meet on every canvas.
    expectRandomManyTileRounds(2026, 12, 2);
    // A corridor three pixels wide runs from the gap in a square's side out over tiles far from
    // the square: its closed gaps are followed only over the tiles around the area.
    CImageTile<CImage8> art;
    ASSERT_TRUE(art.resize(700, 300));
    leakSquare(art, 20, 20, 100, 2, 3);
    leakBox(art, 120, 67, 570, 2, 255);
    leakBox(art, 120, 72, 570, 2, 255);
    expectWholeCanvasPixels(art, 60, 60, 2, nullptr, "corridor");
    CImageTile<CImage8> boundary;
    boundary.copyFrom(art);
    CImageTile<CImage8> out;
    ASSERT_TRUE(out.resize(700, 300));
    tolv::CMangaEvent events;
    ASSERT_TRUE(events.fillWithLeakCheck(60, 60, nullptr, nullptr, boundary, out, 2));
    EXPECT_EQ(out.getPixel8(200, 70), 255);
    EXPECT_EQ(out.getPixel8(600, 70), 0);
}

namespace {

// Line art of 0 and 255 but for one soft pixel, placed where the fill reads it first, last or
// only through a closing: the fill then works the byte way, with the same pixels, and nothing
// is left of the part worked before the soft pixel was met. A soft pixel of 1 inside the area is
// open but not of the seed's value, so it stays unfilled.
void expectSoftValuesMet()
{
    const struct {
        int32_t x;
        int32_t y;
    } softAt[] = {{100, 130}, {189, 208}, {330, 280}, {5, 5}, {41, 100}, {419, 299}, {150, 150}};
    for (const uint8_t value : {uint8_t(128), uint8_t(1)})
        for (const auto& soft : softAt) {
            CImageTile<CImage8> art;
            ASSERT_TRUE(art.resize(420, 300));
            leakSquare(art, 40, 60, 150, 2, 3);
            leakSquare(art, 270, 120, 150, 3, 5);
            art.setPixel(soft.x, soft.y, value);
            const std::string what =
                "soft " + std::to_string(value) + " at " + std::to_string(soft.x) + ", " + std::to_string(soft.y);
            for (const int32_t level : {2, 8})
                expectWholeCanvasPixels(art, 100, 130, level, nullptr, what);
        }
}

} // namespace

TEST(LeakFill, ASoftValueAnywhereTheFillReadsGivesTheWholeCanvasPixels)
{
    expectSoftValuesMet();
}

TEST(LeakFill, EveryInstructionSetGivesTheWholeCanvasPixels)
{
    // The boundary's bytes become bits 32 or 16 at a time, as the processor allows: each way finds
    // the same lines and the same soft values.
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2}) {
        const tolv::TKernelIsa active = tolv::kernelIsa();
        if (!testisa::useKernelIsa(isa))
            continue;
        SCOPED_TRACE(int32_t(isa));
        expectRandomManyTileRounds(4242, 4, 2);
        expectSoftValuesMet();
        tolv::setKernelIsa(active);
    }
}

TEST(LeakFill, TilesTheFillCoversWholeBecomeFillsOfTheOutput)
{
    // The inside of a square from (20, 20) to (420, 420), lines 2 wide, covers the tiles of
    // columns and rows 1 and 2 whole: those slots hold 255 with no tile, the tiles it covers in
    // part hold pixels, and every pixel is the whole-canvas fill's. An output tile there already
    // is written into as before.
    CImageTile<CImage8> art;
    ASSERT_TRUE(art.resize(512, 512));
    leakSquare(art, 20, 20, 400, 2, 0);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "output holds tile (2, 1)" : "empty output");
        CImageTile<CImage8> boundary;
        boundary.copyFrom(art);
        CImageTile<CImage8> before;
        ASSERT_TRUE(before.resize(512, 512));
        if (held)
            before.setPixel(300, 140, 9);
        CImageTile<CImage8> out;
        out.copyFrom(before);
        tolv::CMangaEvent events;
        ASSERT_TRUE(events.fillWithLeakCheck(200, 200, nullptr, nullptr, boundary, out, 2));
        EXPECT_TRUE(leakPixels(out) == wholeCanvasLeakFill(art, 200, 200, 2, nullptr, &before));
        for (int32_t row = 1; row <= 2; ++row)
            for (int32_t col = 1; col <= 2; ++col) {
                uint8_t fill = 0;
                const bool tile = out.tileAndFill(col, row, fill) != nullptr;
                EXPECT_EQ(tile, held && col == 2 && row == 1) << col << ", " << row;
                EXPECT_EQ(fill, tile ? 0 : 255) << col << ", " << row;
            }
        uint8_t fill = 0;
        EXPECT_NE(out.tileAndFill(0, 0, fill), nullptr);
        EXPECT_NE(out.tileAndFill(3, 3, fill), nullptr);
    }
}

TEST(LeakFill, AnOutputSmallerThanTheBoundaryGetsItsPartOfTheFill)
{
    // The fill a caller's smaller mask receives is its part of the whole fill, and the masks'
    // pixels outside the fill are kept.
    CImageTile<CImage8> art;
    ASSERT_TRUE(art.resize(300, 260));
    leakSquare(art, 20, 20, 220, 2, 3);
    CImageTile<CImage8> boundary;
    boundary.copyFrom(art);
    CImageTile<CImage8> whole;
    ASSERT_TRUE(whole.resize(300, 260));
    tolv::CMangaEvent events;
    ASSERT_TRUE(events.fillWithLeakCheck(100, 100, nullptr, nullptr, boundary, whole, 2));
    boundary.copyFrom(art);
    CImageTile<CImage8> part;
    ASSERT_TRUE(part.resize(150, 140));
    part.setPixel(5, 5, 7);
    ASSERT_TRUE(events.fillWithLeakCheck(100, 100, nullptr, nullptr, boundary, part, 2));
    for (int32_t y = 0; y < 140; ++y)
        for (int32_t x = 0; x < 150; ++x)
            ASSERT_EQ(part.getPixel8(x, y), x == 5 && y == 5 ? 7 : whole.getPixel8(x, y)) << x << ", " << y;
    EXPECT_EQ(whole.getPixel8(100, 100), 255);
    EXPECT_EQ(whole.getPixel8(5, 5), 0);
}

namespace {

// Irregular line art on an 8-bit layer: wavy lines three pixels wide at uneven spacing across and
// down, each broken by gaps of one to six pixels every hundred pixels or so, and some specks.
void drawWavyLineArt(tolv::CImageTile<CImage8>& image, int32_t side, uint32_t seed)
{
    std::mt19937 random(seed);
    const auto between = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    for (const bool across : {false, true})
        for (int32_t at = between(30, 60); at < side; at += between(90, 170)) {
            const double phase = between(0, 628) / 100.0;
            int32_t nextGap = between(20, 120);
            for (int32_t t = 0; t < side; ++t) {
                if (t == nextGap) {
                    t += between(1, 6);
                    nextGap = t + between(60, 140);
                    continue;
                }
                const auto middle = int32_t(at + 14 * std::sin(t / 41.0 + phase));
                for (int32_t d = -1; d <= 1; ++d) {
                    const int32_t u = middle + d;
                    if (u >= 0 && u < side)
                        image.setPixel(across ? t : u, across ? u : t, 255);
                }
            }
        }
    for (int32_t k = 0; k < 40; ++k)
        image.setPixel(between(0, side - 1), between(0, side - 1), 200);
}

} // namespace

namespace {

// The bucket click on a layer of the kind (8- or 32-bit) holding the art, at each seed and gap level
// and at the tolerance, paints exactly what the boundary of the whole layer gives.
template <class Draw>
void expectClickGivesWholeLayerFillOf(int32_t kind, int32_t tolerance, int32_t side, Draw draw,
                                      std::initializer_list<std::array<int32_t, 2>> seeds,
                                      std::initializer_list<uint32_t> gapLevels)
{
    // Black paints 255 on an 8-bit layer; a 32-bit one takes the colour as it is.
    const uint32_t colour = kind == tolv::CMangaLayer::kind8 ? 0xFF000000u : 0xFF3060C0u;
    for (const uint32_t gapLevel : gapLevels)
        for (const auto& seed : seeds) {
            EditCommandFixture f(side);
            tolv::CMangaRedudState paint;
            tolv::TEventTestProbe::setRedudState(f.events, &paint);
            paint.bucketTolerance = uint32_t(tolerance);
            paint.bucketReference = 1;
            paint.bucketGapLevel = gapLevel;
            tolv::CMangaLayer& layer = *f.add(kind);
            draw(layer, gapLevel);
            const auto pixel = [&layer, kind](int32_t x, int32_t y) {
                return kind == tolv::CMangaLayer::kind8 ? uint32_t(layer.image8.getPixel8(x, y))
                                                        : layer.image32.getPixel32(x, y);
            };
            std::vector<uint32_t> before(size_t(side) * size_t(side));
            for (int32_t y = 0; y < side; ++y)
                for (int32_t x = 0; x < side; ++x)
                    before[size_t(y) * size_t(side) + size_t(x)] = pixel(x, y);
            CImageTile<CImage8> boundary;
            CImageTile<CImage8> expected;
            ASSERT_TRUE(boundary.resize(side, side));
            ASSERT_TRUE(expected.resize(side, side));
            tolv::buildLayerBoundaryMask(layer, boundary, seed[0], seed[1], tolerance);
            ASSERT_TRUE(f.events.fillWithLeakCheck(seed[0], seed[1], &layer, nullptr, boundary, expected,
                                                   tolv::leakCheckLevel(gapLevel)));
            f.events.fillBucket(seed[0], seed[1], colour);
            const uint32_t painted = kind == tolv::CMangaLayer::kind8 ? 255u : colour;
            int32_t mismatches = 0;
            int32_t filled = 0;
            for (int32_t y = 0; y < side; ++y)
                for (int32_t x = 0; x < side; ++x) {
                    filled += expected.getPixel8(x, y) != 0;
                    const uint32_t want =
                        expected.getPixel8(x, y) != 0 ? painted : before[size_t(y) * size_t(side) + size_t(x)];
                    mismatches += pixel(x, y) != want;
                }
            EXPECT_GT(filled, 0) << gapLevel << " at " << seed[0] << ", " << seed[1];
            EXPECT_EQ(mismatches, 0) << gapLevel << " at " << seed[0] << ", " << seed[1];
        }
}

// The same on an 8-bit layer at tolerance 10, the art drawn into its image.
template <class Draw>
void expectClickGivesWholeLayerFill(int32_t side, Draw draw, std::initializer_list<std::array<int32_t, 2>> seeds,
                                    std::initializer_list<uint32_t> gapLevels)
{
    expectClickGivesWholeLayerFillOf(
        tolv::CMangaLayer::kind8, 10, side,
        [&draw](tolv::CMangaLayer& layer, uint32_t gapLevel) { draw(layer.image8, gapLevel); }, seeds, gapLevels);
}

// Panels of wavy black lines on transparent pixels, and in three of them a cell framed by two more
// lines, whose ring has three, one and two breaks of 2 pixels (the last on the panel's own line, into
// the next panel), off the tile grid. Each line is three pixels wide with a soft edge of translucent
// black on both sides: alpha 90 differs from the transparent seed beyond the default tolerance and
// alpha 40 does not, so the region holds pixels that match without being the seed's very word.
void drawFramedCells(CImageTile<tolv::CImage32>& image, int32_t side)
{
    static constexpr int32_t panelX[] = {60, 700, 1330};
    static constexpr int32_t panelY[] = {50, 680, 1340};
    const auto line = [&image, side](int32_t middle, int32_t t, bool down) {
        for (int32_t d = -3; d <= 3; ++d) {
            const int32_t u = middle + d;
            const uint32_t v = d >= -1 && d <= 1 ? 0xFF000000u : d == -2 || d == 2 ? 0x5A000000u : 0x28000000u;
            if (u >= 0 && u < side && t >= 0 && t < side)
                image.setPixel(down ? u : t, down ? t : u, v);
        }
    };
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t t = 0; t < side; ++t) {
            line(panelX[k] + int32_t(11 * std::sin(t / 37.0 + k)), t, true);
            line(panelY[k] + int32_t(10 * std::sin(t / 43.0 + 2 * k)), t, false);
        }
    const auto frameDown = [](int32_t a, int32_t y) { return panelX[a] + 360 + int32_t(9 * std::sin(y / 23.0 + a)); };
    const auto frameAcross = [](int32_t b, int32_t x) { return panelY[b] + 350 + int32_t(7 * std::sin(x / 19.0 + b)); };
    const auto cut = [&image, side](int32_t middle, int32_t t, bool down) {
        for (int32_t d = -3; d <= 3; ++d)
            if (middle + d >= 0 && middle + d < side)
                image.setPixel(down ? middle + d : t, down ? t : middle + d, 0u);
    };
    constexpr std::array<std::array<int32_t, 3>, 3> cells = {{{0, 0, 3}, {1, 0, 1}, {0, 1, 2}}};
    for (const auto& [a, b, breaks] : cells) {
        for (int32_t y = panelY[b] + 330; y < panelY[b + 1] + 25; ++y)
            line(frameDown(a, y), y, true);
        for (int32_t x = panelX[a] + 330; x < panelX[a + 1] + 25; ++x)
            line(frameAcross(b, x), x, false);
        for (int32_t t = 0; t < 2; ++t) {
            const int32_t y = panelY[b] + 467 + t;
            cut(frameDown(a, y), y, true);
            const int32_t x = panelX[a] + 495 + t;
            if (breaks >= 2)
                cut(frameAcross(b, x), x, false);
            const int32_t far = panelY[b] + 561 + t;
            if (breaks >= 3)
                cut(panelX[a + 1] + int32_t(11 * std::sin(far / 37.0 + a + 1)), far, true);
        }
    }
}

} // namespace

TEST(LeakFill, LayerClickGivesTheWholeLayersFillWithTheBoundaryBuiltAroundItsRegion)
{
    // Cells closed by the gap level, areas leaking through wider gaps, a click by the canvas edge and
    // one on a speck: each paints exactly what the whole layer's boundary gives.
    constexpr int32_t side = 640;
    expectClickGivesWholeLayerFill(
        side, [](CImageTile<CImage8>& image, uint32_t gapLevel) { drawWavyLineArt(image, side, 11 * gapLevel + 7); },
        {{300, 310}, {5, 5}, {630, 400}, {200, 600}, {77, 333}}, {1u, 3u, 5u});
}

TEST(LeakFill, LayerClickMatchesTheWholeLayerWhereItsFirstTilesEnd)
{
    // On a canvas that is no whole number of tiles, a click at (1300, 1300) builds the boundary
    // over x and y 1024 .. 1663 when it starts from the tiles around the seed. A box's walls
    // straddle those borders, with a gap the levels close (3 pixels) and ones the low levels do
    // not (12 and 24 pixels) on the borders themselves, one at a corner. A closed square around
    // the box holds the plain region of the clicks inside it, whose box grown by the reach is then
    // where the boundary starts; clicks outside it, by a square cut by the canvas's edges and in a
    // corner, find no plain region nearby and start from the tiles around the seed.
    constexpr int32_t side = 2600;
    const auto boxes = [](CImageTile<CImage8>& art, uint32_t) {
        leakBox(art, 1022, 1022, 643, 3, 255); // top, across y 1023
        leakBox(art, 1022, 1661, 643, 3, 255); // bottom, across y 1663
        leakBox(art, 1022, 1022, 3, 642, 255); // left, across x 1023
        leakBox(art, 1661, 1022, 3, 642, 255); // right, across x 1663
        leakBox(art, 1661, 1300, 3, 3, 0);
        leakBox(art, 1300, 1661, 12, 3, 0);
        leakBox(art, 1022, 1200, 3, 24, 0);
        leakBox(art, 1640, 1022, 25, 3, 0);      // the top right corner
        leakSquare(art, 700, 700, 1250, 3, 0);   // closed: the plain region of the clicks inside
        leakSquare(art, 2300, 2300, 330, 3, 20); // cut by the right and bottom edges
        leakSquare(art, 100, 100, 250, 2, 6);
    };
    expectClickGivesWholeLayerFill(side, boxes, {{1300, 1300}, {1030, 1030}, {1800, 1300}, {2590, 2590}, {5, 2595}},
                                   {1u, 3u, 5u});
    constexpr int32_t wavySide = 1400;
    expectClickGivesWholeLayerFill(
        wavySide,
        [](CImageTile<CImage8>& image, uint32_t gapLevel) { drawWavyLineArt(image, wavySide, 5 * gapLevel + 3); },
        {{700, 600}, {3, 1396}, {1399, 700}}, {1u, 5u});
}

TEST(LeakFill, LayerClickInCellsWithSmallBreaksGivesTheWholeLayersFill)
{
    // A 32-bit layer at the default tolerance: clicks in cells whose rings have one to three small
    // breaks, which the plain fill leaks through into their panels and the gap levels close, and in
    // the panels around them.
    constexpr int32_t side = 1400;
    expectClickGivesWholeLayerFillOf(tolv::CMangaLayer::kind32, int32_t(tolv::CMangaRedudState().bucketTolerance), side,
                                     [](tolv::CMangaLayer& layer, uint32_t) { drawFramedCells(layer.image32, side); },
                                     {{590, 570}, {1230, 570}, {590, 1200}, {210, 200}, {850, 1250}}, {1u, 3u});
}
