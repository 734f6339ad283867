#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/view/view_image_bands.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/image/image32_test_support.h"

using tolv::CImage32;
using tolv::TRect;

namespace {

constexpr uint32_t bandsBefore = 0xdeadbeefu;
constexpr uint32_t bandsColour = 0xff4a4747u;

// Every pixel different, so that a row or column out of place shows.
CImage32 bandsNumbered(int32_t w, int32_t h)
{
    CImage32 image(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, 0xff000000u | uint32_t(y) << 12 | uint32_t(x));
    return image;
}

} // namespace

// Split into bands of rows or not, the copy puts every source pixel where copy puts it and
// leaves the rest alone, wherever the source lies against the destination's edges.
TEST(ViewImageBands, CopyGivesTheBytesOfOneCopy)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    const CImage32 source = bandsNumbered(150, 700);
    const int32_t places[][2] = {{0, 0}, {-37, -250}, {60, 333}, {-149, 0}, {0, -699}, {200, 0}, {0, 900}};
    for (const bool threads : {false, true})
        for (const auto& at : places) {
            SCOPED_TRACE(testing::Message() << at[0] << "," << at[1] << " threads " << threads);
            tolv::setMultiThreadEnabled(threads);
            CImage32 expected(180, 800);
            expected.fill(bandsBefore);
            expected.copy(at[0], at[1], source);
            CImage32 banded(180, 800);
            banded.fill(bandsBefore);
            tolv::copyImageBands(banded, at[0], at[1], source);
            EXPECT_EQ(image32Pixels(banded), image32Pixels(expected));
        }
    tolv::setMultiThreadEnabled(saved);
}

// Exactly the pixels outside the kept rectangle take the colour: the rectangle inside, across
// each edge, past the image, empty or covering it all.
TEST(ViewImageBands, FillOutsideLeavesOnlyTheKeptRectangle)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    const TRect keeps[] = {TRect(20, 100, 50, 300), TRect(-10, -10, 40, 40), TRect(90, 650, 100, 100),
                           TRect(0, 0, 120, 700),   TRect(-5, -5, 200, 800), TRect(),
                           TRect(500, 10, 10, 10),  TRect(30, 40, 0, 20)};
    for (const bool threads : {false, true})
        for (const TRect& keep : keeps) {
            SCOPED_TRACE(testing::Message()
                         << keep.x << "," << keep.y << " " << keep.w << "x" << keep.h << " threads " << threads);
            tolv::setMultiThreadEnabled(threads);
            CImage32 image(120, 700);
            image.fill(bandsBefore);
            tolv::fillImageOutside(image, keep, bandsColour);
            std::vector<uint32_t> expected;
            for (int32_t y = 0; y < 700; ++y)
                for (int32_t x = 0; x < 120; ++x)
                    expected.push_back(keep.contains(x, y) ? bandsBefore : bandsColour);
            EXPECT_EQ(image32Pixels(image), expected);
        }
    tolv::setMultiThreadEnabled(saved);
}
