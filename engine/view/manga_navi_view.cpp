/*
 * Fits the whole document into a panel image and turns drags on it into view movement. rebuild
 * takes the panel size, fits the page and composites again when something changed; render then
 * copies the resampled page into the panel and draws the frame over it. page_ and fitScale_ are
 * the shared mapping between panel pixels and document points, used for the frame and for drags
 * alike. Until rebuild has supplied a size, page_ stays empty, so render gives plain background
 * and drags do nothing.
 */
#include "engine/view/manga_navi_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/base/thread_count.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/rotate_scale.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_transform.h"

namespace tolv {

namespace {

constexpr double naviZoomPercent = 100.0;
constexpr uint32_t naviFrameRed = 0xffff0000u;
constexpr uint32_t naviFrameWhite = 0xffffffffu;
constexpr uint8_t naviFrameOpaque = 255;
constexpr uint8_t naviFrameInnerOpacity = 96;

} // namespace

// The old fit is cleared first, so a missing document or size leaves an empty page, which the
// other methods test for. A 1000 x 2000 document in a 200 x 300 panel takes the smaller of 0.2 and
// 0.15, giving a 150 x 300 page that starts at x 25.
void CMangaNaviView::fit(const CMangaView* view)
{
    page_ = QRectF();
    fitScale_ = 0.0;
    const CMangaDocument* document = view ? view->document : nullptr;
    if (!document || document->width <= 0 || document->height <= 0 || width_ <= 0 || height_ <= 0)
        return;
    fitScale_ = std::min(width_ / double(document->width), height_ / double(document->height));
    const double w = document->width * fitScale_;
    const double h = document->height * fitScale_;
    page_ = QRectF((width_ - w) * 0.5, (height_ - h) * 0.5, w, h);
}

TViewLevel CMangaNaviView::fitLevel() const
{
    return CMangaViewTransform::levelOfFit(fitScale_);
}

void CMangaNaviView::rebuild(CMangaView* view, int32_t width, int32_t height, bool highQuality, uint64_t stamp,
                             bool force, double ratio)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    ratio_ = ratio > 0.0 ? ratio : 1.0;
    fit(view);
    if (!view || page_.isEmpty()) {
        lastView_ = view;
        // An empty image has no size, so the size test below asks for a composite once there is a
        // page again.
        shown_ = QImage();
        return;
    }
    const bool changed = force || stamp != lastStamp_ || view != lastView_ || fitLevel().level != compositeLevel_;
    lastView_ = view;
    lastStamp_ = stamp;
    // The size test catches a panel resize that changes the page's size but stays on the same
    // display level.
    if (changed || shown_.size() != QSize(int(std::lround(page_.width())), int(std::lround(page_.height()))))
        recomposite(*view, highQuality);
}

void CMangaNaviView::renderPageVectors(CMangaDocument& document, int32_t w, int32_t h)
{
    vectorRenders_.clear();
    pageVectors_.clear();
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        CMangaLayer* layer = document.layers.at(i);
        if (!layer || layer->kind != CMangaLayer::kindVector)
            continue;
        auto image = std::make_unique<CImage32>();
        if (!image->resize(w, h))
            continue;
        image->fill(0);
        layer->renderVectorPreview(*image);
        // The entry holds a plain pointer to an image that vectorRenders_ owns. Moving the
        // unique_ptr does not move the image, so the pointer holds until the next call clears both
        // lists.
        pageVectors_.push_back({layer, image.get()});
        vectorRenders_.push_back(std::move(image));
    }
}

bool CMangaNaviView::recomposite(CMangaView& view, bool highQuality)
{
    CMangaDocument* document = view.document;
    // Fitted again because this can be called without rebuild, after the document's size has
    // changed.
    fit(&view);
    if (!document || document->isBusy() || page_.isEmpty())
        return false;
    const TViewLevel level = fitLevel();
    const int32_t cw = std::max(1, int32_t(document->width * level.scale));
    const int32_t ch = std::max(1, int32_t(document->height * level.scale));
    const int32_t pw = std::max(1, int32_t(std::lround(page_.width())));
    const int32_t ph = std::max(1, int32_t(std::lround(page_.height())));
    // A border of one level pixel in the panel's colour: the smooth resampling reads it at the
    // page's edges, as the view's reads its backdrop.
    if (!composite_.resize(cw + 2, ch + 2) || !pageImage_.resize(pw, ph))
        return false;
    composite_.fill(background_);
    pageImage_.fill(background_);
    compositeLevel_ = level.level;

    // A compositor is bound to one view, so another view needs a new one.
    if (!compositor_ || compositor_->view != &view)
        compositor_ = std::make_unique<CMangaViewComposite>(&view);
    renderPageVectors(*document, cw, ch);
    compositor_->pageVectors = &pageVectors_;
    // The bands convert colours only through transforms built here, and read levels settled here.
    document->getColorManagement().buildTransforms();
    settleLayerLevels(*document, level.level);
    const TRect region(0, 0, document->width, document->height);
    const bool parallel = isMultiThreadEnabled();
    if (parallel) {
        compositor_->compositeParallel(composite_, TRect(1, 1, cw, ch), region, level.level, level.scale, false);
    } else {
        // The serial path composites into an image of the page's size and copies it one pixel in,
        // which leaves the border as filled.
        CImage32 whole;
        if (!whole.resize(cw, ch))
            return false;
        compositor_->composite(whole, region, level.level, level.scale, false, -1, 0);
        composite_.copy(1, 1, whole);
    }
    const bool smooth = highQuality && level.residual != 1.0;
    // The centre is that of the bordered image: with cw 100 the width is 102 and the centre 51,
    // the page's own middle moved by the border pixel.
    const int32_t cx = composite_.width / 2;
    const int32_t cy = composite_.height / 2;
    if (parallel)
        rotateScaleRectParallel(pageImage_, composite_, 0.0, level.residual, smooth, nullptr, 0, 0, pw, ph, cx, cy);
    else
        rotateScaleRect(pageImage_, composite_, 0.0, level.residual, smooth, nullptr, 0, 0, pw, ph, cx, cy);
    shown_ = QImage(pw, ph, QImage::Format_ARGB32);
    if (shown_.isNull())
        return false;
    pageImage_.toQImage(shown_, 0);
    // Cleared only after success, so a failed attempt leaves the dirty rectangle for a later one.
    document->getDirtyRect().clear();
    return true;
}

// The inverse of the mapping in viewFrame. With the page at (25, 0) and a scale of 0.15, the panel
// point (100, 150) gives (500, 1000). Points beside the page give coordinates outside the
// document, as nothing is clamped.
QPointF CMangaNaviView::documentPoint(const QPointF& point) const
{
    if (page_.isEmpty() || fitScale_ <= 0.0)
        return QPointF();
    return (point - page_.topLeft()) / fitScale_;
}

QPolygonF CMangaNaviView::viewFrame(const CMangaView& view) const
{
    if (page_.isEmpty())
        return QPolygonF();
    const double w = view.screenImage.width;
    const double h = view.screenImage.height;
    QPolygonF frame;
    // The corners go round the view in order, so joining neighbours gives its outline even when it
    // is turned.
    for (const QPointF& corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        double x = 0.0;
        double y = 0.0;
        view.screenToCanvas(corner.x(), corner.y(), x, y);
        frame << page_.topLeft() + QPointF(x, y) * fitScale_;
    }
    return frame;
}

const CImageView& CMangaNaviView::render(const CMangaView* view)
{
    panel_.setDevicePixelRatio(ratio_);
    panel_.resize(std::max(width_, 1), std::max(height_, 1));
    panel_.fill(background_);
    if (!view || !view->document || view->document->isBusy() || page_.isEmpty() || shown_.isNull())
        return panel_;
    const auto ox = int32_t(std::lround(page_.x()));
    const auto oy = int32_t(std::lround(page_.y()));
    panel_.copy(ox, oy, pageImage_);
    drawFrame(*view, ox, oy);
    return panel_;
}

void CMangaNaviView::draw(QPainter& painter, const CMangaView* view)
{
    render(view);
    panel_.draw(&painter);
}

void CMangaNaviView::drawFrame(const CMangaView& view, int32_t ox, int32_t oy)
{
    const double zoom = view.transform.zoom;
    if (!(zoom > 0.0))
        return;
    if (view.transform.angle != 0.0) {
        // The visible area's corners on the page, top, right, bottom and left edge in turn.
        const QPolygonF frame = viewFrame(view);
        for (int32_t i = 0; i < frame.size(); ++i) {
            const QPointF& a = frame[i];
            // The remainder joins the last corner back to the first. White goes down before red,
            // so for each edge the red line stays on top where the two overlap.
            const QPointF& b = frame[(i + 1) % frame.size()];
            panel_.drawLineAA(a.x() + 1, a.y() + 1, b.x() + 1, b.y() + 1, naviFrameWhite, naviFrameOpaque);
            panel_.drawLineAA(a.x(), a.y(), b.x(), b.y(), naviFrameRed, naviFrameOpaque);
        }
        return;
    }
    const double vw = view.screenImage.width;
    const double vh = view.screenImage.height;
    double cx = 0.0;
    double cy = 0.0;
    view.screenToCanvas(vw / 2, vh / 2, cx, cy);
    // Working from the centre keeps the width and height positive when the view is mirrored. A
    // view 800 wide at zoom 2 shows 400 document pixels; centred on x 500 with a fit scale of
    // 0.15, the frame starts 45 pixels into the page and is 60 wide.
    const int32_t x = ox + int32_t((cx - vw / 2 / zoom) * fitScale_);
    const int32_t y = oy + int32_t((cy - vh / 2 / zoom) * fitScale_);
    const auto w = int32_t(vw / zoom * fitScale_);
    const auto h = int32_t(vh / zoom * fitScale_);
    panel_.drawRectOutline(x, y, w, h, naviFrameRed, naviFrameOpaque);
    // Each ring moves in by one pixel and loses two in width and height, so a frame 60 wide is
    // followed by rings of 58 and 56.
    panel_.drawRectOutline(x + 1, y + 1, w - 2, h - 2, naviFrameRed, naviFrameOpaque);
    panel_.drawRectOutline(x + 2, y + 2, w - 4, h - 4, naviFrameWhite, naviFrameInnerOpacity);
}

bool CMangaNaviView::press(CMangaView& view, int32_t x, int32_t y, int32_t button)
{
    pressed_ = true;
    double cx = 0.0;
    double cy = 0.0;
    view.getCenterOnCanvas(cx, cy);
    pressCentre_ = QPointF(cx, cy);
    // Setting last_ to the press point makes the first move see no vertical distance, so a zoom
    // press alone multiplies the zoom by 1.
    last_ = QPointF(x, y);
    return move(view, x, y, button);
}

bool CMangaNaviView::move(CMangaView& view, int32_t x, int32_t y, int32_t button)
{
    const QPointF previous = last_;
    last_ = QPointF(x, y);
    if (!pressed_ || page_.isEmpty())
        return false;
    if (button == buttonZoom) {
        // Dragging down 10 pixels multiplies the zoom by 1.1, and up 10 pixels by 0.9. The
        // distance counts from the previous event, so the factors build up over a drag.
        view.transform.setZoom(view.transform.zoom * (1.0 - (previous.y() - y) / naviZoomPercent));
        // The centre saved at the press is used instead of the current one, so the view does not
        // drift over many small steps.
        view.centerOn(pressCentre_.x(), pressCentre_.y());
    } else if (button == buttonMove) {
        const QPointF target = documentPoint(last_);
        view.centerOn(target.x(), target.y());
    } else {
        return false;
    }
    view.update();
    return true;
}

void CMangaNaviView::release()
{
    pressed_ = false;
}

} // namespace tolv
