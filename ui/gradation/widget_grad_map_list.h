#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class GradMapItem;
class GradMapItemView;
class QDialog;
class QItemSelectionModel;
class QStandardItemModel;
class QToolButton;

namespace tolv {
class TGradient;
}

// The user's library of gradation-map presets, shown as a column of icons. It keeps them in
// "gradation_map/gradationMap.json" of the data folder, seeded once from the built-in preset files,
// and rewrites the file after every change. A locked preset can be neither overwritten nor removed.
class WidgetGradMapList : public QWidget {
    Q_OBJECT

public:
    WidgetGradMapList(const QString& dataFolder, QWidget* parent);
    ~WidgetGradMapList() override;

    void load();
    // Writes the list to the preset file; false, logged, when it could not be written.
    bool save();
    // Load, then the buttons; no row is current afterwards.
    void reload();
    // Appends the presets of a built-in preset file once: a path recorded as imported is skipped.
    void importFile(const QString& path);
    void markImported(const QString& path);
    // A gradient's JSON text becomes a new unlocked last preset; message 11094 when it is none.
    bool importJsonText(const QByteArray& text);
    // The current row becomes a copy of the gradient; refused with "Cannot overwrite" for a locked
    // preset or without a current row.
    void overwriteCurrent(const tolv::TGradient& gradient);
    // Appends a copy, unlocked, with no row until the next reload.
    void appendGradient(const tolv::TGradient& gradient);
    void updateButtons();

    tolv::TGradient* currentGradient() const { return current_; }
    int gradientCount() const { return int(gradients_.size()); }
    tolv::TGradient* gradientAt(int index) const { return gradients_.at(size_t(index)).get(); }
    GradMapItem* itemAt(int row) const;
    QString folderPath() const;
    QString presetFilePath() const;
    QString importedFilePath() const;

    GradMapItemView* view = nullptr;
    QStandardItemModel* model = nullptr;
    QItemSelectionModel* selectionModel = nullptr;
    QToolButton* addButton = nullptr;
    QToolButton* copyButton = nullptr;
    QToolButton* removeButton = nullptr;
    QToolButton* settingsButton = nullptr;
    // Runs the settings dialog and the message boxes modally, true when accepted; tests replace it.
    std::function<bool(QDialog& dialog)> dialogRunner;

signals:
    void itemSelected(int row);

public slots:
    void itemSelected();
    void onAddClicked();
    void onCopyClicked();
    void onRemoveClicked();
    void onSettingsClicked();

private:
    void appendPreset(std::unique_ptr<tolv::TGradient> gradient, bool locked);
    void saveAndReload();
    bool runModal(QDialog& dialog);
    int currentRow() const;

    QString dataFolder_;
    std::vector<std::unique_ptr<tolv::TGradient>> gradients_;
    tolv::TGradient* current_ = nullptr;
};
