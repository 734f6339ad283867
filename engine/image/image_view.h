#pragma once

#include <cstdint>
#include <memory>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

class QImage;
class QPainter;

namespace tolv {

// A 32-bit screen buffer whose pixels live in an RGB32 QImage, so that it is painted without a
// copy. Every row is reached through QImage::scanLine; the rows of an RGB32 QImage lie back to
// back, so the whole-image walks of CImage32 serve it too. When the QImage cannot be made the
// view is an ordinary 1 x 1 engine image that draws nothing: writes land in that pixel and never
// in storage that does not exist.
class CImageView : public CImage32 {
public:
    CImageView() : CImageView(8, 8) {}
    CImageView(int32_t w, int32_t h);
    CImageView(const CImageView&) = delete;
    CImageView& operator=(const CImageView&) = delete;
    ~CImageView() override;

    void release() override;
    // Keeps the pixels when the size is unchanged; otherwise a new QImage with undefined
    // contents. False when it cannot be made.
    bool resize(int32_t w, int32_t h) override;
    const uint32_t* pixelPtr(int32_t x, int32_t y) const override;
    uint32_t* pixelPtr(int32_t x, int32_t y) override;
    const uint32_t* pixelPtrUnchecked(int32_t x, int32_t y) const override;
    uint32_t* pixelPtrUnchecked(int32_t x, int32_t y) override;

    // Device pixels per logical pixel of the screen the view is shown on; the QImage carries it
    // only while it is drawn.
    double devicePixelRatio() const { return ratio_; }
    void setDevicePixelRatio(double ratio) { ratio_ = ratio; }
    QImage* image() { return image_.get(); }
    // Draws from now on into the pixels of a 32-bit QImage the caller made (in memory it chose) with rows back
    // to back; false, and the view as it was, for any other QImage.
    bool adopt(QImage image);
    // Hands the QImage over with what was drawn into it; the view is left empty, 1 x 1 as after release.
    QImage take();

    // Draws the source rectangle (sx, sy, w, h), in device pixels, with its top-left at the
    // device position (x, y), which is the logical point (x / ratio, y / ratio).
    void drawRect(QPainter* painter, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h);
    void draw(QPainter* painter) { drawRect(painter, 0, 0, 0, 0, width, height); }
    void drawAt(QPainter* painter, int32_t x, int32_t y) { drawRect(painter, x, y, 0, 0, width, height); }
    // The rectangle of the image at the same place.
    void drawRegion(QPainter* painter, const TRect& r) { drawRect(painter, r.x, r.y, r.x, r.y, r.w, r.h); }

private:
    double ratio_ = 1.0;
    std::unique_ptr<QImage> image_;
};

} // namespace tolv
