#include "ui/filters/dialog_radial_blur.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/filters/filter_dialog_frame.h"

DialogRadialBlur::DialogRadialBlur(QWidget* parent) : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    setWindowTitle(QStringLiteral("Radial Blur"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DialogRadialBlur::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeFilterDialog(*this);
}

void DialogRadialBlur::hideEvent(QHideEvent* event)
{
    rememberFilterDialogPlace(*this);
    QDialog::hideEvent(event);
}
