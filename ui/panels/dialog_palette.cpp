/*
 * Fills a read-only colour list from Palette.ini and turns a click into a stored colour and a
 * signal. The services are set first, because the list takes them from the dialog and the data
 * folder is found through them; without a host no file is read.
 */
#include "ui/panels/dialog_palette.h"

#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/dialog_buttons.h"
#include "ui/panels/list_settings.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_palette.h"

DialogPalette::DialogPalette(const TPanelServices& services, QWidget* parent) : QDialog(parent)
{
    setPanelServices(&services);
    paletteList = new WidgetPaletteList(this);
    paletteList->takeServicesFrom(*this);
    paletteList->editable = false;
    if (const IHostSettings* host = panelHost<IHostSettings>()) {
        QSettings file(host->dataFolder() + QStringLiteral("Palette.ini"), QSettings::IniFormat);
        for (const tolv::CMangaPalette& colour : readPaletteSettings(file))
            paletteList->addColor(colour.color, QString::fromStdU16String(colour.name));
    }
    if (WidgetPalette* panel = panelServices().palette)
        panel->syncPalette();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paletteList);
    addOkCancelRow(*this, *layout);
    // Connected after the list is filled, so nothing emitted while filling can set
    // hasActiveColor_.
    connect(paletteList, &WidgetPaletteList::activeColorChanged, this, &DialogPalette::onActiveColorChanged);
}

void DialogPalette::onActiveColorChanged()
{
    // Colour and flag are stored before the signal, so a slot reading them sees the new pick.
    activeColor = paletteList->activeColor;
    hasActiveColor_ = true;
    emit activeColorChanged();
}
