/*
 * Runs a cloud call behind a modal window and turns its outcome into 1 or 0. runCallInWaitDialog
 * links the call's finished signal to the window and the window's cancelRequested to the call's
 * abort, sends the call, then blocks in exec. Cancel and Escape do not close the window
 * themselves: they ask for the abort, and onProxyFinished closes it. installCallWaitDialog hands
 * this function to KesvApiProxy as its wait.
 */
#include "ui/kesvwidgets/dialog_network_call.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_proxy.h"

DialogNetworkCallWithDialogAccess::DialogNetworkCallWithDialogAccess(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogNetworkAccess"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(345, 167);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);
    layout->addWidget(bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("cancelButtonBox"));
    layout->addWidget(buttons);
    // Cancel aborts the call; the window closes when the aborted call reports its end.
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogNetworkCallWithDialogAccess::cancelRequested);
}

void DialogNetworkCallWithDialogAccess::onProxyFinished(KesvApiError* error, KesvApiProxy*)
{
    // The first end decides the result: a repeated finished signal shows no second error.
    if (ended_)
        return;
    ended_ = true;
    if (error)
        error->showApiError(false);
    const int result = error ? QDialog::Rejected : QDialog::Accepted;
    // The call may end before the window's own loop runs: the result is set once the loop is there.
    QTimer::singleShot(0, this, [this, result] { done(result); });
}

void DialogNetworkCallWithDialogAccess::reject()
{
    // QDialog::reject is not called, so Escape leaves the window open; once the call has ended,
    // the queued done() closes it.
    if (!ended_)
        emit cancelRequested();
}

int runCallInWaitDialog(KesvApiProxy& call, const QString& text)
{
    DialogNetworkCallWithDialogAccess dialog(text);
    // Both links are made before send(), since the call may end early.
    QObject::connect(&call, &KesvApiProxy::finished, &dialog, &DialogNetworkCallWithDialogAccess::onProxyFinished);
    QObject::connect(&dialog, &DialogNetworkCallWithDialogAccess::cancelRequested, &call, &KesvApiProxy::abort);
    call.send();
    if (!call.reply())
        return 0;
    const int result = dialog.exec();
    QObject::disconnect(&call, nullptr, &dialog, nullptr);
    return result == QDialog::Accepted ? 1 : 0;
}

void installCallWaitDialog()
{
    KesvApiProxy::setWait(&runCallInWaitDialog);
}
