#include "engine/tileops/flip_rect.h"

#include <vector>

namespace tolv {

namespace {

template <class TileImage>
typename CImageTile<TileImage>::Pixel flipRectRead(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    if constexpr (CImageTile<TileImage>::isDepth1)
        return image.getPixel1(x, y);
    else if constexpr (CImageTile<TileImage>::isDepth8)
        return image.getPixel8(x, y);
    else
        return image.getPixel32(x, y);
}

} // namespace

template <class TileImage>
void mirrorRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    std::vector<typename CImageTile<TileImage>::Pixel> line(size_t(r.w));
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t j = 0; j < r.w; ++j)
            line[size_t(j)] = flipRectRead(image, r.x + j, y);
        for (int32_t j = 0; j < r.w; ++j)
            image.setPixel(r.x + r.w - 1 - j, y, line[size_t(j)]);
        reportProgress(progress, y - r.y, r.h);
    }
}

template <class TileImage>
void upsideDownRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    std::vector<typename CImageTile<TileImage>::Pixel> column(size_t(r.h));
    for (int32_t x = r.x; x < r.x + r.w; ++x) {
        for (int32_t j = 0; j < r.h; ++j)
            column[size_t(j)] = flipRectRead(image, x, r.y + j);
        for (int32_t j = 0; j < r.h; ++j)
            image.setPixel(x, r.y + r.h - 1 - j, column[size_t(j)]);
        reportProgress(progress, x - r.x, r.w);
    }
}

#define TOLV_FLIP_RECT(T)                                                                                              \
    template void mirrorRect(CImageTile<T>&, const TRect&, ProgressCallback);                                          \
    template void upsideDownRect(CImageTile<T>&, const TRect&, ProgressCallback);
TOLV_FLIP_RECT(CImage1)
TOLV_FLIP_RECT(CImage8)
TOLV_FLIP_RECT(CImage32)
#undef TOLV_FLIP_RECT

} // namespace tolv
