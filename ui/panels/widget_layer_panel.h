#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class WidgetTrackbarSimple;

// The layer property bar: the active layer's opacity, blend mode, alpha lock, clipping and lock.
// Every change goes through the canvas's edit operations with an undo entry.
class WidgetLayerPanel : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetLayerPanel(QWidget* parent = nullptr);
    ~WidgetLayerPanel() override;

    // Shows the current canvas's active layer; everything disabled without one.
    void updatePanel();
    // Fills the blend combo: with Pass Through first for an active folder unless plain.
    void fillBlendModes(bool plain);
    // The clipping, lock and alpha-lock switches; on is the box's new state, which only decides
    // whether a pass-through folder's clipping is warned about.
    void toggleClip(bool on);
    void toggleLock(bool on);
    void toggleProtect(bool on);

    // The blend code of a combo index and the index that shows a blend code, for a folder's list
    // or another layer's; a code the list does not offer shows at index 0.
    static int blendCodeAt(int index, bool folder);
    static int blendIndexOf(int code, bool folder);

    QComboBox* blendCombo = nullptr;
    WidgetTrackbarSimple* opacityBar = nullptr;
    QLabel* opacityLabel = nullptr;
    QCheckBox* clipCheck = nullptr;
    QCheckBox* protectCheck = nullptr;
    QCheckBox* lockCheck = nullptr;

    // The last panel built; the opacity bar's release reaches it through this.
    static WidgetLayerPanel* instance;

public slots:
    void modeChange(int index);
    void onProtect();
    void onClip();
    void onLock();

private:
    // The opacity bar takes the pointer only for a layer; the bar's view does not say which it is.
    bool opacityEnabled_ = false;
    void onOpacityReleased();
};
