/*
 * Shows a partner's terms and ties the Ok button to a check box. The constructor picks the texts
 * by brand, clears the box and sets the button's first state; the click slot keeps the two in step
 * from then on. The installed function builds and runs one dialog for each question and reports
 * whether it was accepted.
 */
#include "ui/dialogs/dialog_zuvo_materials_confirmation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/common/dialog_buttons.h"

namespace {

// Message texts: title and label of each brand, and the check box.
constexpr int zuvoTitleText = 50080;
constexpr int zuvoLabelText = 50081;
constexpr int agreeText = 50082;
constexpr int orletTitleText = 51104;
constexpr int orletLabelText = 51105;
constexpr QSize zuvoDialogSize(245, 127);

} // namespace

DialogZuvoMaterialsConfirmation::DialogZuvoMaterialsConfirmation(int brand, QWidget* parent)
    : QDialog(parent), brand_(brand)
{
    const AppContext& texts = AppContext::instance();
    resize(zuvoDialogSize);
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    checkAgree = new QCheckBox(texts.messageText(agreeText), this);
    row->addStretch();
    row->addWidget(checkAgree);
    row->addStretch();
    layout->addLayout(row);
    buttonBox = addOkCancelRow(*this, *layout);

    const bool zuvo = brand_ == 0;
    setWindowTitle(texts.messageText(zuvo ? zuvoTitleText : orletTitleText));
    label->setText(texts.messageText(zuvo ? zuvoLabelText : orletLabelText));
    checkAgree->setChecked(false);
    okButton = buttonBox->button(QDialogButtonBox::Ok);
    cancelButton = buttonBox->button(QDialogButtonBox::Cancel);
    // clicked comes from a click and not from setChecked(), so the first state is set by hand.
    // Code that ticks the box with setChecked() must call onAgreeClicked() as well.
    okButton->setEnabled(checkAgree->isChecked());
    connect(checkAgree, &QCheckBox::clicked, this, &DialogZuvoMaterialsConfirmation::onAgreeClicked);
}

void DialogZuvoMaterialsConfirmation::onAgreeClicked(bool)
{
    okButton->setEnabled(checkAgree->isChecked());
}

void installPartnerTermsDialog()
{
    setPartnerTermsDialog([](QWidget* parent, int kind) {
        // A fresh dialog for each question means the box starts unticked every time. Closing the
        // window counts as Cancel and gives false.
        DialogZuvoMaterialsConfirmation dialog(kind, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}
