#include "engine/view/layer_view_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/image/rotate_scale.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/view/manga_view_transform.h"
#include "engine/view/view_level.h"

namespace tolv {

namespace {

// The work image's border on each side: the smooth resampling reads it at the layer's edges,
// as the view's reads its backdrop.
constexpr int32_t pictureBorder = 1;

// The layer's pixels at the level as the view draws them: the screen's dots (the 1-bit image
// at full size, their coverage below it) or the grey levels. The size of that level; 0 x 0 when
// the level is missing.
class CLevelSource {
public:
    CLevelSource(CMangaLayer& layer, int32_t level)
    {
        if (layer.attributes.halftoneType != 0 && level == 0)
            dots_ = &layer.image1;
        else if (layer.attributes.halftoneType != 0)
            coverage_ = layer.pyramid1.levelAt(level);
        else
            coverage_ = layer.pyramid8.levelAt(level);
    }

    int32_t width() const { return dots_ ? dots_->width() : coverage_ ? coverage_->width() : 0; }
    int32_t height() const { return dots_ ? dots_->height() : coverage_ ? coverage_->height() : 0; }

    void draw(TLayerBlend& blend, CImage32& target, int32_t x, int32_t y) const
    {
        if (dots_)
            blend.blendImage1(target, x, y, *dots_);
        else if (coverage_)
            blend.blendImage8(target, x, y, *coverage_);
    }

private:
    CImageTile<CImage1>* dots_ = nullptr;
    CImageTile<CImage8>* coverage_ = nullptr;
};

} // namespace

bool drawLayer8AsViewed(CMangaLayer& layer, CImage32& target, const TPictureChecker& checker)
{
    const int32_t layerWidth = layer.getWidth();
    const int32_t layerHeight = layer.getHeight();
    if (layer.kind != CMangaLayer::kind8 || target.width <= 0 || target.height <= 0 || layerWidth <= 0
        || layerHeight <= 0)
        return false;
    const double zoom = double(std::max(target.width, target.height)) / std::max(layerWidth, layerHeight);
    const TViewLevel level = CMangaViewTransform::levelOfFit(zoom);
    const CLevelSource source(layer, level.level);
    if (source.width() <= 0 || source.height() <= 0)
        return false;

    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.color = layer.attributes.color;
    blend.destinationOpaque = true;
    if (level.residual == 1.0) {
        target.fillChecker(checker.colour1, checker.colour2, checker.cell);
        source.draw(blend, target, 0, 0);
        return true;
    }
    CImage32 work;
    if (!work.resize(source.width() + 2 * pictureBorder, source.height() + 2 * pictureBorder))
        return false;
    work.fillChecker(checker.colour1, checker.colour2, checker.cell);
    source.draw(blend, work, pictureBorder, pictureBorder);
    // An enlargement keeps the level's pixels whole; a reduction is smoothed as the view's is.
    const bool smooth = level.residual < 1.0;
    target.fillChecker(checker.colour1, checker.colour2, checker.cell);
    rotateScaleRect(target, work, 0.0, level.residual, smooth, nullptr, 0, 0, target.width, target.height,
                    work.width / 2, work.height / 2);
    return true;
}

} // namespace tolv
