#include "ui/dialogs/dialog_placement.h"

#include <QRect>
#include <QWidget>

#include "app/app_context.h"

void placeDialog(QWidget& dialog, const TDialogPlacement& placement)
{
    if (placement.stored) {
        dialog.move(placement.position);
        return;
    }
    const QWidget* main = AppContext::instance().mainWindow;
    if (!main)
        return;
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(main->geometry().center());
    dialog.move(frame.topLeft());
}

void rememberDialogPlacement(const QWidget& dialog, TDialogPlacement& placement)
{
    placement.position = dialog.pos();
    placement.stored = true;
}
