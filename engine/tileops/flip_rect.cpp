/*
 * Reverses lines of pixels in place, with one loop serving both directions. mirrorRect and
 * upsideDownRect give flipRectLines a number of lines, their length and a mapping from line and
 * step to image coordinates. The loop reads a line into a buffer through flipRectRead, then writes
 * it back from the far end before it goes on to the next.
 */
#include "engine/tileops/flip_rect.h"

#include <utility>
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

// Every line of r across the flip reversed in place, one line at a time through a copy: the rows
// when mirroring, the columns when turning upside down; at(line, k) is the k-th pixel of a line.
template <class TileImage, class At>
void flipRectLines(CImageTile<TileImage>& image, int32_t lines, int32_t length, ProgressCallback progress, At at)
{
    if (lines <= 0 || length <= 0)
        return;
    // One buffer serves all lines. A line is read completely before its first write, since writing
    // straight across would overwrite pixels of the other half that are still to be read.
    std::vector<typename CImageTile<TileImage>::Pixel> line(static_cast<size_t>(length));
    for (int32_t i = 0; i < lines; ++i) {
        for (int32_t j = 0; j < length; ++j) {
            const auto [x, y] = at(i, j);
            line[size_t(j)] = flipRectRead(image, x, y);
        }
        for (int32_t j = 0; j < length; ++j) {
            // With length 4, buffer entry 0 lands at step 3 and entry 3 at step 0; with an odd
            // length the middle pixel is written back where it was.
            const auto [x, y] = at(i, length - 1 - j);
            image.setPixel(x, y, line[size_t(j)]);
        }
        reportProgress(progress, i, lines);
    }
}

} // namespace

template <class TileImage>
void mirrorRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress)
{
    flipRectLines(image, r.h, r.w, progress,
                  [&r](int32_t line, int32_t k) { return std::pair<int32_t, int32_t>(r.x + k, r.y + line); });
}

template <class TileImage>
void upsideDownRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress)
{
    // Width and height change places here: each column is a line, and k runs down it.
    flipRectLines(image, r.w, r.h, progress,
                  [&r](int32_t line, int32_t k) { return std::pair<int32_t, int32_t>(r.x + line, r.y + k); });
}

// The template bodies are visible only in this source, so a further pixel depth needs its own line
// here to link.
#define TOLV_FLIP_RECT(T)                                                                                              \
    template void mirrorRect(CImageTile<T>&, const TRect&, ProgressCallback);                                          \
    template void upsideDownRect(CImageTile<T>&, const TRect&, ProgressCallback);
TOLV_FLIP_RECT(CImage1)
TOLV_FLIP_RECT(CImage8)
TOLV_FLIP_RECT(CImage32)
#undef TOLV_FLIP_RECT

} // namespace tolv
