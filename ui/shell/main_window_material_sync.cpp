#include "ui/shell/main_window.h"

#include <QDockWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>

#include <vector>

#include "app/service_endpoints.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"
#include "ui/panels/widget_material.h"
#include "ui/smalldialogs/dialog_restore_option.h"

namespace {

// "Material Settings", the kind the restore question names.
constexpr int materialSyncSettingsText = 6000;
const QString stockMaterialSet = QStringLiteral("default/");
const QString ownMaterialSet = QStringLiteral("self/");
// Both partners' sets live in the one folder; the second is asked for by name.
const QString partnerMaterialSet = QStringLiteral("zuvo_redud/");

// The library categories a set of the folder fills.
std::vector<int> restoredCategories(const QString& folder, bool orlet)
{
    if (folder == partnerMaterialSet)
        return {orlet ? MaterialItem::OrletItem : MaterialItem::ZuvoItem};
    if (orlet || (folder != stockMaterialSet && folder != ownMaterialSet))
        return {};
    return {MaterialItem::Item, MaterialItem::Tile, MaterialItem::Tone};
}

} // namespace

int MainWindow::restoreMaterial(const QString& folder, bool silent, int option)
{
    return restoreMaterialSet(folder, silent, option, false).value_or(option);
}

int MainWindow::restoreMaterialOrlet(const QString& folder, bool silent, int option)
{
    return restoreMaterialSet(folder, silent, option, true).value_or(option);
}

void MainWindow::restoreStockMaterials()
{
    const std::optional<int> option = restoreMaterialSet(stockMaterialSet, false, DialogRestoreOption::FullSync, false);
    if (!option)
        return;
    restoreMaterial(partnerMaterialSet, true, *option);
    restoreMaterialOrlet(partnerMaterialSet, true, *option);
}

std::optional<int> MainWindow::restoreMaterialSet(const QString& folder, bool silent, int option, bool orlet)
{
    if (!materialDock)
        showMaterialDock(false);
    if (!silent) {
        const std::optional<int> chosen = askRestoreOption(materialSyncSettingsText, false);
        if (!chosen)
            return std::nullopt;
        option = *chosen;
    }
    // The library is read before anything is merged into it or replaced: a panel never shown holds
    // nothing yet.
    materialPanel->model()->loadLibrary();
    downloadMaterialSet(folder, option, orlet);
    return option;
}

bool MainWindow::downloadMaterialSet(const QString& folder, int option, bool orlet)
{
    MaterialItemModel& library = *materialPanel->model();
    Kesv::MaterialPreference set(&library);
    set.folder = folder;
    set.partner = orlet || folder == partnerMaterialSet;
    set.orlet = orlet;
    const int shownCategory = materialPanel->tabBar()->currentIndex();
    const TMaterialDownloadDialog& download = cloudSyncDialogs().materialDown;
    if (!download || !download(this, set))
        return false;
    {
        const QSignalBlocker quiet(materialPanel);
        for (int category : restoredCategories(folder, orlet)) {
            if (option == DialogRestoreOption::FullSync) {
                library.removeRow(category);
                library.insertRow(category, MaterialItem::createCategory(MaterialItem::Category(category)));
            }
            set.applyCategory(category);
            library.saveCategory(category);
        }
    }
    materialPanel->tabBar()->setCurrentIndex(shownCategory);
    materialPanel->on_mTabBar_currentChanged(shownCategory);
    materialPanel->view()->viewport()->update();
    return true;
}

void MainWindow::installFirstMaterialRestore()
{
    // The library's first load fills it with the stock set and both partner sets, asking nothing. The
    // model outlives no window it asks, and a library of another window is none of this one's.
    MaterialItemModel::setDefaultSetRestorer([window = QPointer<MainWindow>(this)](MaterialItemModel& library) {
        if (!window || !window->materialPanel || window->materialPanel->model() != &library)
            return false;
        // The user asked for none of this: without the service nothing is tried, and a failure stays
        // in the log.
        if (!isServiceConfigured())
            return false;
        const KesvQuietErrorScope quiet;
        const bool arrived = window->downloadMaterialSet(stockMaterialSet, DialogRestoreOption::FullSync, false);
        window->downloadMaterialSet(partnerMaterialSet, DialogRestoreOption::FullSync, false);
        window->downloadMaterialSet(partnerMaterialSet, DialogRestoreOption::FullSync, true);
        return arrived;
    });
}
