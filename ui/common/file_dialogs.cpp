#include "ui/common/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>

#include "ui/common/hook_slot.h"
#include "ui/common/window_services.h"

namespace {

// The three dialogs share a signature: each is a slot of its own.
struct TFileSaveHook : THookSlot<TFileSaveHook, TFileDialogHook> {};
struct TFileOpenHook : THookSlot<TFileOpenHook, TFileDialogHook> {};
struct TFolderChooseHook : THookSlot<TFolderChooseHook, TFileDialogHook> {};

bool usesNativeFileDialog()
{
    const QWidget* window = windowServices().window;
    return window && window->property("useNativeFileDialog").toBool();
}

QFileDialog::Options fileDialogOptions()
{
    return usesNativeFileDialog() ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontUseNativeDialog);
}

// The suffix a filter names first ("PNG (*.png)" gives ".png"); a document's when it names none.
QString filterSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? QLatin1Char('.') + match.captured(1) : QStringLiteral(".kzp");
}

// Qt's dialog proposes a name in the folder; a location that already names a file stays as it is, so
// that "Save As" still offers the document's own name.
QString proposedSaveLocation(const QString& folder, const QString& filter)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator())
        && !QFileInfo(folder).isDir())
        return folder;
    QString location = folder;
    if (!location.isEmpty() && !location.endsWith(QLatin1Char('/')) && !location.endsWith(QDir::separator()))
        location += QDir::separator();
    return location + QStringLiteral("Untitled") + filterSuffix(filter);
}

} // namespace

QString openFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (const TFileDialogHook& hook = TFileOpenHook::slot())
        return hook(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, fileDialogOptions());
}

QStringList openFilesDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter, nullptr, fileDialogOptions());
}

QString saveFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (const TFileDialogHook& hook = TFileSaveHook::slot())
        return hook(parent, caption, folder, filter);
    if (usesNativeFileDialog())
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    // A name without a suffix takes the chosen filter's, so that an export as PNG never lands in a
    // file named like a document.
    QString selected;
    QString chosen = QFileDialog::getSaveFileName(parent, caption, proposedSaveLocation(folder, filter), filter,
                                                  &selected, QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += filterSuffix(selected.isEmpty() ? filter : selected);
    return chosen;
}

QString chooseFolderDialog(QWidget* parent, const QString& caption, const QString& folder)
{
    if (const TFileDialogHook& hook = TFolderChooseHook::slot())
        return hook(parent, caption, folder, QString());
    return QFileDialog::getExistingDirectory(parent, caption, folder, fileDialogOptions() | QFileDialog::ShowDirsOnly);
}

TFileDialogHook setSaveFileDialog(TFileDialogHook dialog)
{
    return TFileSaveHook::replace(std::move(dialog));
}

TFileDialogHook setOpenFileDialog(TFileDialogHook dialog)
{
    return TFileOpenHook::replace(std::move(dialog));
}

TFileDialogHook setChooseFolderDialog(TFileDialogHook dialog)
{
    return TFolderChooseHook::replace(std::move(dialog));
}
