/*
 * Runs the clipping routines over tables of cases, covering integer rectangles, copies between two
 * images, scaled copies and line segments. Each table row holds the input, the expected verdict
 * and the expected result, and the loop under it clips a copy, because the routines rewrite their
 * arguments in place. A false verdict means that nothing is left to draw. What is compared after a
 * refusal differs by test: plain rectangles are still checked field by field, while the other
 * three tables check the verdict alone.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/geometry/clip.h"
#include "engine/image/image_base.h"

namespace {

// One rectangle against an image of width x height. The right and bottom edges are exclusive, so
// in a 4 x 4 image x = 3 is the last column and a rectangle starting at x = 4 is refused.
struct ClipRectCase {
    int32_t width, height;
    tolv::TRect in;
    bool ok;
    tolv::TRect out;
};

TEST(ImageClip, ClipRectAtEveryEdge)
{
    // Clipping moves the start and shortens the size together: x = -10 with width 15 ends at 5,
    // which leaves columns 0 to 3 and so {0, 4}. The INT32_MAX rows need edge sums that do not
    // wrap, since 1 + INT32_MAX does not fit 32 bits.
    const ClipRectCase cases[] = {
        {4, 4, {-10, -10, 5, 5}, false, {-10, -10, 5, 5}},
        {4, 4, {-10, 0, 15, 5}, true, {0, 0, 4, 4}},
        {4, 4, {1, 1, 2, 2}, true, {1, 1, 2, 2}},
        {4, 4, {2, 3, 10, 10}, true, {2, 3, 2, 1}},
        {4, 4, {0, -2, 1, 3}, true, {0, 0, 1, 1}},
        {4, 4, {4, 0, 1, 1}, false, {4, 0, 1, 1}},   // starts at the right edge
        {4, 4, {0, 4, 1, 1}, false, {0, 4, 1, 1}},   // starts at the bottom edge
        {4, 4, {-1, 0, 1, 1}, false, {-1, 0, 1, 1}}, // ends at the left edge
        {4, 4, {0, -1, 1, 1}, false, {0, -1, 1, 1}}, // ends at the top edge
        {4, 4, {0, 0, 0, 3}, false, {0, 0, 0, 3}},
        {4, 4, {0, 0, 3, -1}, false, {0, 0, 3, -1}},
        {4, 4, {1, 1, INT32_MAX, INT32_MAX}, true, {1, 1, 3, 3}},
        {4, 4, {INT32_MIN, 0, INT32_MAX, 1}, false, {INT32_MIN, 0, INT32_MAX, 1}},
    };
    for (const auto& c : cases) {
        tolv::TRect r = c.in;
        EXPECT_EQ(tolv::clipRect(c.width, c.height, r), c.ok)
            << c.in.x << "," << c.in.y << "," << c.in.w << "," << c.in.h;
        // Checked for refused rows too: a rectangle that misses the image must come back exactly
        // as it went in.
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.w, c.out.w);
        EXPECT_EQ(r.h, c.out.h);
    }
}

TEST(ImageClip, IntersectsUsesTheClip)
{
    tolv::CImageBase g;
    g.setGeometry(4, 4, 1);
    // Only pixel (3, 3) is shared here. The next rectangle spans x from -5 up to but not including
    // 0, so it touches the edge without overlapping.
    EXPECT_TRUE(g.intersects(3, 3, 5, 5));
    EXPECT_FALSE(g.intersects(-5, 0, 5, 1));
}

// A copy of w x h pixels from (sx, sy) in an sw x sh source to (dx, dy) in a dw x dh destination.
struct ClipBlitCase {
    const char* name;
    int32_t sw, sh, dw, dh;
    tolv::TBlitRect in;
    bool ok;
    tolv::TBlitRect out;
};

TEST(ImageClip, ClipBlitMovesBothOrigins)
{
    // A cut at the left or top of either image must move the other image's origin by the same
    // amount, or the picture would shift. In the first row dx = -3 becomes 0, so sx becomes 3 and
    // the width 7; the height is cut to 8 - 2 = 6.
    const ClipBlitCase cases[] = {
        {"negative destination x", 10, 10, 8, 8, {0, 0, 10, 10, -3, 2}, true, {3, 0, 7, 6, 0, 2}},
        {"negative destination y", 10, 10, 8, 8, {0, 0, 10, 10, 0, -4}, true, {0, 4, 8, 6, 0, 0}},
        {"past right and bottom", 4, 4, 8, 8, {0, 0, 4, 4, 6, 7}, true, {0, 0, 2, 1, 6, 7}},
        {"negative source origin", 4, 4, 8, 8, {-2, -3, 5, 5, 1, 1}, true, {0, 0, 3, 2, 3, 4}},
        {"past source right", 4, 4, 8, 8, {2, 1, 5, 5, 0, 0}, true, {2, 1, 2, 3, 0, 0}},
        {"long source row both sides", 20, 1, 8, 1, {0, 0, 20, 1, -5, 0}, true, {5, 0, 8, 1, 0, 0}},
        {"wholly left", 10, 10, 8, 8, {0, 0, 10, 10, -10, 0}, false, {0, 0, 10, 10, -10, 0}},
        {"wholly above", 10, 10, 8, 8, {0, 0, 10, 10, 0, -10}, false, {0, 0, 10, 10, 0, -10}},
        {"at right edge", 10, 10, 8, 8, {0, 0, 10, 10, 8, 0}, false, {0, 0, 10, 10, 8, 0}},
        {"at bottom edge", 10, 10, 8, 8, {0, 0, 10, 10, 0, 8}, false, {0, 0, 10, 10, 0, 8}},
        {"source x at source width", 4, 4, 8, 8, {4, 0, 2, 2, 0, 0}, false, {4, 0, 2, 2, 0, 0}},
        {"source wholly above", 4, 4, 8, 8, {0, -6, 2, 5, 0, 0}, false, {0, -6, 2, 5, 0, 0}},
        {"nothing left after both", 4, 4, 8, 8, {-3, 0, 3, 1, 0, 0}, false, {-3, 0, 3, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        tolv::TBlitRect b = c.in;
        EXPECT_EQ(tolv::clipBlit(c.sw, c.sh, c.dw, c.dh, b), c.ok) << c.name;
        // The output of a refused row only repeats its input and is not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(b.sx, c.out.sx) << c.name;
        EXPECT_EQ(b.sy, c.out.sy) << c.name;
        EXPECT_EQ(b.w, c.out.w) << c.name;
        EXPECT_EQ(b.h, c.out.h) << c.name;
        EXPECT_EQ(b.dx, c.out.dx) << c.name;
        EXPECT_EQ(b.dy, c.out.dy) << c.name;
    }
}

// A scaled copy with fractional coordinates. The steps are source pixels per destination pixel,
// taken from the sizes before clipping: 4 source pixels over 8 destination pixels give 0.5.
struct ClipStretchCase {
    const char* name;
    int32_t sw, sh, dw, dh;
    tolv::TStretchRect in;
    bool ok;
    tolv::TStretchRect out;
};

TEST(ImageClip, ClipStretchKeepsTheScale)
{
    // A cut is converted through the step. With step 0.5, dx = -2 drops two destination pixels and
    // moves sx to 1, while sx = -2 moves dx to 4 and leaves 4 of the 8 destination pixels.
    const ClipStretchCase cases[] = {
        {"inside", 2, 1, 4, 1, {0, 0, 2, 1, 0, 0, 4, 1, 0, 0}, true, {0, 0, 2, 1, 0, 0, 4, 1, 0.5, 1}},
        {"negative destination x",
         4,
         4,
         8,
         8,
         {0, 0, 4, 4, -2, 0, 8, 8, 0, 0},
         true,
         {1, 0, 3, 4, 0, 0, 6, 8, 0.5, 0.5}},
        {"negative source x", 4, 4, 8, 8, {-2, 0, 4, 4, 0, 0, 8, 8, 0, 0}, true, {0, 0, 4, 4, 4, 0, 4, 8, 0.5, 0.5}},
        // dx becomes 0.5, dw 7.5 rounds up to 8, and the source start moves back a quarter, to 0.
        {"fractional destination",
         4,
         1,
         8,
         1,
         {-0.25, 0, 4, 1, 0, 0, 8, 2, 0, 0},
         true,
         {0, 0, 4, 1, 0.5, 0, 8, 1, 0.5, 0.5}},
        {"past source right", 4, 4, 8, 8, {2, 0, 4, 4, 0, 0, 4, 4, 0, 0}, true, {2, 0, 4, 4, 0, 0, 2, 4, 1, 1}},
        {"past destination bottom", 4, 4, 8, 8, {0, 0, 4, 4, 0, 6, 4, 4, 0, 0}, true, {0, 0, 4, 4, 0, 6, 4, 2, 1, 1}},
        {"no destination width", 4, 4, 8, 8, {0, 0, 4, 4, 0, 0, 0, 4, 0, 0}, false, {}},
        {"no source width", 4, 4, 8, 8, {0, 0, 0, 4, 0, 0, 4, 4, 0, 0}, false, {}},
        {"right of destination", 4, 4, 8, 8, {0, 0, 4, 4, 8, 0, 4, 4, 0, 0}, false, {}},
        {"wholly left", 4, 4, 8, 8, {0, 0, 4, 4, -4, 0, 4, 4, 0, 0}, false, {}},
    };
    for (const auto& c : cases) {
        tolv::TStretchRect s = c.in;
        EXPECT_EQ(tolv::clipStretch(c.sw, c.sh, c.dw, c.dh, s), c.ok) << c.name;
        if (!c.ok)
            continue;
        // The clipped source width and height are not compared; the source start, destination
        // rectangle and steps are what the test pins down.
        EXPECT_DOUBLE_EQ(s.sx, c.out.sx) << c.name;
        EXPECT_DOUBLE_EQ(s.sy, c.out.sy) << c.name;
        EXPECT_DOUBLE_EQ(s.dx, c.out.dx) << c.name;
        EXPECT_DOUBLE_EQ(s.dy, c.out.dy) << c.name;
        EXPECT_DOUBLE_EQ(s.dw, c.out.dw) << c.name;
        EXPECT_DOUBLE_EQ(s.dh, c.out.dh) << c.name;
        EXPECT_DOUBLE_EQ(s.stepX, c.out.stepX) << c.name;
        EXPECT_DOUBLE_EQ(s.stepY, c.out.stepY) << c.name;
    }
}

// A segment and its expected ends. The horizontal flag says that x is the major axis, the one with
// the longer run, and swapped says that the ends were exchanged so that the major coordinate
// ascends.
struct ClipLineCase {
    const char* name;
    double x1, y1, x2, y2;
    bool ok, swapped, horizontal;
    double ox1, oy1, ox2, oy2;
};

TEST(ImageClip, ClipLineClipsTheMajorAxis)
{
    // Both limits count as inside for lines, unlike the exclusive edges of rectangles: x = 10 is
    // accepted and clipped ends land on 10.
    const tolv::TRect r(0, 0, 10, 10);
    // The minor coordinate follows the slope. From (-5, 2) to (15, 4) y rises 0.1 per x, giving
    // 2.5 at x = 0 and 3.5 at x = 10. A segment with both ends beyond the same side is refused on
    // either axis.
    const ClipLineCase cases[] = {
        {"horizontal through", -5, 2, 15, 4, true, false, true, 0, 2.5, 10, 3.5},
        {"reversed", 15, 4, -5, 2, true, true, true, 0, 2.5, 10, 3.5},
        {"vertical through", 3, -10, 6, 20, true, false, false, 4, 0, 5, 10},
        {"vertical reversed", 6, 20, 3, -10, true, true, false, 4, 0, 5, 10},
        {"on the right limit", 10, 0, 10, 5, true, false, false, 10, 0, 10, 5},
        {"both left", -3, 0, -1, 5, false, false, true, -3, 0, -1, 5},
        {"both below", 0, 11, 5, 12, false, false, true, 0, 11, 5, 12},
        // Only the major axis is clipped: the minor end may stay outside.
        {"minor axis untouched", 0, -3, 9, 2, true, false, true, 0, -3, 9, 2},
    };
    for (const auto& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // Each flag starts opposite to what the first row expects, so an output that is never
        // written makes that row fail.
        bool swapped = true, horizontal = false;
        const bool ok = tolv::clipLine(x1, y1, x2, y2, r, swapped, horizontal);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (!c.ok)
            continue;
        EXPECT_EQ(swapped, c.swapped) << c.name;
        EXPECT_EQ(horizontal, c.horizontal) << c.name;
        EXPECT_DOUBLE_EQ(x1, c.ox1) << c.name;
        EXPECT_DOUBLE_EQ(y1, c.oy1) << c.name;
        EXPECT_DOUBLE_EQ(x2, c.ox2) << c.name;
        EXPECT_DOUBLE_EQ(y2, c.oy2) << c.name;
    }
}

} // namespace
