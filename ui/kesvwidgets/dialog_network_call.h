#pragma once

#include <QDialog>

class KesvApiError;
class KesvApiProxy;

// The small modal window shown while one cloud call runs: its text, a busy bar and Cancel. It closes
// as soon as the call ends: accepted on success, rejected after showing an error or a cancellation.
class DialogNetworkCallWithDialogAccess : public QDialog {
    Q_OBJECT

public:
    explicit DialogNetworkCallWithDialogAccess(const QString& text, QWidget* parent = nullptr);

signals:
    // Cancel was clicked: the running call is to be aborted; its end closes the window.
    void cancelRequested();

public slots:
    void onProxyFinished(KesvApiError* error, KesvApiProxy* proxy);
    // Escape asks for the cancellation like the button: the window waits for the call's end.
    void reject() override;

private:
    bool ended_ = false;
};

// Runs the call under the window until it ends, as KesvApiProxy::runProxyWithDialog answers.
int runCallInWaitDialog(KesvApiProxy& call, const QString& text);
// Makes the window the wait of every call the client runs in front of the user.
void installCallWaitDialog();
