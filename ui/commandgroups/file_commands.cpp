#include "ui/commandgroups/file_commands.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSettings>

#include <vector>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/files/desktop_folder.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/opening/open_problem_text.h"

namespace {

// The undo group of the layers one Open as layer adds.
const char* const openAsLayerUndoName = "File open as layer";
const QString openAsLayerFolderKey = QStringLiteral("main/openAsLayer_DefaultDir");
const QString openAsLayerFilter = QStringLiteral("PNG/JPEG/BMP/GIF (*.png *.jpeg *.jpg *.bmp *.gif)");

bool openAsLayerTakes(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("bmp") || suffix == QLatin1String("gif");
}

// The clipboard's picture as the one layer of a document: 32-bit pictures as they are, 1-bit ones
// with their bits inverted, any other depth as grey ink (255 black). False when it cannot be held.
bool newClipFillDocument(const QImage& picture, tolv::CMangaDocument& document)
{
    if (picture.depth() == 32) {
        tolv::CImage32 image;
        return tolv::fromQImage(picture, image) && document.initFromImageReleasing(image);
    }
    if (picture.depth() == 1) {
        QImage inverted = picture;
        inverted.invertPixels();
        tolv::CImage1 image;
        return tolv::fromQImage1(inverted, image) && document.initFromPlainImage1(image);
    }
    tolv::CImage8 image;
    return tolv::fromQImage8(picture.convertToFormat(QImage::Format_Indexed8), image)
        && document.initFromPlainImage8(image);
}

} // namespace

const std::vector<TGroupCommand<FileCommands>>& FileCommands::formCommands()
{
    static const std::vector<TGroupCommand<FileCommands>> commands = {
        {ActionId::FileOpenAsLayer, "onFileOpenAsLayer", &FileCommands::onFileOpenAsLayer},
        {ActionId::FileNewClip, "onFileNewClip", &FileCommands::onFileNewClip},
        {ActionId::FileExport, "onFileExport", &FileCommands::onFileExport},
        {ActionId::FileExportCMYK, "onFileExportCMYK", &FileCommands::onFileExportCMYK},
        {ActionId::FileRasterize, "onFileRasterize", &FileCommands::onFileRasterize},
        {ActionId::FileSerial, "onFileSerial", &FileCommands::onFileSerial},
        {ActionId::FileExportToAnimationFile, "onFileExportToAnimationFile",
         &FileCommands::onFileExportToAnimationFile},
        {ActionId::FilePrint, "onFilePrint", &FileCommands::onFilePrint},
    };
    return commands;
}

void FileCommands::onFileNewClip()
{
    if (!window_.commandAllowed(ActionId::FileNewClip, [this] { window_.onFileMenu(); }))
        return;
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return;
    auto* canvas = new WidgetChild(&window_.canvasHost(), window_.commandParent());
    const auto fill = [&picture](tolv::CMangaDocument& document) {
        if (!newClipFillDocument(picture, document))
            return false;
        document.setDpi(int32_t(tolv::CMangaEngine::instance().settings()->newCanvasDpi));
        return true;
    };
    if (!canvas->setUpDocument(fill, WidgetChild::TSavePoint::saved)) {
        delete canvas;
        return;
    }
    window_.canvasHost().addCanvas(canvas, QStringLiteral("Untitled"));
}

QStringList FileCommands::chooseLayerFiles(const QString& folder)
{
    if (layerFilesChooser)
        return layerFilesChooser(folder, openAsLayerFilter);
    return openFilesDialog(window_.commandParent(), QString(), folder, openAsLayerFilter);
}

void FileCommands::onFileOpenAsLayer()
{
    if (!window_.commandAllowed(ActionId::FileOpenAsLayer, [this] { window_.onFileMenu(); }))
        return;
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    QSettings& settings = window_.settings();
    QString folder = settings.value(openAsLayerFolderKey).toString();
    if (folder.isEmpty())
        folder = tolv::desktopFolder();
    const QStringList paths = chooseLayerFiles(folder);
    // A cancelled dialog records nothing: an empty group would be an Undo that does nothing.
    if (paths.isEmpty())
        return;
    // Files of other kinds and pictures that do not decode are passed over, and named once the others
    // are in, each with why.
    qsizetype taken = 0;
    std::vector<TOpenRefusal> refused;
    const auto next = [&paths, &taken, &refused](tolv::CImage32& image) {
        while (taken < paths.size()) {
            const QString& path = paths[taken++];
            if (!openAsLayerTakes(path)) {
                refused.push_back({path, tolv::TOpenProblem::of(tolv::TOpenFailure::notTaken)});
                continue;
            }
            // Bounded as an opened picture is: a file that cannot hold what it declares is refused.
            const tolv::TImageFileRead read = tolv::readPictureFile(path, image, true);
            if (read.ok())
                return true;
            refused.push_back({path, tolv::pictureReadProblem(read)});
        }
        return false;
    };
    child->layerList().pasteAsLayers(openAsLayerUndoName, next);
    settings.setValue(openAsLayerFolderKey, QFileInfo(paths.last()).dir().path());
    if (!refused.empty())
        showCanvasWarning(window_.commandParent(), openFailureText(AppContext::instance(), refused));
}

// Neither export is guarded: it only reads the canvas. The export dialog may leave keys held on the
// keyboard-substitute bar that no longer are.
void FileCommands::onFileExport()
{
    if (WidgetChild* child = window_.currentChild()) {
        child->files().exportImage();
        tolv::clearVirtualKeys();
    }
}

void FileCommands::onFileExportCMYK()
{
    if (WidgetChild* child = window_.currentChild()) {
        child->files().exportPsdCmyk();
        tolv::clearVirtualKeys();
    }
}
