#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tile/image_tile.h"

// Writers over images that share their tiles (shareFrom): each must detach what it writes and
// leave the other holder as it was. Used by every library whose kernels write tiled images.
namespace shared_tiles {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;

// Every pixel of the image followed by every slot's fill, so that a writer that only moves a
// fill shows up too.
template <class TileImage>
std::vector<uint32_t> sharedPixelsOf(const CImageTile<TileImage>& image)
{
    std::vector<uint32_t> values;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) {
            if constexpr (std::is_same_v<TileImage, CImage32>)
                values.push_back(image.getPixel32(x, y));
            else if constexpr (std::is_same_v<TileImage, CImage8>)
                values.push_back(image.getPixel8(x, y));
            else
                values.push_back(image.getPixel1(x, y));
        }
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            typename CImageTile<TileImage>::Pixel fill = 0;
            image.tileAndFill(col, row, fill);
            values.push_back(uint32_t(fill));
        }
    return values;
}

// 300 x 260: 3 x 3 slots, the last column and row cut by the edge. Slots (0,0), (1,1) and (2,2)
// hold tiles with a pattern, (2,0) a fill of its own, the rest nothing.
template <class TileImage>
void sharedPattern(CImageTile<TileImage>& image)
{
    ASSERT_TRUE(image.resize(300, 260));
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const auto value = [](int32_t x, int32_t y) -> Pixel {
        if constexpr (std::is_same_v<TileImage, CImage32>)
            return Pixel(0xff000000u | uint32_t(x * 2654435761u + uint32_t(y) * 40503u) >> 8);
        else if constexpr (std::is_same_v<TileImage, CImage8>)
            return Pixel((x * 7 + y * 3) & 0xff);
        else
            return Pixel((x + y) % 3 == 0);
    };
    for (int32_t slot = 0; slot < 3; ++slot)
        for (int32_t y = slot * 128; y < std::min(slot * 128 + 128, 260); ++y)
            for (int32_t x = slot * 128; x < std::min(slot * 128 + 128, 300); ++x)
                image.setPixel(x, y, value(x, y));
    if constexpr (std::is_same_v<TileImage, CImage32>)
        image.setTileFill(2, 0, 0x80402010u);
    else
        image.setTileFill(2, 0, 1);
}

template <class TileImage>
struct TSharedWriter {
    std::string name;
    std::function<void(CImageTile<TileImage>&)> write;
};

// For each writer: after shareFrom, writing one side gives that side the bytes the same write
// gives a deep copy, and leaves the other side exactly as it was; both directions.
template <class TileImage>
void checkSharedWriters(const std::vector<TSharedWriter<TileImage>>& writers)
{
    for (const TSharedWriter<TileImage>& writer : writers)
        for (bool writeLive : {true, false}) {
            SCOPED_TRACE(writer.name + (writeLive ? " on the live image" : " on the snapshot"));
            CImageTile<TileImage> live;
            sharedPattern(live);
            const std::vector<uint32_t> before = sharedPixelsOf(live);

            CImageTile<TileImage> expected;
            ASSERT_TRUE(expected.copyFrom(live));
            writer.write(expected);
            const std::vector<uint32_t> written = sharedPixelsOf(expected);
            ASSERT_TRUE(written != before) << "the writer changes nothing";

            CImageTile<TileImage> snapshot;
            ASSERT_TRUE(snapshot.shareFrom(live));
            ASSERT_EQ(sharedPixelsOf(snapshot), before);
            CImageTile<TileImage>& target = writeLive ? live : snapshot;
            const CImageTile<TileImage>& other = writeLive ? snapshot : live;
            writer.write(target);
            EXPECT_EQ(sharedPixelsOf(target), written);
            EXPECT_EQ(sharedPixelsOf(other), before);
        }
}

} // namespace shared_tiles
