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
