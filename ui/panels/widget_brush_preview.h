#pragma once

#include <QWidget>

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "ui/panels/panel_canvas.h"

// The brush preview: on the left the active brush's dab at the size it has on the current canvas,
// its minimum dab inside, a "*" while its size differs from its registered one and the size in
// millimetres; on the right a sample stroke of the brush engine. A click puts the brush back to its
// registered size.
class WidgetBrushPreview : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetBrushPreview(QWidget* parent = nullptr);

    // The sample stroke of the active brush again. A script whose sample fails (an error or its
    // time budget) leaves the sample it drew before.
    void updateSample();
    // Dab and texts again, the images put together and shown.
    void updatePreview();
    // The resolution (dots per inch) the millimetres were shown for; 0 without a canvas.
    uint32_t previewResolution = 0;

    QSize sizeHint() const override { return QSize(200, 80); }
    QSize minimumSizeHint() const override { return QSize(50, 40); }

    tolv::CImageView viewImage;
    tolv::CImageView dabImage;
    tolv::CImage32 sampleImage;

public slots:
    void onUiPixelRatioChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the sample image holds a drawing of its present size.
    bool sampleDrawn_ = false;
};

// The size in millimetres at the resolution, with two decimals: "7.26mm".
QString brushPreviewMillimetres(double size, uint32_t dpi);
