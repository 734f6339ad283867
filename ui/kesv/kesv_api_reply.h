#pragma once

#include <QJsonObject>
#include <QJsonParseError>
#include <QObject>
#include <QString>

class KesvApiError;
class QNetworkReply;

// One running call's transfer. It takes in its own result when the transfer ends and then announces
// itself with apiFinished to the proxy that owns it.
class KesvApiReply : public QObject {
    Q_OBJECT

public:
    // The network reply becomes a child of the new object.
    KesvApiReply(QNetworkReply* networkReply, QObject* parent);

    QNetworkReply* networkReply() const { return networkReply_; }
    // A new error for a failed transfer (the caller owns it), else null.
    virtual KesvApiError* checkError();
    // The most bytes the transfer may bring before it is stopped.
    virtual qint64 maxReplyBytes() const;

signals:
    void apiFinished(KesvApiReply* reply);

public slots:
    void onNetworkManagerFinished(QNetworkReply* reply);

protected:
    virtual void handleFinished() = 0;

private:
    QNetworkReply* networkReply_;
    // The transfer was stopped because it grew beyond what any answer of the service holds.
    bool tooLarge_ = false;
};

// The reply of a JSON call: the service's result envelope, parsed as soon as the transfer ends.
class KesvJsonApiReply : public KesvApiReply {
    Q_OBJECT

public:
    using KesvApiReply::KesvApiReply;

    // The envelope check: a failed transfer, a reply that is no JSON, no code, or a code that is no
    // success become errors; a code beginning with "S" is success.
    KesvApiError* checkError() override;

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const QJsonObject& body() const { return body_; }
    const QJsonObject& envelope() const { return envelope_; }

signals:
    void jsonApiFinished(KesvJsonApiReply* reply);

protected:
    void handleFinished() override;

private:
    QJsonObject body_;
    QJsonObject envelope_;
    QJsonParseError parseError_{};
    QString code_;
    QString message_;
};

// The reply of a form POST: its body as it came, for callers that read no service envelope.
class KesvPostApiReply : public KesvApiReply {
    Q_OBJECT

public:
    using KesvApiReply::KesvApiReply;

    const QByteArray& body() const { return body_; }

protected:
    void handleFinished() override;

private:
    QByteArray body_;
};
