/*
 * Asks for a row count and a column count and returns them as a pair. Both boxes come from one
 * helper, so they share range and start value; the base class restores and stores the position.
 */
#include "ui/dialogs/dialog_material_divide.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr int divideTitleText = 1100;
constexpr int divideRowsText = 1101;
constexpr int divideColumnsText = 1102;
constexpr int divideCountMin = 1;
constexpr int divideCountMax = 20;
constexpr int divideCountStart = 2;
constexpr int divideHintWidth = 200;

constexpr auto dividePlacement = placementOf<DialogMaterialDivide>;

QSpinBox* addCountRow(QDialog& dialog, QGridLayout& grid, int row, int textId)
{
    auto* box = new QSpinBox(&dialog);
    // The box itself enforces the limits, so counts() needs no range check of its own.
    box->setRange(divideCountMin, divideCountMax);
    box->setValue(divideCountStart);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid.addWidget(new QLabel(AppContext::instance().comicMaterialText(textId), &dialog), row, 0);
    grid.addWidget(box, row, 1);
    return box;
}

} // namespace

DialogMaterialDivide::DialogMaterialDivide(QWidget* parent) : DialogPlacedBase(dividePlacement(), parent)
{
    setWindowTitle(AppContext::instance().comicMaterialText(divideTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    rowsBox = addCountRow(*this, *grid, 0, divideRowsText);
    columnsBox = addCountRow(*this, *grid, 1, divideColumnsText);
    layout->addLayout(grid);
    addOkCancelRow(*this, *layout);
}

std::pair<int, int> DialogMaterialDivide::counts() const
{
    return {rowsBox->value(), columnsBox->value()};
}

QSize DialogMaterialDivide::sizeHint() const
{
    // The width is 200 times the interface scale, so 300 at a scale of 1.5. The height of 1 is a
    // mere floor, which the layout's minimum size raises to fit the rows.
    return QSize(int(tolv::uiScale() * divideHintWidth), 1);
}

void DialogMaterialDivide::resetMemory()
{
    dividePlacement() = TDialogPlacement();
}
