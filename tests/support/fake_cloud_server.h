#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// The cloud service of the tests: an HTTP/1.1 server on 127.0.0.1 that answers each path with a canned
// reply and records what it received. Unknown paths get 404, a route's other methods 405. Every
// connection is closed after its one reply. A second server stands for another host.
class FakeCloudServer : public QObject {
public:
    // Header lines in the order they came or go; names compare without case.
    struct THeaders : QList<QPair<QByteArray, QByteArray>> {
        QByteArray value(const QByteArray& name, const QByteArray& fallback = {}) const;
        bool contains(const QByteArray& name) const;
        // The names, lower case, in order.
        QList<QByteArray> names() const;
    };
    struct TReply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        // Sent in place of a whole response (a cut or malformed answer); the connection then closes.
        QByteArray raw;
        // Nothing is answered until the test releases the route (release), or ever.
        bool hold = false;
        // The connection is dropped at once, without an answer.
        bool reset = false;
        // The answer claims this many bytes more than its body and closes after the body.
        qsizetype cutShortBy = 0;
        // After the body, this many filler bytes are streamed in pieces as the client takes them.
        qint64 streamBytes = 0;
        // Further header lines of the answer (a redirect's Location).
        THeaders headers{};
    };
    // One part of a multipart body.
    struct TPart {
        THeaders headers{};
        QByteArray name;
        // Empty when the part names no file.
        QByteArray fileName;
        bool hasFileName = false;
        QByteArray contentType;
        QByteArray body;
    };
    struct TRequest {
        QByteArray method;
        QByteArray path;
        // The query items, decoded, in order.
        QList<QPair<QString, QString>> query;
        THeaders headers{};
        QByteArray body;
        // The parts of a multipart form body, in order; empty for another body.
        QList<TPart> parts;
        // The first part of that name, or null.
        const TPart* part(const QByteArray& name) const;
        // The body's length as announced and taken in, whether or not it was kept.
        qint64 bodyBytes = 0;
    };

    explicit FakeCloudServer(QObject* parent = nullptr);

    // The base URL of the server ("http://127.0.0.1:<port>").
    QString baseUrl() const;
    // The reply to a path (without the query); with a method, other methods get 405.
    void answer(const QByteArray& path, const TReply& reply, const QByteArray& method = {});
    // Replies to a path given one a request, in order; the last answers every later request.
    void answerInTurn(const QByteArray& path, const QList<TReply>& replies);
    // The next count requests of the path get the fault, before any answer or turn of the path.
    void queueFault(const QByteArray& path, const TReply& fault, int count = 1);
    // Answers the held requests of the path (all paths when empty) with their replies, as if never held.
    void release(const QByteArray& path = {});
    // Answers every request held so far, in the order they came; returns how many.
    int releaseHeld();
    // The requests of the path still held.
    int heldCount(const QByteArray& path = {}) const;

    // A JSON envelope: {"code": code, "message": message, "body": body}.
    static QByteArray envelope(const QByteArray& code, const QByteArray& message, const QByteArray& body);
    // A reply of that envelope with an empty message, sent with the given HTTP status.
    static TReply envelopeReply(const QByteArray& code, const QByteArray& body, int status = 200);
    // A reply of any status, content type and body.
    static TReply statusReply(int status, const QByteArray& contentType, const QByteArray& body);
    // A 302 to the address (another server's, for a redirect to another host).
    static TReply redirectReply(const QString& location);

    QList<TRequest> requests;
    // The requests received of the path, in order.
    QList<TRequest> requestsTo(const QByteArray& path) const;
    // Bodies longer than this are taken in and counted as they come but not kept (no body, no parts):
    // a big upload is measured without the server holding the file. Negative keeps every body.
    qint64 keepBodiesUpTo = -1;

private:
    // A request whose body is being taken in without being kept.
    struct TDraining {
        TRequest request;
        qint64 left = 0;
    };

    void onConnection();
    void onReadable(QTcpSocket* socket);
    // Skips what arrived of a dropped body; true when the body is through.
    bool drain(QTcpSocket* socket, TDraining& draining);
    void finishRequest(QTcpSocket* socket, const TRequest& request);
    void respond(QTcpSocket* socket, const TReply& reply);
    void streamMore(QTcpSocket* socket);
    TReply replyFor(const TRequest& request);

    QHash<QByteArray, TReply> replies_;
    QHash<QByteArray, QByteArray> methods_;
    QHash<QByteArray, QList<TReply>> turns_;
    QHash<QByteArray, QList<TReply>> faults_;
    struct THeld {
        QPointer<QTcpSocket> socket;
        QByteArray path;
        TReply reply;
    };
    QList<THeld> held_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QTcpSocket*, qint64> streaming_;
    QHash<QTcpSocket*, TDraining> draining_;
    // Last, so that its sockets go before the tables that name them.
    QTcpServer server_;
};

// Points the service at the server: Network.ini in a folder written with each API family's base URL and
// each URL endpoint's address below it, then loaded.
void pointServiceAt(const FakeCloudServer& server, const QString& networkIniPath);
// The same with another base URL in place of the server's (a service that is not there).
void pointServiceAt(const QString& baseUrl, const QString& networkIniPath);
// The base URL of a port on 127.0.0.1 where nothing listens: a connection there is refused at once.
QString closedLoopbackUrl();
// A base URL whose host name never resolves: under the top-level name kept for tests, since the client
// takes every ".invalid" host for the placeholder of a service not configured and never contacts it.
inline QString unresolvableServiceUrl()
{
    return QStringLiteral("https://service.kestrova.test");
}
