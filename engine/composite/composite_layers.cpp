/*
 * Draws a layer stack at a reduced scale, either straight into a destination or through bands that
 * are then stretched to the destination's size. The scale picks a pyramid level, a drawer feeds
 * that level's content to the shared stack compositor, and a transparent stack is flattened on a
 * colour last. Both public entry points go through the same band compositor, which differs for
 * them only in the first row it covers and in where vector images come from. Pixel content appears
 * only at scales that match a level exactly, while vector layers are drawn at any scale.
 */
#include "engine/composite/composite_layers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/composite/composite_stack.h"
#include "engine/image/stretch_rows.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/manga_settings.h"
#include "engine/tileops/image_tile_stretch.h"

namespace tolv {

namespace {

// The reduced composite: pixels from the level of the scale, at positions scaled by the zoom.
class CReducedLayerDrawer : public ICompositeLayerDrawer {
public:
    CReducedLayerDrawer(double zoom, int32_t level, bool levelDrawn, const TVectorImages* vectorImages, int32_t top)
        : zoom_(zoom), level_(level), drawn_(levelDrawn), vectorImages_(vectorImages), top_(top)
    {
    }

    bool isLayerDrawn(const TLayerStack&, int32_t, const TStackLayer& layer) override { return layer.inFrame; }

    uint32_t paintColour(const TStackLayer& layer) override { return layer.attributes->color; }

    void drawContent(const TStackLayer& layer, TLayerBlend& blend, CImage32& dst) override
    {
        // Floor keeps negative offsets on the same grid as positive ones: -3 at zoom 0.5 gives -2,
        // where a cast alone would give -1. The band's top comes off after rounding, so a layer
        // lands on the same page row whichever band draws it.
        const auto dx = int32_t(std::floor(double(layer.drawX) * zoom_));
        const auto dy = int32_t(std::floor(double(layer.drawY) * zoom_)) - top_;

        if (layer.kind == TStackLayer::kindVector)
            dst.blitAll(blend, dx, dy, vectorImageOf(layer));
        if (drawn_)
            drawPixels(layer, blend, dst, dx, dy);
        // Materials are placed in page coordinates, so they ignore the layer's offset and shift
        // only by the band's top.
        if (drawn_ && layer.materials->hasMaterials())
            if (CImageTile<CImage32>* materials = layer.materials->pyramid.levelAt(level_))
                blend.blendImage(dst, 0, -top_, *materials);
    }

private:
    const CImage32& vectorImageOf(const TStackLayer& layer) const
    {
        // Matched by the preview's address, not its content; a layer without an entry falls back
        // to its own preview.
        if (vectorImages_)
            for (const auto& [owner, image] : *vectorImages_)
                if (owner == layer.vectorPreview)
                    return *image;
        return *layer.vectorPreview;
    }

    void drawPixels(const TStackLayer& layer, TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy) const
    {
        switch (layer.kind) {
        case TStackLayer::kind32:
        case TStackLayer::kindText:
            if (CImageTile<CImage32>* image = layer.level32(level_))
                blend.blendImage(dst, dx, dy, *image);
            break;
        case TStackLayer::kind8:
            if (layer.attributes->halftoneType == 0) {
                if (CImageTile<CImage8>* image = layer.pyramid8->levelAt(level_))
                    blend.blendImage8(dst, dx, dy, *image);
                break;
            }
            // A halftone layer shows its dots, held like a 1-bit layer's pixels.
            [[fallthrough]];
        case TStackLayer::kind1:
            // Level 0 is the 1-bit image itself; the reduced levels hold 8-bit coverage, hence the
            // different blend call.
            if (level_ == 0)
                blend.blendImage1(dst, dx, dy, *layer.image1);
            else if (CImageTile<CImage8>* coverage = layer.pyramid1->levelAt(level_))
                blend.blendImage8(dst, dx, dy, *coverage);
            break;
        default:
            break;
        }
    }

    double zoom_;
    int32_t level_;
    bool drawn_;
    const TVectorImages* vectorImages_;
    int32_t top_;
};

// The view's zoom rule: the scale held within the zoom steps the settings offer.
double compositeZoom(const TLayerStack& stack, double scale)
{
    const TMangaSettings* settings = stack.settings;
    // An empty list has no front or back to clamp to. The steps must be in ascending order.
    if (!settings || settings->zoomSteps.empty())
        return scale;
    return std::clamp(scale, settings->zoomSteps.front(), settings->zoomSteps.back());
}

} // namespace

// Level n serves scales above 2^-(n+1) up to 2^-n, and residual is the scaling still left after
// it: 0.3 gives level 1 and residual 0.6, 0.5 gives level 1 and residual 1. Scales of 1/128 or
// less give false and level -1.
bool compositeLevelForScale(double scale, int32_t& level, double& residual)
{
    if (scale > 0.5) {
        level = 0;
        residual = scale;
        return true;
    }
    for (int32_t n = 1; n <= 6; ++n)
        if (scale > std::ldexp(1.0, -(n + 1))) {
            level = n;
            residual = std::ldexp(scale, n);
            return true;
        }
    level = -1;
    residual = 0.0;
    return false;
}

namespace {

// Rows top .. top + destination.height - 1 of the composite.
void compositeLayersWith(const TLayerStack& stack, CImage32& destination, double scale, uint32_t background,
                         const TVectorImages* vectorImages, int32_t top)
{
    const bool transparent = stack.transparent;
    destination.fill(transparent ? 0u : background);
    int32_t level = 0;
    double residual = 0.0;
    // Residual is exactly 1 only for scales 1, 1/2, 1/4 down to 1/64; at any other scale the
    // drawer skips pixels and materials.
    const bool levelDrawn = compositeLevelForScale(scale, level, residual) && residual == 1.0;
    CReducedLayerDrawer drawer(compositeZoom(stack, scale), std::max(level, 0), levelDrawn, vectorImages, top);
    // The final flag is true only if the fill above left every pixel fully opaque.
    compositeLayerStack(stack, destination, -1, drawer, !transparent && background >> 24 == 255u);
    if (transparent)
        destination.flattenOnColour(background);
}

} // namespace

void compositeLayers(const TLayerStack& stack, CImage32& destination, double scale, uint32_t background)
{
    compositeLayersWith(stack, destination, scale, background, nullptr, 0);
}

void flattenStack(const TLayerStack& stack, CImage32& destination, double scale, const TVectorImages& vectorImages,
                  int64_t bandBytes)
{
    if (destination.width <= 0 || destination.height <= 0)
        return;
    // A transparent stack is flattened on opaque white, not on its own background colour.
    const uint32_t background = stack.transparent ? 0xffffffffu : stack.background;
    const auto pw = int32_t(stack.width * scale);
    const auto ph = int32_t(stack.height * scale);

    // Destination row y reads the reduced rows (y step) >> 16 through ((y + 1) step) >> 16: each
    // band of reduced rows serves the destination rows whose reads it holds whole.
    const int64_t step = TStretchPlan::stepOf(ph, destination.height);
    const int64_t budgetRows = bandBytes / (int64_t(std::max(pw, 1)) * int64_t(sizeof(uint32_t)));
    // One destination row can touch (step >> 16) + 2 reduced rows, so that minimum overrides a
    // smaller byte budget and each pass completes at least one row.
    const auto bandRows = int32_t(std::min<int64_t>(std::max<int64_t>(budgetRows, (step >> 16) + 2), std::max(ph, 1)));
    CImage32 band;
    band.resize(pw, bandRows);
    for (int32_t y0 = 0; y0 < destination.height;) {
        const auto top = int32_t((int64_t(y0) * step) >> 16);
        int32_t y1 = y0 + 1;
        // With a step of 2.0 and 8 band rows, destination rows 0 to 2 read reduced rows 0 to 6;
        // row 3 would need row 8, so the next band starts at top 6 and composites the shared row
        // again.
        while (y1 < destination.height && ((int64_t(y1 + 1) * step) >> 16) < int64_t(top) + bandRows)
            ++y1;
        compositeLayersWith(stack, band, scale, background, &vectorImages, top);
        stretchRectFromBand(destination, band, top, ph, 0, y0, destination.width, y1 - y0, stretchAreaAverage);
        y0 = y1;
    }
}

} // namespace tolv
