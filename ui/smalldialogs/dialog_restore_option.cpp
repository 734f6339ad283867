/*
 * Asks one question with two exclusive radio buttons and reads the answer straight from the button
 * state, so no separate copy of the choice is kept.
 */
#include "ui/smalldialogs/dialog_restore_option.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"

namespace {

enum class RestoreText { title = 1, restoringName = 2, chooseUse = 3, fullSync = 4, append = 5 };
constexpr auto restoreText = catalogText<&AppContext::restoreOptionText, RestoreText>;

} // namespace

DialogRestoreOption::DialogRestoreOption(const QString& name, QWidget* parent) : QDialog(parent)
{
    fullSync = new QRadioButton(restoreText(RestoreText::fullSync), this);
    append = new QRadioButton(restoreText(RestoreText::append), this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(fullSync);
    group->addButton(append);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(restoreText(RestoreText::restoringName).arg(name), this));
    layout->addWidget(new QLabel(restoreText(RestoreText::chooseUse), this));
    layout->addWidget(fullSync);
    layout->addWidget(append);
    addOkCancelRow(*this, *layout);
    setWindowTitle(restoreText(RestoreText::title));
    // One button has to start checked: an exclusive group does not let a click clear it, so from
    // here on exactly one is set.
    fullSync->setChecked(true);
}

DialogRestoreOption::~DialogRestoreOption() = default;

DialogRestoreOption::Options DialogRestoreOption::option() const
{
    // With one button always set by the user's clicks, not full sync means append. A cancelled
    // dialog still answers here, so the caller has to look at the dialog's result first.
    return fullSync->isChecked() ? FullSync : Append;
}
