/*
 * Shows a single name field above an OK and Cancel row. The field is filled at construction, a
 * caller may replace the text with setName before showing the dialog, and name() returns the text
 * as typed, neither trimmed nor checked for being empty.
 */
#include "ui/brush/dialog_brush_folder.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "ui/common/dialog_buttons.h"

namespace {

constexpr int folderTitleText = 0;
constexpr int folderNameText = 1;
// The first name field holds a number that differs from run to run, until the caller sets a name.
constexpr int64_t folderNameModulus = 999;

} // namespace

DialogBrushFolder::DialogBrushFolder(QWidget* parent) : DialogPlacedByKind(parent)
{
    AppContext& context = AppContext::instance();
    setWindowTitle(context.brushFolderText(folderTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The remainder lies between 0 and 998: 12345 ms gives 357.
    nameEdit_ = new QLineEdit(QString::number(tolv::elapsedMsec() % folderNameModulus), this);
    auto* form = new QFormLayout;
    form->addRow(context.brushFolderText(folderNameText), nameEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addOkCancelRow(*this, *layout);
}

QString DialogBrushFolder::name() const
{
    return nameEdit_->text();
}

void DialogBrushFolder::setName(const QString& name)
{
    nameEdit_->setText(name);
}

void DialogBrushFolder::showEvent(QShowEvent* event)
{
    DialogPlacedByKind::showEvent(event);
    // Done on each show, after any setName, so that typing at once replaces the whole suggested
    // name.
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}
