#include "ui/smalldialogs/dialog_restore_option.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"

DialogRestoreOption::DialogRestoreOption(const QString& name, QWidget* parent)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& texts = AppContext::instance();
    fullSync = new QRadioButton(texts.restoreOptionText(4), this);
    append = new QRadioButton(texts.restoreOptionText(5), this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(fullSync);
    group->addButton(append);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.restoreOptionText(2).arg(name), this));
    layout->addWidget(new QLabel(texts.restoreOptionText(3), this));
    layout->addWidget(fullSync);
    layout->addWidget(append);
    layout->addWidget(box);
    setWindowTitle(texts.restoreOptionText(1));
    fullSync->setChecked(true);
}

DialogRestoreOption::~DialogRestoreOption() = default;

DialogRestoreOption::Options DialogRestoreOption::option() const
{
    return fullSync->isChecked() ? FullSync : Append;
}
