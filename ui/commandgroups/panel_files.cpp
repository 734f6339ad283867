/*
 * Moves panel contents between the live widgets and INI files, each load or save opening its own
 * short-lived QSettings on a path built from folder_. The folder must be set before the first
 * call, and it needs its trailing separator because file names are appended to it directly.
 */
#include "ui/commandgroups/panel_files.h"

#include <QSettings>

#include <vector>

#include "ui/brush/brush_list_settings.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/panels/list_settings.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_palette.h"

namespace {

const QString brushListFileName = QStringLiteral("Brush2.ini");
const QString brushGroupFileName = QStringLiteral("BrushGroup.ini");

} // namespace

void PanelFiles::loadAll()
{
    // The sizes and the palette depend on nothing else here, but the groups must follow the
    // brushes, whose list they are checked against.
    loadBrushSizes();
    loadBrushes();
    loadBrushGroups();
    loadPalettes();
}

void PanelFiles::saveAll()
{
    saveBrushes();
    saveBrushGroups();
    saveBrushSizes();
    savePalettes();
}

void PanelFiles::loadBrushes()
{
    // Runs before QSettings opens the file, so that the settings read below already include what
    // was taken over.
    takeOverBrushListFile(folder_);
    QSettings file(folder_ + brushListFileName, QSettings::IniFormat);
    WidgetBrushList& list = *panels_.brushPanel->list;
    // Stays 0, the first entry, if the reader sets no index.
    int active = 0;
    readBrushListSettings(file, list.brushes, active);
    list.selectBrush(active);
}

void PanelFiles::saveBrushes()
{
    if (!panels_.brushPanel)
        return;
    // The local QSettings writes its pending changes when it is destroyed at the end of the
    // function.
    QSettings file(folder_ + brushListFileName, QSettings::IniFormat);
    const WidgetBrushList& list = *panels_.brushPanel->list;
    writeBrushListSettings(file, list.brushes, list.activeIndex());
}

void PanelFiles::loadBrushGroups()
{
    QSettings file(folder_ + brushGroupFileName, QSettings::IniFormat);
    WidgetBrushList& list = *panels_.brushPanel->list;
    list.view.groups().clear();
    readBrushGroupSettings(file, list.view.groups());
    // Needs the brushes already loaded and the final group count: with 3 groups read, 3 is the
    // limit passed.
    confineBrushGroups(list.brushes, list.view.groups().size());
}

void PanelFiles::saveBrushGroups()
{
    if (!panels_.brushPanel)
        return;
    QSettings file(folder_ + brushGroupFileName, QSettings::IniFormat);
    writeBrushGroupSettings(file, panels_.brushPanel->list->view.groups());
}

void PanelFiles::loadBrushSizes()
{
    QSettings file(folder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    panels_.brushSizePanel->setSizes(readBrushSizeSettings(file));
}

void PanelFiles::saveBrushSizes()
{
    QSettings file(folder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    // Has no check for an unbuilt panel, unlike the brush saves, so the size panel must exist by
    // now.
    writeBrushSizeSettings(file, panels_.brushSizePanel->sizes());
}

void PanelFiles::loadPalettes()
{
    QSettings file(folder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    WidgetPaletteList& list = *panels_.palettePanel->list;
    for (const tolv::CMangaPalette& colour : readPaletteSettings(file))
        list.addColor(colour.color, QString::fromStdU16String(colour.name));
    // Comes after the loop, once every colour is in the list.
    panels_.palettePanel->syncPalette();
}

void PanelFiles::savePalettes()
{
    QSettings file(folder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    writePaletteSettings(file, panels_.paletteEntries());
}
