/*
 * Decides whether a path may be opened and does the small steps around opening: choosing a file,
 * remembering its folder, taking resolution and colour profile from an image, and dropping a
 * document's artwork ids. openPathMayProceed tests the file, then a running filter preview, then a
 * window already showing the path, and stops at the first refusal. chooseOpenFile starts in the
 * folder that rememberOpenFolder stored, so both must use the same settings key.
 */
#include "ui/common/file_dialogs.h"
#include "ui/shell/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStandardPaths>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/opening/image_resolution.h"

namespace {

// The texts of opening a file by its path, in the main catalog.
enum class OpenText {
    fileMissing = 51,    // "File does not exist"
    alreadyOpen = 52,    // " is already opened, proceed?"
    openImageTitle = 55, // "Open Image"
    imageFilter = 56,    // "Images"
    busyFiltering = 121, // "Cannot open another while filtering."
};

QString openText(OpenText id)
{
    return AppContext::instance().uiText(int(id));
}

} // namespace

// Compares the path text exactly, so the same file spelled in another way, for example in other
// letter case, is not found. Sub-windows that hold something other than a WidgetChild are passed
// over, and the earliest created match wins. Null means no match.
QMdiSubWindow* MainWindow::findSubWindowByPath(const QString& path) const
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (const auto* canvas = qobject_cast<const WidgetChild*>(window->widget()))
            if (canvas->documentPath() == path)
                return window;
    return nullptr;
}

bool MainWindow::openPathMayProceed(const QString& path, bool quiet)
{
    // isFile is false for a folder as well as for a missing path, so both end here.
    if (!QFileInfo(path).isFile()) {
        // quiet silences this box alone; the two boxes further down appear regardless.
        if (!quiet) {
            TCanvasBoxRequest request;
            request.parent = this;
            request.icon = QMessageBox::Warning;
            request.text = openText(OpenText::fileMissing) + QStringLiteral("\n\n") + path;
            showCanvasBox(request);
        }
        return false;
    }
    // A filter dialog previews on the current canvas: no other document comes in under it.
    if (const WidgetChild* current = currentChild(); current && current->canvas.view->preview.isCaptured()) {
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text = openText(OpenText::busyFiltering);
        showCanvasBox(request);
        return false;
    }
    if (QMdiSubWindow* open = findSubWindowByPath(path)) {
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.text = openText(OpenText::alreadyOpen) + QStringLiteral("\n\n") + path;
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel refuses but brings the window already open to the front. OK falls through to
        // true, so one path can end up in two windows.
        if (showCanvasBox(request) != QMessageBox::Ok) {
            central->mdiArea->setActiveSubWindow(open);
            return false;
        }
    }
    return true;
}

void MainWindow::rememberOpenFolder(const QString& path)
{
    // Stores the folder, not the file: /a/b/c.png leaves /a/b.
    settings_->setValue(QStringLiteral("main/openFolder"), QFileInfo(path).dir().path());
}

void MainWindow::applyOpenedImage(WidgetChild* canvas, const QImage& image, const QString& path)
{
    tolv::CMangaDocument& document = *canvas->canvas.document;
    document.setDpi(imageDpiFromDotsPerMetre(image.dotsPerMeterX()));
    // The suffix, not the content, picks the profile reader. Lower case lets PHOTO.JPG match too;
    // with any other suffix no profile is read here.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        document.getColorManagement().readJpegProfile(path.toStdU16String());
    else if (suffix == QLatin1String("png"))
        document.getColorManagement().readPngProfile(path.toStdU16String());
}

void MainWindow::detachFromCloud(WidgetChild* canvas)
{
    tolv::CMangaDocument& document = *canvas->canvas.document;
    // A negative id means there is no artwork to detach from. The reset below leaves -1, so a
    // second call returns here.
    if (document.artworkId < 0)
        return;
    document.setArtworkType(std::string());
    document.artworkId = -1;
    document.parentArtworkId = -1;
    document.version = -1;
    document.parentVersion = -1;
}

QString MainWindow::chooseOpenFile()
{
    QString folder = settings_->value(QStringLiteral("main/openFolder")).toString();
    // Before a folder has been stored the setting reads as empty, and the desktop is used.
    // value(0) gives an empty string instead of failing if the system names no desktop folder.
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
    // Format names are the formats' own; only the heading of all images is translated.
    const QString filter = openText(OpenText::imageFilter)
        + QStringLiteral(" (*.kzp *.png *.jpg *.jpeg *.bmp *.gif *.psd *.dci *.tif *.tiff *.webp)"
                         ";;Kestrova Redud (*.kzp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp)"
                         ";;GIF (*.gif);;PSD (*.psd);;DCI (*.dci);;TIFF (*.tif *.tiff);;WebP (*.webp)");
    return openFileDialog(this, openText(OpenText::openImageTitle), folder, filter);
}
