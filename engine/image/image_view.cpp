/*
 * Keeps a pixel buffer in one of two places: a QImage held by image_, or, while image_ is null,
 * the storage of the CImage32 base. Each pixel accessor tests image_ to choose between them.
 * resize, adopt and take therefore change image_ and the base geometry together, and drawRect
 * paints only in the QImage state.
 */
#include "engine/image/image_view.h"

#include <QImage>
#include <QPainter>

#include <utility>

#include "engine/base/alloc_pixels.h"

namespace tolv {

CImageView::CImageView(int32_t w, int32_t h)
{
    CImage32::release();
    setGeometry(0, 0, 4);
    CImageView::resize(w, h);
}

CImageView::~CImageView()
{
    CImageView::release();
}

void CImageView::release()
{
    image_.reset();
    CImage32::release();
}

bool CImageView::resize(int32_t w, int32_t h)
{
    // A null image_ never counts as a match, so a 1 x 1 fallback view asked for 1 x 1 still tries
    // to make a QImage.
    if (image_ && w == width && h == height)
        return true;
    release();
    const uint64_t bytes = bufferBytes(w, h, 4);
    if (bytes != 0 && bytes <= kMaxPixelBytes) {
        auto made = std::make_unique<QImage>(w, h, QImage::Format_RGB32);
        if (!made->isNull()) {
            image_ = std::move(made);
            setGeometry(w, h, 4);
            return true;
        }
    }
    // release has already dropped the old pixels, so a failed resize loses them too.
    CImage32::resize(1, 1);
    return false;
}

bool CImageView::adopt(QImage image)
{
    if (image.isNull() || image.depth() != 32 || image.bytesPerLine() != qsizetype(image.width()) * 4)
        return false;
    release();
    // Read before the move below, which leaves the argument null.
    const int32_t w = image.width();
    const int32_t h = image.height();
    image_ = std::make_unique<QImage>(std::move(image));
    setGeometry(w, h, 4);
    return true;
}

QImage CImageView::take()
{
    QImage out = image_ ? std::move(*image_) : QImage();
    release();
    CImage32::resize(1, 1);
    return out;
}

const uint32_t* CImageView::pixelPtr(int32_t x, int32_t y) const
{
    if (!image_)
        return CImage32::pixelPtr(x, y);
    if (!inside(x, y))
        return nullptr;
    return reinterpret_cast<const uint32_t*>(image_->constScanLine(y)) + x;
}

uint32_t* CImageView::pixelPtr(int32_t x, int32_t y)
{
    if (!image_)
        return CImage32::pixelPtr(x, y);
    if (!inside(x, y))
        return nullptr;
    // scanLine detaches: if another QImage shares these pixels, the first write access copies them
    // and moves this view to new memory.
    return reinterpret_cast<uint32_t*>(image_->scanLine(y)) + x;
}

const uint32_t* CImageView::pixelPtrUnchecked(int32_t x, int32_t y) const
{
    if (!image_)
        return CImage32::pixelPtrUnchecked(x, y);
    return reinterpret_cast<const uint32_t*>(image_->constScanLine(y)) + x;
}

uint32_t* CImageView::pixelPtrUnchecked(int32_t x, int32_t y)
{
    if (!image_)
        return CImage32::pixelPtrUnchecked(x, y);
    return reinterpret_cast<uint32_t*>(image_->scanLine(y)) + x;
}

void CImageView::drawRect(QPainter* painter, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    if (!painter || !image_)
        return;
    // At ratio 2, x = 100 lands on logical 50, and a source 200 wide covers 100 logical units.
    image_->setDevicePixelRatio(ratio_);
    painter->drawImage(QPointF(x / ratio_, y / ratio_), *image_, QRectF(sx, sy, w, h));
    image_->setDevicePixelRatio(1.0);
}

} // namespace tolv
