#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "ui/cloud/cloud_call_chain.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class KesvApiError;
class KesvApiProxy;
namespace Kesv {
class FileBase;
} // namespace Kesv
class QLabel;
class QProgressBar;
namespace tolv {
class MsecTimer;
} // namespace tolv

// Lays out the frame every progress window of the cloud dialogs shows: a message, a bar of `steps` steps
// and Cancel, which rejects the dialog. The dialog is made modal, without a help button.
void layOutNetworkProgress(QDialog* dialog, QLabel*& message, QProgressBar*& bar, int steps);

// The frame of the sync dialogs: a message, a progress bar and Cancel over one chain of service calls
// that starts on the first show, kept in the dialog's registry. A failed call shows its error and
// rejects; Cancel and rejection drop the running call at once, so no answer arrives after the dialog has
// ended, and the dialog closes on its next tick as every network dialog does.
class DialogNetworkProgressAccess : public DialogNetworkAccessBase {
    Q_OBJECT

public:
    explicit DialogNetworkProgressAccess(const QString& message, QWidget* parent = nullptr);
    ~DialogNetworkProgressAccess() override;

    QLabel* label_message = nullptr;
    QProgressBar* progressBar = nullptr;

public slots:
    void reject() override;

protected:
    // Sends the endpoint's call as the chain's running call: its end goes to `answered` with the result,
    // unless the dialog dropped the call first. False when nothing went out: no end will come. `prepare`
    // sets what the call sends beyond its arguments.
    template <class Endpoint, class Answered, class Prepare = std::nullptr_t>
    bool sendCall(typename Endpoint::Args args, Answered answered, Prepare prepare = nullptr)
    {
        return kesvCall<Endpoint>(this, std::move(args), std::move(answered), {this, {}, true}, std::move(prepare))
            != nullptr;
    }
    // The answer of a step: a success hands the record to `next`, a failure is shown and rejects the
    // dialog.
    template <class Endpoint, class Next>
    auto stepAnswer(Next next)
    {
        return [this, next = std::move(next)](KesvResultOf<Endpoint> result) mutable {
            if (result)
                next(result.record());
            else
                failStep(*result.error());
        };
    }
    // sendCall(); a call that cannot go out rejects the dialog.
    template <class Endpoint, class Answered, class Prepare = std::nullptr_t>
    void runCall(typename Endpoint::Args args, Answered answered, Prepare prepare = nullptr)
    {
        if (!sendCall<Endpoint>(std::move(args), std::move(answered), std::move(prepare)))
            reject();
    }
    // runCall() with the answer of a step.
    template <class Endpoint, class Next, class Prepare = std::nullptr_t>
    void runStep(typename Endpoint::Args args, Next next, Prepare prepare = nullptr)
    {
        runCall<Endpoint>(std::move(args), stepAnswer<Endpoint>(std::move(next)), std::move(prepare));
    }
    // Shows the error and rejects the dialog.
    void failStep(const KesvApiError& error);
    // Sends the call with its answer going to the slot; a call that cannot go out rejects the dialog.
    template <class Dialog>
    void run(KesvApiProxy* proxy, void (Dialog::*slot)(KesvApiError*, KesvApiProxy*))
    {
        if (!cloudchain::run(*this, proxy, static_cast<Dialog*>(this), slot))
            reject();
    }
    // Ends the call that reported; false when it is not the running one or it failed (the failure shown
    // and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy);
    // finishRunning(), except that the service's answer that it is not ready yet goes on as well, for the
    // caller to wait and ask again.
    bool finishRunningOrNotReady(KesvApiError* error, KesvApiProxy* proxy);
    // Ends the call that reported without judging its answer; false when it is not the running one.
    bool takeRunning(KesvApiProxy* proxy);
    // The download of the file into the private temporary folder, for run(); none, with the dialog
    // rejected, when there is no such folder.
    KesvApiProxy* newTempDownload(Kesv::FileBase& file);
    // finishRunning() for a download of the file: where its copy lies, or empty when the call is not
    // the running one, failed, or left no copy (the dialog then rejected).
    QString finishDownload(KesvApiError* error, KesvApiProxy* proxy, const Kesv::FileBase& file);
    // Drops the running call; a derived dialog does so before the records the call fills go away.
    void cancelRunning();
    void setMessage(const QString& message);
    // A fresh bar of that many steps, the first `done` of them made.
    void setProgressSteps(int steps, int done);
    void stepProgress();

    // The asks about something the service is still making: `ask` runs once each wait has passed, the
    // waits growing until the poll's deadline, on the injectable clock. Rejection stops the wait.
    void setPollAsk(std::function<void()> ask);
    // Counts the deadline from now, the first wait next.
    void startPoll();
    // Keeps the service's answer that it is not ready yet, shown should the deadline pass.
    void keepNotReady(const KesvApiError& answer);
    // Asks again after the next wait; past the deadline shows the kept answer, if any, and rejects the
    // dialog.
    void waitAndAsk();
    // Asks again after a wait of its own, with no deadline.
    void askAgainAfter(int64_t waitMsec);
    void stopPoll();

private:
    CloudPoll poll_;
    tolv::MsecTimer* pollTimer_ = nullptr;
    std::unique_ptr<KesvApiError> notReady_;
};
