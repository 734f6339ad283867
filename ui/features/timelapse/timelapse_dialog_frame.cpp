/*
 * Gives a dialog its name, size and empty outer column; creating the layout on the dialog makes
 * the dialog its owner, so callers fill the returned column but do not delete it.
 */
#include "ui/features/timelapse/timelapse_dialog_frame.h"

#include <QDialog>
#include <QVBoxLayout>

namespace {

constexpr int timelapseDialogMargin = 4;

} // namespace

QVBoxLayout* startTimelapseDialog(QDialog& dialog, const char* name, QSize size, int spacing)
{
    dialog.setObjectName(QLatin1String(name));
    dialog.resize(size);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setSpacing(spacing);
    outer->setContentsMargins(timelapseDialogMargin, timelapseDialogMargin, timelapseDialogMargin,
                              timelapseDialogMargin);
    return outer;
}
