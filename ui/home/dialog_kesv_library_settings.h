#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

// What the tutorial library's dialogs use of the main window: its settings file, which keeps the library
// folder, and its document opener; the main window fills it once. Without a settings file (no main
// window) the library has no folder. The runner and the folder opener stand in for the modal runs and
// the system's file browser in tests; empty, the dialogs run with exec and folders open through the
// desktop.
struct TKesvLibraryHost {
    QSettings* config = nullptr;
    // Opens a file as a canvas and keeps it among the recent files; reports its own failures.
    std::function<bool(const QString& path)> openDocument;
    std::function<int(QDialog& dialog)> runDialog;
    std::function<bool(const QUrl& folder)> openFolder;
};
TKesvLibraryHost& kesvLibraryHost();
// Runs a library dialog modally through the host's runner.
int runKesvLibraryDialog(QDialog& dialog);

// Chooses the folder the tutorial library downloads its model documents into. The folder is stored
// exactly as chosen, only on OK, and read anew by every user of it.
class DialogKesvLibrarySettings : public QDialog {
    Q_OBJECT

public:
    explicit DialogKesvLibrarySettings(QWidget* parent = nullptr);

    // The stored folder, empty when none is set or there is no settings file.
    static QString modelFileDir();
    static void setModelFileDir(const QString& folder);

    // The folder being edited: the stored one until the chooser gives another.
    QString path;
    QLabel* label_description = nullptr;
    QLineEdit* lineEdit_path = nullptr;
    QPushButton* button_browse = nullptr;

public slots:
    // An empty folder is confirmed before closing without one, a folder that holds files before using
    // it; a missing folder is made with its parents. Only a chosen folder is stored.
    void accept() override;
    void onBrowseClicked();
};
