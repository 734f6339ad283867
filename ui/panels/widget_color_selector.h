#pragma once

#include <QImage>
#include <QWidget>

// The saturation and brightness square of the foreground colour's hue.
class WidgetColorSelector : public QWidget {
    Q_OBJECT

public:
    explicit WidgetColorSelector(QWidget* parent = nullptr);

    // Draws the square again for the widget's size, pixel ratio and the current hue.
    void rebuildImage();
    const QImage& image() const { return image_; }
    QSize sizeHint() const override { return QSize(120, 120); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};
