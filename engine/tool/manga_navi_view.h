#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>

#include "engine/image/image32.h"

class QPainter;

namespace tolv {

class CMangaView;

// The engine side of the navigator panel: the whole document fitted into the panel's image, the
// frame of what the canvas view shows, and the navigation a drag in it makes. Sizes and positions
// are device pixels of the panel; the panel paints in logical pixels (divided by the ratio).
class CMangaNaviView {
public:
    // The default colour around the document image.
    static constexpr uint32_t defaultBackground = 0xff808080u;
    // Buttons of a drag: 1 moves the view, 2 zooms it, 4 does nothing.
    static constexpr int32_t buttonMove = 1;
    static constexpr int32_t buttonZoom = 2;

    CMangaNaviView() = default;

    void setBackground(uint32_t pixel) { background_ = pixel; }
    double pixelRatio() const { return ratio_; }

    // Sizes the image to width x height at the pixel ratio and fits the view's document into it.
    // The document is composited again when forced, or when the change stamp, the view or the
    // composite's scale differ from the last time; the composite is then scaled into the image (area
    // average when highQuality, else nearest) and the document's dirty rectangle cleared. Without a
    // view only the size is taken.
    void rebuild(CMangaView* view, int32_t width, int32_t height, bool highQuality, uint64_t stamp, bool force,
                 double ratio);
    // The document composited and scaled anew, and its dirty rectangle cleared; false without a view
    // or while the document is busy.
    bool recomposite(CMangaView& view, bool highQuality);
    // The background, then, with a view whose document is not busy, the document image and the frame
    // of the view's visible area (turned with the view).
    void draw(QPainter& painter, const CMangaView* view) const;

    // A drag: the press remembers the view's centre in document coordinates, then acts as a move.
    // Moves during a drag centre the view on the document point under (x, y) (button 1) or multiply its
    // zoom by 1 - (previous y - y) / 100 within the zoom steps, keeping the centre of the press
    // (button 2); the view is rendered again. True when the view changed.
    bool press(CMangaView& view, int32_t x, int32_t y, int32_t button);
    bool move(CMangaView& view, int32_t x, int32_t y, int32_t button);
    void release();
    bool isDragging() const { return pressed_; }

    // The page's rectangle in the image; empty without a document.
    QRectF pageRect() const { return page_; }
    // The document point under an image point.
    QPointF documentPoint(const QPointF& point) const;
    // The view's corners on the page in image pixels; empty without a page.
    QPolygonF viewFrame(const CMangaView& view) const;
    // What draw shows of the document.
    const QImage& image() const { return shown_; }

private:
    void fit(const CMangaView* view);
    static double compositeScale(double fitScale);

    uint32_t background_ = defaultBackground;
    double ratio_ = 1.0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    QRectF page_;
    double fitScale_ = 0.0;
    // The document at the composite's scale (1 or a power of one half at least the fit), and scaled
    // to the page.
    CImage32 composite_;
    double compositeScale_ = 0.0;
    QImage shown_;
    const CMangaView* lastView_ = nullptr;
    uint64_t lastStamp_ = 0;
    bool pressed_ = false;
    QPointF last_;
    QPointF pressCentre_;
};

} // namespace tolv
