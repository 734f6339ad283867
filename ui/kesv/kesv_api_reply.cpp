/*
 * Takes in the outcome of a transfer according to the kind of reply and turns it into an error or
 * null. onNetworkManagerFinished runs handleFinished before it emits apiFinished, so stored
 * results are complete when the receiver calls checkError. JSON and form replies are read at that
 * moment, while body replies leave their bytes in the network reply until a caller asks for them.
 * The base checkError judges the transfer alone, and the JSON reply adds its checks of parse and
 * code.
 */
#include "ui/kesv/kesv_api_reply.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QIODevice>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"

namespace {

// The titles of the failures a reply reports.
enum class ApiReplyText { noCode = 0, logicalError = 3 };

} // namespace

KesvApiReply::KesvApiReply(QNetworkReply* networkReply, QObject* parent) : QObject(parent), networkReply_(networkReply)
{
    networkReply_->setParent(this);
    // A transfer that outgrows every answer of the service is stopped before it fills the memory.
    connect(networkReply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxReplyBytes() && !tooLarge_) {
            // Set before abort(), which can emit the finished signals before it returns:
            // checkError must already see the flag by then. It also keeps further progress signals
            // from aborting again.
            tooLarge_ = true;
            networkReply_->abort();
        }
    });
}

void KesvApiReply::onNetworkManagerFinished(QNetworkReply* reply)
{
    if (reply != networkReply_)
        return;
    // Any error clears the flag, a cancelled transfer or an HTTP 404 as much as a lost connection.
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
    // Tested before the network error: the abort above leaves OperationCanceledError (5), which
    // would become "HTTP-000005" and pass for a cancelled call that is never shown.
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
        // The one byte more, 33554433 in all, lets parseApiEnvelope tell an oversized body from
        // one that just fits; cut at the limit, it would be reported as broken JSON instead.
        const QByteArray bytes = readAtMost(networkReply(), kMaxApiReplyBytes + 1);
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
    // Must come before the test of the code: after a failed parse the code is empty too and would
    // be reported as "DATA0001".
    if (parseError_.error != QJsonParseError::NoError)
        return makeJsonError(parseError_, nullptr);
    const AppContext& context = AppContext::instance();
    if (code_.isEmpty())
        return new KesvApiError(KesvApiError::serviceKind, QStringLiteral("DATA0001"),
                                context.messageText(int(ApiReplyText::noCode)), QString(), -1, nullptr);
    // This code gets a title of the program's own and carries the service's message as detail. For
    // other refusals the message is the title and the detail stays empty, so code "E000012" with
    // message "Full" reads "E000012 Full" in apiErrorMessageText().
    if (code_ == QLatin1String("E000000"))
        return new KesvApiError(KesvApiError::serviceKind, code_, context.messageText(int(ApiReplyText::logicalError)),
                                message_, -1, nullptr);
    if (code_.startsWith(QLatin1Char('S')))
        return nullptr;
    return new KesvApiError(KesvApiError::serviceKind, code_, message_, QString(), -1, nullptr);
}

void KesvPostApiReply::handleFinished()
{
    // After a failure the bytes stay unread, so that makeHttpError can still put them into the
    // error's detail.
    if (networkReply()->error() == QNetworkReply::NoError)
        body_ = readAtMost(networkReply(), kMaxApiReplyBytes);
}

QByteArray KesvBodyApiReply::readAll()
{
    return readAtMost(networkReply(), maxReplyBytes());
}

bool KesvBodyApiReply::writeTo(QIODevice* device)
{
    constexpr qint64 pieceBytes = 64 * 1024;
    QNetworkReply* transfer = networkReply();
    bool complete = true;
    // Holds at most 64 KiB at a time: a fully buffered body of 150 KiB goes out as pieces of 64,
    // 64 and 22 KiB.
    for (qint64 left = maxReplyBytes(); left > 0;) {
        const QByteArray piece = transfer->read(std::min(pieceBytes, left));
        if (piece.isEmpty())
            break;
        left -= piece.size();
        // One short write settles the result as false, though the remaining pieces are still read
        // and written.
        if (device->write(piece) != piece.size())
            complete = false;
    }
    return complete;
}

const char* KesvBodyApiReply::fileSuffix() const
{
    return replyFileSuffix(networkReply()->header(QNetworkRequest::ContentTypeHeader).toString(),
                           networkReply()->request().url());
}

KesvApiError* KesvMultiPartPostApiReply::checkError()
{
    KesvApiError* error = KesvApiReply::checkError();
    // The answer of a failed upload may name the upload's keys: the log gives its size only.
    if (error && networkReply()->isReadable())
        qDebug().noquote() << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                           << "MultiPartReply" << networkReply()->bytesAvailable() << "bytes";
    return error;
}

QByteArray readAtMost(QIODevice* device, qint64 limit)
{
    QByteArray bytes;
    // With a limit of 100 and pieces of 70 and 50 bytes on hand, the second read asks for 30 only.
    // When nothing is available the loop ends rather than waits.
    while (bytes.size() < limit) {
        const qint64 available = device->bytesAvailable();
        if (available <= 0)
            break;
        const QByteArray piece = device->read(std::min(available, limit - qint64(bytes.size())));
        // A read can fail although bytes were announced; without this exit the loop would spin,
        // since the size no longer grows.
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

const char* replyFileSuffix(const QString& contentType, const QUrl& requestUrl)
{
    // The order matters: "text/html" has to stand before the general "text/". Matching by prefix
    // lets parameters follow, so "application/json; charset=utf-8" gives "json".
    static constexpr struct {
        const char* prefix;
        const char* suffix;
    } byType[] = {{"application/json", "json"},
                  {"image/gif", "gif"},
                  {"image/jpeg", "jpg"},
                  {"image/png", "png"},
                  {"image/vnd.adobe.photoshop", "psd"},
                  {"image/vnd.emberlyn", "kzp"},
                  {"image/vnd.kestrova.draftcomicitem", "dci"},
                  {"text/html", "html"},
                  {"text/", "txt"}};
    const QString type = contentType.toLower();
    for (const auto& entry : byType) {
        if (type.startsWith(QLatin1String(entry.prefix)))
            return entry.suffix;
    }
    static constexpr const char* kept[] = {"dci", "gif", "jpg", "kzp", "png", "psd"};
    // Only the path is looked at, without the query, and only its part after the last dot:
    // "/a/Photo.JPEG?x=1" gives "jpeg" and so "jpg", while "/a/list.php" ends as "dat".
    const QString pathSuffix = QFileInfo(requestUrl.path(QUrl::FullyDecoded)).suffix().toLower();
    if (pathSuffix == QLatin1String("jpeg"))
        return "jpg";
    for (const char* suffix : kept) {
        // Returns the table's literal, which outlives the call, and not the local string's text.
        if (pathSuffix == QLatin1String(suffix))
            return suffix;
    }
    return "dat";
}
