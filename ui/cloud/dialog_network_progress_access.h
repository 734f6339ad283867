#pragma once

#include <QDialog>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;
class QProgressBar;

// Lays out the frame every progress window of the cloud dialogs shows: a message, a bar of `steps` steps
// and Cancel, which rejects the dialog. The dialog is made modal, without a help button.
void layOutNetworkProgress(QDialog* dialog, QLabel*& message, QProgressBar*& bar, int steps);

// The frame of the sync dialogs: a message, a progress bar and Cancel over one chain of service calls
// that starts on the first show. A failed call shows its error and rejects; Cancel and rejection drop
// the running call, so no answer arrives after the dialog has ended.
class DialogNetworkProgressAccess : public QDialog {
    Q_OBJECT

public:
    explicit DialogNetworkProgressAccess(const QString& message, QWidget* parent = nullptr);
    ~DialogNetworkProgressAccess() override;

    QLabel* label_message = nullptr;
    QProgressBar* progressBar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The first step of the chain, run once on the first show.
    virtual void startNetworkAccess() = 0;

    // Sends the call with its answer going to the slot; a call that cannot go out rejects the dialog.
    template <class Dialog>
    void run(KesvApiProxy* proxy, void (Dialog::*slot)(KesvApiError*, KesvApiProxy*))
    {
        if (!calls_.run(proxy, static_cast<Dialog*>(this), slot))
            reject();
    }
    // Ends the call that reported; false when it is not the running one or it failed (the failure shown
    // and the dialog rejected).
    bool finishRunning(KesvApiError* error, KesvApiProxy* proxy);
    // Ends the call that reported without judging its answer; false when it is not the running one.
    bool takeRunning(KesvApiProxy* proxy);
    // Drops the running call; a derived dialog does so before the records the call fills go away.
    void cancelRunning();
    void setMessage(const QString& message);
    // A fresh bar of that many steps, the first `done` of them made.
    void setProgressSteps(int steps, int done);
    void stepProgress();

private:
    bool started_ = false;
    CloudCallChain calls_;
};
