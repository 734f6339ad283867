#include "ui/kesv/kesv_api_error.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QStringList>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_notice.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// An error body longer than this is shown cut: it is a text for the user, not data.
constexpr qint64 apiErrorBodyLimit = 64 * 1024;
// Account text: "The cloud service is not configured. ..."
constexpr int notConfiguredText = 107;
constexpr const char* notConfiguredCode = "NOT-CONFIGURED";
// General message: "Do you want to open the resend screen of confirmation mail? ..."
constexpr int resendConfirmationText = 10046;
constexpr const char* unconfirmedMailCodes[] = {"E020007", "E020008"};

int& quietErrorDepth()
{
    static int depth = 0;
    return depth;
}

// Errors that stay in the log: the caller's quiet scope, or a call the missing configuration stopped.
bool keptInLog(const KesvApiError& error)
{
    if (!KesvQuietErrorScope::isQuiet() && !error.isNotConfigured())
        return false;
    // The code and the title only: details may quote the service.
    qDebug().noquote() << "Cloud error not shown:" << error.code() << error.title();
    return true;
}

QString apiErrorNumber(const char* prefix, int number)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

// The error boxes on screen by title, text and informative text. Every call failing while a box is up
// ends in that box's event loop: the requests of one window to an unreachable service would stack one
// identical box per request, where one tells all.
QList<QStringList>& shownErrorBoxes()
{
    static QList<QStringList> shown;
    return shown;
}

void showApiErrorBox(const QString& title, const QString& text, const QString& informative)
{
    const QStringList key{title, text, informative};
    if (shownErrorBoxes().contains(key)) {
        qDebug().noquote() << "Cloud error already on screen:" << title;
        return;
    }
    KesvNotice notice;
    notice.icon = KesvNotice::Icon::warning;
    notice.title = title;
    notice.text = text;
    notice.informative = informative;
    // The texts come from the service: shown as they are, never as markup.
    notice.plainText = true;
    shownErrorBoxes().append(key);
    presentKesvNotice(notice);
    shownErrorBoxes().removeOne(key);
}

enum class ApiErrorText { invalidJson = 1, networkError = 2 };

} // namespace

KesvApiError::KesvApiError(QObject* parent) : QObject(parent)
{
}

KesvApiError::KesvApiError(int kind, const QString& code, const QString& title, const QString& detail, int httpStatus,
                           QObject* parent)
    : QObject(parent), kind_(kind), code_(code), title_(title), detail_(detail), httpStatus_(httpStatus)
{
}

bool KesvApiError::isRetrievable() const
{
    qDebug() << "isRetrievable" << httpStatus_ << code_ << kind_;
    if (kind_ == transferKind)
        return httpStatus_ == 407 || (httpStatus_ >= 500 && httpStatus_ <= 599) || httpStatus_ == -1;
    return code_.startsWith(QLatin1Char('R'));
}

bool KesvApiError::isCanceled() const
{
    return kind_ == transferKind && code_ == QLatin1String("HTTP-000005");
}

QString KesvApiError::apiErrorMessageText() const
{
    return detail_.isEmpty() ? code_ + QLatin1Char(' ') + title_ : detail_;
}

void KesvApiError::showApiError(bool quietIfRetryable) const
{
    if (keptInLog(*this))
        return;
    if (isConfirmMailError()) {
        showConfirmMailError();
        return;
    }
    if (isCanceled()) {
        qDebug() << "Canceled";
        return;
    }
    if (quietIfRetryable && isRetrievable()) {
        qDebug() << "Retrievable! stat:" << httpStatus_ << "code:" << code_;
        return;
    }
    if (detail_.isEmpty())
        showApiErrorBox(code_, code_, title_);
    else
        showApiErrorBox(code_, detail_, QString());
}

void KesvApiError::showApiErrorWithText(const QString& text) const
{
    if (keptInLog(*this))
        return;
    if (isConfirmMailError()) {
        showConfirmMailError();
        return;
    }
    showApiErrorBox(code_, text, apiErrorMessageText());
}

bool KesvApiError::isConfirmMailError() const
{
    for (const char* code : unconfirmedMailCodes)
        if (code_ == QLatin1String(code))
            return true;
    return false;
}

void KesvApiError::showConfirmMailError() const
{
    KesvNotice notice;
    notice.icon = KesvNotice::Icon::warning;
    notice.title = code_;
    notice.text = apiErrorMessageText();
    notice.informative = AppContext::instance().messageText(resendConfirmationText);
    notice.buttons = KesvNotice::Buttons::yesNo;
    notice.plainText = true;
    if (!presentKesvNotice(notice))
        return;
    Kesv::OpenWeb page(Kesv::OpenWeb::preferences, QString(), QString());
    openWebPage(page);
}

KesvQuietErrorScope::KesvQuietErrorScope()
{
    ++quietErrorDepth();
}

KesvQuietErrorScope::~KesvQuietErrorScope()
{
    --quietErrorDepth();
}

bool KesvQuietErrorScope::isQuiet()
{
    return quietErrorDepth() > 0;
}

void showServiceNotConfigured()
{
    KesvNotice notice;
    notice.icon = KesvNotice::Icon::information;
    notice.text = AppContext::instance().accountText(notConfiguredText);
    presentKesvNotice(notice);
}

bool serviceConfiguredOrNoticeShown()
{
    if (isServiceConfigured())
        return true;
    showServiceNotConfigured();
    return false;
}

KesvApiError* makeHttpErrorFrom(int networkError, int httpStatus, const QString& contentType, const QByteArray& body,
                                const QString& errorString, bool readable, QObject* parent)
{
    QString detail = errorString;
    // A transfer that ended without a body (a refused connection) shows its reason alone, without the
    // blank lines that would stand before a body.
    if (readable && !body.isEmpty()) {
        detail = errorString + QStringLiteral("\n\n") + QString::fromUtf8(body);
        if (contentType.toLower().startsWith(QLatin1String("application/json"))) {
            const QJsonObject object = QJsonDocument::fromJson(body).object();
            const QJsonValue code = object.value(QStringLiteral("code"));
            const QJsonValue message = object.value(QStringLiteral("message"));
            if (code.isString() && message.isString())
                detail = code.toString() + QStringLiteral("\n\n") + message.toString();
        }
    }
    return new KesvApiError(KesvApiError::transferKind, apiErrorNumber("HTTP-", networkError),
                            AppContext::instance().messageText(int(ApiErrorText::networkError)), detail, httpStatus,
                            parent);
}

KesvApiError* makeHttpError(QNetworkReply* reply, QObject* parent)
{
    if (reply->request().attribute(notConfiguredAttribute).toBool())
        return new KesvApiError(KesvApiError::notConfiguredKind, QString::fromLatin1(notConfiguredCode),
                                AppContext::instance().accountText(notConfiguredText), QString(), -1, parent);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool readable = reply->isReadable();
    const QByteArray body = readable ? reply->read(apiErrorBodyLimit) : QByteArray();
    return makeHttpErrorFrom(int(reply->error()), status.isValid() ? status.toInt() : -1,
                             reply->header(QNetworkRequest::ContentTypeHeader).toString(), body, reply->errorString(),
                             readable, parent);
}

KesvApiError* makeJsonError(const QJsonParseError& error, QObject* parent)
{
    return new KesvApiError(KesvApiError::notJsonKind, apiErrorNumber("JSON-", int(error.error)),
                            AppContext::instance().messageText(int(ApiErrorText::invalidJson)), error.errorString(), -1,
                            parent);
}
