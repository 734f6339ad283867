/*
 * Polls an MP4 job from a timer and turns its flags into the dialog's result. The timer starts in
 * the constructor and polls do nothing until setJob has supplied a job, which must already be
 * running by the next poll, because a job that neither runs nor failed counts as finished.
 * Cancelling goes through reject, which waits for the job to end.
 */
#include "ui/features/timelapse/dialog_create_mp4_progress_bar.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/timelapse_dialog_frame.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

// The job runs while the dialog shows: often enough for a smooth bar, rarely enough to leave the GUI idle.
constexpr int pollMilliseconds = 40;
constexpr int fullBar = 100;

} // namespace

DialogCreateMp4ProgressBar::DialogCreateMp4ProgressBar(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* outer = startTimelapseDialog(*this, "DialogCreateMp4ProgressBar", QSize(572, 174), 1);
    auto* panel = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* seekbar = new QWidget(panel);
    auto* seekbarLayout = new QHBoxLayout(seekbar);
    auto* barPanel = new QWidget(seekbar);
    auto* barLayout = new QHBoxLayout(barPanel);
    barLayout->setContentsMargins(0, 0, 0, 0);
    progressBar = new QProgressBar(barPanel);
    progressBar->setRange(0, fullBar);
    barLayout->addWidget(progressBar);
    seekbarLayout->addWidget(barPanel);
    panelLayout->addWidget(seekbar);
    outer->addWidget(panel);
    cancelButtonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    cancelButtonBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    outer->addWidget(cancelButtonBox, 0, Qt::AlignHCenter);
    outer->addSpacing(10);
    connect(cancelButtonBox, &QDialogButtonBox::clicked, this, &DialogCreateMp4ProgressBar::on_cancelButtonBox_clicked);

    AppContext::removeHelpButton(this);
    setWindowTitle(AppContext::instance().messageText(timelapse_text::videoCreation));
    connect(&timer_, &QTimer::timeout, this, &DialogCreateMp4ProgressBar::slotTimeout);
    progressBar->setValue(0);
    timer_.start(pollMilliseconds);
}

DialogCreateMp4ProgressBar::~DialogCreateMp4ProgressBar()
{
    timer_.stop();
}

// Failure is tested before the running flag, so a failed job that has already stopped is not
// accepted as a finished video.
void DialogCreateMp4ProgressBar::slotTimeout()
{
    if (!job_)
        return;
    progressBar->setValue(job_->progressPercent);
    if (job_->failed) {
        // Cleared so that reject below does not request a cancel and wait for a job that has
        // already failed.
        job_->running = false;
        // Stopped before the message: a tick arriving while the box is up would report the same
        // failure again.
        timer_.stop();
        showErrorMessage();
        reject();
    } else if (!job_->running) {
        timer_.stop();
        accept();
    }
}

void DialogCreateMp4ProgressBar::on_cancelButtonBox_clicked(QAbstractButton*)
{
    progressBar->reset();
    reject();
}

void DialogCreateMp4ProgressBar::reject()
{
    // Stopped first, so no later poll can take the cancelled job for a finished one and accept.
    timer_.stop();
    if (job_ && job_->running) {
        // Set before the wait, which would otherwise last until the whole video is written. The
        // wait blocks the calling thread.
        job_->cancelRequested = true;
        // The frame loop stops after the frame it is writing; the job is left finished for its owner.
        job_->waitForFinished();
    }
    QDialog::reject();
}

// Reads job_ without a check; its one caller, slotTimeout, has already returned when there is no
// job.
void DialogCreateMp4ProgressBar::showErrorMessage()
{
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Critical;
    box.text = AppContext::instance().messageText(timelapse_text::systemError) + QLatin1Char('\n') + job_->statusText;
    showCanvasBox(box);
}
