#pragma once

#include <QWidget>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

namespace tolv {
class CMangaDocument;
}

// The canvas size dialog's preview: a thumbnail of the document with the new canvas outlined where
// the anchor puts it against the old content.
class WidgetResizeImage : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 200;

    explicit WidgetResizeImage(QWidget* parent = nullptr);
    void setDocument(tolv::CMangaDocument& document);
    // The new canvas (document pixels) and its anchor 0..8; the caller repaints.
    void setTarget(int anchor, int width, int height);
    // The outline of the new canvas in view pixels: left, centre or right by the anchor's column and
    // top, middle or bottom by its row, beyond the thumbnail when it is larger.
    tolv::TRect targetRect() const;
    // Draws the view image: checkerboard, centred thumbnail, outlined target.
    void render();
    const tolv::CImageView& viewImage() const { return view_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tolv::TRect thumbnailRect() const;

    tolv::CImage32 thumbnail_;
    tolv::CImageView view_;
    double sx_ = 1.0;
    double sy_ = 1.0;
    int anchor_ = 4;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};
