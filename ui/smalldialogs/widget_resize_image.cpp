/*
 * Flattens a document into a thumbnail once and redraws the square view from it at every paint.
 * setDocument fixes the thumbnail and one scale factor per axis, setTarget only stores numbers,
 * and render turns both into view pixels, so moving the target never flattens the document again.
 * Until setDocument succeeds both factors are 1. Rectangles here are in device pixels, not in
 * widget units.
 */
#include "ui/smalldialogs/widget_resize_image.h"

#include <QPainter>

#include <cmath>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"

namespace {

constexpr int checkerCell = 8;
constexpr uint32_t checkerLight = 0xFFE0E0E0u;
constexpr uint32_t checkerDark = 0x00C0C0C0u;
constexpr uint32_t outlineRed = 0xFFFF0000u;
constexpr uint32_t outlineWhite = 0xFFFFFFFFu;
constexpr uint8_t outlineOpacity = 128;
// Above this ratio the red outline is drawn two pixels thick.
constexpr double thickOutlineRatio = 1.25;

} // namespace

WidgetResizeImage::WidgetResizeImage(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The view holds device pixels: a side of 200 at ratio 1.5 gives 300. Rounding up keeps a
    // fractional ratio from leaving an uncovered edge.
    const double ratio = devicePixelRatioF();
    const int pixels = int(std::ceil(side * ratio));
    view_.resize(pixels, pixels);
    view_.setDevicePixelRatio(ratio);
}

QSize WidgetResizeImage::sizeHint() const
{
    return QSize(side, side);
}

void WidgetResizeImage::setDocument(tolv::CMangaDocument& document)
{
    tolv::TRect size;
    tolv::fitAspect(view_.width, view_.height, document.width, document.height, size);
    // A very long, thin document can shrink to nothing on one axis, so each side keeps at least
    // one pixel. The factors below come from this final size, so an unchanged canvas outlines the
    // whole thumbnail.
    if (!thumbnail_.resize(std::max(size.w, 1), std::max(size.h, 1)))
        return;
    sx_ = document.width > 0 ? double(thumbnail_.width) / document.width : 1.0;
    sy_ = document.height > 0 ? double(thumbnail_.height) / document.height : 1.0;
    tolv::flattenDocument(document, thumbnail_);
}

void WidgetResizeImage::setTarget(int anchor, int width, int height)
{
    anchor_ = anchor;
    targetWidth_ = width;
    targetHeight_ = height;
}

tolv::TRect WidgetResizeImage::thumbnailRect() const
{
    return tolv::TRect(view_.width / 2 - thumbnail_.width / 2, view_.height / 2 - thumbnail_.height / 2,
                       thumbnail_.width, thumbnail_.height);
}

// Splits the difference in size by the anchor. With a 200 x 100 thumbnail at (0, 50), factors of
// 0.2 and anchor 4, a 500 x 500 target becomes 100 x 100 at (50, 50). A larger target makes the
// difference negative and moves the corner outwards.
tolv::TRect WidgetResizeImage::targetRect() const
{
    const tolv::TRect thumbnail = thumbnailRect();
    const int rw = int(targetWidth_ * sx_ + 0.5);
    const int rh = int(targetHeight_ * sy_ + 0.5);
    const int dW = thumbnail.w - rw;
    const int dH = thumbnail.h - rh;
    const int column = anchor_ % 3;
    const int row = anchor_ / 3;
    const int x = thumbnail.x + (column == 0 ? 0 : column == 1 ? dW / 2 : dW);
    const int y = thumbnail.y + (row == 0 ? 0 : row == 1 ? dH / 2 : dH);
    return tolv::TRect(x, y, rw, rh);
}

void WidgetResizeImage::render()
{
    const double ratio = view_.devicePixelRatio();
    view_.fillChecker(checkerLight, checkerDark, int(checkerCell * ratio));
    const tolv::TRect thumbnail = thumbnailRect();
    view_.copyRect(thumbnail.x, thumbnail.y, thumbnail_, 0, 0, thumbnail.w, thumbnail.h);
    const tolv::TRect target = targetRect();
    view_.drawRectOutline(target.x, target.y, target.w, target.h, outlineRed, outlineOpacity);
    if (ratio > thickOutlineRatio)
        view_.drawRectOutline(target.x + 1, target.y + 1, target.w - 2, target.h - 2, outlineRed, outlineOpacity);
    if (target.w - 2 >= 1 && target.h - 2 >= 1)
        view_.drawRectOutline(target.x + 1, target.y + 1, target.w - 2, target.h - 2, outlineWhite, outlineOpacity);
}

void WidgetResizeImage::paintEvent(QPaintEvent*)
{
    render();
    QPainter painter(this);
    view_.draw(&painter);
}
