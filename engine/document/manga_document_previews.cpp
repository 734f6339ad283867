/*
 * Sizes the reduced views of the canvas, records timelapse frames and counts the memory a document
 * holds. setPreviewSize takes one scale from previewScaleFor and uses it for the preview image and
 * for the preview of each vector layer, so these have equal dimensions.
 */
#include <algorithm>
#include <cstdint>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"

namespace tolv {

namespace {

constexpr int32_t timelapseFrameSide = 640;

// Multiplies in double, since width times height times 4 bytes can exceed 32 bits.
int64_t previewImageBytes(const CImage32& image)
{
    return int64_t(double(image.width) * double(image.height) * 4.0);
}

} // namespace

double CMangaDocument::previewScaleFor(int32_t w) const
{
    // Doubles the scale until the preview is at least w wide. For a canvas 3200 wide, w = 150
    // stays at 1/16 (200 pixels), while w = 900 goes through 1/8 and 1/4 to 1/2 (1600 pixels).
    // Four doublings from 1/16 end at 1, so the preview is never larger than the canvas.
    double scale = double(w) > width / 32.0 ? 1.0 / 16 : 1.0 / 32;
    for (int32_t i = 0; i < 4; ++i)
        if (double(w) > width * scale)
            scale *= 2;
    return scale;
}

void CMangaDocument::setPreviewSize(int32_t w, int32_t h)
{
    viewImage.resize(w, h);
    const double scale = previewScaleFor(w);
    const auto pw = int32_t(width * scale);
    const auto ph = int32_t(height * scale);
    previewImage.resize(pw, ph);
    previewFactor = scale;
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (!layer || layer->kind != CMangaLayer::kindVector)
            continue;
        // The layer preview must have its new size before it is redrawn.
        layer->vectorPreview.resize(pw, ph);
        layer->refreshVectorPreview();
    }
}

bool CMangaDocument::captureTimelapseFrame(bool flag)
{
    if (flag != (timelapseRecording != 0))
        return false;
    TRect fitted;
    // Fits the canvas aspect into a square of timelapseFrameSide, so the longer side decides the
    // frame size.
    fitAspect(timelapseFrameSide, timelapseFrameSide, width, height, fitted);
    // A canvas of extreme aspect still gives a frame of at least one pixel each way.
    CImage32* frame = timelapseFrames.append(std::max(fitted.w, 1), std::max(fitted.h, 1));
    if (!frame)
        return false;
    flattenDocument(*this, *frame);
    return true;
}

int64_t CMangaDocument::memoryUsage() const
{
    int64_t bytes = previewImageBytes(viewImage) + previewImageBytes(previewImage);
    bytes += int64_t(strokeBuffers.memoryUsage());
    bytes += int64_t(layerCopy32.memorySize() + layerCopy8.memorySize() + layerCopy1.memorySize());
    bytes += int64_t(sampleComposite.memorySize() + composite.memorySize());
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k)
        if (const CImageTile<CImage32>* level = compositePyramid.levelAt(k))
            bytes += int64_t(level->memorySize());
    for (int32_t i = 0; i < layers.count(); ++i)
        if (const CMangaLayer* layer = layers.at(i))
            bytes += layer->memorySize();
    for (int32_t i = 0; i < selections.count(); ++i)
        if (const CMangaSelection* selection = selections.at(i))
            bytes += selection->memoryUsage();
    return bytes;
}

} // namespace tolv
