/*
 * Loads and saves the brush list and the brush groups as two ini files in the data folder, with
 * the brush panel's list as their place in memory. Loading needs the panel to exist, while saving
 * without one does nothing. loadBrushGroups also adjusts the brushes already in the list, so
 * loadBrushes goes first.
 */
#include <QSettings>

#include "ui/brush/brush_list_settings.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/panels/widget_brush.h"
#include "ui/shell/main_window.h"

namespace {

const QString brushListFileName = QStringLiteral("Brush2.ini");
const QString brushGroupFileName = QStringLiteral("BrushGroup.ini");

} // namespace

void MainWindow::loadBrushes()
{
    // Runs before the file is opened, so that QSettings reads what this call leaves behind.
    takeOverBrushListFile(dataFolder_);
    QSettings file(dataFolder_ + brushListFileName, QSettings::IniFormat);
    WidgetBrushList& list = *panels_.brushPanel->list;
    int active = 0;
    readBrushListSettings(file, list.brushes, active);
    list.selectBrush(active);
}

void MainWindow::saveBrushes()
{
    if (!panels_.brushPanel)
        return;
    QSettings file(dataFolder_ + brushListFileName, QSettings::IniFormat);
    const WidgetBrushList& list = *panels_.brushPanel->list;
    writeBrushListSettings(file, list.brushes, list.activeIndex());
}

void MainWindow::loadBrushGroups()
{
    QSettings file(dataFolder_ + brushGroupFileName, QSettings::IniFormat);
    WidgetBrushList& list = *panels_.brushPanel->list;
    list.view.groups().clear();
    readBrushGroupSettings(file, list.view.groups());
    // Needs the number of groups just read, so it comes last.
    confineBrushGroups(list.brushes, list.view.groups().size());
}

void MainWindow::saveBrushGroups()
{
    if (!panels_.brushPanel)
        return;
    QSettings file(dataFolder_ + brushGroupFileName, QSettings::IniFormat);
    writeBrushGroupSettings(file, panels_.brushPanel->list->view.groups());
}
