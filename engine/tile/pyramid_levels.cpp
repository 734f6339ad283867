/*
 * Maintains the reduced levels of an image pyramid after a rectangle of the base has changed: it
 * maps the rectangle to each level, recomputes levels from the finer ones, collapses tiles that
 * have become uniform, and copies levels between pyramids. Level 0, the base, is never written
 * here.
 */
#include "engine/tile/pyramid_levels.h"

#include <algorithm>

namespace tolv {

namespace {

template <class BaseTile>
void collapsePyramidLevels(CImagePyramid<BaseTile>& pyramid, const TRect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    for (int32_t k = 1; k < CImagePyramid<BaseTile>::levelCount; ++k)
        if (auto* level = pyramid.levelAt(k))
            level->collapseUniformTilesIn(pyramidLevelRect(rect, k));
}

} // namespace

// Rounds outwards, so that every level pixel touched by the rectangle is included. With x = 5, w =
// 6 and k = 2 the start is 5 >> 2 = 1 and the end is 11 / 4 rounded up to 3, giving a width of 2.
// The negated shift does the rounding up, and 64 bits keep x + w from overflowing.
TRect pyramidLevelRect(const TRect& rect, int32_t k)
{
    const int64_t x0 = int64_t(rect.x) >> k;
    const int64_t y0 = int64_t(rect.y) >> k;
    const int64_t x1 = -((-(int64_t(rect.x) + rect.w)) >> k);
    const int64_t y1 = -((-(int64_t(rect.y) + rect.h)) >> k);
    return TRect(int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0));
}

bool reduceLevels1(CImagePyramid<CImage1>& pyramid, const TRect& rect, int32_t count)
{
    if (!pyramid.base())
        return false;
    // The last pass writes level count, which must stay below levelCount.
    count = std::min(count, CImagePyramid<CImage1>::levelCount - 1);
    // Levels go from fine to coarse, since each is reduced from the one before it.
    for (int32_t k = 0; k < count; ++k) {
        // Whole 2 x 2 blocks of level k: the rectangle at level k + 1, doubled.
        TRect source = pyramidLevelRect(rect, k + 1);
        source.set(source.x * 2, source.y * 2, source.w * 2, source.h * 2);
        // Only a failure at the first level is reported; later ones do not stop the loop.
        if (!pyramid.updateLevelRect(k + 1, source.x, source.y, source.w, source.h) && k == 0)
            return false;
    }
    return true;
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

// A level missing on either side is skipped, so the target then keeps what it had there.
template <class Pyramid>
void pyramidCopyLevels(Pyramid& target, const Pyramid& source)
{
    for (int32_t k = 1; k < Pyramid::levelCount; ++k) {
        auto* to = target.levelAt(k);
        const auto* from = source.levelAt(k);
        if (to && from)
            to->copyFrom(*from);
    }
}

} // namespace

void copyLevels32(CMipmapTile& target, const CMipmapTile& source)
{
    pyramidCopyLevels(target, source);
}

void copyLevels8(CImagePyramid<CImage8>& target, const CImagePyramid<CImage8>& source)
{
    pyramidCopyLevels(target, source);
}

void copyLevels8(CImagePyramid<CImage1>& target, const CImagePyramid<CImage1>& source)
{
    pyramidCopyLevels(target, source);
}

} // namespace tolv
