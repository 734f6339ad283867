// Tile lists as undo entries hold them, restored into a real tiled image of 300 x 200 pixels (a
// 3 x 2 grid with cut edge tiles) whose slots hold painted tiles and plain fills. The first byte
// chooses the depth (low two bits: 32, 8, 1, 32) and the mode the result is written back in (bit
// 2: raw or FastLZ); the rest is the list. Any list must restore cleanly or be refused; a restored
// image, written out as a list and restored into a fresh copy of the start image, must give the
// same pixels again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"

namespace {

constexpr int32_t kTileListFuzzWidth = 300;
constexpr int32_t kTileListFuzzHeight = 200;

template <class Tile>
typename Tile::Pixel tileListFuzzPixel(const Tile& image, int32_t x, int32_t y)
{
    if constexpr (Tile::isDepth32)
        return image.getPixel32(x, y);
    else if constexpr (Tile::isDepth8)
        return image.getPixel8(x, y);
    else
        return image.getPixel1(x, y);
}

// Odd slots painted with a pattern no tile of which is uniform, even ones a fill of their own.
template <class Tile>
const Tile& tileListFuzzStart()
{
    using Pixel = typename Tile::Pixel;
    static const Tile* start = [] {
        auto* image = new Tile;
        if (!image->resize(kTileListFuzzWidth, kTileListFuzzHeight))
            std::abort();
        for (int32_t row = 0; row < image->tilesY(); ++row)
            for (int32_t col = 0; col < image->tilesX(); ++col) {
                if ((col + row) % 2 == 1) {
                    image->setTileFill(col, row, Pixel(Tile::isDepth32 ? 0x40506070u : 0x11u));
                    continue;
                }
                for (int32_t y = row * 128; y < std::min(kTileListFuzzHeight, row * 128 + 128); ++y)
                    for (int32_t x = col * 128; x < std::min(kTileListFuzzWidth, col * 128 + 128); ++x)
                        image->setPixel(x, y, Pixel(Tile::isDepth1 ? ((x * 3) ^ y) & 1 : x * 2654435761u ^ y));
            }
        return image;
    }();
    return *start;
}

template <class Tile>
void tileListFuzzRestore(const uint8_t* data, size_t size, int32_t mode)
{
    tolv::TTileList list;
    if (!list.stream.writeBytes(data, int32_t(size)))
        return;
    list.length = int32_t(size);
    list.filled = true;
    Tile image;
    if (!image.copyFrom(tileListFuzzStart<Tile>()) || !image.restoreTiles(list))
        return;

    tolv::TTileList again;
    Tile copy;
    if (!tolv::writeTileList(again, image, nullptr, mode) || !copy.copyFrom(tileListFuzzStart<Tile>())
        || !copy.restoreTiles(again))
        std::abort();
    for (int32_t y = 0; y < kTileListFuzzHeight; ++y)
        for (int32_t x = 0; x < kTileListFuzzWidth; ++x)
            if (tileListFuzzPixel(image, x, y) != tileListFuzzPixel(copy, x, y))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (size_t(1) << 24))
        return 0;
    const int32_t mode = data[0] & 4 ? tolv::tileRecordFastLZ : tolv::tileRecordRaw;
    switch (data[0] & 3) {
    case 1:
        tileListFuzzRestore<tolv::CImageTile<tolv::CImage8>>(data + 1, size - 1, mode);
        break;
    case 2:
        tileListFuzzRestore<tolv::CImageTile<tolv::CImage1>>(data + 1, size - 1, mode);
        break;
    default:
        tileListFuzzRestore<tolv::CImageTile<tolv::CImage32>>(data + 1, size - 1, mode);
        break;
    }
    return 0;
}
