/*
 * Turns the current canvas into output of four kinds: a flattened canvas, a printed page, a video
 * and numbered PNG files. Each command settles its questions first (permission, dialogs, target
 * names) and renders afterwards, so a cancelled dialog leaves nothing behind. The video and the
 * numbered files share one path: exportFrames lists the frames, then exportFrame renders, finishes
 * and writes them one at a time until one fails. The video's frames go to a temporary folder that
 * is removed when the command returns, while the numbered files go straight to the chosen folder.
 */
#include "ui/commandgroups/file_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/page/render_options.h"
#include "engine/pixel/blend_params.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/animation_frames.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/dialogs/dialog_print.h"
#include "ui/dialogs/dialog_raster.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/mp4_export.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"

// The File menu's commands that write the current canvas out as something else: a flattened new canvas,
// a print, numbered frame files and a video.

namespace {

// These two are looked up with artworkInfoText, while the text numbers further down go to uiText;
// the two sets are not interchangeable.
constexpr int rasterizeEditedText = 2035;
constexpr int rasterizeEditedDetail = 2036;

// Which part of the document the new canvas holds: a selection crops to its content; else, while
// the comic guide shows, the frame the area box names; else the whole canvas.
int32_t rasterizeMode(const tolv::CMangaDocument& document, int area)
{
    // The tests run in order of precedence: with a selection present the area box is ignored even
    // while the guide shows, and with the guide hidden it is ignored too.
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    if (selection && selection->isPresent())
        return tolv::TExportOptions::modeSelection;
    if (!document.comicGuide.visible)
        return tolv::TExportOptions::modeAuto;
    switch (area) {
    case DialogRaster::areaFinishLine:
        return tolv::TExportOptions::modeFinishedPage;
    case DialogRaster::areaTrimMarks:
        return tolv::TExportOptions::modeCropMarks;
    default:
        return tolv::TExportOptions::modeDocument;
    }
}

// The new canvas's one layer from the flattened image, at the depth the output box chose.
bool fillRasterDocument(tolv::CMangaDocument& target, tolv::CImageTile<tolv::CImage32>& flat, int output)
{
    // Colour needs no conversion. The other two outputs blend the flattened image into a fresh one
    // of the same size, and the chained conditions stop at the first failure, before the target is
    // initialised.
    if (output == DialogRaster::outputColor)
        return target.initFromImage32(flat);
    tolv::TBlendParam param;
    if (output == DialogRaster::outputGray) {
        tolv::CImageTile<tolv::CImage8> gray;
        param.op = tolv::PASTE_NORMAL_ALPHA;
        return gray.resize(flat.width(), flat.height()) && tolv::blendTileImage32To8(param, gray, 0, 0, flat)
            && target.initFromImage8(gray);
    }
    // Any output that is neither colour nor grey ends up here as 1-bit.
    tolv::CImageTile<tolv::CImage1> mono;
    param.op = tolv::PASTE_NORMAL;
    return mono.resize(flat.width(), flat.height()) && tolv::blendTileImage32To1(param, mono, 0, 0, flat)
        && target.initFromImage1(mono);
}

constexpr int printNoPrinterText = 70;

std::unique_ptr<QPrinter> defaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        for (const QPrinterInfo& available : QPrinterInfo::availablePrinters()) {
            if (!available.isNull()) {
                info = available;
                break;
            }
        }
    }
    if (info.isNull())
        return nullptr;
    // The resolution set by this mode decides how many device pixels the page has, and onFilePrint
    // reads it back to measure the sheet.
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

constexpr uint32_t exportOpaqueWhite = 0xFFFFFFFFu;
constexpr int exportFileExistsText = 93;
constexpr int exportTransparentQuestionText = 95;
constexpr int exportNoFramesText = 274;
constexpr int exportFrameNotWrittenText = 275;

// The frames of the document with the background taken out; an empty list is said to the user.
std::vector<int32_t> exportFrames(QWidget* parent, const tolv::CMangaDocument& document, int32_t& background)
{
    // The background is passed by reference so that it comes back along with the list; callers
    // hand both on to exportFrame unchanged.
    std::vector<int32_t> frames = document.animation.getFrames(background);
    if (frames.empty())
        showCanvasWarning(parent, AppContext::instance().uiText(exportNoFramesText));
    return frames;
}

// A frame that cannot be drawn or written stops the export: later frames would leave a gap in the
// numbering or the video.
bool exportFrame(QWidget* parent, WidgetChild& child, const std::vector<int32_t>& frames, int32_t entry,
                 int32_t background, std::optional<uint32_t> paper, const QString& path, QImage& image)
{
    // The result is kept outside the inner block so that the wait cursor is gone before the
    // warning box asks for the user's attention.
    bool written = false;
    {
        const tolv::CWaitCursorScope wait;
        tolv::CImageTile<tolv::CImage32> frame;
        // Each step needs the one before it, so the chain stops at the first failure. On success
        // the image still holds the finished frame, and the video export reads its width and
        // height from there.
        written = child.files().renderAnimationFrame(frame, frames, entry, background)
            && finishFrameImage(frame, paper, int32_t(child.document().dpi), image) && writeFramePng(image, path);
    }
    if (!written)
        showCanvasWarning(parent,
                          AppContext::instance().uiText(exportFrameNotWrittenText).arg(QDir::toNativeSeparators(path)));
    return written;
}

} // namespace

void FileCommands::onFileRasterize()
{
    if (!window_.commandAllowed(ActionId::FileRasterize, [this] { window_.onFileMenu(); }))
        return;
    WidgetChild* child = window_.currentChild();
    if (!child || isMenuForbidden(window_))
        return;
    // Only a canvas with a cloud image has a role to check; a local one passes straight through.
    if (child->cloudImage && !child->cloudImage->checkPermission(Kesv::PermissionRole::writer))
        return;
    const tolv::CMangaDocument& source = child->document();
    const AppContext& texts = AppContext::instance();
    // Only a canvas that belongs to an artwork and has unsaved changes asks here. Cancel is the
    // default button, and any answer but Yes, closing the box included, stops the command.
    if (source.artworkId >= 0 && child->hasUnsavedChanges()) {
        TCanvasBoxRequest box;
        box.parent = window_.commandParent();
        box.icon = QMessageBox::Information;
        box.text = texts.artworkInfoText(rasterizeEditedText);
        box.informativeText = texts.artworkInfoText(rasterizeEditedDetail);
        box.buttons = QMessageBox::Yes | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Cancel;
        if (showCanvasBox(box) != QMessageBox::Yes)
            return;
    }
    DialogRaster dialog(window_.commandParent());
    dialog.setAreaEnabled(child->view());
    if (!window_.runCommandDialog(dialog))
        return;

    tolv::TExportOptions options;
    options.monochromeColors = dialog.blackOrWhiteBox->isChecked() ? 1 : 0;
    options.excludeText = dialog.excludeTextBox->isChecked() ? 1 : 0;
    tolv::getExportBackground(options, source);
    options.mode = rasterizeMode(source, dialog.areaBox->currentIndex());
    // If the chosen area gives no usable rectangle, the whole document is tried instead; if that
    // fails too, the command ends without a new canvas.
    if (!options.resolveRect(source)) {
        options.mode = tolv::TExportOptions::modeDocument;
        if (!options.resolveRect(source))
            return;
    }
    tolv::CImageTile<tolv::CImage32> flat;
    child->files().renderFlattened(flat, options);

    const tolv::CWaitCursorScope wait;
    auto* canvas = new WidgetChild(&window_.canvasHost(), window_.commandParent());
    // The lambda holds references to the flattened image, the dialog and the source, so it may
    // only run while this function is active.
    const auto fill = [&](tolv::CMangaDocument& target) {
        if (!fillRasterDocument(target, flat, dialog.outputBox->currentIndex()))
            return false;
        target.setDpi(int32_t(source.getDpi()));
        // The guide comes along for a later export, hidden like a new page's.
        target.comicGuide = source.comicGuide;
        target.comicGuide.visible = 0;
        return true;
    };
    if (!canvas->setUpDocument(fill, WidgetChild::TSavePoint::saved)) {
        // Until addCanvas is reached this function is the one to dispose of the half-made canvas.
        delete canvas;
        return;
    }
    window_.canvasHost().addCanvas(canvas, QStringLiteral("Untitled"));
}

void FileCommands::onFilePrint()
{
    if (!window_.commandAllowed(ActionId::FilePrint, [this] { window_.onFileMenu(); }))
        return;
    WidgetChild* child = window_.currentChild();
    // Printing a cloud image asks for the admin role, where flattening it asks for writer.
    if (!child || (child->cloudImage && !child->cloudImage->checkPermission(Kesv::PermissionRole::admin)))
        return;
    std::unique_ptr<QPrinter> printer = printerSource ? printerSource() : defaultPrinter();
    if (!printer) {
        showCanvasWarning(window_.commandParent(), AppContext::instance().uiText(printNoPrinterText));
        return;
    }
    const int resolution = printer->resolution();
    // The rectangle covers the full sheet, margins included, in printer pixels from the origin. An
    // A4 sheet at 600 dots per inch comes to about 4960 by 7016.
    const QRect page(QPoint(0, 0), printer->pageLayout().fullRectPixels(resolution).size());

    // Flattened once: the preview and the print both scale this image.
    const tolv::CMangaDocument& document = child->document();
    tolv::CImage32 flattened;
    {
        // The block ends the wait cursor before the print dialog opens.
        const tolv::CWaitCursorScope wait;
        tolv::TRenderOptions options;
        // With the checkerboard background the picture is composed on 0, which has no alpha, so
        // empty areas stay transparent; otherwise the document's own colour lies beneath.
        options.background = document.checkerBG ? 0u : document.background.value();
        if (!child->files().renderComposite(flattened, options))
            return;
    }
    // The dialog receives a pointer to the flattened image, which therefore has to be declared
    // before it and stay unchanged while it runs.
    DialogPrint dialog(page, resolution, &flattened, int(document.getDpi()));
    dialog.setMainWindow(window_.commandParent());
    if (!window_.runCommandDialog(dialog))
        return;
    QPainter painter;
    if (!painter.begin(printer.get()))
        return;
    QImage image;
    flattened.toQImage(image, 0);
    // The placement is worked out from the dialog's final mode and scale. Both resolutions go in
    // because an image pixel and a printer dot differ in size.
    painter.drawImage(DialogPrint::targetRect(dialog.mode->currentIndex(), page, image.size(), dialog.scale(),
                                              resolution, int(document.getDpi())),
                      image);
    // Ending the painter completes the print job while the printer object still exists.
    painter.end();
}

bool FileCommands::exportMp4(CreateMp4Settings& job, const QString& outputPath)
{
    return mp4Exporter ? mp4Exporter(job, outputPath) : runMp4Export(window_.commandParent(), job, outputPath);
}

void FileCommands::onFileExportToAnimationFile()
{
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    // A saved document names its video after itself, in its own folder.
    const QString documentPath = child->documentPath();
    QString proposed;
    // This name stands for a document without a file, so no name is proposed for it.
    if (documentPath != QLatin1String("Untitled")) {
        const QFileInfo document(documentPath);
        // Only the last suffix is dropped: a document /work/page.v2.abc proposes
        // /work/page.v2.mp4.
        proposed = document.absolutePath() + QLatin1Char('/') + document.completeBaseName() + QStringLiteral(".mp4");
    }
    const QString output = saveFileDialog(window_.commandParent(), QStringLiteral("Save MP4"), proposed,
                                          QCoreApplication::translate("MainWindow", "MP4 Video File (*.mp4)"));
    if (output.isEmpty())
        return;
    const tolv::CMangaDocument& document = child->document();
    int32_t background = 0;
    const std::vector<int32_t> frames = exportFrames(window_.commandParent(), document, background);
    if (frames.empty())
        return;
    // The frame files live as long as this command, in the private temporary folder.
    const QString temporaryRoot = tempFolderPath();
    // The X letters are replaced to make a unique name, and the destructor deletes the folder with
    // its frames on every way out, failures included.
    QTemporaryDir folder(temporaryRoot + QStringLiteral("animation-XXXXXX"));
    // An empty root would make the template relative and put the frames in the working directory,
    // so it counts as a failure even when the folder was created.
    if (temporaryRoot.isEmpty() || !folder.isValid()) {
        showCanvasWarning(
            window_.commandParent(),
            AppContext::instance().uiText(exportFrameNotWrittenText).arg(QDir::toNativeSeparators(temporaryRoot)));
        return;
    }
    // A video has no transparency: the frames stand on white, or on the document's own background.
    const uint32_t paper = document.checkerBG ? exportOpaqueWhite : document.background.value();
    CreateMp4Settings job;
    QImage image;
    for (int32_t i = 0; i < int32_t(frames.size()); ++i) {
        const QString path = folder.filePath(videoFrameFileName(i));
        if (!exportFrame(window_.commandParent(), *child, frames, i, background, paper, path, image))
            return;
        // The three lists grow together, so entry i in each describes frame i. Sizes are taken
        // from the finished image, after exportFrame has filled it.
        job.framePaths.append(QFile::encodeName(path));
        job.sourceWidths.append(image.width());
        job.sourceHeights.append(image.height());
    }
    // The frame files have to be consumed before this call returns, because the temporary folder
    // goes away right after it.
    exportMp4(job, output);
}

void FileCommands::onFileSerial()
{
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    const QString chosen = chooseFolderDialog(nullptr, QString(), QString());
    if (chosen.isEmpty())
        return;
    const tolv::CMangaDocument& document = child->document();
    int32_t background = 0;
    const std::vector<int32_t> frames = exportFrames(window_.commandParent(), document, background);
    if (frames.empty())
        return;
    // Every name is checked before the first file is written: an export never overwrites, not even in part.
    QStringList paths;
    for (int32_t i = 0; i < int32_t(frames.size()); ++i) {
        const QString path = chosen + QLatin1Char('/') + serialFrameFileName(i);
        if (QFileInfo::exists(path)) {
            showCanvasWarning(window_.commandParent(),
                              AppContext::instance().uiText(exportFileExistsText) + QLatin1Char('\n') + path);
            return;
        }
        // Paths are added in frame order, so the writing loop below can use one index for both
        // lists.
        paths.append(path);
    }
    // A document with its own background colour uses it without a question; only the checkerboard
    // case has to ask.
    std::optional<uint32_t> paper = document.background.value();
    if (document.checkerBG) {
        TCanvasBoxRequest request;
        request.parent = window_.commandParent();
        request.icon = QMessageBox::Question;
        request.text = AppContext::instance().uiText(exportTransparentQuestionText);
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        // Yes leaves the paper unset, which keeps the transparency; No, or closing the box, puts
        // the frames on white.
        paper = showCanvasBox(request) == QMessageBox::Yes ? std::nullopt : std::optional<uint32_t>(exportOpaqueWhite);
    }
    QImage image;
    // A failure ends the loop but removes nothing: if the fourth frame fails, the first three
    // files stay in the chosen folder, and a second run there stops at the name check.
    for (int32_t j = 0; j < int32_t(frames.size()); ++j)
        if (!exportFrame(window_.commandParent(), *child, frames, j, background, paper, paths[j], image))
            return;
}
