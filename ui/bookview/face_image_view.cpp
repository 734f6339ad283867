/*
 * Painting only copies a buffer of device pixels that was rendered beforehand, so an expose costs
 * no scaling. A render has three triggers: a new face, the first show, and a timer tick that finds
 * the flag raised by a resize. It takes the held pyramid, picks a level, scales it and blends it
 * over the ground colour.
 */
#include "ui/bookview/face_image_view.h"

#include <QPainter>

#include <cmath>

#include "engine/base/msec_timer.h"
#include "engine/geometry/rect.h"
#include "engine/image/stretch_rows.h"
#include "engine/tileops/image_tile_stretch.h"

FaceImageView::FaceImageView(QWidget* parent) : QWidget(parent), resizeTimer_(new tolv::MsecTimer(this))
{
    resizeTimer_->setCallback([this] {
        if (std::exchange(resizePending_, false))
            render();
    });
}

FaceImageView::~FaceImageView()
{
    // The timer is a child object, deleted by the base destructor after this class's own members
    // are gone. Once stopped, its callback can no longer reach them.
    resizeTimer_->stop();
}

void FaceImageView::setMipmap(TFacePyramidPtr mipmap)
{
    mipmap_ = std::move(mipmap);
    render();
}

void FaceImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows end here, so the timer is started once and then runs on while the widget is
    // hidden.
    if (!std::exchange(firstShow_, false))
        return;
    render();
    resizeTimer_->start(resizeTickMsec);
}

void FaceImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizePending_ = true;
}

void FaceImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view_.draw(&painter);
}

void FaceImageView::render()
{
    const double ratio = deviceRatio();
    // Rounding up leaves no uncovered edge: 333 widget pixels at ratio 1.5 are 499.5, which gives
    // 500.
    const auto w = int32_t(std::ceil(width() * ratio));
    const auto h = int32_t(std::ceil(height() * ratio));
    view_.setDevicePixelRatio(ratio);
    if (view_.resize(std::max(w, 1), std::max(h, 1)))
        view_.fill(groundColour);
    const tolv::CImageTile<tolv::CImage32>* face = mipmap_ ? mipmap_->face.get() : nullptr;
    if (face && face->width() > 0 && face->height() > 0) {
        // The first level at most twice the buffer; the face itself when none is that small.
        const int32_t k = mipmap_->pyramid->levelForSize(view_.width, view_.height);
        const tolv::CImageTile<tolv::CImage32>* level = k >= 1 ? mipmap_->pyramid->levelAt(k) : nullptr;
        if (!level)
            level = face;
        tolv::TRect fitted;
        tolv::fitAspect(view_.width, view_.height, level->width(), level->height(), fitted);
        tolv::CImage32 scaled;
        if (fitted.w > 0 && fitted.h > 0 && scaled.resize(fitted.w, fitted.h)) {
            tolv::stretchRectFromParallel(scaled, *level, 0, 0, fitted.w, fitted.h, tolv::stretchAreaAverage,
                                          tolv::noProgressCallback());
            // An odd remainder goes to the right or bottom: 301 pixels in 500 start at 99 and
            // leave 100 after them.
            view_.blendImage((view_.width - fitted.w) / 2, (view_.height - fitted.h) / 2, scaled,
                             tolv::defaultOpacity32);
        }
    }
    repaint();
}
