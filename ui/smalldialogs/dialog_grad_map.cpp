/*
 * Sets up a dialog with only an OK and Cancel row under a fixed title, gives the base class the
 * placement belonging to this dialog type, and passes accept and reject straight to QDialog.
 */
#include "ui/smalldialogs/dialog_grad_map.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr auto gradMapPlacement = placementOf<DialogGradMap>;

} // namespace

DialogGradMap::DialogGradMap(QWidget* parent) : DialogPlacedBase(gradMapPlacement(), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    addOkCancelRow(*this, *row);
    layout->addLayout(row);
    setWindowTitle(text(0));
}

QString DialogGradMap::text(int id)
{
    return id == 0 ? QStringLiteral("Gradation Map") : QString();
}

void DialogGradMap::accept()
{
    QDialog::accept();
}

void DialogGradMap::reject()
{
    QDialog::reject();
}
