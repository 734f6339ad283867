/*
 * Sizes, empties and measures a stroke's scratch images in groups, so that the stroke planes, the
 * masks and the layer-sized pair can be handled separately. clear() joins the first two groups and
 * leaves the layer pair alone.
 */
#include "engine/paint/manga_stroke_buffers.h"

namespace tolv {

bool CMangaStrokeBuffers::resize(int32_t w, int32_t h)
{
    // Every image is tried; a failure of any of them is the set's failure.
    bool ok = coverage8_.resize(w, h);
    // The resize stands left of && so that an earlier failure cannot short-circuit it away.
    ok = coverage16_.resize(w, h) && ok;
    ok = colour32_.resize(w, h) && ok;
    ok = colour64_.resize(w, h) && ok;
    ok = firstMask_.resize(w, h) && ok;
    return secondMask_.resize(w, h) && ok;
}

bool CMangaStrokeBuffers::resizeLayerPair(int32_t w, int32_t h)
{
    const bool ok = layer32_.resize(w, h);
    // Same order as in resize: the second image is sized even if the first failed.
    return layer8_.resize(w, h) && ok;
}

void CMangaStrokeBuffers::clear()
{
    clearStrokePlanes();
    clearMasks();
}

void CMangaStrokeBuffers::clearStrokePlanes()
{
    coverage8_.clear();
    coverage16_.clear();
    colour32_.clear();
    colour64_.clear();
}

void CMangaStrokeBuffers::clearMasks()
{
    firstMask_.clear();
    secondMask_.clear();
}

void CMangaStrokeBuffers::clearLayerPair()
{
    layer32_.clear();
    layer8_.clear();
}

uint64_t CMangaStrokeBuffers::memoryUsage() const
{
    return coverage8_.memorySize() + coverage16_.memorySize() + colour32_.memorySize() + colour64_.memorySize()
        + firstMask_.memorySize() + secondMask_.memorySize() + layer32_.memorySize() + layer8_.memorySize();
}

} // namespace tolv
