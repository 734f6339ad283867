#include "ui/dialogs/dialog_save_dialog_settings.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUuid>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/dialogs/dialog_preset_index.h"
#include "ui/dialogs/dialog_rows.h"
#include "ui/dialogs/dialog_setting_restorable.h"

namespace {

enum SaveSettingsText { nameText = 24, noteText = 25, saveTitleText = 26 };
constexpr int saveDialogWidth = 320;
constexpr int saveDialogHeight = 240;

} // namespace

DialogSaveDialogSettings::DialogSaveDialogSettings(IDialogSettingRestorable* owner, QWidget* parent)
    : QDialog(parent), owner_(owner)
{
    AppContext::removeHelpButton(this);
    setObjectName(QStringLiteral("DialogSaveDialogSettings"));
    resize(saveDialogWidth, saveDialogHeight);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.textToolText(saveTitleText));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("widget1"));
    auto* grid = new QGridLayout(fields);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(0, 3, 0, 3);
    auto* titleLabel = new QLabel(context.textToolText(nameText), fields);
    titleLabel->setObjectName(QStringLiteral("labelTitle"));
    title_ = new QLineEdit(fields);
    title_->setObjectName(QStringLiteral("lineEditTitle"));
    auto* noteLabel = new QLabel(context.textToolText(noteText), fields);
    noteLabel->setObjectName(QStringLiteral("labelNote"));
    noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_ = new QPlainTextEdit(fields);
    note_->setObjectName(QStringLiteral("plainTextEditNote"));
    note_->setTabChangesFocus(true);
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(noteLabel, 1, 0);
    grid->addWidget(note_, 1, 1);
    layout->addWidget(fields);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget2"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    addUnfocusedOkCancel(*this, *row, *rowLayout);
    layout->addWidget(row);
    title_->setText(owner_->defaultPresetTitle());
    note_->setPlainText(owner_->defaultPresetNote());
    title_->setFocus();
}

void DialogSaveDialogSettings::accept()
{
    const QString fileName = presetFileName(QUuid::createUuid(), QDateTime::currentDateTime());
    const auto fail = [this] {
        showPresetSystemError(this);
        QDialog::accept();
    };
    if (!owner_->saveSettings(fileName))
        return fail();
    const QString folder = settingsFolderPath(*owner_);
    PresetIndexState state = PresetIndexState::missing;
    QJsonArray entries = readPresetIndex(folder, state);
    QJsonObject entry;
    entry.insert(QStringLiteral("title"), title_->text());
    entry.insert(QStringLiteral("note"), note_->toPlainText());
    entry.insert(QStringLiteral("fileName"), fileName);
    owner_->addIndexFields(entry);
    entry.insert(QStringLiteral("createdAt"),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    entries.append(entry);
    if (!writePresetIndex(folder, entries))
        return fail();
    QDialog::accept();
}
