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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF pageRect_;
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
