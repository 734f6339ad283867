#pragma once

#include <QJsonParseError>
#include <QObject>
#include <QString>

class QNetworkReply;

// What went wrong in one cloud call: kind 1 the transfer (network or HTTP), kind 2 a reply that is no
// JSON, kind 3 a service answer whose code is no success, kind 4 a call never sent because the service
// is not configured. Delivered by a proxy's finished signal and deleted by the proxy once the signal
// has returned.
class KesvApiError : public QObject {
    Q_OBJECT

public:
    explicit KesvApiError(QObject* parent = nullptr);
    KesvApiError(int kind, const QString& code, const QString& title, const QString& detail, int httpStatus,
                 QObject* parent);

    int kind() const { return kind_; }
    const QString& code() const { return code_; }
    const QString& title() const { return title_; }
    const QString& detail() const { return detail_; }
    int httpStatus() const { return httpStatus_; }

    // Worth retrying later without telling the user: a transfer without status, 407 or 5xx, or a
    // service code beginning with "R".
    bool isRetrievable() const;
    // A service answer whose code begins with "R": what was asked is not finished yet and is asked
    // again later.
    bool isNotReady() const { return kind_ == serviceKind && code_.startsWith(QLatin1Char('R')); }
    // The kinds by name: the transfer failed, the reply was no JSON, the service refused.
    static constexpr int transferKind = 1;
    static constexpr int notJsonKind = 2;
    static constexpr int serviceKind = 3;
    // Aborted by the program.
    bool isCanceled() const;
    // Never sent: the service is not configured.
    bool isNotConfigured() const { return kind_ == notConfiguredKind; }
    static constexpr int notConfiguredKind = 4;
    // The detail, or the code, a blank and the title when there is none.
    QString apiErrorMessageText() const;

    // Shows the error in a warning box unless it was cancelled, or is retryable and the caller retries
    // on its own, or a quiet scope is open, or the service is not configured (the commands say that
    // before they call); an error not shown goes to the log.
    void showApiError(bool quietIfRetryable) const;
    // Shows the error under the caller's text, unless it is one a quiet scope or the missing
    // configuration keeps in the log.
    void showApiErrorWithText(const QString& text) const;
    // The address is not confirmed yet ("E020007", "E020008"): both routines above show this notice in
    // place of the error, offering to open the preferences page that sends the confirmation mail again.
    bool isConfirmMailError() const;
    void showConfirmMailError() const;

private:
    int kind_ = 0;
    QString code_;
    QString title_;
    QString detail_;
    int httpStatus_ = -1;
};

// While one lives, cloud errors go to the log instead of a box: for the checks the user did not ask
// for (the start-up's, a default the program fetches on its own), which fail quietly.
class KesvQuietErrorScope {
public:
    KesvQuietErrorScope();
    ~KesvQuietErrorScope();
    KesvQuietErrorScope(const KesvQuietErrorScope&) = delete;
    KesvQuietErrorScope& operator=(const KesvQuietErrorScope&) = delete;
    static bool isQuiet();
};

// Tells the user once that the service is not configured (account text 107), through the cloud
// message box.
void showServiceNotConfigured();
// For what the user asks of the service: true when it is configured, else the notice above is shown and
// the request ends there, instead of a sign-up form or a call that would fail in silence.
bool serviceConfiguredOrNoticeShown();

// A kind-1 error of a finished transfer that failed, or the kind-4 error of one that was never sent to
// a placeholder address. Only the first bytes of a long body are read.
KesvApiError* makeHttpError(QNetworkReply* reply, QObject* parent);
// The same from the parts of a failed transfer; body is empty when the reply could not be read.
KesvApiError* makeHttpErrorFrom(int networkError, int httpStatus, const QString& contentType, const QByteArray& body,
                                const QString& errorString, bool readable, QObject* parent);
// A kind-2 error of a failed parse.
KesvApiError* makeJsonError(const QJsonParseError& error, QObject* parent);
