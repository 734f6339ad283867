#pragma once

#include <QDialog>

#include <vector>

#include "app/shortcut_table.h"

class QListView;
class QModelIndex;
class QPushButton;
class QStringListModel;
class QTableWidget;

// The key bindings of the main window's commands by menu. It edits the shortcut table in place; the
// opener keeps a copy to put back when the dialog is rejected, and applies and saves on acceptance.
class DialogShortcut : public QDialog {
    Q_OBJECT

public:
    explicit DialogShortcut(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool isModified() const { return modified; }

    QListView* categories = nullptr;
    QStringListModel* categoryModel = nullptr;
    QTableWidget* bindings = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* initButton = nullptr;

public slots:
    void onCategory(const QModelIndex& index);
    void onTable(const QModelIndex& index);
    void onCellChanged(int row, int column, int previousRow, int previousColumn);
    void onEdit();
    void onClear();
    void onInit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<ShortcutEntry> categoryEntries() const;
    void refill();
    void updateButtons();

    // The category whose entries the table shows, so that a row number never indexes another's.
    int shownCategory = 0;
    bool modified = false;
};
