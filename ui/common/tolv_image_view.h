#pragma once

#include <QWidget>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

// A widget that shows engine images at its device pixel ratio: a checkerboard background, a
// content layer and an overlay, composed into a screen image over the dirty rectangle. Resizes are
// applied by a coarse timer, at most one per tick, so dragging a splitter never lays out on every
// event.
class TolvImageView : public QWidget {
    Q_OBJECT

public:
    explicit TolvImageView(QWidget* parent = nullptr);
    ~TolvImageView() override;

    // Sizes every layer to the widget in device pixels, draws them and composes the whole screen.
    void relayout();
    // Background, content and overlay composed into the screen over the dirty rectangle.
    void compose();

    virtual void drawBackground(bool force);
    virtual void drawContent(bool force);
    virtual void drawOverlay(bool force);

    const tolv::CImageView& screenImage() const { return screen; }

    static constexpr int relayoutTimerMsec = 200;

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    tolv::CImageView screen;
    tolv::TRect dirtyRect;
    tolv::CImage32 background;
    tolv::CImage32 content;
    tolv::CImage32 overlay;
    bool needsFirstLayout = true;
    bool resized = false;
    int timerId = 0;
};

// An image view whose content is one source image made ready for the view's size (scaled, tiled)
// and centred. The preparation is redone only when forced or when both sides of the view moved to
// another ten-pixel bucket; otherwise the prepared image is only centred again.
class PreparedTolvImageView : public TolvImageView {
    Q_OBJECT

public:
    using TolvImageView::TolvImageView;

    // The caller owns the image and deletes the previous one first; null shows nothing.
    void setSource(tolv::CImage32* image);
    void drawContent(bool force) override;
    // Fills prepared and placement (at (0, 0), sized to the prepared image) for the content size.
    virtual void prepareImage(bool force) = 0;

    const tolv::CImage32& preparedImage() const { return prepared; }
    const tolv::TRect& placementRect() const { return placement; }

    static constexpr int prepareBucket = 10;

public slots:
    void sourceChanged();

protected:
    tolv::CImage32* source = nullptr;
    tolv::CImage32 prepared;
    tolv::TRect placement;
    QSize preparedSize;
};
