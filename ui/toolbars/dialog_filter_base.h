#pragma once

#include <QString>

#include <cstdint>

#include "engine/geometry/rect.h"
#include "ui/dialogs/dialog_setting_restorable.h"

class QTimerEvent;
class WidgetChild;

namespace tolv {
class CFilterApplier;
class CMangaLayer;
} // namespace tolv

// The base of the simple filter dialogs: bound to the canvas that is current when the dialog is
// made, it previews the filter on the view once the parameters have been quiet for a while, runs it
// on the active layer as one undo step on OK, lays out the preset and OK / Cancel buttons on the
// first show and reopens each kind of filter dialog where the user last left it.
//
// A subclass builds its parameter panel, hands it to setContent, calls requestPreview whenever a
// parameter changes and runs its filter in applyPreview and applyFilter. Presets come only from the
// two preset buttons: OK does not store the last settings and a show does not restore them.
class DialogFilterBase : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    explicit DialogFilterBase(QWidget* parent = nullptr);
    ~DialogFilterBase() override;

    // How often the dialog looks whether a preview is due.
    static constexpr int tickMsec = 100;
    static constexpr int defaultPreviewDelayMsec = 200;
    // Pixels by which the captured visible area grows on every side.
    static constexpr int defaultPreviewMargin = 32;

    // A parameter changed: the preview runs on the first tick after the delay has passed quietly.
    void requestPreview();
    // Captures the visible part of the layer afresh, filters it and redraws the canvas now.
    void runPreview();
    // Runs the filter on the target layer as one unnamed undo step; an undo step that changed no
    // pixel is taken back.
    void applyToLayer();

    QString settingsDirectory() const override;
    QJsonObject toJson() const override { return QJsonObject(); }
    void fromJson(const QJsonObject&) override {}
    bool restoresLastSettings() const override { return false; }

    WidgetChild* canvas() const { return canvas_; }
    tolv::CMangaLayer* targetLayer() const { return layer_; }
    bool isPreviewPending() const { return previewPending_; }
    int previewTimerId() const { return timerId_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    // Fills the record for the real layer: the selection when it holds tiles, no progress, the
    // target rectangle.
    virtual void buildApplier(tolv::CFilterApplier& applier);
    virtual bool canApply() const;
    // The whole image of the target layer's kind (1, 8 or 32 bits), else null.
    virtual tolv::TRect targetRect() const;
    virtual int previewLevel() const { return defaultPreviewMargin; }
    virtual void applyPreview(tolv::CFilterApplier& applier) = 0;
    virtual void applyFilter(tolv::CFilterApplier& applier) = 0;

    // The parameter panel, placed above the button row on the first show.
    void setContent(QWidget* content) { content_ = content; }
    void setPreviewDelay(int msec) { previewDelayMsec_ = msec; }

    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();

    QWidget* content_ = nullptr;
    WidgetChild* canvas_ = nullptr;
    tolv::CMangaLayer* layer_ = nullptr;
    QString positionKey_;
    bool firstShow_ = true;
    int64_t lastChange_ = 0;
    bool previewPending_ = false;
    int timerId_ = 0;
    int previewDelayMsec_ = defaultPreviewDelayMsec;
};
