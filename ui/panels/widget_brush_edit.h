#pragma once

#include <QWidget>

#include "engine/image/image_view.h"

namespace tolv {
struct TBrushInfo;
}

// The brush edit dialog's test canvas: a sample stroke of the edited brush, drawn by the brush
// engine at the widget's device pixel ratio.
class WidgetBrushEdit : public QWidget {
    Q_OBJECT

public:
    static constexpr int canvasWidth = 450;
    static constexpr int canvasHeight = 150;

    explicit WidgetBrushEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(canvasWidth, canvasHeight); }

    tolv::CImageView image;

public slots:
    // The sample stroke of the record (seed 0, the size held to half the height); a script's error
    // text is dropped, the stroke it drew shown.
    void updateBrushPreview(const tolv::TBrushInfo& brush);

protected:
    void paintEvent(QPaintEvent* event) override;
};
