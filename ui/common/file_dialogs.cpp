#include "ui/common/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

// A suffix pattern of a filter, "*.png", with the suffix captured.
const QRegularExpression& filterSuffixPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern;
}

// The suffix a filter names first ("PNG (*.png)" gives ".png"); a document's when it names none.
QString filterSuffix(const QString& filter)
{
    const QRegularExpressionMatch match = filterSuffixPattern().match(filter);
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

// Whether the filter names the suffix among its patterns, in any case ("JPEG (*.jpg *.jpeg)" names "JPEG").
bool filterNamesSuffix(const QString& filter, const QString& suffix)
{
    for (QRegularExpressionMatchIterator it = filterSuffixPattern().globalMatch(filter); it.hasNext();)
        if (it.next().captured(1).compare(suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A name typed with a suffix another of the dialog's filters names selects that filter, so that the type
// shown is the one the name will be written as. The name stays as typed: Qt's dialog would put the
// filter's first suffix in place of the typed one.
void followTypedSuffix(QFileDialog& dialog)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [&dialog, edit](const QString& typed) {
        const QString suffix = QFileInfo(typed).suffix();
        if (suffix.isEmpty() || filterNamesSuffix(dialog.selectedNameFilter(), suffix))
            return;
        for (const QString& filter : dialog.nameFilters()) {
            if (!filterNamesSuffix(filter, suffix))
                continue;
            const int cursor = edit->cursorPosition();
            dialog.selectNameFilter(filter);
            if (edit->text() != typed) {
                edit->setText(typed);
                edit->setCursorPosition(cursor);
            }
            return;
        }
    });
}

// The names typed into the dialog's name field, made whole against its folder. As Qt's dialog reads the
// field: text without quotes is one name, quoted names are several.
QStringList typedFileNames(const QFileDialog& dialog)
{
    const auto* edit = dialog.findChild<const QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit || edit->text().trimmed().isEmpty())
        return {};
    const QString text = edit->text();
    QStringList names;
    if (!text.contains(QLatin1Char('"'))) {
        names.append(text);
    } else {
        const QStringList parts = text.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < parts.size(); i += 2)
            if (!parts[i].isEmpty())
                names.append(parts[i]);
    }
    const QDir folder = dialog.directory();
    for (QString& name : names) {
        if (name == QLatin1String("~") || name.startsWith(QStringLiteral("~/")))
            name = QDir::homePath() + name.mid(1);
        name = QDir::cleanPath(folder.absoluteFilePath(name));
    }
    return names;
}

// Qt's dialog hands back the listed files that a typed name matches and drops the typed names that its
// filter does not list: those are kept after the chosen ones, so that the caller takes or refuses each
// by name rather than losing it without a word.
QStringList withTypedFileNames(const QStringList& chosen, const QFileDialog& dialog)
{
    QStringList files = chosen;
    QStringList known;
    for (const QString& file : chosen)
        known.append(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    for (const QString& typed : typedFileNames(dialog)) {
        if (known.contains(typed) || QFileInfo(typed).isDir())
            continue;
        known.append(typed);
        files.append(typed);
    }
    return files;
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
    if (usesNativeFileDialog())
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Read as the dialog accepts, while its name field still holds what was typed.
    QStringList chosen;
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog,
                     [&chosen, &dialog](const QStringList& files) { chosen = withTypedFileNames(files, dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return chosen;
}

QString saveFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (const TFileDialogHook& hook = TFileSaveHook::slot())
        return hook(parent, caption, folder, filter);
    if (usesNativeFileDialog())
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    // A name without a suffix takes the chosen filter's, so that an export as PNG never lands in a
    // file named like a document.
    QFileDialog dialog(parent, caption, proposedSaveLocation(folder, filter), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    followTypedSuffix(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    QString chosen = dialog.selectedFiles().value(0);
    const QString selected = dialog.selectedNameFilter();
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
