#pragma once

#include <QDialog>
#include <QJsonArray>

class IDialogSettingRestorable;
class QItemSelectionModel;
class QStandardItemModel;
class QTableView;

// Lists a dialog's named presets from its index; OK restores the chosen one into the owner, the remove
// button deletes one (never the last) with its files.
class DialogRestoreDialogSettings : public QDialog {
    Q_OBJECT

public:
    // The role of a row's title cell that keeps its preset file name.
    static constexpr int fileNameRole = Qt::UserRole + 1;

    DialogRestoreDialogSettings(IDialogSettingRestorable* owner, QWidget* parent = nullptr);

    QTableView* tableView() const { return table_; }

public slots:
    void accept() override;
    void onItemRemoveClicked();
    void createTableView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    IDialogSettingRestorable* owner_;
    QStandardItemModel* model_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    QJsonArray entries_;
    QTableView* table_ = nullptr;
};
