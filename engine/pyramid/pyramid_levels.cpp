/*
 * Applies work on a pyramid to its reduced levels: collapsing uniform tiles, copying or sharing
 * whole levels, and refreshing the first few under a rectangle. The overloads for each pixel depth
 * are thin wrappers over two templates, one that maps the rectangle to each level before
 * collapsing and one that copies or shares by a flag. Refreshing is left to the pyramid, which
 * works from the top level down.
 */
#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

namespace {

template <class BaseTile>
void collapsePyramidLevels(CImagePyramid<BaseTile>& pyramid, const TRect& rect)
{
    // An empty rectangle must stop here, since rounding outward could give it a pixel: x 3, w 0
    // becomes x 1, w 1 at level 1.
    if (rect.w <= 0 || rect.h <= 0)
        return;
    for (int32_t k = 1; k < CImagePyramid<BaseTile>::levelCount; ++k)
        if (auto* level = pyramid.levelAt(k))
            level->collapseUniformTilesIn(pyramidLevelRect(rect, k));
}

} // namespace

TRect pyramidLevelRect(const TRect& rect, int32_t k)
{
    // The shift rounds the near edge down, and negating before and after it rounds the far edge
    // up: x 3, w 4 at level 1 gives 1 to 4, so w 3. The 64-bit sums keep x + w from overflowing.
    const int64_t x0 = int64_t(rect.x) >> k;
    const int64_t y0 = int64_t(rect.y) >> k;
    const int64_t x1 = -((-(int64_t(rect.x) + rect.w)) >> k);
    const int64_t y1 = -((-(int64_t(rect.y) + rect.h)) >> k);
    return TRect(int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0));
}

bool reduceLevels1(CImagePyramid<CImage1>& pyramid, const TRect& rect, int32_t count)
{
    // One pass carries each level's changed area on to the next: a level rounded up to an even
    // size takes rows or columns whose source lies past the edge of the level above, which a
    // rectangle clipped to that level's size would drop.
    return pyramid.updateRectLevels(rect.x, rect.y, rect.w, rect.h, count);
}

void collapseLevels32(CMipmapTile& pyramid, const TRect& rect)
{
    collapsePyramidLevels(pyramid, rect);
}

void collapseLevels8(CImagePyramid<CImage8>& pyramid, const TRect& rect)
{
    collapsePyramidLevels(pyramid, rect);
}

void collapseLevels8(CImagePyramid<CImage1>& pyramid, const TRect& rect)
{
    collapsePyramidLevels(pyramid, rect);
}

namespace {

template <class Pyramid>
void pyramidCopyLevels(Pyramid& target, const Pyramid& source, bool share)
{
    for (int32_t k = 1; k < Pyramid::levelCount; ++k) {
        auto* to = target.levelAt(k);
        const auto* from = source.levelAt(k);
        // Where either pyramid lacks the level, as after freeLevels, the target's level stays as
        // it was.
        if (to && from) {
            if (share)
                to->shareFrom(*from);
            else
                to->copyFrom(*from);
        }
    }
}

} // namespace

void copyLevels32(CMipmapTile& target, const CMipmapTile& source)
{
    pyramidCopyLevels(target, source, false);
}

void shareLevels32(CMipmapTile& target, const CMipmapTile& source)
{
    pyramidCopyLevels(target, source, true);
}

void copyLevels8(CImagePyramid<CImage8>& target, const CImagePyramid<CImage8>& source)
{
    pyramidCopyLevels(target, source, false);
}

void shareLevels8(CImagePyramid<CImage8>& target, const CImagePyramid<CImage8>& source)
{
    pyramidCopyLevels(target, source, true);
}

void copyLevels8(CImagePyramid<CImage1>& target, const CImagePyramid<CImage1>& source)
{
    pyramidCopyLevels(target, source, false);
}

void shareLevels8(CImagePyramid<CImage1>& target, const CImagePyramid<CImage1>& source)
{
    pyramidCopyLevels(target, source, true);
}

} // namespace tolv
