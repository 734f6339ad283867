/*
 * Moves a dialog to its last position when shown and records the position when hidden.
 * DialogPlacedBase holds a reference, so the placement must outlive the dialog.
 */
#include "ui/dialogs/dialog_placement.h"

#include <QWidget>

#include "ui/dialogs/dialog_position.h"

void placeDialog(QWidget& dialog, const TDialogPlacement& placement)
{
    if (placement.stored)
        moveDialogTo(dialog, placement.position);
    else
        centreDialogOnMainWindow(dialog);
}

void rememberDialogPlacement(const QWidget& dialog, TDialogPlacement& placement)
{
    placement.position = dialogPlace(dialog);
    placement.stored = true;
}

DialogPlacedBase::DialogPlacedBase(TDialogPlacement& placement, QWidget* parent)
    : QDialog(parent), placement_(placement)
{
}

void DialogPlacedBase::showEvent(QShowEvent* event)
{
    // QDialog may choose a position of its own while handling the event, so the placing comes
    // after it.
    QDialog::showEvent(event);
    placeDialog(*this, placement_);
}

void DialogPlacedBase::hideEvent(QHideEvent* event)
{
    rememberDialogPlacement(*this, placement_);
    QDialog::hideEvent(event);
}
