#include "tests/support/fake_cloud_server.h"

#include <QSettings>
#include <QTcpSocket>

#include <utility>

#include "app/service_endpoints.h"

FakeCloudServer::FakeCloudServer(QObject* parent) : QObject(parent)
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeCloudServer::onConnection);
}

QString FakeCloudServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void FakeCloudServer::answer(const QByteArray& path, const TReply& reply)
{
    replies_.insert(path, reply);
    turns_.remove(path);
}

void FakeCloudServer::answerInTurn(const QByteArray& path, const QList<TReply>& replies)
{
    if (replies.isEmpty())
        return;
    answer(path, replies.last());
    turns_.insert(path, replies.first(replies.size() - 1));
}

QByteArray FakeCloudServer::envelope(const QByteArray& code, const QByteArray& message, const QByteArray& body)
{
    return "{\"code\":\"" + code + "\",\"message\":\"" + message + "\",\"body\":" + body + "}";
}

FakeCloudServer::TReply FakeCloudServer::envelopeReply(const QByteArray& code, const QByteArray& body, int status)
{
    TReply reply;
    reply.status = status;
    reply.body = envelope(code, "", body);
    return reply;
}

void FakeCloudServer::onConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] {
            pending_.remove(socket);
            held_.removeIf([socket](const QPair<QTcpSocket*, TReply>& entry) { return entry.first == socket; });
        });
    }
}

void FakeCloudServer::onReadable(QTcpSocket* socket)
{
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    TRequest request;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1).split('?').value(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (data.size() < end + 4 + length)
        return;
    request.body = data.mid(end + 4, length);
    data.clear();
    requests.append(request);
    const auto found = replies_.constFind(request.path);
    const auto turn = turns_.find(request.path);
    TReply reply;
    if (turn != turns_.end() && !turn->isEmpty()) {
        reply = turn->takeFirst();
    } else if (found == replies_.cend()) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not here";
    } else {
        reply = *found;
    }
    if (reply.hold) {
        held_.append({socket, reply});
        return;
    }
    send(socket, reply);
}

int FakeCloudServer::releaseHeld()
{
    const QList<QPair<QTcpSocket*, TReply>> held = std::exchange(held_, {});
    for (const auto& [socket, reply] : held)
        send(socket, reply);
    return int(held.size());
}

void FakeCloudServer::send(QTcpSocket* socket, const TReply& reply)
{
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
    } else {
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: " + reply.contentType
                      + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n"
                      + reply.body);
    }
    socket->disconnectFromHost();
}

void pointServiceAt(const FakeCloudServer& server, const QString& networkIniPath)
{
    {
        QSettings file(networkIniPath, QSettings::IniFormat);
        for (const TServiceEndpoint& endpoint : apiEndpoints())
            file.setValue(QString::fromLatin1(endpoint.key), server.baseUrl() + QString::fromLatin1(endpoint.path));
    }
    loadNetworkIni(networkIniPath);
}
