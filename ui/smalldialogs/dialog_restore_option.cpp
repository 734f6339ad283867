#include "ui/smalldialogs/dialog_restore_option.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"

DialogRestoreOption::DialogRestoreOption(const QString& name, QWidget* parent) : QDialog(parent)
{
    const AppContext& texts = AppContext::instance();
    fullSync = new QRadioButton(texts.restoreOptionText(4), this);
    append = new QRadioButton(texts.restoreOptionText(5), this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(fullSync);
    group->addButton(append);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.restoreOptionText(2).arg(name), this));
    layout->addWidget(new QLabel(texts.restoreOptionText(3), this));
    layout->addWidget(fullSync);
    layout->addWidget(append);
    addOkCancelRow(*this, *layout);
    setWindowTitle(texts.restoreOptionText(1));
    fullSync->setChecked(true);
}

DialogRestoreOption::~DialogRestoreOption() = default;

DialogRestoreOption::Options DialogRestoreOption::option() const
{
    return fullSync->isChecked() ? FullSync : Append;
}
