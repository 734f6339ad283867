/*
 * Runs a cloud save behind a modal dialog and waits until the service has a thumbnail for the
 * image. The first show starts a timer, its event queues the save, and the canvas's signals then
 * lead to onSaveFinished(), which polls, or to onSaveFailed(). Local event loops keep the Cancel
 * button working during the wait, and cancelled_, set by reject(), ends the polling.
 */
#include "ui/canvas/dialog_kesv_sync_file_save_as_cloud.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

constexpr int waitServerText = 8203;
constexpr int waitFailedText = 8204;

} // namespace

// Without a window the dialog starts out cancelled, and the timer event then rejects it.
DialogKesvSyncFileSaveAsCloud::DialogKesvSyncFileSaveAsCloud(const QString& text, WidgetChild* window, QWidget* parent)
    : QDialog(parent), window_(window), cancelled_(window == nullptr)
{
    setObjectName(QStringLiteral("DialogKesvSyncFileSaveAsCloud"));
    setModal(true);
    AppContext::removeHelpButton(this);
    label_message = new QLabel(text, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogKesvSyncFileSaveAsCloud::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_message);
    layout->addWidget(buttons);
}

DialogKesvSyncFileSaveAsCloud::~DialogKesvSyncFileSaveAsCloud()
{
    if (timerId_ != 0)
        killTimer(timerId_);
}

void DialogKesvSyncFileSaveAsCloud::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive more than one show event; the flag keeps a later one from starting a
    // second save.
    if (started_)
        return;
    started_ = true;
    startNetworkAccess();
}

void DialogKesvSyncFileSaveAsCloud::startNetworkAccess()
{
    if (window_) {
        // Connected before the timer starts the save, so that even a quick result is not missed.
        connect(window_, &WidgetChild::cloudFileSaved, this, &DialogKesvSyncFileSaveAsCloud::onSaveFinished);
        connect(window_, &WidgetChild::cloudFileSaveFailed, this, &DialogKesvSyncFileSaveAsCloud::onSaveFailed);
    }
    timerId_ = startTimer(startDelayMs, Qt::CoarseTimer);
}

void DialogKesvSyncFileSaveAsCloud::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || timerId_ == 0)
        return;
    // Qt timers repeat until killed; without this the save would be queued again every 100 ms.
    killTimer(timerId_);
    timerId_ = 0;
    // Without a canvas there is nothing to save.
    const bool queued =
        window_ && (saveAsNewVersion_ ? window_->cloud().saveToCloud() : window_->cloud().saveAsCloud());
    if (!queued)
        reject();
}

void DialogKesvSyncFileSaveAsCloud::fetchImage()
{
    KesvResourceFetchProxy fetch(image_.get());
    QEventLoop loop;
    connect(&fetch, &KesvApiProxy::finished, &loop, &QEventLoop::quit);
    fetch.send();
    // A call that went nowhere never answers.
    if (fetch.reply())
        loop.exec();
}

void DialogKesvSyncFileSaveAsCloud::onSaveFinished(Kesv::ImageBase*)
{
    label_message->setText(AppContext::instance().accountText(waitServerText));
    if (!window_->cloudImage) {
        reject();
        return;
    }
    // The polling reads into a private copy, and the canvas is given the result only once the
    // thumbnail is there.
    image_.reset(window_->cloudImage->clone());
    fetchImage();
    while (!cancelled_) {
        if (!image_->thumbnail().isNull()) {
            window_->cloud().setCloudImage(image_.get(), image_->latestVersion().versionNumber(), true);
            accept();
            return;
        }
        // The local loop handles events during the pause, so Cancel is noticed at once but takes
        // effect later: pressed 100 ms into a pause, it lets the other 400 ms and one more fetch
        // pass before the loop ends.
        QEventLoop pause;
        QTimer::singleShot(pollIntervalMs, &pause, &QEventLoop::quit);
        pause.exec();
        fetchImage();
    }
}

void DialogKesvSyncFileSaveAsCloud::onSaveFailed(Kesv::ImageBase*)
{
    QMessageBox box(this);
    box.setIcon(QMessageBox::Information);
    box.setText(AppContext::instance().accountText(waitFailedText));
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
    reject();
}

void DialogKesvSyncFileSaveAsCloud::reject()
{
    // Tells a polling loop still on the stack to stop without linking the image.
    cancelled_ = true;
    QDialog::reject();
}

void installCloudSaveWaitDialog()
{
    setCloudSaveWaitDialog([](WidgetChild& canvas, const QString& text) {
        DialogKesvSyncFileSaveAsCloud dialog(text, &canvas);
        dialog.setSaveAsNewVersion(canvasEngine(canvas).document->artworkId > 0);
        return runCloudDialog(dialog) == QDialog::Accepted;
    });
}
