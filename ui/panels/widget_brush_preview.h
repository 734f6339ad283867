#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

// The brush preview panel: a sample stroke of the engine's brush in its colour and size.
class WidgetBrushPreview : public QWidget {
    Q_OBJECT

public:
    explicit WidgetBrushPreview(QWidget* parent = nullptr);

    // Draws the sample again for the current brush and the current canvas's resolution.
    void updatePreview();
    // The resolution (dots per inch) the sample was drawn for; 0 before the first drawing.
    uint32_t previewResolution = 0;
    const QImage& image() const { return image_; }
    QSize sizeHint() const override { return QSize(160, 48); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};
