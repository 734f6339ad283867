#include "ui/home/dialog_kesv_library_settings.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/file_dialogs.h"
#include "ui/home/widget_kesv_library_items.h"
#include "ui/kesvmodel/cloud_box.h"

namespace {

constexpr char folderKey[] = "KesvLibrary/modelFileDir";
constexpr int libraryTitleText = 10179;
constexpr int settingsDescriptionText = 10185;
constexpr int selectFolderText = 10186;
constexpr int closeWithoutFolderText = 10188;
constexpr int folderHoldsFilesText = 10189;
constexpr int settingsPointSize = 9;
constexpr int pathStretch = 10;
constexpr int browseStretch = 2;
constexpr int dialogWidth = 642;
constexpr int dialogHeight = 120;

bool askYesNo(const QString& text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return runCloudBox(box) != QMessageBox::No;
}

} // namespace

TKesvLibraryHost& kesvLibraryHost()
{
    static TKesvLibraryHost host;
    return host;
}

int runKesvLibraryDialog(QDialog& dialog)
{
    const TKesvLibraryHost& host = kesvLibraryHost();
    return host.runDialog ? host.runDialog(dialog) : dialog.exec();
}

DialogKesvLibrarySettings::DialogKesvLibrarySettings(QWidget* parent) : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvLibrarySettings"));
    resize(dialogWidth, dialogHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    label_description = new QLabel(context.messageText(settingsDescriptionText), this);
    label_description->setTextFormat(Qt::PlainText);
    label_description->setStyleSheet(QStringLiteral("margin-top: 4px;\nmargin-bottom: 4px;\nline-height: 4px;"));
    layout->addWidget(label_description);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 2, 2, 2);
    lineEdit_path = new QLineEdit(row);
    lineEdit_path->setReadOnly(true);
    button_browse = new QPushButton(context.messageText(selectFolderText), row);
    button_browse->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    rowLayout->addWidget(lineEdit_path, pathStretch);
    rowLayout->addWidget(button_browse, browseStretch);
    layout->addWidget(row);
    addOkCancelRow(*this, *layout);
    setWindowTitle(context.messageText(libraryTitleText));
    path = modelFileDir();
    lineEdit_path->setText(path);
    setLibraryPointSize(lineEdit_path, settingsPointSize);
    setLibraryPointSize(label_description, settingsPointSize);
    connect(button_browse, &QPushButton::clicked, this, &DialogKesvLibrarySettings::onBrowseClicked);
}

QString DialogKesvLibrarySettings::modelFileDir()
{
    const QSettings* config = kesvLibraryHost().config;
    return config ? config->value(QLatin1String(folderKey)).toString() : QString();
}

void DialogKesvLibrarySettings::setModelFileDir(const QString& folder)
{
    if (QSettings* config = kesvLibraryHost().config)
        config->setValue(QLatin1String(folderKey), folder);
}

void DialogKesvLibrarySettings::onBrowseClicked()
{
    const QString start = path.isEmpty()
        ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath()
        : path;
    const QString chosen = chooseFolderDialog(this, AppContext::instance().messageText(selectFolderText), start);
    if (!chosen.isEmpty())
        path = chosen;
    lineEdit_path->setText(path);
}

void DialogKesvLibrarySettings::accept()
{
    const AppContext& context = AppContext::instance();
    if (path.isEmpty()) {
        if (askYesNo(context.messageText(closeWithoutFolderText)))
            QDialog::accept();
        return;
    }
    const QDir folder(path);
    if (!folder.entryList(QDir::Files).isEmpty()
        && !askYesNo(context.messageText(folderHoldsFilesText).arg(QDir::toNativeSeparators(path))))
        return;
    // A folder that cannot be made is stored all the same: the download says so when it tries again.
    if (!folder.exists())
        QDir().mkpath(path);
    QDialog::accept();
    setModelFileDir(path);
}
