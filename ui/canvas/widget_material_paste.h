#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "ui/canvas/transform_bar_parts.h"

class QDialogButtonBox;
class WidgetChild;
class WidgetComboSlider;

namespace tolv {
class CMangaMaterialPaste;
}

// A vertical separator line between the paste bar's controls.
class WidgetVLine : public QWidget {
    Q_OBJECT

public:
    explicit WidgetVLine(QWidget* parent = nullptr);
};

// The material paste bar below the document area: while a dropped tone or tile floats over its
// canvas, pointer drags on that canvas move it, the sliders turn and scale it, OK draws it as one
// undo step and Cancel drops it. Any action that finds its canvas no longer current cancels.
class WidgetMaterialPaste : public QWidget {
    Q_OBJECT

public:
    WidgetMaterialPaste(const TFloatingBarHost& host, QWidget* parent);
    ~WidgetMaterialPaste() override;

    virtual void setupUi();

    // Starts floating the material file over the canvas it is handed (the current one) at the document point;
    // a paste in progress is cancelled first. tile marks the material panel's tiles, which repeat over the
    // filled area; other materials are drawn once.
    void beginPaste(WidgetChild& canvas, double x, double y, const QString& path, bool tile);
    bool isActive() const { return target_ != nullptr; }
    WidgetChild* targetCanvas() const { return target_; }
    // Pointer input of the target canvas, in its widget coordinates.
    void onPointerPress(const QPointF& pos);
    void onPointerMove(const QPointF& pos);
    void onPointerRelease(const QPointF& pos);
    // Sliders back to 0 degrees and 100 % without signals; no drag.
    void reset();
    // The paste tool, made at the first paste and kept with its material; null before.
    const tolv::CMangaMaterialPaste* pasteTool() const { return tool_.get(); }

    WidgetComboSlider* mRot = nullptr;
    WidgetComboSlider* mZoom = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void applyPaste();
    void cancelPaste();
    void on_mRot_valueChanging(int value);
    void on_mRot_valueChanged(int value);
    void on_mZoom_valueChanging(int value);
    void on_mZoom_valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The target still is the current canvas; otherwise the paste is cancelled.
    bool targetIsCurrent();
    // Repaints the target when the tool says so; false when it refused.
    bool afterToolCall(bool repaint);
    void moveBy(const QPointF& pos, bool interactive);
    void setAngle(int degrees, bool interactive);
    void setScale(int percent, bool interactive);

    TFloatingBarHost host_;
    // Null while no paste is in progress; a closed canvas leaves it null.
    QPointer<WidgetChild> target_;
    std::unique_ptr<tolv::CMangaMaterialPaste> tool_;
    QPointF last_;
    bool dragging_ = false;
};
