#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QObject>
#include <QString>

class KesvApiError;
class QIODevice;
class QNetworkReply;
class QUrl;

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
    // The member of the body under the key: undefined when absent.
    QJsonValue bodyValue(const QString& key) const { return body_.value(key); }
    // The member when it is an array (an object), else an empty one.
    QJsonArray bodyArray(const QString& key) const { return body_.value(key).toArray(); }
    QJsonObject bodyObject(const QString& key) const { return body_.value(key).toObject(); }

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

// The replies of a GET, DELETE or PUT: the body as it came, read once by whoever reads it first.
class KesvBodyApiReply : public KesvApiReply {
    Q_OBJECT

public:
    using KesvApiReply::KesvApiReply;

    // The bytes not yet read (all of them on the first call), at most the reply's bound.
    QByteArray readAll();
    // Writes the bytes not yet read into the device, in pieces; false when the device took fewer.
    bool writeTo(QIODevice* device);
    // The suffix, without a dot, under which the body is saved: by the reply's content type, else by
    // the suffix of the request's path, else "dat".
    const char* fileSuffix() const;
};

class KesvGetApiReply : public KesvBodyApiReply {
    Q_OBJECT

public:
    using KesvBodyApiReply::KesvBodyApiReply;

signals:
    void getApiFinished(KesvGetApiReply* reply);

protected:
    void handleFinished() override { emit getApiFinished(this); }
};

class KesvDeleteApiReply : public KesvBodyApiReply {
    Q_OBJECT

public:
    using KesvBodyApiReply::KesvBodyApiReply;

signals:
    void getApiFinished(KesvDeleteApiReply* reply);

protected:
    void handleFinished() override { emit getApiFinished(this); }
};

class KesvPutApiReply : public KesvBodyApiReply {
    Q_OBJECT

public:
    using KesvBodyApiReply::KesvBodyApiReply;

signals:
    void getApiFinished(KesvPutApiReply* reply);

protected:
    void handleFinished() override { emit getApiFinished(this); }
};

// The reply of a multipart upload: nothing of it is read; a failure is logged by its size only.
class KesvMultiPartPostApiReply : public KesvApiReply {
    Q_OBJECT

public:
    using KesvApiReply::KesvApiReply;

    KesvApiError* checkError() override;

signals:
    void multiPartPostApiFinished(KesvMultiPartPostApiReply* reply);

protected:
    void handleFinished() override { emit multiPartPostApiFinished(this); }
};

// The suffix a body is saved under: the first content type prefix that matches (case aside) names it;
// without one, the request path's own suffix when it is one the program keeps ("jpeg" read as "jpg");
// else "dat".
const char* replyFileSuffix(const QString& contentType, const QUrl& requestUrl);

// Up to limit bytes of what the device holds now, read in pieces of what is there:
// QIODevice::read(n) first reserves n bytes, so a read bounded by a generous limit would map and
// unmap that much memory for every reply.
QByteArray readAtMost(QIODevice* device, qint64 limit);
