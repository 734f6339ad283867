#include "ui/shell/main_window.h"

#include <QSettings>

#include <vector>

#include "ui/panels/list_settings.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_palette.h"

void MainWindow::loadBrushSizes()
{
    QSettings file(dataFolder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    panels_.brushSizePanel->setSizes(readBrushSizeSettings(file));
}

void MainWindow::saveBrushSizes()
{
    QSettings file(dataFolder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    writeBrushSizeSettings(file, panels_.brushSizePanel->sizes());
}

void MainWindow::loadPalettes()
{
    QSettings file(dataFolder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    WidgetPaletteList& list = *panels_.palettePanel->list;
    for (const tolv::CMangaPalette& colour : readPaletteSettings(file))
        list.addColor(colour.color, QString::fromStdU16String(colour.name));
    panels_.palettePanel->syncPalette();
}

void MainWindow::savePalettes()
{
    QSettings file(dataFolder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    writePaletteSettings(file, panels_.paletteEntries());
}
