#pragma once

#include <QWidget>

#include "engine/image/image_view.h"
#include "ui/bookview/book_view_generate_image.h"

namespace tolv {
class MsecTimer;
}

// Shows the face on screen: the pyramid level that suits the widget's size, scaled to fit with its
// aspect kept and centred on a dark ground, at the screen's pixel density. While the size changes it
// renders at most once per tick; a new face renders at once.
class FaceImageView : public QWidget {
    Q_OBJECT

public:
    explicit FaceImageView(QWidget* parent = nullptr);
    ~FaceImageView() override;

    static constexpr uint32_t groundColour = 0xFF3A3939u;
    static constexpr int64_t resizeTickMsec = 200;

    // The face to show (null for none), kept while it is shown.
    void setMipmap(TFacePyramidPtr mipmap);
    // The screen buffer as last rendered, in device pixels.
    const tolv::CImageView& buffer() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Device pixels per widget pixel; the screen's.
    virtual double deviceRatio() const { return devicePixelRatioF(); }

private:
    void render();

    tolv::CImageView view_;
    bool firstShow_ = true;
    bool resizePending_ = false;
    tolv::MsecTimer* resizeTimer_;
    TFacePyramidPtr mipmap_;
};
