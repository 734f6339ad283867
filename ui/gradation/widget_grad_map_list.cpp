/*
 * Shows the user's gradation-map presets as rows of a view and keeps them in a JSON file.
 * gradients_ owns the gradients, and row i shows gradients_[i] through a borrowed pointer, so the
 * two must stay in step. The button handlers change the list or an item and then call
 * saveAndReload, which writes the file and builds all rows and gradients anew from it; pointers to
 * the old ones, current_ included, end there. A second file names the preset files already
 * imported, so that load does not add them again.
 */
#include "ui/gradation/widget_grad_map_list.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/colour/gradient.h"
#include "engine/geometry/display_scale.h"
#include "ui/gradation/dialog_grad_map_maker_settings.h"
#include "ui/gradation/grad_map_item.h"
#include "ui/gradation/gradation_preset_json.h"

namespace {

const QString presetResourceFolder = QStringLiteral(":/GradationMap/");
const QString builtInPresetFile = QStringLiteral(":/GradationMap/preset1.json");
constexpr double presetViewIconWidth = 320;
constexpr double presetViewIconHeight = 75;
constexpr qsizetype importedListLimit = qsizetype(1) << 20;
constexpr int importFailedText = 11094;
constexpr uint32_t newPresetLeft = 0xff000000u;
constexpr uint32_t newPresetRight = 0xffffffffu;
constexpr int32_t newPresetInterpolation = 1;

QToolButton* presetButton(QWidget* parent, const QString& text, const QString& icon, int tip)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setToolTip(AppContext::instance().messageText(tip));
    return button;
}

// Writes beside the file and renames over it, so a failed write leaves the last good file.
bool writePresetFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The size comparison catches a short write. Without a successful commit, QSaveFile drops its
    // temporary file and leaves the target alone.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    qDebug() << "The gradation map file could not be written, it keeps its last content:" << path << file.errorString();
    return false;
}

// Empty bytes stand for a missing, unreadable or oversized file as well as for an empty one.
QByteArray readSmallFile(const QString& path, qsizetype limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return {};
    return file.readAll();
}

} // namespace

WidgetGradMapList::WidgetGradMapList(const QString& dataFolder, QWidget* parent)
    : QWidget(parent), dataFolder_(dataFolder)
{
    view = new GradMapItemView(this);
    model = new QStandardItemModel(this);
    selectionModel = new QItemSelectionModel(model, this);
    view->setModel(model);
    // Has to follow setModel, which gives the view a new selection model of its own.
    view->setSelectionModel(selectionModel);
    view->header()->hide();
    view->setIndentation(0);
    view->setObjectName(QStringLiteral("WidgetGradMapListTreeView"));
    view->setIconSize(QSize(int(tolv::uiScale() * presetViewIconWidth), int(tolv::uiScale() * presetViewIconHeight)));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(true);

    addButton = presetButton(this, QStringLiteral("Add"), QStringLiteral(":/images/icon_gradmap_list_add.png"), 11098);
    copyButton = presetButton(this, QStringLiteral("Copy"), QStringLiteral(":/images/icon_gradmap_copy.png"), 11099);
    removeButton =
        presetButton(this, QStringLiteral("Remove"), QStringLiteral(":/images/icon_gradmap_remove.png"), 11101);
    settingsButton = presetButton(this, QStringLiteral("Settings"),
                                  QStringLiteral(":/images/icon_gradmap_item_settings.png"), 11100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    auto* row = new QHBoxLayout;
    row->addWidget(addButton);
    row->addWidget(copyButton);
    row->addWidget(settingsButton);
    row->addStretch();
    row->addWidget(removeButton);
    layout->addLayout(row);
    copyButton->setEnabled(false);
    removeButton->setEnabled(false);
    settingsButton->setEnabled(false);

    // Filled before the signals are connected, so that building the rows does not run the
    // selection handler.
    reload();
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
            qOverload<>(&WidgetGradMapList::itemSelected));
    connect(addButton, &QToolButton::clicked, this, &WidgetGradMapList::onAddClicked);
    connect(copyButton, &QToolButton::clicked, this, &WidgetGradMapList::onCopyClicked);
    connect(removeButton, &QToolButton::clicked, this, &WidgetGradMapList::onRemoveClicked);
    connect(settingsButton, &QToolButton::clicked, this, &WidgetGradMapList::onSettingsClicked);
    // Comes after the connections so that itemSelected runs for the first row and sets current_
    // and the buttons. In an empty list the index is invalid and nothing is selected.
    selectionModel->setCurrentIndex(model->index(0, 0), QItemSelectionModel::ClearAndSelect);
}

WidgetGradMapList::~WidgetGradMapList() = default;

QString WidgetGradMapList::folderPath() const
{
    // Plain joining: dataFolder_ has to end with a slash.
    return dataFolder_ + QStringLiteral("gradation_map/");
}

QString WidgetGradMapList::presetFilePath() const
{
    return folderPath() + QStringLiteral("gradationMap.json");
}

QString WidgetGradMapList::importedFilePath() const
{
    return folderPath() + QStringLiteral("imported.json");
}

GradMapItem* WidgetGradMapList::itemAt(int row) const
{
    // Null for a row outside the model and for an item of another type; callers check for it.
    return dynamic_cast<GradMapItem*>(model->item(row));
}

int WidgetGradMapList::currentRow() const
{
    const QModelIndex index = selectionModel->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void WidgetGradMapList::appendPreset(std::unique_ptr<tolv::TGradient> gradient, bool locked)
{
    auto* item = new GradMapItem;
    item->setLocked(locked);
    // Follows setLocked because this call draws the icon, lock mark included. The item's pointer
    // stays good when the unique_ptr moves into gradients_, as the gradient itself does not move.
    // The model takes over the item.
    item->setGradient(gradient.get());
    gradients_.push_back(std::move(gradient));
    model->appendRow(item);
}

void WidgetGradMapList::load()
{
    // current_ and the items point at gradients that gradients_ owns, so they go before the
    // gradients do.
    current_ = nullptr;
    model->clear();
    gradients_.clear();
    QDir().mkpath(folderPath());
    const QString path = presetFilePath();
    if (QFile::exists(path)) {
        std::vector<TGradationPreset> presets;
        QFile file(path);
        const bool fits = file.open(QIODevice::ReadOnly) && file.size() <= gradationPresetFileLimit;
        const QByteArray bytes = fits ? file.readAll() : QByteArray();
        // Closed before the rename below, which can fail on an open file on some platforms.
        file.close();
        if (fits && readGradationPresets(bytes, EGradationOlderElement::gradient, presets)) {
            for (TGradationPreset& preset : presets)
                appendPreset(std::move(preset.gradient), preset.locked);
        } else {
            // The list starts empty and is written at the next change: the unreadable file goes aside
            // first, so that nothing the user had is overwritten.
            const QString aside = path + QStringLiteral(".bad-")
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            // QFile::rename does not replace an existing file, so a name already taken leaves the
            // file where it is, and the log says so.
            const bool moved = QFile::rename(path, aside);
            qDebug() << "The gradation map file could not be read, the preset list starts empty;"
                     << (moved ? "the file was kept as" : "the file could not be moved to") << aside;
        }
        // A user who already has a preset file does not get the built-in presets added to it. On a
        // first start there is no such file, this step is skipped and the loop below imports them.
        markImported(builtInPresetFile);
    }
    const QStringList names =
        QDir(presetResourceFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        importFile(presetResourceFolder + name);
}

void WidgetGradMapList::importFile(const QString& path)
{
    // A missing or unreadable list parses to an empty array, so nothing counts as imported yet.
    const QJsonArray imported = QJsonDocument::fromJson(readSmallFile(importedFilePath(), importedListLimit)).array();
    for (const QJsonValue& entry : imported) {
        if (entry.toString() == path)
            return;
    }
    std::vector<TGradationPreset> presets;
    // The result is not needed: a file that does not read leaves presets empty, adds no row and is
    // still marked below.
    readGradationPresets(readSmallFile(path, gradationPresetFileLimit), EGradationOlderElement::empty, presets);
    for (TGradationPreset& preset : presets)
        appendPreset(std::move(preset.gradient), preset.locked);
    // Marked only once the presets are on disk. In the other order a failed save would lose them,
    // as the next load would skip the file.
    if (save())
        markImported(path);
}

void WidgetGradMapList::markImported(const QString& path)
{
    QJsonArray imported = QJsonDocument::fromJson(readSmallFile(importedFilePath(), importedListLimit)).array();
    // Keeps each path in the list once, since load marks the built-in file on each run that finds
    // a preset file.
    for (const QJsonValue& entry : imported) {
        if (entry.toString() == path)
            return;
    }
    imported.append(path);
    writePresetFile(importedFilePath(), QJsonDocument(imported).toJson(QJsonDocument::Indented));
}

bool WidgetGradMapList::save()
{
    std::vector<TGradationPresetOut> presets;
    presets.reserve(gradients_.size());
    for (size_t i = 0; i < gradients_.size(); ++i) {
        TGradationPresetOut preset;
        preset.gradient = gradients_[i].get();
        // A gradient just pushed by a handler has no row yet. With 3 rows and 4 gradients the
        // fourth is written without a lock and reads back unlocked.
        if (const GradMapItem* item = itemAt(int(i)))
            preset.locked = item->isLocked();
        presets.push_back(preset);
    }
    QDir().mkpath(folderPath());
    return writePresetFile(presetFilePath(), writeGradationPresets(presets));
}

void WidgetGradMapList::reload()
{
    load();
    updateButtons();
}

void WidgetGradMapList::saveAndReload()
{
    // The reload shows what is on disk, so after a failed write the list returns to the file's
    // last content.
    save();
    reload();
}

void WidgetGradMapList::updateButtons()
{
    const int row = currentRow();
    copyButton->setEnabled(row >= 0);
    settingsButton->setEnabled(row >= 0);
    const GradMapItem* item = row >= 0 ? itemAt(row) : nullptr;
    // A row whose item is not a GradMapItem has no lock and counts as removable.
    removeButton->setEnabled(row >= 0 && !(item && item->isLocked()));
}

void WidgetGradMapList::itemSelected()
{
    updateButtons();
    const int row = currentRow();
    if (row < 0 || size_t(row) >= gradients_.size())
        return;
    // Stays valid while gradients_ grows, since the vector holds pointers; it ends with a reload
    // or with the removal of this gradient.
    current_ = gradients_[size_t(row)].get();
    emit itemSelected(row);
}

void WidgetGradMapList::onAddClicked()
{
    auto gradient = std::make_unique<tolv::TGradient>();
    gradient->reset(u"----", 0, 0);
    gradient->addColorAnchor(newPresetLeft, 1.0, newPresetInterpolation, 0.0);
    gradient->addColorAnchor(newPresetRight, 1.0, newPresetInterpolation, 1.0);
    // No row is made here: the reload builds it from the saved file.
    gradients_.push_back(std::move(gradient));
    saveAndReload();
}

// Adds a copy at the end of gradients_ only. The caller has to follow with saveAndReload for it to
// reach the file and the view.
void WidgetGradMapList::appendGradient(const tolv::TGradient& gradient)
{
    auto copy = std::make_unique<tolv::TGradient>();
    copy->copyFrom(gradient);
    gradients_.push_back(std::move(copy));
}

void WidgetGradMapList::onCopyClicked()
{
    // Null after a reload until a row is selected again.
    if (!current_)
        return;
    appendGradient(*current_);
    saveAndReload();
}

void WidgetGradMapList::onRemoveClicked()
{
    const int row = currentRow();
    const GradMapItem* item = row >= 0 ? itemAt(row) : nullptr;
    // Tests the lock again and does not rely on the button's state alone.
    if (!current_ || row < 0 || size_t(row) >= gradients_.size() || (item && item->isLocked()))
        return;
    // The row goes with its gradient, so that every other preset keeps its own lock in the save.
    model->removeRow(row);
    // Erased at the same index as the row. If row 1 of 3 kept its item, the save would pair the
    // old third gradient, now at index 1, with the lock of the removed one.
    gradients_.erase(gradients_.begin() + row);
    // It may point at the gradient just erased.
    current_ = nullptr;
    saveAndReload();
}

void WidgetGradMapList::onSettingsClicked()
{
    const int row = currentRow();
    GradMapItem* item = row >= 0 ? itemAt(row) : nullptr;
    if (!current_ || !item)
        return;
    // The dialog borrows the item, which stays alive while it runs as nothing reloads the list
    // before it ends.
    DialogGradMapMakerSettings dialog(item, nullptr);
    dialog.loadFromItem();
    if (runModal(dialog))
        saveAndReload();
}

bool WidgetGradMapList::runModal(QDialog& dialog)
{
    // A dialogRunner, when set, replaces exec, and its result counts as the answer.
    return dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

void WidgetGradMapList::overwriteCurrent(const tolv::TGradient& gradient)
{
    const int row = currentRow();
    const GradMapItem* item = row >= 0 ? itemAt(row) : nullptr;
    if (item && !item->isLocked() && size_t(row) < gradients_.size()) {
        // Copies into the existing gradient, so current_ and the item's pointer stay valid. This
        // changes memory only: the file and the row's icon keep the old gradient until a later
        // save and reload.
        gradients_[size_t(row)]->copyFrom(gradient);
        return;
    }
    // Reached when no row is current or the preset is locked.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("Cannot overwrite"),
                    QMessageBox::Ok, this);
    runModal(box);
}

bool WidgetGradMapList::importJsonText(const QByteArray& text)
{
    auto gradient = std::make_unique<tolv::TGradient>();
    // Only a complete read is accepted here, unlike in a preset file, where a partly read gradient
    // is kept. On failure the list has not been touched.
    if (!gradient->readJson(text.toStdString())) {
        QMessageBox box(QMessageBox::Warning, QString(), AppContext::instance().messageText(importFailedText),
                        QMessageBox::Close);
        runModal(box);
        return false;
    }
    // Goes to the end of the list and, having no row at the save, comes back unlocked.
    gradients_.push_back(std::move(gradient));
    saveAndReload();
    return true;
}
