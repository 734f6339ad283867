/*
 * Asks for a name in a single line edit, which is itself the only store of the text. The placement
 * record handed to the base at construction belongs to the class and not to one dialog, so it
 * outlives each instance.
 */
#include "ui/dialogs/dialog_snap.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr auto snapPlacement = placementOf<DialogSnap>;

} // namespace

DialogSnap::DialogSnap(QWidget* parent) : DialogPlacedBase(snapPlacement(), parent)
{
    auto* layout = new QVBoxLayout(this);
    nameEdit = new QLineEdit(this);
    layout->addWidget(nameEdit);
    addOkCancelRow(*this, *layout);
}

void DialogSnap::setName(const QString& name)
{
    nameEdit->setText(name);
}

QString DialogSnap::name() const
{
    return nameEdit->text();
}

void DialogSnap::resetMemory()
{
    // The call yields the record itself, so assigning a default one clears it for later dialogs.
    snapPlacement() = TDialogPlacement();
}

void DialogSnap::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    // A name can be typed at once, replacing the suggested one.
    nameEdit->setFocus(Qt::OtherFocusReason);
    nameEdit->selectAll();
}
