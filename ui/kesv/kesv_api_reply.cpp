#include "ui/kesv/kesv_api_reply.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkReply>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"

KesvApiReply::KesvApiReply(QNetworkReply* networkReply, QObject* parent)
    : QObject(parent)
    , networkReply_(networkReply)
{
    networkReply_->setParent(this);
    // A transfer that outgrows every answer of the service is stopped before it fills the memory.
    connect(networkReply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxReplyBytes() && !tooLarge_) {
            tooLarge_ = true;
            networkReply_->abort();
        }
    });
}

void KesvApiReply::onNetworkManagerFinished(QNetworkReply* reply)
{
    if (reply != networkReply_)
        return;
    if (reply->error() != QNetworkReply::NoError)
        if (auto* manager = qobject_cast<KesvApiManager*>(reply->manager()))
            manager->networkAccessible = false;
    handleFinished();
    emit apiFinished(this);
}

qint64 KesvApiReply::maxReplyBytes() const
{
    return kMaxApiReplyBytes;
}

KesvApiError* KesvApiReply::checkError()
{
    if (tooLarge_) {
        QJsonParseError error{};
        error.error = QJsonParseError::DocumentTooLarge;
        return makeJsonError(error, nullptr);
    }
    if (networkReply_->error() == QNetworkReply::NoError)
        return nullptr;
    return makeHttpError(networkReply_, nullptr);
}

void KesvJsonApiReply::handleFinished()
{
    if (networkReply()->error() == QNetworkReply::NoError) {
        const QByteArray bytes = networkReply()->read(kMaxApiReplyBytes + 1);
        // Replies carry API keys: the log names the reply, never its content.
        qDebug().noquote() << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                           << "ReplyJson" << bytes.size() << "bytes";
        TApiEnvelope parsed = parseApiEnvelope(bytes);
        parseError_ = parsed.parseError;
        envelope_ = std::move(parsed.envelope);
        code_ = std::move(parsed.code);
        message_ = std::move(parsed.message);
        body_ = std::move(parsed.body);
    }
    emit jsonApiFinished(this);
}

KesvApiError* KesvJsonApiReply::checkError()
{
    if (KesvApiError* error = KesvApiReply::checkError())
        return error;
    if (parseError_.error != QJsonParseError::NoError)
        return makeJsonError(parseError_, nullptr);
    const AppContext& context = AppContext::instance();
    if (code_.isEmpty())
        return new KesvApiError(3, QStringLiteral("DATA0001"), context.messageText(0), QString(), -1, nullptr);
    if (code_ == QLatin1String("E000000"))
        return new KesvApiError(3, code_, context.messageText(3), message_, -1, nullptr);
    if (code_.startsWith(QLatin1Char('S')))
        return nullptr;
    return new KesvApiError(3, code_, message_, QString(), -1, nullptr);
}

void KesvPostApiReply::handleFinished()
{
    if (networkReply()->error() == QNetworkReply::NoError)
        body_ = networkReply()->read(kMaxApiReplyBytes);
}
