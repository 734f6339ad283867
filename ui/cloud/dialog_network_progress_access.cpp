#include "ui/cloud/dialog_network_progress_access.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"

DialogNetworkProgressAccess::DialogNetworkProgressAccess(const QString& message, QWidget* parent) : QDialog(parent)
{
    setModal(true);
    AppContext::removeHelpButton(this);
    label_message = new QLabel(message, this);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogNetworkProgressAccess::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_message);
    layout->addWidget(progressBar);
    layout->addWidget(buttons);
}

DialogNetworkProgressAccess::~DialogNetworkProgressAccess()
{
    // The call goes before the records it fills, which the derived dialog holds.
    calls_.cancel();
}

void DialogNetworkProgressAccess::reject()
{
    calls_.cancel();
    QDialog::reject();
}

void DialogNetworkProgressAccess::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(started_, true))
        return;
    startNetworkAccess();
}

bool DialogNetworkProgressAccess::finishRunning(KesvApiError* error, KesvApiProxy* proxy)
{
    return calls_.finish(error, proxy, *this);
}

bool DialogNetworkProgressAccess::takeRunning(KesvApiProxy* proxy)
{
    return calls_.take(proxy);
}

void DialogNetworkProgressAccess::cancelRunning()
{
    calls_.cancel();
}

void DialogNetworkProgressAccess::setMessage(const QString& message)
{
    label_message->setText(message);
}

void DialogNetworkProgressAccess::setProgressSteps(int steps, int done)
{
    progressBar->setRange(0, std::max(steps, 1));
    progressBar->setValue(std::clamp(done, 0, progressBar->maximum()));
}

void DialogNetworkProgressAccess::stepProgress()
{
    progressBar->setValue(std::min(progressBar->value() + 1, progressBar->maximum()));
}
