/*
 * Mirrors images within a rectangle and turns them by quarter or half turns, for the pixel formats
 * instantiated at the end. Mirrors work in place and carry one row or column at a time through a
 * temporary buffer. Turns first copy the whole image into a scratch image, then resize the
 * original and fill it from that copy. The overloads without a scratch argument create one for the
 * duration of the call.
 */
#include <cstdlib>

#include "engine/image/image1.h"
#include "engine/image/image16.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/image/quarter_turn.h"

namespace tolv {

namespace {

// Turns image through scratch, which receives a copy of it first; image is then resized to
// the new size and every pixel read back from the copy. A copy that does not come out whole
// leaves the image untouched; a failed resize restores it from the copy.
template <class Image>
void turnPlain(Image& image, Image& scratch, TQuarterTurn turn, ProgressCallback progress)
{
    // Reading from the image being overwritten would lose pixels, so an image lent as its own
    // scratch is left unturned.
    if (&scratch == &image)
        return;
    scratch.copyFrom(image);
    // A failed allocation in copyFrom shows only in the size, because the scratch then falls back
    // to 1 x 1.
    if (scratch.width != image.width || scratch.height != image.height)
        return;
    // The old size is taken from the scratch, since the resize below changes the image's own. A 3
    // x 2 image turned right becomes 2 x 3 while w and h stay 3 and 2.
    const int32_t w = scratch.width;
    const int32_t h = scratch.height;
    if (!image.resize(turnSwapsSides(turn) ? h : w, turnSwapsSides(turn) ? w : h)) {
        // The failed resize has already given up the old pixels, so the scratch holds the only
        // full copy.
        image.copyFrom(scratch);
        return;
    }
    for (int32_t ty = 0; ty < image.height; ++ty) {
        for (int32_t tx = 0; tx < image.width; ++tx) {
            int32_t x = 0;
            int32_t y = 0;
            // Walking the target and looking up its source writes each target pixel once, which
            // matters because a resized buffer starts with undefined contents.
            turnSource(turn, w, h, tx, ty, x, y);
            image.setPixel(tx, ty, scratch.getPixel(x, y));
        }
        reportProgress(progress, ty, image.height);
    }
}

} // namespace

template <class Derived, class Traits>
void CImageT<Derived, Traits>::flipHorizontalRect(int32_t x0, int32_t y0, int32_t w, int32_t h,
                                                  ProgressCallback progress)
{
    TRect r(x0, y0, w, h);
    // The mirror axis is that of the clipped rectangle: x0 = -2 with w = 6 on a wide image leaves
    // columns 0 to 3, so column 0 trades with column 3.
    if (!clipRect(width, height, r))
        return;
    // One Pixel is held per image pixel, even for 1-bit images, whose rows are packed.
    auto* buffer = static_cast<Pixel*>(std::malloc(size_t(r.w) * sizeof(Pixel)));
    if (!buffer)
        return;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        // The row is read completely before any write; otherwise the first writes on the right
        // would destroy pixels still to be moved to the left.
        for (int32_t j = 0; j < r.w; ++j)
            buffer[j] = getPixel(r.x + j, y);
        for (int32_t j = 0; j < r.w; ++j)
            setPixel(r.x + r.w - 1 - j, y, buffer[j]);
        reportProgress(progress, y - r.y, r.h);
    }
    std::free(buffer);
}

template <class Derived, class Traits>
void CImageT<Derived, Traits>::flipVerticalRect(int32_t x0, int32_t y0, int32_t w, int32_t h, ProgressCallback progress)
{
    TRect r(x0, y0, w, h);
    if (!clipRect(width, height, r))
        return;
    auto* buffer = static_cast<Pixel*>(std::malloc(size_t(r.h) * sizeof(Pixel)));
    if (!buffer)
        return;
    // Going column by column keeps the buffer to r.h pixels. With five rows, row 0 goes to row 4
    // and row 2 stays in place.
    for (int32_t x = r.x; x < r.x + r.w; ++x) {
        for (int32_t j = 0; j < r.h; ++j)
            buffer[j] = getPixel(x, r.y + j);
        for (int32_t j = 0; j < r.h; ++j)
            setPixel(x, r.y + r.h - 1 - j, buffer[j]);
        reportProgress(progress, x - r.x, r.w);
    }
    std::free(buffer);
}

template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate90(ProgressCallback progress)
{
    Derived scratch;
    rotate90(scratch, progress);
}

// The lent scratch loses its former contents and ends up holding the unturned picture. Lending the
// same one for images of equal size lets it keep its buffer between turns.
template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate90(Derived& scratch, ProgressCallback progress)
{
    turnPlain(self(), scratch, TQuarterTurn::right, progress);
}

template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate270(ProgressCallback progress)
{
    Derived scratch;
    rotate270(scratch, progress);
}

template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate270(Derived& scratch, ProgressCallback progress)
{
    turnPlain(self(), scratch, TQuarterTurn::left, progress);
}

template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate180(ProgressCallback progress)
{
    Derived scratch;
    rotate180(scratch, progress);
}

// The scratch is needed here too, although the size stays the same: without it, the second half of
// the walk would read pixels already replaced by the first.
template <class Derived, class Traits>
void CImageT<Derived, Traits>::rotate180(Derived& scratch, ProgressCallback progress)
{
    turnPlain(self(), scratch, TQuarterTurn::half, progress);
}

// Members defined here, instantiated for every plain depth.
#define TOLV_IMAGE_TURN_MEMBERS(I, T)                                                                                  \
    template void CImageT<I, T>::flipHorizontalRect(int32_t, int32_t, int32_t, int32_t, ProgressCallback);             \
    template void CImageT<I, T>::flipVerticalRect(int32_t, int32_t, int32_t, int32_t, ProgressCallback);               \
    template void CImageT<I, T>::rotate90(ProgressCallback);                                                           \
    template void CImageT<I, T>::rotate90(I&, ProgressCallback);                                                       \
    template void CImageT<I, T>::rotate270(ProgressCallback);                                                          \
    template void CImageT<I, T>::rotate270(I&, ProgressCallback);                                                      \
    template void CImageT<I, T>::rotate180(ProgressCallback);                                                          \
    template void CImageT<I, T>::rotate180(I&, ProgressCallback);
// The member bodies are visible only here, so a further pixel format needs its own line in this
// list before other sources can link against its mirrors and turns.
TOLV_IMAGE_TURN_MEMBERS(CImage32, TPixel32Traits)
TOLV_IMAGE_TURN_MEMBERS(CImage8, TPixel8Traits)
TOLV_IMAGE_TURN_MEMBERS(CImage1, TPixel1Traits)
TOLV_IMAGE_TURN_MEMBERS(CImage16, TPixel16Traits)
TOLV_IMAGE_TURN_MEMBERS(CImage64, TPixel64Traits)
#undef TOLV_IMAGE_TURN_MEMBERS

} // namespace tolv
