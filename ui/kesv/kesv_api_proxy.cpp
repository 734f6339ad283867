#include "ui/kesv/kesv_api_proxy.h"

#include <QDebug>
#include <QNetworkReply>

#include "ui/kesv/dialog_network_call.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_reply.h"

KesvApiProxy::KesvApiProxy(QObject* parent) : QObject(parent)
{
}

KesvApiProxy::~KesvApiProxy()
{
    if (reply_ && reply_->parent() != this)
        qDebug() << "apiReply abone";
}

void KesvApiProxy::send()
{
    reply_ = buildAndSend();
    if (!reply_)
        return;
    reply_->setParent(this);
    connect(reply_, &KesvApiReply::apiFinished, this, &KesvApiProxy::onReplyFinished);
}

void KesvApiProxy::abort()
{
    if (reply_ && reply_->networkReply()->isRunning())
        reply_->networkReply()->abort();
}

void KesvApiProxy::onReplyFinished(KesvApiReply* reply)
{
    if (reply != reply_) {
        qDebug() << "apiReply is not match";
        return;
    }
    KesvApiError* error = reply->checkError();
    if (!error)
        error = parseReply(reply);
    else if (error->isNotReady())
        delete parseReply(reply);
    emit finished(error, this);
    delete error;
}

KesvApiReply* KesvApiProxy::buildAndSend()
{
    return nullptr;
}

KesvApiError* KesvApiProxy::parseReply(KesvApiReply*)
{
    return nullptr;
}

int KesvApiProxy::runProxyWithDialog(const QString& text)
{
    DialogNetworkCallWithDialogAccess dialog(text);
    connect(this, &KesvApiProxy::finished, &dialog, &DialogNetworkCallWithDialogAccess::onProxyFinished);
    connect(&dialog, &DialogNetworkCallWithDialogAccess::cancelRequested, this, &KesvApiProxy::abort);
    send();
    if (!reply_)
        return 0;
    const int result = dialog.exec();
    disconnect(this, nullptr, &dialog, nullptr);
    return result == QDialog::Accepted ? 1 : 0;
}
