// Tile and row lists of the document file, decoded into a 300 x 200 image (a 3 x 2 grid with cut edge
// tiles) holding one marked pixel. The first byte chooses the depth (low two bits: 32, 8, 1, 32) and the
// encoding (bit 2: row list, else tile list); the rest is the list. Whether a list decodes whole or
// fails part way, every tile it leaves allocated holds more than one value: uniform tiles are folded.
#include <cstdint>
#include <cstdlib>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/file_tile_list.h"

namespace {

template <class Tile>
void fileTileListDecode(const uint8_t* data, size_t size, bool rows)
{
    Tile image;
    if (!image.resize(300, 200))
        std::abort();
    image.setPixel(150, 150, typename Tile::Pixel(1));
    if (rows)
        tolv::readRowList(image, data, int64_t(size));
    else
        tolv::readTileList(image, data, int64_t(size));
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            typename Tile::Pixel fill{};
            const auto* tile = image.tileAndFill(col, row, fill);
            if (tile && tile->isUniform(fill))
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (size_t(1) << 22))
        return 0;
    const bool rows = data[0] & 4;
    switch (data[0] & 3) {
    case 1:
        fileTileListDecode<tolv::CImageTile<tolv::CImage8>>(data + 1, size - 1, rows);
        break;
    case 2:
        fileTileListDecode<tolv::CImageTile<tolv::CImage1>>(data + 1, size - 1, rows);
        break;
    default:
        fileTileListDecode<tolv::CImageTile<tolv::CImage32>>(data + 1, size - 1, rows);
        break;
    }
    return 0;
}
