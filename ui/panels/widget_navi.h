#pragma once

#include <QWidget>

class WidgetNaviPanel;
class WidgetNaviRot;

// The navigator's view: the page of the current document fitted into the panel, over the
// document area's background.
class WidgetNaviMain : public QWidget {
    Q_OBJECT

public:
    WidgetNaviMain();

    // Redraws for the current canvas; force even when nothing seems changed.
    void rebuild(bool force);
    // Redraws when the current document's pixels changed since the last drawing.
    void checkDirty();
    // The page's rectangle in the view, empty without a canvas.
    QRectF pageRect() const { return pageRect_; }
    // The document point under a point of the navigator.
    QPointF documentPoint(const QPointF& point) const;
    // The canvas's view outline over the page, in navigator pixels; empty without a canvas.
    QPolygonF viewFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A drag with the left button centres the canvas's view on the point; with the right button
    // it zooms by 1 % per pixel upwards and downwards about the centre the press found.
    void navigate(const QPointF& point);

    QRectF pageRect_;
    // 0 no drag, 1 left (and any other), 2 right, 4 middle.
    int button_ = 0;
    QPointF lastPoint_;
    QPointF pressCentre_;
};

// The navigator panel: its tool bar, its rotation slider (shown while the pointer is over the
// panel, or always by the setting) and its view.
class WidgetNavi : public QWidget {
    Q_OBJECT

public:
    explicit WidgetNavi(QWidget* parent = nullptr);

    // The rotation slider follows "env/showNaviRot".
    void applyShowNaviRot();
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
