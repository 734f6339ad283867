#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

// The cloud service of the tests: an HTTP/1.1 server on 127.0.0.1 that answers each path with a canned
// reply and records what it received. Unknown paths get 404. Every connection is closed after its
// one reply.
class FakeCloudServer : public QObject {
public:
    struct TReply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        // Sent in place of a whole response (a cut or malformed answer); the connection then closes.
        QByteArray raw;
        // Nothing is answered until the client gives up or the test calls releaseHeld.
        bool hold = false;
    };
    struct TRequest {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    explicit FakeCloudServer(QObject* parent = nullptr);

    // The base URL of the server ("http://127.0.0.1:<port>").
    QString baseUrl() const;
    // The reply to a path (without the query).
    void answer(const QByteArray& path, const TReply& reply);
    // Replies to a path given one a request, in order; the last answers every later request.
    void answerInTurn(const QByteArray& path, const QList<TReply>& replies);
    // A JSON envelope: {"code": code, "message": message, "body": body}.
    static QByteArray envelope(const QByteArray& code, const QByteArray& message, const QByteArray& body);
    // A reply of that envelope with an empty message, sent with the given HTTP status.
    static TReply envelopeReply(const QByteArray& code, const QByteArray& body, int status = 200);

    // Answers every request held so far, in the order they came, with its reply; returns how many.
    int releaseHeld();

    QList<TRequest> requests;

private:
    void onConnection();
    void onReadable(class QTcpSocket* socket);
    static void send(class QTcpSocket* socket, const TReply& reply);

    QHash<QByteArray, TReply> replies_;
    QHash<QByteArray, QList<TReply>> turns_;
    QHash<class QTcpSocket*, QByteArray> pending_;
    QList<QPair<class QTcpSocket*, TReply>> held_;
    // Last, so that its sockets go before the table that names them.
    QTcpServer server_;
};

// Points the service's API families at the server: Network.ini in a folder written with each family's
// base URL below it, then loaded.
void pointServiceAt(const FakeCloudServer& server, const QString& networkIniPath);
