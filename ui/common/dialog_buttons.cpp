/*
 * Builds the button row that ends a dialog; the OK / Cancel variant only picks the buttons and
 * leaves the wiring to the general function.
 */
#include "ui/common/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>

#include "app/app_context.h"

QDialogButtonBox* addButtonRow(QDialog& dialog, QBoxLayout& layout, QDialogButtonBox::StandardButtons buttons)
{
    AppContext::removeHelpButton(&dialog);
    // The box belongs to the widget tree, so callers must not delete it.
    auto* box = new QDialogButtonBox(buttons, &dialog);
    layout.addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

QDialogButtonBox* addOkCancelRow(QDialog& dialog, QBoxLayout& layout)
{
    return addButtonRow(dialog, layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}
