/*
 * Takes one export from the length question to the finished file: the settings dialog writes the
 * length into the job, the job is started, and the progress dialog's result decides the return
 * value and whether the folder may open.
 */
#include "ui/features/timelapse/mp4_export.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "ui/common/hook_slot.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/dialog_create_mp4_progress_bar.h"
#include "ui/features/timelapse/dialog_create_mp4_settings.h"

namespace {

struct TFolderOpenerHook : THookSlot<TFolderOpenerHook, TFolderOpener> {};

void openFolder(const QString& folder)
{
    if (const TFolderOpener& opener = TFolderOpenerHook::slot())
        opener(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

TFolderOpener setFolderOpener(TFolderOpener opener)
{
    return TFolderOpenerHook::replace(std::move(opener));
}

bool runMp4Export(QWidget* parent, CreateMp4Settings& job, const QString& outputPath)
{
    DialogCreateMp4Settings settings(parent);
    settings.setJob(&job);
    if (settings.exec() != QDialog::Accepted)
        return false;
    // The player reuses one job for all its exports, so the flags of an earlier failed or
    // cancelled run are cleared, and before createVideoWin, so that they cannot overwrite the new
    // run's state.
    job.outputPath = outputPath;
    job.failed = false;
    job.cancelRequested = false;
    job.running = true;
    job.progressPercent = 0;
    job.createVideoWin();
    DialogCreateMp4ProgressBar progress(parent);
    progress.setJob(&job);
    const bool written = progress.exec() == QDialog::Accepted;
    if (written && settings.opensOutputFolder())
        openFolder(QFileInfo(outputPath).absolutePath());
    return written;
}
