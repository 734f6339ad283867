#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "engine/view/manga_view_composite.h"
#include "engine/view/view_level.h"

class QPainter;

namespace tolv {

class CMangaDocument;
class CMangaView;

// The engine side of the navigator panel: the whole document fitted into the panel's image, the
// frame of what the canvas view shows, and the navigation a drag in it makes. Sizes and positions
// are device pixels of the panel; the panel paints in logical pixels (divided by the ratio).
// The document image is what the canvas view shows at the navigator's zoom: the view's composite
// of the display level for that zoom, resampled by the factor left over as the view does.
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
    // display level differ from the last time, and the document's dirty rectangle cleared. Without a
    // view only the size is taken.
    void rebuild(CMangaView* view, int32_t width, int32_t height, bool highQuality, uint64_t stamp, bool force,
                 double ratio);
    // The document composited anew at the display level of the fit (the view's composite of the
    // whole page, in parallel bands), resampled into the page's size by the factor left over (smooth
    // when highQuality and the factor is not 1, else nearest) over a border of the background, and
    // its dirty rectangle cleared; false without a view or while the document is busy.
    bool recomposite(CMangaView& view, bool highQuality);
    // The panel image: the background, then, with a view whose document is not busy, the document
    // image and the frame of the view's visible area (two red outlines and a faint white one inside,
    // or, turned, red lines about two pixels wide over white ones a pixel below and right).
    const CImageView& render(const CMangaView* view);
    // The panel image rendered and painted at the logical size.
    void draw(QPainter& painter, const CMangaView* view);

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
    // The change stamp the last rebuild was given.
    uint64_t stamp() const { return lastStamp_; }

private:
    void fit(const CMangaView* view);
    // The level of the document composite for the fit, its scale and the factor left over.
    TViewLevel fitLevel() const;
    // Vector layers rendered over the whole page at the composite's size.
    void renderPageVectors(CMangaDocument& document, int32_t w, int32_t h);
    void drawFrame(const CMangaView& view, int32_t ox, int32_t oy);

    uint32_t background_ = defaultBackground;
    double ratio_ = 1.0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    QRectF page_;
    double fitScale_ = 0.0;
    // The document at the level's scale inside a border of one pixel, and resampled to the page.
    CImage32 composite_;
    int32_t compositeLevel_ = -2;
    CImage32 pageImage_;
    QImage shown_;
    CImageView panel_;
    std::unique_ptr<CMangaViewComposite> compositor_;
    std::vector<std::unique_ptr<CImage32>> vectorRenders_;
    std::vector<TPageVectorImage> pageVectors_;
    const CMangaView* lastView_ = nullptr;
    uint64_t lastStamp_ = 0;
    bool pressed_ = false;
    QPointF last_;
    QPointF pressCentre_;
};

} // namespace tolv
