/*
 * Runs the frame of a progress window around one chain of service calls. Each step's answer is
 * taken off the chain by finishRunning() or a variant of it, and a failure is shown and ends in
 * reject(), which stops the timer and drops the running call. For things the service is still
 * making, the poll gives the length of each wait and a single-shot timer runs the stored ask. The
 * order is setPollAsk(), startPoll(), then waitAndAsk() after each answer that is not ready.
 */
#include "ui/cloud/dialog_network_progress_access.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

// The labels are handed back through references, so the caller's own pointers are filled; the
// dialog owns both widgets.
void layOutNetworkProgress(QDialog* dialog, QLabel*& message, QProgressBar*& bar, int steps)
{
    dialog->setModal(true);
    AppContext::removeHelpButton(dialog);
    message = new QLabel(dialog);
    bar = new QProgressBar(dialog);
    bar->setRange(0, steps);
    bar->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    // QDialog::reject is virtual: a dialog's own reject runs.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(message);
    layout->addWidget(bar);
    layout->addWidget(buttons);
}

DialogNetworkProgressAccess::DialogNetworkProgressAccess(const QString& message, QWidget* parent)
    : DialogNetworkAccessBase(parent)
{
    layOutNetworkProgress(this, label_message, progressBar, 1);
    label_message->setText(message);
}

DialogNetworkProgressAccess::~DialogNetworkProgressAccess()
{
    // The call goes before the records it fills, which the derived dialog holds.
    dropAll();
}

void DialogNetworkProgressAccess::reject()
{
    // The timer goes first, so no new ask can start a call once the chain has been dropped.
    stopPoll();
    // The running call goes at once; the window follows on the next tick.
    dropAll();
    DialogNetworkAccessBase::reject();
}

void DialogNetworkProgressAccess::failStep(const KesvApiError& error)
{
    error.showApiError(false);
    reject();
}

bool DialogNetworkProgressAccess::finishRunning(KesvApiError* error, KesvApiProxy* proxy)
{
    return cloudchain::finish(*this, error, proxy, *this);
}

bool DialogNetworkProgressAccess::finishRunningOrNotReady(KesvApiError* error, KesvApiProxy* proxy)
{
    // A not-ready answer is taken without being shown and gives true as well, so the caller must
    // look at the error again before it reads a result.
    return error && error->isNotReady() ? takeRunning(proxy) : finishRunning(error, proxy);
}

KesvApiProxy* DialogNetworkProgressAccess::newTempDownload(Kesv::FileBase& file)
{
    const QString temp = tempFolderPath();
    if (temp.isEmpty()) {
        // A null return means the dialog has already been rejected.
        reject();
        return nullptr;
    }
    return newKesvCall<KesvEndpoint::FileDownload>(this, {&file, temp});
}

QString DialogNetworkProgressAccess::finishDownload(KesvApiError* error, KesvApiProxy* proxy,
                                                    const Kesv::FileBase& file)
{
    if (!finishRunning(error, proxy))
        return QString();
    const QString downloaded = file.localFilePath();
    if (downloaded.isEmpty()) {
        qDebug() << "BUG: a download without its copy";
        reject();
    }
    return downloaded;
}

bool DialogNetworkProgressAccess::takeRunning(KesvApiProxy* proxy)
{
    return cloudchain::take(*this, proxy);
}

void DialogNetworkProgressAccess::cancelRunning()
{
    dropAll();
}

void DialogNetworkProgressAccess::setMessage(const QString& message)
{
    label_message->setText(message);
}

void DialogNetworkProgressAccess::setProgressSteps(int steps, int done)
{
    // At least one step is kept, because Qt shows a bar with the range 0 to 0 as a busy indicator.
    // Steps 0 with done 3 gives the range 0 to 1 and the value 1.
    progressBar->setRange(0, std::max(steps, 1));
    progressBar->setValue(std::clamp(done, 0, progressBar->maximum()));
}

void DialogNetworkProgressAccess::stepProgress()
{
    progressBar->setValue(std::min(progressBar->value() + 1, progressBar->maximum()));
}

void DialogNetworkProgressAccess::setPollAsk(std::function<void()> ask)
{
    // The timer is made once and reused; later calls just replace the ask. Before the first call
    // askAgainAfter() does nothing and waitAndAsk() rejects.
    if (!pollTimer_) {
        pollTimer_ = new tolv::MsecTimer(this);
        pollTimer_->setSingleShot(true);
    }
    pollTimer_->setCallback(std::move(ask));
}

void DialogNetworkProgressAccess::startPoll()
{
    poll_.start();
}

void DialogNetworkProgressAccess::keepNotReady(const KesvApiError& answer)
{
    // Rebuilt as an object of its own, so it can be shown after the answer itself is gone. A newer
    // answer replaces the older one.
    notReady_ = std::make_unique<KesvApiError>(answer.kind(), answer.code(), answer.title(), answer.detail(),
                                               answer.httpStatus(), nullptr);
}

void DialogNetworkProgressAccess::waitAndAsk()
{
    // A negative wait means the deadline has passed.
    const int64_t wait = poll_.nextWaitMsec();
    if (wait >= 0 && pollTimer_) {
        askAgainAfter(wait);
        return;
    }
    // Past the deadline: the service's last word on what it is making is what the user sees.
    if (notReady_)
        notReady_->showApiError(false);
    reject();
}

void DialogNetworkProgressAccess::askAgainAfter(int64_t waitMsec)
{
    // Leaves poll_ untouched, so this wait neither lengthens the next one nor uses up the
    // deadline.
    if (pollTimer_)
        pollTimer_->start(waitMsec);
}

void DialogNetworkProgressAccess::stopPoll()
{
    if (pollTimer_)
        pollTimer_->stop();
}
