/*
 * Turns an 8-bit layer's tones into one-bit halftone dots. The setters store the attributes and
 * rebuildHalftone derives the dot patterns, one per display level, and the tone table. Rendering
 * then reads image8 and pyramid8 through these and writes image1 and pyramid1, so the patterns
 * must be rebuilt before dots are drawn with new settings. applyHalftone instead merges the dots
 * into image8 and ends the halftone.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pyramid/halftone_render.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// The resolution of display level k: the document's halved k times, odd results made even.
int32_t halftoneLevelDpi(int32_t dpi, int32_t k)
{
    // At 350 dpi, level 1 gives 175, made 176, and level 2 gives 87, made 88. The lower limit of 1
    // only matters when the halving reaches 0.
    int32_t value = static_cast<int32_t>(dpi * std::pow(0.5, k));
    if (value & 1)
        ++value;
    return std::max(value, 1);
}

int32_t halftoneSaturate(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void CMangaLayer::setHalftoneAll(int32_t type, int32_t line, int32_t densityType, int32_t densityValue, int32_t originX,
                                 int32_t originY, bool resizeImage1)
{
    if (kind != kind8)
        return;
    // Density is a percentage held to 1..100 and the line value is at least 5; the type is stored
    // unchecked.
    attributes.halftoneDensityValue = std::clamp(densityValue, 1, 100);
    attributes.halftoneOriginX = originX;
    attributes.halftoneType = type;
    attributes.halftoneOriginY = originY;
    attributes.halftoneLine = std::max(line, 5);
    attributes.halftoneDensityType = densityType;
    rebuildHalftone(resizeImage1);
}

void CMangaLayer::setHalftone(int32_t type, int32_t line, int32_t densityType, int32_t densityValue, bool resizeImage1)
{
    setHalftoneAll(type, line, densityType, densityValue, attributes.halftoneOriginX, attributes.halftoneOriginY,
                   resizeImage1);
}

void CMangaLayer::clearHalftoneType(bool resizeImage1)
{
    if (kind != kind8)
        return;
    attributes.halftoneType = 0;
    rebuildHalftone(resizeImage1);
}

// Derives patterns and tones from the attributes but draws no dots; after a resize image1 is blank
// until a refresh or a rectangle update.
void CMangaLayer::rebuildHalftone(bool resizeImage1)
{
    if (kind != kind8)
        return;
    if (attributes.halftoneType == 0) {
        for (CHalftonePattern& pattern : halftonePatterns)
            pattern.freeCells();
        return;
    }
    const uint32_t documentDpi = document ? document->getDpi() : CMangaDocumentBase::defaultDpi;
    // The limit comes before the cast so that a huge unsigned resolution cannot turn negative.
    const int32_t dpi = static_cast<int32_t>(std::min<uint32_t>(documentDpi, std::numeric_limits<int32_t>::max()));
    halftonePatterns[0].build(attributes.halftoneType, attributes.halftoneLine, dpi);
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k)
        halftonePatterns[k].build(attributes.halftoneType, attributes.halftoneLine, halftoneLevelDpi(dpi, k));
    if (attributes.halftoneDensityType == 1) {
        // A fixed density gives every nonzero tone the same value: 50 percent is 127.5, rounded to
        // 128. Entry 0 stays 0, so empty pixels get no tone.
        const long tone = std::lround(attributes.halftoneDensityValue * 255 / 100.0);
        toneTable[0] = 0;
        std::fill(toneTable + 1, toneTable + 256, static_cast<uint8_t>(std::clamp<long>(tone, 0, 255)));
    }
    if (resizeImage1) {
        image1.resize(image8.width(), image8.height());
        image1.clear();
        pyramid1.resetLevels();
    }
}

const uint8_t* CMangaLayer::getToneTable() const
{
    return attributes.halftoneDensityType == 1 ? toneTable : identityToneTable();
}

TIntPoint CMangaLayer::getHalftoneOrigin() const
{
    // Summed in 64 bits and then saturated, so a large origin plus a large offset cannot overflow.
    return {halftoneSaturate(int64_t(attributes.halftoneOriginX) + attributes.ofsx),
            halftoneSaturate(int64_t(attributes.halftoneOriginY) + attributes.ofsy)};
}

void CMangaLayer::updateHalftoneRect(const TRect& rect)
{
    if (kind != kind8 || attributes.halftoneType == 0)
        return;
    const TIntPoint origin = getHalftoneOrigin();
    renderHalftone(image1, image8, rect, halftonePatterns[0], origin, getToneTable());
    // The reduced dots are rendered from pyramid8 rather than by shrinking image1, so pyramid8
    // must already be current for the rectangle.
    renderHalftoneLevels(pyramid1, pyramid8, rect, halftonePatterns, origin, getToneTable());
}

void CMangaLayer::refreshHalftone()
{
    if (kind != kind8)
        return;
    // Dots are rendered only onto an image of the tones' size: size it when it is not.
    if (image1.width() != image8.width() || image1.height() != image8.height()) {
        image1.resize(image8.width(), image8.height());
        pyramid1.resetLevels();
    }
    // Only the area with tone tiles is redrawn, so old dots outside it have to be cleared first.
    // With halftone type 0 the result stays blank.
    image1.clear();
    pyramid1.clearLevels();
    const TRect bounds = image8.getTileBounds();
    if (!bounds.isNull())
        updateHalftoneRect(bounds);
}

void CMangaLayer::applyHalftone()
{
    if (kind != kind8 || attributes.halftoneType == 0)
        return;
    image8.collapseUniformTiles();
    if (image1.width() != image8.width() || image1.height() != image8.height())
        image1.resize(image8.width(), image8.height());
    image1.clear();
    const TRect bounds = image8.getTileBounds();
    if (!bounds.isNull())
        renderHalftone(image1, image8, bounds, halftonePatterns[0], getHalftoneOrigin(), getToneTable());
    blendImage1To8(TBlendParam(), image8, 0, 0, image1);
    // Comes last, since clearing the type frees the pattern cells that the rendering above reads.
    clearHalftoneType(true);
}

} // namespace tolv
