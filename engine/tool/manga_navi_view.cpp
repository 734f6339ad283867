/*
 * Shows the whole document as a small page centred in a panel image and turns drags on it into
 * view movement or zoom. rebuild stores the panel size, fits the page and recomposites when its
 * inputs have changed; recomposite renders the document at a power-of-two scale and stretches that
 * to the page. draw paints the stored image and the view's outline, while press and move navigate
 * through the same page rectangle and fit scale. Both values come from fit, so positions can be
 * mapped only after a rebuild or recomposite.
 */
#include "engine/tool/manga_navi_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/document/composite_layers.h"
#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// compositeLayers serves down to 1/64.
constexpr int32_t naviMostHalvings = 6;
constexpr int32_t naviAreaAverage = 1;
constexpr int32_t naviNearest = 0;
constexpr double naviZoomPercent = 100.0;
const QColor naviFrameColour(0xff, 0x30, 0x30);

} // namespace

double CMangaNaviView::compositeScale(double fitScale)
{
    // Halves while the result still covers the fit, so the later stretch to the page enlarges only
    // when the fit exceeds 1. A fit of 0.3 gives 0.5, because 0.25 would be too small; a fit of
    // 0.01 stops at 1/64.
    double scale = 1.0;
    for (int32_t n = 0; n < naviMostHalvings && scale * 0.5 >= fitScale; ++n)
        scale *= 0.5;
    return scale;
}

void CMangaNaviView::fit(const CMangaView* view)
{
    // Reset first, since an empty page is how the other methods learn that there is nothing to
    // show.
    page_ = QRectF();
    fitScale_ = 0.0;
    const CMangaDocument* document = view ? view->document : nullptr;
    if (!document || document->width <= 0 || document->height <= 0 || width_ <= 0 || height_ <= 0)
        return;
    // The smaller ratio keeps the whole document visible. A 1000 x 2000 document in a 200 x 200
    // panel gives 0.1 and a 100 x 200 page starting at x = 50.
    fitScale_ = std::min(width_ / double(document->width), height_ / double(document->height));
    const double w = document->width * fitScale_;
    const double h = document->height * fitScale_;
    page_ = QRectF((width_ - w) * 0.5, (height_ - h) * 0.5, w, h);
}

void CMangaNaviView::rebuild(CMangaView* view, int32_t width, int32_t height, bool highQuality, uint64_t stamp,
                             bool force, double ratio)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    ratio_ = ratio > 0.0 ? ratio : 1.0;
    const double before = compositeScale_;
    fit(view);
    if (!view || page_.isEmpty()) {
        lastView_ = view;
        shown_ = QImage();
        return;
    }
    const bool changed = force || stamp != lastStamp_ || view != lastView_ || compositeScale(fitScale_) != before;
    lastView_ = view;
    lastStamp_ = stamp;
    if (changed || shown_.size() != QSize(int(std::lround(page_.width())), int(std::lround(page_.height()))))
        recomposite(*view, highQuality);
}

bool CMangaNaviView::recomposite(CMangaView& view, bool highQuality)
{
    CMangaDocument* document = view.document;
    // Fitted again because this method can also be called without rebuild, when the document's
    // size may have changed.
    fit(&view);
    if (!document || document->isBusy() || page_.isEmpty())
        return false;
    compositeScale_ = compositeScale(fitScale_);
    // Rounded up to keep a partly covered last column or row: 1001 pixels at 0.5 need 501.
    const int32_t cw = std::max(1, int32_t(std::ceil(document->width * compositeScale_)));
    const int32_t ch = std::max(1, int32_t(std::ceil(document->height * compositeScale_)));
    const int32_t pw = std::max(1, int32_t(std::lround(page_.width())));
    const int32_t ph = std::max(1, int32_t(std::lround(page_.height())));
    CImage32 fitted;
    if (!composite_.resize(cw, ch) || !fitted.resize(pw, ph))
        return false;
    const uint32_t background = document->checkerBG ? 0xFFFFFFFFu : document->background.value();
    compositeLayers(*document, composite_, compositeScale_, background);
    fitted.stretchRectFrom(composite_, 0, 0, pw, ph, highQuality ? naviAreaAverage : naviNearest, nullptr);
    shown_ = QImage(pw, ph, QImage::Format_ARGB32);
    if (shown_.isNull())
        return false;
    fitted.toQImage(shown_, 0);
    // Cleared only once the new image is complete, so a failed attempt keeps the dirty area.
    document->getDirtyRect().clear();
    return true;
}

QPointF CMangaNaviView::documentPoint(const QPointF& point) const
{
    if (page_.isEmpty() || fitScale_ <= 0.0)
        return QPointF();
    // The inverse of the mapping in viewFrame: with the page at (50, 0) and a fit of 0.1, the
    // image point (60, 20) is document point (100, 200).
    return (point - page_.topLeft()) / fitScale_;
}

QPolygonF CMangaNaviView::viewFrame(const CMangaView& view) const
{
    if (page_.isEmpty())
        return QPolygonF();
    const double w = view.screenImage.width;
    const double h = view.screenImage.height;
    QPolygonF frame;
    for (const QPointF& corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        double x = 0.0;
        double y = 0.0;
        // Each corner is mapped by itself, so a turned view gives a turned frame and not its
        // bounding box.
        view.screenToCanvas(corner.x(), corner.y(), x, y);
        frame << page_.topLeft() + QPointF(x, y) * fitScale_;
    }
    return frame;
}

void CMangaNaviView::draw(QPainter& painter, const CMangaView* view) const
{
    painter.fillRect(QRectF(0, 0, width_ / ratio_, height_ / ratio_), QColor::fromRgba(background_));
    if (!view || !view->document || view->document->isBusy() || page_.isEmpty() || shown_.isNull())
        return;
    const QRectF page(page_.topLeft() / ratio_, page_.size() / ratio_);
    painter.drawImage(page, shown_);
    QPolygonF frame = viewFrame(*view);
    for (QPointF& corner : frame)
        corner /= ratio_;
    painter.setPen(QPen(naviFrameColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(frame);
}

bool CMangaNaviView::press(CMangaView& view, int32_t x, int32_t y, int32_t button)
{
    pressed_ = true;
    double cx = 0.0;
    double cy = 0.0;
    // Read before move, which may recentre the view; a zoom drag returns to this centre at every
    // step.
    view.getCenterOnCanvas(cx, cy);
    pressCentre_ = QPointF(cx, cy);
    last_ = QPointF(x, y);
    // last_ already equals the press point, so a zoom press multiplies by 1, while a move press
    // jumps to the point at once.
    return move(view, x, y, button);
}

bool CMangaNaviView::move(CMangaView& view, int32_t x, int32_t y, int32_t button)
{
    const QPointF previous = last_;
    last_ = QPointF(x, y);
    if (!pressed_ || page_.isEmpty())
        return false;
    if (button == buttonZoom) {
        // Dragging down enlarges: from y = 100 to 110 the factor is 1 - (100 - 110) / 100 = 1.1.
        // Each step multiplies the zoom left by the one before.
        view.transform.setZoom(view.transform.zoom * (1.0 - (previous.y() - y) / naviZoomPercent));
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
