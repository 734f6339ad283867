#pragma once

#include <QWidget>

#include "engine/image/image_view.h"
#include "engine/uiview/tone_curve_model.h"
#include "ui/filters/filter_dialog_frame.h"

class QComboBox;
class QPushButton;

// The 256 x 256 curve editor: presses, drags and right presses edit the model's current curve; a
// release previews on the open tone curve dialog.
class WidgetToneCurve : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 256;

    explicit WidgetToneCurve(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(side, side); }

    tolv::CImageView image;
    tolv::ToneCurveModel model;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Filter > Tone Curve: a curve for the composite and one each for red, green and blue. A 32-bit
// layer goes through the colour curves (an edited composite replaces them at the release), an 8-bit
// layer through the composite. It previews on every release in the editor, on Reset and on restored
// settings, never on a timer, and keeps its curves as last settings and named presets.
class DialogToneCurve : public DialogFilterFrame {
    Q_OBJECT

public:
    explicit DialogToneCurve(WidgetChild* canvas);
    ~DialogToneCurve() override;

    void applyToLayer() override;
    void updatePreview() override;
    QString settingsDirectory() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;

    // The dialog that is open, or null: the editor's release reaches it through this.
    static DialogToneCurve* current();

    WidgetToneCurve* editor = nullptr;
    QComboBox* channelBox = nullptr;
    QPushButton* resetButton = nullptr;

public slots:
    void onComboSelect(int channel);
    void onReset(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
};
