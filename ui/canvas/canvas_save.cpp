/*
 * Saves a canvas's document to disk, with the path's suffix deciding which writer runs. save() and
 * saveAs() settle on a path and both end in saveToPath(), which checks for locks, confirms the
 * loss of layers and calls the image, native or PSD writer. Only after a writer reports success
 * does saveToPath() update the document path, the modified flag, the history mark, the title and
 * the recent files, so a failed or cancelled save skips all of these.
 */
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/io/psd_without_alpha.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/canvasfiles/image_file_write.h"
#include "ui/canvasfiles/image_save_options.h"
#include "ui/canvasfiles/locking_processes.h"
#include "ui/canvasfiles/user_folder.h"
#include "ui/common/catalog_text.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/cloud_helpers.h"

namespace {

// The longest side a WebP image can have: 16383 still passes the check in saveImageToPath(), 16384
// is refused before anything is rendered.
constexpr int32_t saveWebpMaxSide = 16383;

// The enumerators are the text numbers handed to the catalogue, so renumbering one would show
// another message.
enum class SaveFileText {
    title = 2,
    saveFailed = 3,
    layersNotKept = 4,
    outOfMemory = 5,
    flattensDraft = 6,
};
enum class SaveLockMessageText { fileLocked = 9702, lockedBy = 9703 };
enum class SaveOptionText { webpTooLarge = 10 };

constexpr auto saveFileText = catalogText<&AppContext::saveCloseText, SaveFileText>;
constexpr auto saveLockText = catalogText<&AppContext::messageText, SaveLockMessageText>;

// The comparison is case-sensitive, so the suffix must already be in lower case, as saveToPath()
// passes it.
bool saveIsImageSuffix(const QString& suffix)
{
    static const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                         QStringLiteral("webp")};
    return suffixes.contains(suffix);
}

// A PSD of the document needs its alpha channel unless the document is one raster layer.
bool saveHasDraftLayer(const tolv::CMangaDocument& document)
{
    // The first draft layer ends the search. Only the draft attribute counts, not whether the
    // layer is visible.
    for (int32_t i = 0; i < document.layers.count(); ++i)
        if (document.getLayer(i)->attributes.draft)
            return true;
    return false;
}

} // namespace

QString CanvasFileCommands::tempFolderPath()
{
    // The cloud client's folder once the main window has named the data folder; a canvas_ made before
    // that (or without a main window) uses the same place under the standard data location.
    const QString shared = ::tempFolderPath();
    if (!shared.isEmpty())
        return shared;
    // The trailing slash matters: saveNativeToPath() appends its directory template straight to
    // this string.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Kestrova/CloudLamora/tmp/");
    makeUserFolder(folder);
    return folder;
}

bool CanvasFileCommands::save()
{
    const QString path = owner_.documentPath();
    // "Untitled" stands in for the path of a document that has no file yet, so there is nothing to
    // overwrite and the user has to choose a name.
    if (path == QLatin1String("Untitled"))
        return saveAs();
    return saveToPath(path, true);
}

bool CanvasFileCommands::saveAs()
{
    const QString path = getSavePath();
    // An empty path means no file was chosen; false tells the caller that nothing was saved.
    if (path.isEmpty())
        return false;
    return saveToPath(QDir::toNativeSeparators(path), true);
}

QString CanvasFileCommands::proposedFilePath(const QString& folderKey) const
{
    // A saved document proposes its own name in its own folder, without the suffix the chosen filter
    // adds.
    const QString name = owner_.documentPath();
    if (name != QLatin1String("Untitled")) {
        const QFileInfo file(name);
        // completeBaseName() drops only the last suffix, so page.v2.kzp is proposed as page.v2.
        return file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
    }
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    const QString remembered = settings_->settingsStore().value(folderKey, QString()).toString();
    // The home folder stays the proposal when neither the remembered folder nor the desktop is an
    // existing directory.
    QString folder = QDir::homePath();
    // A folder that is missing (many desktops have none, a remembered one may be gone) would be proposed
    // as a file name: the next one is.
    for (const QString& candidate : {remembered, desktops.isEmpty() ? QString() : desktops.first()})
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
            folder = candidate;
            break;
        }
    // Ending in a separator, the folder opens with no name filled in.
    return QDir(folder).absolutePath() + QLatin1Char('/');
}

QString CanvasFileCommands::getSavePath()
{
    // saveToPath() writes the same key after a successful save, which is how the dialog reopens in
    // the folder used last.
    const QString proposed = proposedFilePath(QStringLiteral("main/saveFolder"));
    // The suffix of the returned path, not the filter itself, selects the writer in saveToPath(),
    // so a pattern added here needs a branch there too.
    const QString filter = QStringLiteral("Kestrova Redud (*.kzp);;PNG (*.png);;JPEG (*.jpg);;Bitmap (*.bmp);;"
                                          "PSD (*.psd);;TIFF (*.tif);;WebP (*.webp)");
    return saveFileDialog(&owner_, saveFileText(SaveFileText::title), proposed, filter);
}

// Returns true only once the file is written and the canvas has taken over the path. A cancelled
// box or option dialog and a failed write all give false. The lock check runs before any question
// about layers or options, so the user doesn't answer those for a file that can't be written.
bool CanvasFileCommands::saveToPath(const QString& path, bool rememberFolder)
{
    QStringList holders;
    if (findLockingProcesses(holders, path) > 0) {
        TCanvasBoxRequest request;
        request.icon = QMessageBox::Warning;
        request.text = saveLockText(SaveLockMessageText::fileLocked);
        request.informativeText =
            saveLockText(SaveLockMessageText::lockedBy).arg(path, holders.join(QLatin1Char('\n')));
        request.buttons = QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Cancel;
        // Retry starts over with a new lock check, Yes asks for another path through saveAs(), and
        // any other answer gives up with nothing written.
        switch (showCanvasBox(request)) {
        case QMessageBox::Retry:
            return saveToPath(path, true);
        case QMessageBox::Yes:
            return saveAs();
        default:
            return false;
        }
    }
    // Lower case makes PAGE.PNG and page.png take the same branch in the comparisons below.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // There is no writer for these two suffixes below, so the user is asked for another name and
    // format.
    if (suffix == QLatin1String("gif") || suffix == QLatin1String("dci"))
        return saveAs();
    tolv::CMangaDocument& document = *canvas_.document;
    // A flattening save of several layers or of a draft layer leaves the layers unsaved: the file
    // no longer holds them, so closing still asks.
    bool flattensLayers = false;
    // Stays false for a suffix that no branch handles, which then ends in the failure warning like
    // a write error.
    bool result = false;
    if (saveIsImageSuffix(suffix)) {
        const bool draft = saveHasDraftLayer(document);
        // One ordinary layer is saved without a question; two layers, or a single draft layer, ask
        // first. When both reasons apply, the draft text is shown.
        flattensLayers = draft || document.layers.count() >= 2;
        if (flattensLayers) {
            const QString text = saveFileText(draft ? SaveFileText::flattensDraft : SaveFileText::layersNotKept);
            TCanvasBoxRequest request;
            request.parent = &owner_;
            request.icon = QMessageBox::Question;
            request.text = text;
            request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
            if (showCanvasBox(request) != QMessageBox::Ok)
                return false;
        }
        const int outcome = saveImageToPath(path, suffix);
        // A negative outcome was the user's own cancel or has already been explained in a box, so
        // no failure warning follows. Zero goes on to that warning.
        if (outcome < 0)
            return false;
        result = outcome > 0;
    } else if (suffix == QLatin1String("kzp")) {
        result = saveNativeToPath(path);
    } else if (suffix == QLatin1String("psd")) {
        // Only a document that loses nothing without alpha is asked; any other keeps its alpha channel.
        const bool alphaOptional = tolv::canSavePsdWithoutAlpha(document);
        TImageSaveChoices choices;
        if (alphaOptional && !askImageSaveOptions(&owner_, suffix, choices))
            return false;
        const TDocumentFormats& formats = documentFormats();
        // Without a registered PSD writer the result stays false and the save is reported as
        // failed.
        if (formats.savePsd) {
            tolv::CWaitCursorScope wait;
            const TCentralProgressScope progress;
            result = formats.savePsd(document, path, alphaOptional && choices.omitAlpha);
        }
    }
    if (!result) {
        showCanvasWarning(&owner_, saveFileText(SaveFileText::saveFailed) + QStringLiteral("\n\n") + path);
        return false;
    }
    owner_.setDocumentPath(path);
    document.modified = 0;
    if (!flattensLayers)
        canvas_.history->markSaved();
    owner_.updateWindowTitle();
    if (rememberFolder) {
        settings_->settingsStore().setValue(QStringLiteral("main/saveFolder"), QFileInfo(path).dir().path());
        files_->addRecentFile(path);
    }
    owner_.colourSettingsChanged = false;
    files_->onCanvasSaved(&owner_);
    return true;
}

// Returns 1 when the file was written, 0 when rendering or writing failed, and -1 when the options
// were cancelled or the document is too large for WebP. It goes from options to a flattened QImage
// to the file, and leaves the document path and saved marks to saveToPath().
int CanvasFileCommands::saveImageToPath(const QString& path, const QString& suffix)
{
    tolv::CMangaDocument& document = *canvas_.document;
    TImageSaveChoices choices;
    // A document shown on the checkerboard starts with transparency selected in the options.
    choices.transparent = document.checkerBG != 0;
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    const bool tiff = suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
    const bool webp = suffix == QLatin1String("webp");
    // The quality of the last JPEG save is the starting value, or 90 when none was stored.
    if (jpeg)
        choices.quality = settings_->settingsStore().value(QStringLiteral("env/jpeg"), 90).toInt();
    if (webp) {
        if (document.width > saveWebpMaxSide || document.height > saveWebpMaxSide) {
            showCanvasWarning(
                nullptr,
                AppContext::instance().saveOptionsText(int(SaveOptionText::webpTooLarge)).arg(saveWebpMaxSide));
            return -1;
        }
        choices.quality = settings_->settingsStore().value(QStringLiteral("env/webpQuality"), 90).toInt();
        choices.lossless = settings_->settingsStore().value(QStringLiteral("env/webpLossless"), false).toBool();
        choices.keepAlpha =
            settings_->settingsStore().value(QStringLiteral("env/webpKeepAlphaChannel"), false).toBool();
    }
    // BMP has no options to ask for. The two spellings of JPEG and of TIFF are reduced to one
    // each, so jpeg asks as jpg and tiff as tif.
    if (suffix != QLatin1String("bmp")
        && !askImageSaveOptions(&owner_,
                                jpeg       ? QStringLiteral("jpg")
                                    : tiff ? QStringLiteral("tif")
                                           : suffix,
                                choices))
        return -1;
    const bool png = suffix == QLatin1String("png");
    QImage image;
    bool allocated = false;
    {
        // The enclosing block ends the wait cursor and frees the render buffers before a warning
        // is shown or the file is written.
        tolv::CWaitCursorScope wait;
        tolv::TRenderOptions options;
        if (png && choices.grey) {
            // The grey image has no alpha channel, so the document is rendered over opaque white.
            options.background = 0xFFFFFFFF;
            tolv::CImageTile<tolv::CImage8> tiles;
            if (tiles.resize(document.width, document.height)
                && tolv::renderDocumentToTiles8(document, tiles, options, 0, document.height, nullptr)) {
                image = QImage(document.width, document.height, QImage::Format_Grayscale8);
                if (!image.isNull()) {
                    tiles.toQImageRows(image, int32_t(document.getDpi()));
                    allocated = true;
                }
            }
        } else {
            // A checkerboard document becomes white wherever the output has to be opaque, for
            // instance as JPEG; other documents use their own background colour. Only a
            // transparent PNG or a WebP that keeps alpha replaces this with 0, a fully transparent
            // background.
            uint32_t background = document.checkerBG ? 0xFFFFFFFFu : document.background.value();
            if ((png && choices.transparent) || (webp && choices.keepAlpha))
                background = 0;
            options.background = background;
            options.colorManaged = 1;
            tolv::CImage32 flat;
            if (flat.resize(document.width, document.height)) {
                tolv::renderDocumentToImage(document, flat, options, nullptr);
                const bool rgb = png && !choices.transparent;
                // The pixel format and the converter below must be chosen by the same flag:
                // toQImage24() fills the three-byte RGB888 rows, toQImage() the four-byte ARGB32
                // ones.
                image = QImage(document.width, document.height, rgb ? QImage::Format_RGB888 : QImage::Format_ARGB32);
                if (!image.isNull() && image.width() == document.width && image.height() == document.height) {
                    if (rgb)
                        flat.toQImage24(image, int32_t(document.getDpi()));
                    else
                        flat.toQImage(image, int32_t(document.getDpi()));
                    allocated = true;
                }
            }
        }
    }
    if (!allocated) {
        showCanvasWarning(&owner_, saveFileText(SaveFileText::outOfMemory));
        return 0;
    }
    bool written = false;
    if (png || suffix == QLatin1String("bmp")) {
        written = writeImageFile(image, path, png ? "PNG" : "BMP", -1, -1);
    } else if (jpeg) {
        written = writeImageFile(image, path, "JPG", choices.quality, -1);
        // Becomes the starting value of the next JPEG save. A cancelled option dialog has returned
        // earlier and leaves the old value in place.
        settings_->settingsStore().setValue(QStringLiteral("env/jpeg"), choices.quality);
    } else if (tiff) {
        written = writeImageFile(image, path, "TIFF", -1, choices.compress ? 1 : 0);
    } else if (webp) {
        // Lossless goes to the writer as quality 100, while the settings keep the user's own
        // number: lossless with quality 80 writes at 100 and stores 80.
        written = writeImageFile(image, path, "WEBP", choices.lossless ? 100 : choices.quality, -1);
        settings_->settingsStore().setValue(QStringLiteral("env/webpQuality"), choices.quality);
        settings_->settingsStore().setValue(QStringLiteral("env/webpLossless"), choices.lossless);
        settings_->settingsStore().setValue(QStringLiteral("env/webpKeepAlphaChannel"), choices.keepAlpha);
    }
    return written ? 1 : 0;
}

bool CanvasFileCommands::saveNativeToPath(const QString& path)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.saveNative)
        return false;
    tolv::CMangaDocument& document = *canvas_.document;
    // QTemporaryDir replaces XXXXXX with a unique ending, so saves running at the same time don't
    // share part files, and it removes the directory when the function returns.
    QTemporaryDir parts(tempFolderPath() + QStringLiteral("save-XXXXXX"));
    if (!parts.isValid())
        return false;
    bool ok = false;
    {
        tolv::CWaitCursorScope wait;
        int32_t w = 0;
        int32_t h = 0;
        // Gives up the view's buffers for the duration of the save and keeps the size in w and h.
        // resizeKeepRatio() has to run after a failed save as well, so the result goes into ok
        // instead of returning early.
        canvas_.view->releaseBuffers(w, h);
        ok = formats.saveNative(document, path, parts.path() + QLatin1Char('/'), true);
        canvas_.view->resizeKeepRatio(w, h);
        // The written file is checked as well: a save the writer called successful counts only if
        // isNative() recognises the result.
        ok = ok && formats.isNative && formats.isNative(path);
    }
    owner_.repaintAll();
    // The part files go whatever the outcome: a failed save has nothing in them worth keeping.
    return ok;
}
