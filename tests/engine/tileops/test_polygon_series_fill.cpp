#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/polygon_series_fill.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

// Outlines over a 300 x 420 image (tile rows 0..127, 128..255, 256..383, 384..419): wedges thin and
// long like the line effects', some reaching past every side, and broad shapes.
std::vector<tolv::TPolygonList> seriesOutlines(uint32_t seed, int32_t count)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-60.0, 480.0);
    std::uniform_real_distribution<double> width(0.3, 6.0);
    std::vector<tolv::TPolygonList> series;
    for (int32_t i = 0; i < count; ++i) {
        tolv::TPolygonList list;
        const tolv::TPoint2 a{coordinate(rng), coordinate(rng)};
        const tolv::TPoint2 b{coordinate(rng), coordinate(rng)};
        if (i % 3 == 0) {
            list.polygons.push_back({a, b, {coordinate(rng), coordinate(rng)}, {coordinate(rng), coordinate(rng)}});
        } else {
            const double w = width(rng);
            list.polygons.push_back({{a.x - w, a.y}, {a.x + w, a.y + w}, b});
        }
        series.push_back(std::move(list));
    }
    return series;
}

// The series fill against the same outlines filled one after another, on one depth: every pixel, the
// result rectangle and the tiles made, with the parallel switch off and with 1, 2 and 8 threads.
template <class TileImage>
void seriesExpectSerialPixels(typename tolv::CImageTile<TileImage>::Pixel first,
                              typename tolv::CImageTile<TileImage>::Pixel second)
{
    const std::vector<tolv::TPolygonList> under = seriesOutlines(5, 30);
    const std::vector<tolv::TPolygonList> over = seriesOutlines(6, 90);
    struct Case {
        const char* name;
        bool supersample;
        tolv::TRect clip;
    };
    const Case cases[] = {
        {"whole image", true, tolv::TRect()},
        {"clip across tile seams", true, tolv::TRect(20, 100, 250, 200)},
        {"clip past every side", true, tolv::TRect(-50, -40, 500, 600)},
        {"clip inside one tile row", true, tolv::TRect(10, 130, 200, 50)},
        {"clip reaching two billion rows up", true, tolv::TRect(-2000000000, -2000000000, 2100000000, 2100000000)},
        {"no sample rows", false, tolv::TRect(20, 100, 250, 200)},
    };
    const GlobalPoolGuard pool;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::TFillParam param;
        param.setQuality(2);
        param.supersample = c.supersample ? 1 : 0;
        param.antialias = 1;
        param.clip = c.clip;

        tolv::CImageTile<TileImage> expected;
        ASSERT_TRUE(expected.resize(300, 420));
        tolv::TFillParam serial = param;
        for (const tolv::TPolygonList& list : under)
            ASSERT_TRUE(fillPolygons(expected, list, first, 255, serial));
        for (const tolv::TPolygonList& list : over)
            ASSERT_TRUE(fillPolygons(expected, list, second, 150, serial));

        for (const int threads : {0, 1, 2, 8}) {
            SCOPED_TRACE(threads);
            tolv::setMultiThreadEnabled(threads > 0);
            if (threads > 0)
                pool.pool()->setMaxThreadCount(threads);
            tolv::CImageTile<TileImage> image;
            ASSERT_TRUE(image.resize(300, 420));
            tolv::TFillParam series = param;
            EXPECT_TRUE(fillPolygonSeries(image, under, first, 255, series));
            EXPECT_TRUE(fillPolygonSeries(image, over, second, 150, series));
            EXPECT_EQ(series.result, serial.result);
            EXPECT_EQ(image.allocatedTileCount(), expected.allocatedTileCount());
            for (int32_t y = 0; y < image.height(); ++y)
                for (int32_t x = 0; x < image.width(); ++x)
                    ASSERT_EQ(image.pixelValue(x, y), expected.pixelValue(x, y)) << x << ", " << y;
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// Filled in row bands on parallel jobs, a series leaves every pixel, the result and the tiles as the
// fills one after another do, over what earlier fills left, on every depth.
TEST(PolygonSeriesFill, BandsGiveTheSerialPixelsAtEveryThreadCount)
{
    seriesExpectSerialPixels<tolv::CImage32>(0xff204080u, 0xc0f01008u);
    seriesExpectSerialPixels<tolv::CImage8>(200, 90);
    seriesExpectSerialPixels<tolv::CImage1>(1, 0);
}

// A fill that cannot have its coverage row reports the failure from whichever band met it; an empty
// series changes nothing.
TEST(PolygonSeriesFill, FailedFillIsReportedAndEmptySeriesDrawsNothing)
{
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    tolv::CImageTile<tolv::CImage32> image;
    ASSERT_TRUE(image.resize(300, 420));
    tolv::TFillParam param;
    param.supersample = 1;
    param.antialias = 1;
    EXPECT_TRUE(fillPolygonSeries(image, {}, 0xff000000u, 255, param));
    EXPECT_TRUE(param.result.isNull());
    EXPECT_EQ(image.allocatedTileCount(), 0);

    tolv::failPixelAllocationsAfter(0);
    EXPECT_FALSE(fillPolygonSeries(image, seriesOutlines(7, 5), 0xff000000u, 255, param));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    tolv::setMultiThreadEnabled(savedSwitch);
}

} // namespace
