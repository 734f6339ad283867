#pragma once

#include <QWidget>

#include "engine/view/manga_navi_view.h"
#include "ui/panels/panel_canvas.h"

class WidgetNaviPanel;
class WidgetNaviRot;

namespace tolv {
class CMangaView;
}

// The navigator's view: the current document fitted into the panel over the document area's
// background, with the frame of what the canvas shows; drags in it move and zoom the canvas view.
class WidgetNaviMain : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    WidgetNaviMain();

    // Fits the current document into the view again; its image is composited anew when forced or
    // when the canvas, its history or the scale changed.
    void rebuild(bool force);
    // Composites the current document anew when its pixels changed since the last image.
    void checkDirty();
    // The page's rectangle in the view, empty without a canvas.
    QRectF pageRect() const;
    // The document point under a point of the navigator.
    QPointF documentPoint(const QPointF& point) const;
    // The canvas's view outline over the page, in navigator pixels; empty without a canvas.
    QPolygonF viewFrame() const;
    // What the view shows of the document, in device pixels.
    const QImage& image() const { return navi_.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // rebuild without the repaint.
    void renderPicture(bool force);
    const tolv::CMangaView* currentView() const;
    // Device pixels of the view's image.
    QPoint devicePoint(const QPointF& position) const;

    tolv::CMangaNaviView navi_;
    // 0 no drag, 1 left (and any other), 2 right, 4 middle.
    int button_ = 0;
};

// The navigator panel: its tool bar, its rotation slider (shown while the pointer is over the
// panel, or always by the setting) and its view.
class WidgetNavi : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetNavi(QWidget* parent = nullptr);

    // The rotation slider follows "env/showNaviRot".
    void updateRotationControl();
    void syncWithCanvas();
    void onUiPixelRatioChanged();

    WidgetNaviPanel* toolBar = nullptr;
    WidgetNaviMain* view = nullptr;
    WidgetNaviRot* rotation = nullptr;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool showRotationAlways() const;
};
