/*
 * Shows a width box and a round-corners box whose values pass from one dialog to the next through
 * a function-local static. The constructor fills the controls from it and hideEvent writes them
 * back. The accessors read the live controls, so they still answer after the dialog has hidden.
 */
#include "ui/dialogs/dialog_expand.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_rows.h"

namespace {

struct TExpandMemory {
    int width = 1;
    bool round = false;
    TDialogPlacement placement;
};

TExpandMemory& expandMemory()
{
    static TExpandMemory memory;
    return memory;
}

enum class ExpandMainText { roundCorners = 140 };
constexpr auto expandMainText = catalogText<&AppContext::uiText, ExpandMainText>;

} // namespace

DialogExpand::DialogExpand(QWidget* parent) : DialogPlacedBase(expandMemory().placement, parent)
{
    auto* layout = new QVBoxLayout(this);
    widthBox = addPixelWidthRow(*this, *layout);
    roundBox = new QCheckBox(expandMainText(ExpandMainText::roundCorners), this);
    layout->addWidget(roundBox);
    addOkCancelRow(*this, *layout);
    // Filled here only, so showing the same object again keeps what its boxes hold.
    widthBox->setValue(expandMemory().width);
    roundBox->setChecked(expandMemory().round);
}

int DialogExpand::width() const
{
    return widthBox->value();
}

bool DialogExpand::roundCorners() const
{
    return roundBox->isChecked();
}

void DialogExpand::resetMemory()
{
    // Assigns over the same object, so references from expandMemory stay valid.
    expandMemory() = TExpandMemory();
}

void DialogExpand::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    // A number can be typed at once, replacing the old one.
    widthBox->setFocus();
    widthBox->selectAll();
}

void DialogExpand::hideEvent(QHideEvent* event)
{
    TExpandMemory& memory = expandMemory();
    memory.width = widthBox->value();
    memory.round = roundBox->isChecked();
    DialogPlacedBase::hideEvent(event);
}
