#include "ui/cloud/dialog_sync_progress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"

DialogSyncProgress::DialogSyncProgress(const QString& objectName, int messageText, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setModal(true);
    AppContext::removeHelpButton(this);
    label_message = new QLabel(AppContext::instance().accountText(messageText), this);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogSyncProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_message);
    layout->addWidget(progressBar);
    layout->addWidget(buttons);
}

void DialogSyncProgress::reject()
{
    calls_.cancel();
    QDialog::reject();
}

void DialogSyncProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    startNetworkAccess();
}

void DialogSyncProgress::setMessage(int messageText)
{
    label_message->setText(AppContext::instance().accountText(messageText));
}

void DialogSyncProgress::setProgressMaximum(int maximum)
{
    progressBar->setRange(0, maximum);
}

void DialogSyncProgress::addProgress()
{
    progressBar->setValue(std::min(progressBar->value() + 1, progressBar->maximum()));
}
