#pragma once

#include <QDialog>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;
class QProgressBar;

// What the settings-sync dialogs share: a message, a progress bar and Cancel. The work starts on the
// first show and runs one service call at a time; Cancel, or any failure, drops the running call and
// closes the dialog rejected.
class DialogSyncProgress : public QDialog {
    Q_OBJECT

public:
    QLabel* label_message = nullptr;
    QProgressBar* progressBar = nullptr;

public slots:
    void reject() override;

protected:
    // The message is an account text; the bar starts empty with a maximum of 1.
    DialogSyncProgress(const QString& objectName, int messageText, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    // The dialog's work, started once, on its first show.
    virtual void startNetworkAccess() = 0;

    void setMessage(int messageText);
    void setProgressMaximum(int maximum);
    // One step on; a step past the maximum leaves the bar full.
    void addProgress();

    // Sends the call with its answer going to the slot; rejects when nothing could be sent.
    template <class Dialog>
    void run(KesvApiProxy* proxy, Dialog* dialog, void (Dialog::*slot)(KesvApiError*, KesvApiProxy*))
    {
        if (!calls_.run(proxy, dialog, slot))
            reject();
    }
    // Ends the call that reported; false when it is not the running one or it failed (the failure shown
    // and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy) { return calls_.finish(error, proxy, *this); }
    // Takes the call that reported off the chain without judging its answer; false when it is not the
    // running one.
    bool takeRunning(KesvApiProxy* proxy) { return calls_.take(proxy); }
    // Drops the running call at once. A subclass calls it before the records the call fills go away.
    void cancelCalls() { calls_.cancel(); }

private:
    bool started_ = false;
    CloudCallChain calls_;
};
