#include "ui/commandgroups/document_opening.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"
#include "engine/io/png_read.h"
#include "engine/tile/image_tile.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/commands/command_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/opening/image_resolution.h"
#include "ui/opening/open_problem_text.h"

namespace {

// The texts of opening a file by its path, in the main catalog.
enum class OpenText {
    fileMissing = 51,           // "File does not exist"
    alreadyOpen = 52,           // " is already opened, proceed?"
    openImageTitle = 55,        // "Open Image"
    imageFilter = 56,           // "Images"
    invalidDocument = 91,       // "Invalid KZP file"
    invalidDocumentDetail = 92, // "%1 could not be opened because it isn’t a valid KZP file."
    busyFiltering = 121,        // "Cannot open another while filtering."
};

QString openText(OpenText id)
{
    return AppContext::instance().uiText(int(id));
}

// "Failed to open", the path and, when the reader could say, why.
QString openFailureText(const QString& path, const tolv::TOpenProblem& problem)
{
    return openFailureText(AppContext::instance(), {{path, problem}});
}

} // namespace

bool DocumentOpening::openImageFile(const QString& path, bool addToRecent, bool quiet)
{
    if (!openPathMayProceed(path, quiet))
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const TDocumentFormats& formats = documentFormats();
    const bool native = formats.isNative && formats.isNative(path);
    const bool package = suffix == QLatin1String("dci");
    if (native || package || suffix == QLatin1String("psd") || suffix == QLatin1String("kzp")) {
        auto* canvas = new WidgetChild(&window_.canvasHost(), window_.commandParent());
        const bool loaded = native ? canvas->files().loadKzp(path)
            : package              ? canvas->files().importCanvasTextPackage(path)
                                   : suffix == QLatin1String("psd") && canvas->files().loadPsd(path);
        if (!loaded) {
            // Nothing half-read is ever shown, and the path is never taken. A reader that could
            // say why (a feature it does not take, damage at a byte) has its reason shown too.
            const tolv::TOpenProblem problem = canvas->files().openProblem;
            delete canvas;
            if (quiet)
                return false;
            if (suffix == QLatin1String("kzp") && !native)
                showInvalidNativeFile(path);
            else
                showOpenFailure(openFailureText(path, problem));
            return false;
        }
        // A document opened from a file is a local copy; only the cloud's own open keeps the link.
        if (native)
            canvas->dropCloudIds();
        window_.canvasHost().addCanvas(canvas, path);
        // A damaged layer is opened as far as it could be read, and the user is told which.
        const QString damaged =
            native ? damagedLayersText(AppContext::instance(), canvas->files().nativeLoad) : QString();
        if (!damaged.isEmpty() && !quiet)
            showOpenFailure(path + QStringLiteral("\n\n") + damaged);
        if (addToRecent) {
            rememberOpenFolder(path);
            window_.canvasHost().addRecentFile(path);
        }
        return true;
    }
    // PNG files go through the engine's own reader, into tiles as they are decoded and kept as the
    // document's layer; every other picture through Qt, bounded by what its file can hold.
    tolv::TPNGReadInfo png;
    png.force32 = true;
    const int32_t pngCode = tolv::readPngFile(path.toStdU16String(), png);
    const bool isPng = pngCode != tolv::PNG_READ_NOT_PNG && pngCode != tolv::PNG_READ_OPEN_FAILED;
    tolv::CImage32 image;
    tolv::TImageFileRead read;
    if (isPng)
        read.failure = tolv::pngReadFailure(pngCode);
    else
        read = tolv::readImageFile(path, image, true);
    if (!read.ok()) {
        if (!quiet)
            showOpenFailure(openFailureText(path, tolv::pictureReadProblem(read)));
        return false;
    }
    auto* canvas = new WidgetChild(&window_.canvasHost(), window_.commandParent());
    // A PNG without a resolution in metres takes the one Qt gives such files.
    const int32_t dpi = !isPng   ? imageDpiFromDotsPerMetre(read.dotsPerMetreX)
        : png.pixelsPerMetre > 0 ? imageDpiFromDotsPerMetre(png.pixelsPerMetre)
                                 : tolv::kPngDefaultDpi;
    const auto fill = [&](tolv::CMangaDocument& document) {
        // The read's pixels go into the document as they are taken, so that the two never both hold
        // the picture; the read's copy is gone before the rest is set up.
        if (isPng ? !document.initFromImage32Taking(*png.getImage32()) : !document.initFromImageReleasing(image))
            return false;
        png.clearImages();
        applyOpenedImage(document, dpi, path);
        return true;
    };
    if (!canvas->setUpDocument(fill, WidgetChild::TSavePoint::saved)) {
        delete canvas;
        if (!quiet)
            showOpenFailure(openFailureText(path, tolv::TOpenProblem()));
        return false;
    }
    window_.canvasHost().addCanvas(canvas, path);
    if (addToRecent) {
        rememberOpenFolder(path);
        window_.canvasHost().addRecentFile(path);
    }
    return true;
}

void DocumentOpening::showInvalidNativeFile(const QString& path)
{
    TCanvasBoxRequest request;
    request.parent = window_.commandParent();
    request.icon = QMessageBox::Critical;
    request.text = openText(OpenText::invalidDocument);
    request.informativeText = openText(OpenText::invalidDocumentDetail).arg(path);
    showCanvasBox(request);
}

void DocumentOpening::showOpenFailure(const QString& text)
{
    showCanvasWarning(window_.commandParent(), text);
}

QMdiSubWindow* DocumentOpening::findSubWindowByPath(const QString& path) const
{
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (const auto* canvas = qobject_cast<const WidgetChild*>(window->widget()))
            if (canvas->documentPath() == path)
                return window;
    return nullptr;
}

bool DocumentOpening::openPathMayProceed(const QString& path, bool quiet)
{
    if (!QFileInfo(path).isFile()) {
        if (!quiet)
            showCanvasWarning(window_.commandParent(), openText(OpenText::fileMissing) + QStringLiteral("\n\n") + path);
        return false;
    }
    // A filter dialog previews on the current canvas: no other document comes in under it.
    if (const WidgetChild* current = window_.currentChild(); current && current->filters().isPreviewCaptured()) {
        showCanvasWarning(window_.commandParent(), openText(OpenText::busyFiltering));
        return false;
    }
    if (QMdiSubWindow* open = findSubWindowByPath(path)) {
        TCanvasBoxRequest request;
        request.parent = window_.commandParent();
        request.icon = QMessageBox::Question;
        request.text = openText(OpenText::alreadyOpen) + QStringLiteral("\n\n") + path;
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(request) != QMessageBox::Ok) {
            window_.canvasArea()->mdiArea->setActiveSubWindow(open);
            return false;
        }
    }
    return true;
}

void DocumentOpening::rememberOpenFolder(const QString& path)
{
    window_.settings().setValue(QStringLiteral("main/openFolder"), QFileInfo(path).dir().path());
}

void DocumentOpening::applyOpenedImage(tolv::CMangaDocument& document, int32_t dpi, const QString& path)
{
    document.setDpi(dpi);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        document.getColorManagement().readJpegProfile(path.toStdU16String());
    else if (suffix == QLatin1String("png"))
        document.getColorManagement().readPngProfile(path.toStdU16String());
}

QString DocumentOpening::chooseOpenFile()
{
    QString folder = window_.settings().value(QStringLiteral("main/openFolder")).toString();
    if (folder.isEmpty())
        folder = tolv::desktopFolder();
    // Format names are the formats' own; only the heading of all images is translated.
    const QString filter = openText(OpenText::imageFilter)
        + QStringLiteral(" (*.kzp *.png *.jpg *.jpeg *.bmp *.gif *.psd *.dci *.tif *.tiff *.webp)"
                         ";;Kestrova Redud (*.kzp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp)"
                         ";;GIF (*.gif);;PSD (*.psd);;DCI (*.dci);;TIFF (*.tif *.tiff);;WebP (*.webp)");
    return openFileDialog(window_.commandParent(), openText(OpenText::openImageTitle), folder, filter);
}
