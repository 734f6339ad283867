#include "engine/tile/image_tile.h"

#include <QImage>

#include <algorithm>

#include "engine/image/qimage_convert.h"

namespace tolv {

namespace {

template <class TileImage>
void tiledQImageWalk(const CImageTile<TileImage>& tiles, QImage& target, int32_t dpi)
{
    using Tiles = CImageTile<TileImage>;
    const int32_t w = std::min(tiles.width(), int32_t(target.width()));
    const int32_t h = std::min(tiles.height(), int32_t(target.height()));
    // setPixel would read an 8-bit value as a colour on a grey QImage; bytes go in as they are.
    const bool wordRows = Tiles::isDepth32 && target.format() == QImage::Format_ARGB32;
    const bool byteRows = Tiles::isDepth8 && target.depth() == 8;
    for (int32_t y = 0; y < h; ++y) {
        uchar* line = wordRows || byteRows ? target.scanLine(y) : nullptr;
        for (int32_t x = 0; x < w; ++x) {
            if constexpr (Tiles::isDepth32) {
                const uint32_t v = tiles.getPixel32(x, y);
                if (line)
                    reinterpret_cast<uint32_t*>(line)[x] = v;
                else
                    target.setPixel(x, y, v);
            } else if constexpr (Tiles::isDepth8) {
                const uint8_t v = uint8_t(255 - tiles.getPixel8(x, y));
                if (line)
                    line[x] = v;
                else
                    target.setPixel(x, y, v);
            } else {
                target.setPixel(x, y, tiles.getPixel1(x, y) ? 0u : 1u);
            }
        }
    }
    setQImageDpi(target, dpi);
}

} // namespace

void tiledToQImage(const CImageTile<CImage32>& tiles, QImage& target, int32_t dpi)
{
    tiledQImageWalk(tiles, target, dpi);
}

void tiledToQImage(const CImageTile<CImage8>& tiles, QImage& target, int32_t dpi)
{
    tiledQImageWalk(tiles, target, dpi);
}

void tiledToQImage(const CImageTile<CImage1>& tiles, QImage& target, int32_t dpi)
{
    tiledQImageWalk(tiles, target, dpi);
}

void tiledToQImageRows(const CImageTile<CImage8>& tiles, QImage& target, int32_t dpi)
{
    if (target.width() != tiles.width() || target.height() != tiles.height() || target.depth() != 8)
        return;
    tiledQImageWalk(tiles, target, dpi);
}

} // namespace tolv
