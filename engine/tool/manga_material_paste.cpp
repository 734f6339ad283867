/*
 * Floats a PNG material over the active pixel layer and draws it into that layer on request. load
 * turns the file into a 32- or 8-bit image with halved levels; the placing calls then store an
 * anchor, offset, angle or scale and end in render, which redraws the view's preview from that
 * shared state. apply builds its parameters with the same fillParam, but hands the fill to the
 * event at full layer size. Nothing is drawn until a load has succeeded, and cancel drops only the
 * preview, so the material and its placement remain.
 */
#include "engine/tool/manga_material_paste.h"

#include <cmath>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/texture_fill.h"
#include "engine/io/png_read.h"
#include "engine/page/manga_settings.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// PNG kinds of TPNGReadInfo.
constexpr int32_t pasteKind1 = 0;
constexpr int32_t pasteKind8 = 1;
constexpr int32_t pasteKind32 = 2;
constexpr int32_t pasteDepth8 = 8;
constexpr int32_t pasteDepth32 = 32;
constexpr int32_t pasteLevels = 7;

CMangaLayer* pasteTargetLayer(const CMangaView& view)
{
    // A non-null result also proves that view.document is set, which render relies on when it
    // dereferences it.
    CMangaLayer* layer = view.document ? view.document->getActiveLayer() : nullptr;
    return layer && layer->isPixelKind() ? layer : nullptr;
}

const TDither& pasteDither(const CMangaDocument& document)
{
    // Static because the function returns a reference, which must stay valid after the call when
    // the document has no settings.
    static const TDither plainDither;
    return document.settings ? document.settings->dither : plainDither;
}

} // namespace

// Defined here, where TPNGReadInfo is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CMangaMaterialPaste::CMangaMaterialPaste() = default;
CMangaMaterialPaste::~CMangaMaterialPaste() = default;

bool CMangaMaterialPaste::isLoaded() const
{
    return material_ != nullptr;
}

int32_t CMangaMaterialPaste::depth() const
{
    if (!material_)
        return 0;
    // Two depths are enough, since load has already turned a 1-bit material into an 8-bit one.
    return material_->kind == pasteKind32 ? pasteDepth32 : pasteDepth8;
}

bool CMangaMaterialPaste::materialLevel(double scale, int32_t& level, double& factor)
{
    // Set first, so the outputs hold level 0 and factor 1 even when the answer is false.
    level = 0;
    factor = 1.0;
    if (scale > 0.5)
        return true;
    // The first match leaves scale / factor above 0.5 and at most 1, so a level is only ever
    // reduced further. For 0.3, i = 1 matches as 0.3 > 0.25, giving level 1, factor 0.5 and a
    // remaining 0.6; for 0.25 that test fails and i = 2 leaves exactly 1.
    for (int32_t i = 1; i <= pasteLevels; ++i)
        if (scale > std::ldexp(1.0, -(i + 1))) {
            level = i;
            factor = std::ldexp(1.0, -i);
            return true;
        }
    return false;
}

bool CMangaMaterialPaste::load(const std::u16string& path, bool repeat)
{
    // Stored before the early return, so loading the same path again can switch tiling without
    // reading the file.
    repeat_ = repeat;
    if (material_ && path == path_)
        return true;
    // The old material goes before the read, so a failure below leaves isLoaded false and a retry
    // of the same path reads the file again.
    material_.reset();
    path_.clear();
    pyramid32_.reset();
    pyramid8_.reset();
    auto read = std::make_unique<TPNGReadInfo>();
    if (readPngFile(path, *read) != PNG_READ_OK || read->kind < 0 || read->getWidth() <= 0 || read->getHeight() <= 0)
        return false;
    if (read->kind == pasteKind1) {
        // One 8-bit material serves tones of either depth: set bits become full ink.
        TBlendParam copy;
        copy.op = PASTE_COPY;
        if (!read->image8->resize(read->getWidth(), read->getHeight())
            || !blendImage1To8(copy, *read->image8, 0, 0, *read->image1))
            return false;
        read->image1->clear();
        // The kind must change with the data, since it picks the pyramid below and the answer of
        // depth.
        read->kind = pasteKind8;
    }
    // The levels hold whole 2 x 2 blocks of the level above, as a texture sampled from them wants.
    if (read->kind == pasteKind32) {
        pyramid32_ = std::make_unique<CImagePyramid<CImage32>>(read->image32, ELevelTiles::fixed, ELevelSize::evenDown);
        pyramid32_->rebuildLevels();
    } else {
        pyramid8_ = std::make_unique<CImagePyramid<CImage8>>(read->image8, ELevelTiles::fixed, ELevelSize::evenDown);
        pyramid8_->rebuildLevels();
    }
    // Moving the pointer leaves the TPNGReadInfo object in place, so the image handed to the
    // pyramid is still the one material_ owns.
    material_ = std::move(read);
    path_ = path;
    return true;
}

void CMangaMaterialPaste::fillFromLevel(int32_t level, CImageTile<CImage32>* target32, CImageTile<CImage8>* target8,
                                        CImageTile<CImage1>* target1, const TRect& rect,
                                        const CImageTile<CImage8>* mask, const TTextureFillParam& param,
                                        const TDither& dither) const
{
    // After a load exactly one pyramid exists, matching the material's kind. A missing level
    // leaves the target as it was.
    if (pyramid32_) {
        if (const CImageTile<CImage32>* source = level == 0 ? material_->image32 : pyramid32_->levelAt(level))
            fillWithTexture(target32, target8, target1, rect, mask, *source, param, dither);
    } else if (pyramid8_) {
        if (const CImageTile<CImage8>* source = pyramid8_->levelAt(level))
            fillWithTexture8(target32, target8, target1, rect, mask, *source, param, dither);
    }
}

TTextureFillParam CMangaMaterialPaste::fillParam(int32_t layerOffsetX, int32_t layerOffsetY, double levelScale,
                                                 double levelFactor) const
{
    // levelScale is the target's size relative to the layer: the preview's scale in render, 1 in
    // apply. With scale_ 0.5, levelScale 1 and levelFactor 0.5, zoom is 0.5 * 1 / 0.5 = 1, so
    // level 1 is drawn at its own size.
    TTextureFillParam param;
    param.scale = levelScale;
    // A texel of the material level covers 1 / levelFactor material pixels.
    param.zoom = scale_ * levelScale / levelFactor;
    param.angle = angle_;
    param.wrap = repeat_;
    // The anchor is in layer pixels at full size; the fill scales it to the level.
    param.anchorX = int32_t(std::lround(centreX())) - layerOffsetX;
    param.anchorY = int32_t(std::lround(centreY())) - layerOffsetY;
    return param;
}

bool CMangaMaterialPaste::render(CMangaView& view, bool interactive)
{
    CMangaLayer* layer = pasteTargetLayer(view);
    if (!material_ || !layer)
        return false;
    CMangaPreview& preview = view.preview;
    // Each call starts from a fresh capture, so the material at its former place does not stay in
    // the preview.
    preview.clear();
    preview.capture(0);
    TPreviewInfo info;
    preview.fillPreviewInfo(info);
    int32_t level = 0;
    double factor = 1.0;
    if (!materialLevel(preview.scale, level, factor))
        return true;
    TTextureFillParam param = fillParam(layer->attributes.ofsx, layer->attributes.ofsy, preview.scale, factor);
    // A moving preview samples the nearest texel; a settled one samples smoothly when turned.
    param.smooth = !interactive && angle_ != 0.0;
    param.layerOffsetX = info.layerOffsetX;
    param.layerOffsetY = info.layerOffsetY;
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    CImageTile<CImage1>* target1 = nullptr;
    // The same choice of image as the capture makes.
    if (layer->kind == CMangaLayer::kind32)
        target32 = &preview.image32;
    else if (layer->kind == CMangaLayer::kind8 || view.transform.zoom <= 0.5)
        target8 = &preview.image8;
    else
        target1 = &preview.image1;
    fillFromLevel(level, target32, target8, target1, info.rect, info.selectionImage, param,
                  pasteDither(*view.document));
    view.clearCache();
    view.update();
    return true;
}

bool CMangaMaterialPaste::place(CMangaView& view, double x, double y)
{
    // Checked before any member changes, so an unusable value leaves the former placement intact.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    anchorX_ = x;
    anchorY_ = y;
    offsetX_ = 0.0;
    offsetY_ = 0.0;
    angle_ = 0.0;
    scale_ = 1.0;
    return render(view, false);
}

bool CMangaMaterialPaste::moveBy(CMangaView& view, double dx, double dy, bool interactive)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // The delta through the view's turn, mirror and zoom.
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // Mapping both the origin and the delta and subtracting cancels the view's scroll position.
    view.screenToCanvas(0.0, 0.0, x0, y0);
    view.screenToCanvas(dx, dy, x1, y1);
    // centreX multiplies by scale_ again: at scale 0.5 a move of 10 document pixels is stored as
    // 20 and shifts the centre by 10.
    offsetX_ += (x1 - x0) / scale_;
    offsetY_ += (y1 - y0) / scale_;
    return render(view, interactive);
}

bool CMangaMaterialPaste::setAngle(CMangaView& view, double radians, bool interactive)
{
    if (!std::isfinite(radians))
        return false;
    angle_ = radians;
    return render(view, interactive);
}

bool CMangaMaterialPaste::setScale(CMangaView& view, double factor, bool interactive)
{
    // moveBy divides by the scale, so zero must not be stored.
    if (!std::isfinite(factor) || factor <= 0.0)
        return false;
    // The offset grows with the scale: with an offset of 10, going from 1 to 2 moves the centre
    // from 10 to 20 pixels off the anchor.
    scale_ = factor;
    return render(view, interactive);
}

void CMangaMaterialPaste::apply(CMangaEvent& event)
{
    // Cleared ahead of the checks, so the preview is gone even when one of the returns below is
    // taken.
    if (CMangaView* view = event.getView())
        view->preview.clear();
    CMangaDocument* document = event.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!material_ || !layer)
        return;
    // A reduced placement reads the level of its size: at 50 % level 1 at its own size.
    int32_t level = 0;
    double factor = 1.0;
    if (!materialLevel(scale_, level, factor))
        return;
    TTextureFillParam param = fillParam(layer->attributes.ofsx, layer->attributes.ofsy, 1.0, factor);
    // Sampled smoothly whenever texels do not land one on one on pixels.
    param.smooth = param.zoom != 1.0 || angle_ != 0.0;
    // At most one of the two textures is set, depending on which pyramid load built.
    const CImageTile<CImage32>* texture32 =
        pyramid32_ ? (level == 0 ? material_->image32 : pyramid32_->levelAt(level)) : nullptr;
    const CImageTile<CImage8>* texture8 = pyramid8_ ? pyramid8_->levelAt(level) : nullptr;
    if (!texture32 && !texture8)
        return;
    event.fillTexture(texture32, texture8, nullptr, param);
}

void CMangaMaterialPaste::cancel(CMangaView& view)
{
    view.preview.clear();
    view.clearCache();
    view.update();
}

} // namespace tolv
