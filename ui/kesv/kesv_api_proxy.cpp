/*
 * Carries one call from building its request to delivering its end. send() adopts the reply that
 * buildAndSend() returns, and that reply's apiFinished leads to onReplyFinished, which checks,
 * parses and emits finished. The error is deleted right after that emit, so a receiver must take
 * what it needs from it during the signal.
 */
#include "ui/kesv/kesv_api_proxy.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkReply>

#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_reply.h"

namespace {

KesvApiProxy::Wait& installedWait()
{
    static KesvApiProxy::Wait wait;
    return wait;
}

// The wait without a window: the end is shown as the window would show it.
int waitInLocalLoop(KesvApiProxy& call)
{
    QEventLoop loop;
    bool ended = false;
    int result = 0;
    QObject::connect(&call, &KesvApiProxy::finished, &loop, [&](KesvApiError* error, KesvApiProxy*) {
        ended = true;
        if (error)
            error->showApiError(false);
        result = error ? 0 : 1;
        loop.quit();
    });
    call.send();
    if (!call.reply())
        return 0;
    // If the end came during send(), quit() ran before the loop started and has no effect on a
    // later exec(), which would then never return.
    if (!ended)
        loop.exec();
    QObject::disconnect(&call, nullptr, &loop, nullptr);
    return result;
}

} // namespace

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
    // After a second send() reply_ names the newer reply, so the end of an earlier one is dropped
    // here.
    if (reply != reply_) {
        qDebug() << "apiReply is not match";
        return;
    }
    KesvApiError* error = reply->checkError();
    // A service code such as "R000001" still has its reply parsed, so the proxy's result is
    // filled, but the not-ready error is the one delivered; an error from that parse is discarded.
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
    const Wait& wait = installedWait();
    return wait ? wait(*this, text) : waitInLocalLoop(*this);
}

KesvApiProxy::Wait KesvApiProxy::setWait(Wait wait)
{
    // Installing an empty function brings back the local loop.
    return std::exchange(installedWait(), std::move(wait));
}
