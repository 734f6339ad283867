#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class DialogPalette;
class QToolButton;
class WidgetColorGradBase;
class WidgetColorGradBG;
class WidgetColorGradLayer;

// A colour editor of a dialog: its selector, a button that takes the foreground colour and a button
// that takes a colour from the saved palette. What a picked colour changes is the selector's.
class WidgetColorBase : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetColorBase(QWidget* parent = nullptr);

    // The editor's selector.
    virtual WidgetColorGradBase* gradWidget() const = 0;

    QToolButton* applyButton = nullptr;
    QToolButton* paletteButton = nullptr;
    // The palette dialog while it is open.
    DialogPalette* paletteDialog = nullptr;

public slots:
    // The foreground colour becomes the editor's colour and is applied.
    void onApplyFGClicked();
    // Every entry clicked in the palette dialog is applied at once; Ok keeps the last one clicked
    // (or, with none clicked, the colour from before), Cancel goes back to the colour from before.
    void onShowPaletteClicked();
    void onChangePaletteColor();

protected:
    // The selector above the row of the two buttons.
    void layOut(WidgetColorGradBase* grad);

private:
    void applyColor(unsigned int colour);
};

// The background-colour dialog's editor.
class WidgetColorBG : public WidgetColorBase {
    Q_OBJECT

public:
    explicit WidgetColorBG(QWidget* parent = nullptr);
    WidgetColorGradBase* gradWidget() const override;

    WidgetColorGradBG* grad = nullptr;
};

// The layer- and material-property dialogs' editor.
class WidgetColorLayer : public WidgetColorBase {
    Q_OBJECT

public:
    explicit WidgetColorLayer(QWidget* parent = nullptr);
    WidgetColorGradBase* gradWidget() const override;

    WidgetColorGradLayer* grad = nullptr;
};
