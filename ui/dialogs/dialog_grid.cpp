/*
 * Builds the two-tab grid dialog and exposes the pages' fields as its own pointers, so a caller
 * can fill and read them without going through a page. The dialog neither checks the values nor
 * converts between the tabs; its base restores the position.
 */
#include "ui/dialogs/dialog_grid.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/widget_grid_pages.h"

namespace {

constexpr auto gridPlacement = placementOf<DialogGrid>;

// The grid settings' block of the miscellaneous texts.
enum class GridMiscText { title = 1800 };
constexpr auto gridMiscText = catalogText<&AppContext::miscText, GridMiscText>;

} // namespace

DialogGrid::DialogGrid(QWidget* parent) : DialogPlacedBase(gridPlacement(), parent)
{
    setWindowTitle(gridMiscText(GridMiscText::title));
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    pixelPage = new WidgetGridPixel(tabs);
    cmPage = new WidgetGridCm(tabs);
    // The order of these two calls makes the tab index equal the unit number that setUnitTab() and
    // unitTab() use.
    tabs->addTab(pixelPage, QStringLiteral("Pixel"));
    tabs->addTab(cmPage, QStringLiteral("Cm"));
    tabs->setCurrentIndex(0);
    pixelX = pixelPage->width;
    pixelY = pixelPage->height;
    subdivisions = pixelPage->subdivisions;
    cmX = cmPage->width;
    cmY = cmPage->height;
    addOkCancelRow(*this, *layout);
}

void DialogGrid::setUnitTab(int unit)
{
    if (unit == 0 || unit == 1)
        tabs->setCurrentIndex(unit);
}

int DialogGrid::unitTab() const
{
    return tabs->currentIndex();
}

void DialogGrid::resetMemory()
{
    gridPlacement() = TDialogPlacement();
}
