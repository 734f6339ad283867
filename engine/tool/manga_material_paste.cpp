#include "engine/tool/manga_material_paste.h"

#include <cmath>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/texture_fill.h"
#include "engine/io/png_read.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// PNG kinds of TPNGReadInfo.
constexpr int32_t pasteKind1 = 0;
constexpr int32_t pasteKind8 = 1;

CMangaLayer* pasteTargetLayer(const CMangaView& view)
{
    CMangaLayer* layer = view.document ? view.document->getActiveLayer() : nullptr;
    return layer && layer->isPixelKind() ? layer : nullptr;
}

const TDither& pasteDither(const CMangaDocument& document)
{
    static const TDither plainDither;
    return document.settings ? document.settings->dither : plainDither;
}

} // namespace

CMangaMaterialPaste::CMangaMaterialPaste() = default;
CMangaMaterialPaste::~CMangaMaterialPaste() = default;

bool CMangaMaterialPaste::isLoaded() const
{
    return material_ != nullptr;
}

bool CMangaMaterialPaste::load(const std::u16string& path, bool tile)
{
    tile_ = tile;
    if (material_ && path == path_)
        return true;
    material_.reset();
    path_.clear();
    auto read = std::make_unique<TPNGReadInfo>();
    if (readPngFile(path, *read) != PNG_READ_OK || read->kind < 0 || read->getWidth() <= 0 || read->getHeight() <= 0)
        return false;
    material_ = std::move(read);
    path_ = path;
    return true;
}

TTextureFillParam CMangaMaterialPaste::fillParam(int32_t layerOffsetX, int32_t layerOffsetY, double levelScale,
                                                 bool smooth) const
{
    TTextureFillParam param;
    param.scale = levelScale;
    param.zoom = scale_ * levelScale;
    param.angle = angle_;
    param.wrap = true;
    param.smooth = smooth;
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
    preview.clear();
    preview.capture(0);
    TPreviewInfo info;
    preview.fillPreviewInfo(info);
    TTextureFillParam param =
        fillParam(layer->attributes.ofsx, layer->attributes.ofsy, preview.scale, tile_ && !interactive);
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
    const TDither& dither = pasteDither(*view.document);
    if (material_->kind == pasteKind1)
        fillWithTexture1(target32, target8, target1, info.rect, info.selectionImage, *material_->image1, param, dither);
    else if (material_->kind == pasteKind8)
        fillWithTexture8(target32, target8, target1, info.rect, info.selectionImage, *material_->image8, param, dither);
    else
        fillWithTexture(target32, target8, target1, info.rect, info.selectionImage, *material_->image32, param, dither);
    view.clearCache();
    view.update();
    return true;
}

bool CMangaMaterialPaste::place(CMangaView& view, double x, double y)
{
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
    view.screenToCanvas(0.0, 0.0, x0, y0);
    view.screenToCanvas(dx, dy, x1, y1);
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
    if (!std::isfinite(factor) || factor <= 0.0)
        return false;
    scale_ = factor;
    return render(view, interactive);
}

void CMangaMaterialPaste::apply(CMangaEvent& event)
{
    if (CMangaView* view = event.getView())
        view->preview.clear();
    CMangaDocument* document = event.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!material_ || !layer)
        return;
    const TTextureFillParam param = fillParam(layer->attributes.ofsx, layer->attributes.ofsy, 1.0, tile_);
    event.fillTexture(material_->kind == pasteKind1 || material_->kind == pasteKind8 ? nullptr : material_->image32,
                      material_->kind == pasteKind8 ? material_->image8 : nullptr,
                      material_->kind == pasteKind1 ? material_->image1 : nullptr, param);
}

void CMangaMaterialPaste::cancel(CMangaView& view)
{
    view.preview.clear();
    view.clearCache();
    view.update();
}

} // namespace tolv
