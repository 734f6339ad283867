/*
 * Edits the name and lock of one preset item through two fields and writes them to the item on
 * accept only. The constructor leaves the fields blank, so loadFromItem has to run before the
 * dialog is shown. Saving the preset file is left to the caller.
 */
#include "ui/gradation/dialog_grad_map_maker_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/common/dialog_buttons.h"
#include "ui/gradation/grad_map_item.h"

DialogGradMapMakerSettings::DialogGradMapMakerSettings(GradMapItem* item, QWidget* parent)
    : QDialog(parent), item_(item)
{
    nameEdit = new QLineEdit(this);
    lockBox = new QCheckBox(this);
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
    nameRow->addWidget(nameEdit);
    auto* lockRow = new QHBoxLayout;
    lockRow->addWidget(new QLabel(QStringLiteral("Lock"), this));
    lockRow->addWidget(lockBox);
    layout->addLayout(nameRow);
    layout->addLayout(lockRow);
    addOkCancelRow(*this, *layout);
}

void DialogGradMapMakerSettings::loadFromItem()
{
    lockBox->setChecked(item_->isLocked());
    nameEdit->setText(item_->name());
}

void DialogGradMapMakerSettings::accept()
{
    QDialog::accept();
    // This renames the item's gradient too, so the list that owns the gradient has the new name
    // when it saves.
    item_->setName(nameEdit->text());
    item_->setLocked(lockBox->isChecked());
}

void DialogGradMapMakerSettings::reject()
{
    QDialog::reject();
}
