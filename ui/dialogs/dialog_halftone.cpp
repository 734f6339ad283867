#include "ui/dialogs/dialog_halftone.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/dialogs/widget_halftone.h"

DialogHalftone::DialogHalftone(QWidget* parent)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.layerPropText(4));
    halftone = new WidgetHalftone(false, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(halftone);
    layout->addStretch(1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
