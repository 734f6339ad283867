/*
 * Turns the current canvas's animation frames into one MP4 video or a numbered set of PNG files.
 * Both commands stop quietly without a canvas or when the user cancels the file or folder dialog,
 * then get the frame list and the background value, choose the paper colour, and pass each frame
 * through the same draw-and-write helper. The video command collects the path and size of each PNG
 * from a temporary folder in a job for the encoder, while the serial command writes straight into
 * the chosen folder. The first failing frame ends either command after a warning.
 */
#include "ui/shell/main_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/file_dialogs.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/mp4_export.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/shell/animation_frames.h"

namespace {

// All four bytes are equal, so this is opaque white whatever the order of the channels.
constexpr uint32_t exportOpaqueWhite = 0xFFFFFFFFu;
constexpr int exportFileExistsText = 93;
constexpr int exportTransparentQuestionText = 95;
constexpr int exportNoFramesText = 274;
// This text is filled in with arg, so it needs a place marker for the path. The text for an
// existing file has none filled: there the path follows on a line of its own.
constexpr int exportFrameNotWrittenText = 275;

void showExportWarning(QWidget* parent, const QString& text)
{
    TCanvasBoxRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Warning;
    request.text = text;
    showCanvasBox(request);
}

// The frames of the document with the background taken out; an empty list is said to the user.
std::vector<int32_t> exportFrames(QWidget* parent, tolv::CMangaDocument& document, int32_t& background)
{
    // getFrames also sets background, and that value must go with this list into every
    // renderFrameImage call.
    std::vector<int32_t> frames = document.getAnimation().getFrames(background);
    if (frames.empty())
        showExportWarning(parent, AppContext::instance().uiText(exportNoFramesText));
    return frames;
}

// A frame that cannot be drawn or written stops the export: later frames would leave a gap in the
// numbering or the video.
bool exportFrame(QWidget* parent, tolv::CMangaDocument& document, const std::vector<int32_t>& frames, int32_t entry,
                 int32_t background, std::optional<uint32_t> paper, const QString& path, QImage& image)
{
    bool written = false;
    {
        // The inner block ends the wait cursor before the warning box below can open.
        const tolv::CWaitCursorScope wait;
        // entry is a position in frames, not the value stored there. A failed drawing skips the
        // writing, and both failures give the same warning. Without a paper value the frame keeps
        // its transparency.
        written = renderFrameImage(document, frames, entry, background, paper, image) && writeFramePng(image, path);
    }
    if (!written)
        showExportWarning(parent,
                          AppContext::instance().uiText(exportFrameNotWrittenText).arg(QDir::toNativeSeparators(path)));
    return written;
}

} // namespace

bool MainWindow::exportMp4(CreateMp4Settings& job, const QString& outputPath)
{
    // An exporter that has been set takes the place of runMp4Export and is not given the window.
    return mp4Exporter ? mp4Exporter(job, outputPath) : runMp4Export(this, job, outputPath);
}

void MainWindow::onFileExportToAnimationFile()
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    const QString output = saveFileDialog(this, QStringLiteral("Save MP4"), QString(), tr("MP4 Video File (*.mp4)"));
    if (output.isEmpty())
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    int32_t background = 0;
    const std::vector<int32_t> frames = exportFrames(this, document, background);
    if (frames.empty())
        return;
    // The frame files live as long as this command, in the private temporary folder.
    const QString temporaryRoot = tempFolderPath();
    QTemporaryDir folder(temporaryRoot + QStringLiteral("animation-XXXXXX"));
    // An empty root is refused even if the folder was created, because the template would then be
    // relative to the working directory.
    if (temporaryRoot.isEmpty() || !folder.isValid()) {
        showExportWarning(
            this, AppContext::instance().uiText(exportFrameNotWrittenText).arg(QDir::toNativeSeparators(temporaryRoot)));
        return;
    }
    // A video has no transparency: the frames stand on white, or on the document's own background.
    const uint32_t paper = document.checkerBG ? exportOpaqueWhite : document.background.value();
    CreateMp4Settings job;
    QImage image;
    for (int32_t i = 0; i < int32_t(frames.size()); ++i) {
        const QString path = folder.filePath(videoFrameFileName(i));
        if (!exportFrame(this, document, frames, i, background, paper, path, image))
            return;
        // The three lists grow together, so index i in each describes the same frame. The size is
        // read only after exportFrame has filled the image.
        job.framePaths.append(QFile::encodeName(path));
        job.sourceWidths.append(image.width());
        job.sourceHeights.append(image.height());
    }
    exportMp4(job, output);
}

void MainWindow::onFileSerial()
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    const QString chosen = chooseFolderDialog(nullptr, QString(), QString());
    if (chosen.isEmpty())
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    int32_t background = 0;
    const std::vector<int32_t> frames = exportFrames(this, document, background);
    if (frames.empty())
        return;
    // Every name is checked before the first file is written: an export never overwrites, not even in part.
    QStringList paths;
    for (int32_t i = 0; i < int32_t(frames.size()); ++i) {
        const QString path = chosen + QLatin1Char('/') + serialFrameFileName(i);
        // With three frames and the second name taken, the command returns here with nothing
        // written.
        if (QFileInfo::exists(path)) {
            showExportWarning(this, AppContext::instance().uiText(exportFileExistsText) + QLatin1Char('\n') + path);
            return;
        }
        paths.append(path);
    }
    std::optional<uint32_t> paper = document.background.value();
    if (document.checkerBG) {
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.text = AppContext::instance().uiText(exportTransparentQuestionText);
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        // Yes leaves paper empty, so the frames stay transparent; any other answer puts them on
        // white. The explicit optional is needed because nullopt and a plain number have no common
        // type.
        paper = showCanvasBox(request) == QMessageBox::Yes ? std::nullopt : std::optional<uint32_t>(exportOpaqueWhite);
    }
    QImage image;
    // paths has one entry for each frame, in the same order, so j serves both lists.
    for (int32_t j = 0; j < int32_t(frames.size()); ++j)
        if (!exportFrame(this, document, frames, j, background, paper, paths[j], image))
            return;
}
