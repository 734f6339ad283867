#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QListView;
class QSettings;
class QStandardItem;
class QStandardItemModel;

// The messages the user asked not to see again, each ticked; unticking one lets it appear again.
// A message named N records its choice in the main settings as "notDisplayNextTime/N" and the
// general-message id of the text naming it as "notDisplayNextTimeStrKesvMiscIdx/N". Every change is
// written at once; the list is read once, when the dialog is made.
class DialogNotDisplayMessages : public QDialog {
    Q_OBJECT
public:
    // The item data role that holds a row's message name.
    static constexpr int messageNameRole = Qt::UserRole + 1;

    explicit DialogNotDisplayMessages(QSettings& settings, QWidget* parent = nullptr);
    ~DialogNotDisplayMessages() override;

    QLabel* label = nullptr;
    QListView* listView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStandardItemModel* model = nullptr;

private slots:
    void onItemChanged(QStandardItem* item);

private:
    void setupUi();
    void fillList();

    QSettings& settings_;
};
