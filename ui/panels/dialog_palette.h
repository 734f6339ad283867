#pragma once

#include "ui/panels/panel_canvas.h"
#include <QDialog>
#include <QRgb>

class WidgetPaletteList;

// The saved palette (as last written to Palette.ini) in a modal dialog, for the colour editors to
// take a colour from. Clicking an entry announces it at once, for a live preview; the dialog never
// changes the palette panel, its list or the file.
class DialogPalette : public QDialog, public PanelServicesHolder {
    Q_OBJECT

public:
    // Reads the palette file of the services' data folder when it opens.
    explicit DialogPalette(const TPanelServices& services, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(320, 240); }
    // An entry was clicked since the dialog opened: activeColor holds its colour.
    bool hasActiveColor() const { return hasActiveColor_; }

    WidgetPaletteList* paletteList = nullptr;
    QRgb activeColor = 0;

signals:
    void activeColorChanged();

public slots:
    void onActiveColorChanged();

private:
    bool hasActiveColor_ = false;
};
