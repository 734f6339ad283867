#include "ui/dialogs/dialog_restore_dialog_settings.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/dialogs/dialog_preset_index.h"
#include "ui/dialogs/dialog_rows.h"
#include "ui/dialogs/dialog_setting_restorable.h"

namespace {

enum RestoreSettingsText {
    restoreNameText = 24,
    restoreNoteText = 25,
    restoreDateText = 27,
    restoreDeleteText = 28,
    restoreTitleText = 29,
    noPresetsText = 30,
    lastPresetText = 31
};
constexpr int restoreDialogWidth = 840;
constexpr int restoreDialogHeight = 480;
constexpr int titleColumnWidth = 200;
constexpr int noteColumnWidth = 400;
constexpr int dateColumnWidth = 180;
constexpr double rowHeightFactor = 1.2;

QStandardItem* presetCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    return item;
}

} // namespace

DialogRestoreDialogSettings::DialogRestoreDialogSettings(IDialogSettingRestorable* owner, QWidget* parent)
    : QDialog(parent), owner_(owner)
{
    AppContext::removeHelpButton(this);
    setObjectName(QStringLiteral("DialogRestoreDialogSettings"));
    resize(restoreDialogWidth, restoreDialogHeight);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.textToolText(restoreTitleText));
    model_ = new QStandardItemModel(this);
    selection_ = new QItemSelectionModel(model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(4);
    auto* listBox = new QWidget(this);
    listBox->setObjectName(QStringLiteral("widget"));
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableView(listBox);
    table_->setObjectName(QStringLiteral("tableView"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setModel(model_);
    table_->setSelectionModel(selection_);
    listLayout->addWidget(table_);
    layout->addWidget(listBox);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget_2"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setSpacing(2);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("buttonRemove"));
    remove->setIcon(QIcon(QStringLiteral(":/images/dialog_settings_remove.png")));
    remove->setText(context.textToolText(restoreDeleteText));
    rowLayout->addWidget(remove);
    addUnfocusedOkCancel(*this, *row, *rowLayout);
    layout->addWidget(row);
    model_->setHorizontalHeaderLabels({context.textToolText(restoreNameText), context.textToolText(restoreNoteText),
                                       context.textToolText(restoreDateText)});
    table_->setColumnWidth(0, titleColumnWidth);
    table_->setColumnWidth(1, noteColumnWidth);
    table_->setColumnWidth(2, dateColumnWidth);
    connect(remove, &QToolButton::clicked, this, &DialogRestoreDialogSettings::onItemRemoveClicked);
}

void DialogRestoreDialogSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    model_->removeRows(0, model_->rowCount());
    PresetIndexState state = PresetIndexState::missing;
    entries_ = readPresetIndex(settingsFolderPath(*owner_), state);
    switch (state) {
    case PresetIndexState::missing:
        QMessageBox::information(this, QString(), AppContext::instance().textToolText(noPresetsText), QMessageBox::Ok);
        return;
    case PresetIndexState::unreadable:
    case PresetIndexState::invalid:
        showPresetSystemError(this);
        return;
    case PresetIndexState::ok:
        createTableView();
        return;
    }
}

void DialogRestoreDialogSettings::createTableView()
{
    for (const QJsonValue& value : std::as_const(entries_)) {
        const QJsonObject entry = value.toObject();
        const QString title = entry.value(QStringLiteral("title")).toString();
        QStandardItem* titleCell = presetCell(title);
        titleCell->setToolTip(title);
        titleCell->setData(entry.value(QStringLiteral("fileName")).toString(), fileNameRole);
        owner_->applyIndexFields(entry, *titleCell);
        const QString note = entry.value(QStringLiteral("note")).toString();
        QStandardItem* noteCell = presetCell(note);
        noteCell->setToolTip(note);
        model_->appendRow({titleCell, noteCell, presetCell(entry.value(QStringLiteral("createdAt")).toString())});
        const int rowIndex = model_->rowCount() - 1;
        table_->setRowHeight(rowIndex, int(table_->rowHeight(rowIndex) * rowHeightFactor));
    }
    if (model_->rowCount() > 0)
        table_->selectRow(0);
}

void DialogRestoreDialogSettings::onItemRemoveClicked()
{
    if (model_->rowCount() <= 1) {
        QMessageBox::warning(this, QString(), AppContext::instance().textToolText(lastPresetText), QMessageBox::Ok);
        return;
    }
    const int row = table_->currentIndex().row();
    if (row < 0 || row >= entries_.size())
        return;
    model_->removeRow(row);
    const QJsonObject entry = entries_.at(row).toObject();
    entries_.removeAt(row);
    const QString folder = settingsFolderPath(*owner_);
    writePresetIndex(folder, entries_);
    for (const char* key : {"fileName", "preview"}) {
        const QString name = presetEntryFile(entry, key);
        if (!name.isEmpty() && QFile::exists(folder + name))
            QFile::remove(folder + name);
    }
    table_->selectRow(0);
}

void DialogRestoreDialogSettings::accept()
{
    const QModelIndexList rows = selection_->selectedRows();
    if (rows.isEmpty())
        return;
    const QString name = presetEntryFile(
        QJsonObject{{QStringLiteral("fileName"), model_->item(rows.first().row(), 0)->data(fileNameRole).toString()}},
        "fileName");
    if (auto* base = dynamic_cast<DialogSettingRestorableBase*>(owner_))
        base->setRestoreList(table_);
    if (!name.isEmpty())
        owner_->restoreSettings(name);
    if (auto* base = dynamic_cast<DialogSettingRestorableBase*>(owner_))
        base->setRestoreList(nullptr);
    QDialog::accept();
}
