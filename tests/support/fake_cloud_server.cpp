/*
 * Runs a small HTTP server on the loopback address that records what a client sends and answers
 * from replies scripted per path. Signals drive it: onReadable collects a request, finishRequest
 * records it and picks its reply, and respond writes that reply unless it is held for release().
 * State for unfinished requests and streamed bodies is keyed by socket and dropped when the socket
 * is destroyed. A connection carries one request and is closed after the answer. The free
 * functions at the end write an ini file that sends the program's endpoints to such a server, or
 * give an address where nobody listens.
 */
#include "tests/support/fake_cloud_server.h"

#include <QSettings>
#include <QTcpSocket>
#include <QUrlQuery>

#include <algorithm>

#include "app/service_endpoints.h"

namespace {

// Streamed bodies go in pieces of this size while the client's side has little left to take.
constexpr qint64 kStreamPieceBytes = 256 * 1024;

FakeCloudServer::THeaders parseHeaders(const QList<QByteArray>& lines, qsizetype first)
{
    FakeCloudServer::THeaders headers;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    return headers;
}

// A header parameter (boundary, name, filename), quoted or not; hasIt tells whether it is there.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name, bool* hasIt = nullptr)
{
    for (const QByteArray& piece : header.split(';')) {
        const QByteArray item = piece.trimmed();
        // The item is lowered but the name is not, so callers must pass the name in lower case.
        // Matching from the start of the item keeps "filename=" from being taken for "name=".
        if (!item.toLower().startsWith(name + '='))
            continue;
        // Lets a caller tell filename="" from no filename at all, as both return an empty value.
        if (hasIt)
            *hasIt = true;
        QByteArray value = item.mid(name.size() + 1);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    if (hasIt)
        *hasIt = false;
    return {};
}

// Splits a multipart body into its parts. Another content type or a missing boundary gives an
// empty list, and a part with no delimiter after it is left out.
QList<FakeCloudServer::TPart> parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    QList<FakeCloudServer::TPart> parts;
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (!contentType.toLower().startsWith("multipart/") || boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and does not end up in the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0)
            break;
        // With boundary B and the body "--B\r\nH: 1\r\n\r\nxy\r\n--B--", at is 3 and next is 15,
        // so the part is the 10 bytes from 5 on. The blank line is at 4 within them, which leaves
        // "H: 1" as header and "xy" as body.
        const QByteArray whole = body.mid(at + 2, next - at - 2);
        const qsizetype split = whole.indexOf("\r\n\r\n");
        FakeCloudServer::TPart part;
        // A part without a blank line has split = -1; the clamp to 0 then gives it no headers, and
        // its body is empty.
        part.headers = parseHeaders(whole.left(std::max<qsizetype>(split, 0)).split('\n'), 0);
        part.body = split < 0 ? QByteArray() : whole.mid(split + 4);
        const QByteArray disposition = part.headers.value("content-disposition");
        part.name = headerParameter(disposition, "name");
        part.fileName = headerParameter(disposition, "filename", &part.hasFileName);
        part.contentType = part.headers.value("content-type");
        parts.append(part);
        // Steps over the line break onto the delimiter itself, because the top of the loop adds
        // the delimiter's length again.
        at = next + 2;
    }
    return parts;
}

} // namespace

// The first match wins when a header is repeated, and case is ignored.
QByteArray FakeCloudServer::THeaders::value(const QByteArray& name, const QByteArray& fallback) const
{
    for (const auto& [key, value] : *this) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return fallback;
}

bool FakeCloudServer::THeaders::contains(const QByteArray& name) const
{
    return std::any_of(begin(), end(),
                       [&name](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Names are lowered for comparison, in order of arrival and with repeats kept.
QList<QByteArray> FakeCloudServer::THeaders::names() const
{
    QList<QByteArray> names;
    for (const auto& entry : *this)
        names.append(entry.first.toLower());
    return names;
}

FakeCloudServer::FakeCloudServer(QObject* parent) : QObject(parent)
{
    // Port 0 lets the system choose a free port, so several servers can run at once. baseUrl()
    // reads the chosen port back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeCloudServer::onConnection);
}

QString FakeCloudServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

// Sets the standing reply and discards turns still left from answerInTurn, but leaves queued
// faults in place. An empty method lifts any restriction on the path.
void FakeCloudServer::answer(const QByteArray& path, const TReply& reply, const QByteArray& method)
{
    replies_.insert(path, reply);
    turns_.remove(path);
    if (method.isEmpty())
        methods_.remove(path);
    else
        methods_.insert(path, method);
}

void FakeCloudServer::answerInTurn(const QByteArray& path, const QList<TReply>& replies)
{
    if (replies.isEmpty())
        return;
    // This must come before the insert, since answer() clears the path's turns. Replies A, B, C
    // are stored as turns A, B with C standing, so the third and all later requests get C. An
    // empty list changes nothing.
    answer(path, replies.last());
    turns_.insert(path, replies.first(replies.size() - 1));
}

// Each queued fault uses up one request to the path, after which the ordinary replies apply again.
void FakeCloudServer::queueFault(const QByteArray& path, const TReply& fault, int count)
{
    for (int i = 0; i < count; ++i)
        faults_[path].append(fault);
}

void FakeCloudServer::release(const QByteArray& path)
{
    QList<THeld> still;
    // The list is emptied before anything is sent, so a request that gets held meanwhile lands in
    // the fresh held_ and is kept by the join at the end, behind the older entries.
    const QList<THeld> held = std::exchange(held_, {});
    for (THeld entry : held) {
        if (!path.isEmpty() && entry.path != path) {
            still.append(entry);
            continue;
        }
        if (entry.socket) {
            entry.reply.hold = false;
            // Goes straight to respond, as finishRequest has already recorded this request and
            // would do so a second time.
            respond(entry.socket, entry.reply);
        }
    }
    held_ = still + held_;
}

int FakeCloudServer::releaseHeld()
{
    // Counted first because release() empties the list. Only entries whose socket still exists are
    // counted.
    const int count = heldCount();
    release();
    return count;
}

int FakeCloudServer::heldCount(const QByteArray& path) const
{
    return int(std::count_if(held_.begin(), held_.end(), [&path](const THeld& entry) {
        return entry.socket && (path.isEmpty() || entry.path == path);
    }));
}

QList<FakeCloudServer::TRequest> FakeCloudServer::requestsTo(const QByteArray& path) const
{
    QList<TRequest> found;
    for (const TRequest& request : requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

// The pieces are joined without escaping: code and message must not need any, and body must itself
// be JSON. Code "0", an empty message and body "{}" give {"code":"0","message":"","body":{}}.
QByteArray FakeCloudServer::envelope(const QByteArray& code, const QByteArray& message, const QByteArray& body)
{
    return "{\"code\":\"" + code + "\",\"message\":\"" + message + "\",\"body\":" + body + "}";
}

FakeCloudServer::TReply FakeCloudServer::envelopeReply(const QByteArray& code, const QByteArray& body, int status)
{
    return statusReply(status, "application/json", envelope(code, "", body));
}

FakeCloudServer::TReply FakeCloudServer::statusReply(int status, const QByteArray& contentType, const QByteArray& body)
{
    TReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

FakeCloudServer::TReply FakeCloudServer::redirectReply(const QString& location)
{
    TReply reply = statusReply(302, "text/plain", "moved");
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

void FakeCloudServer::onConnection()
{
    // Takes every waiting connection, since one signal may stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { streamMore(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The pointer serves only as a key here and is not followed. If its entries stayed, a
        // later socket allocated at the same address would inherit another connection's bytes.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            pending_.remove(socket);
            streaming_.remove(socket);
            draining_.remove(socket);
        });
    }
}

// The result points into this request's parts and is valid only as long as the request lives and
// its parts are unchanged.
const FakeCloudServer::TPart* FakeCloudServer::TRequest::part(const QByteArray& name) const
{
    for (const TPart& candidate : parts) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

// The order decides who wins. A fault comes before the method check, so it hits any method; the
// method check comes before the turns, so a refused request does not use one up.
FakeCloudServer::TReply FakeCloudServer::replyFor(const TRequest& request)
{
    if (auto fault = faults_.find(request.path); fault != faults_.end() && !fault->isEmpty())
        return fault->takeFirst();
    if (const auto method = methods_.constFind(request.path); method != methods_.cend() && *method != request.method)
        return statusReply(405, "text/plain", "method not allowed");
    if (auto turn = turns_.find(request.path); turn != turns_.end() && !turn->isEmpty())
        return turn->takeFirst();
    if (const auto found = replies_.constFind(request.path); found != replies_.cend())
        return *found;
    return statusReply(404, "text/plain", "not here");
}

void FakeCloudServer::onReadable(QTcpSocket* socket)
{
    // Once a body is being drained, all that arrives belongs to it and must not be read as a new
    // header.
    if (const auto draining = draining_.find(socket); draining != draining_.end()) {
        if (drain(socket, *draining)) {
            // Copied first, because erasing the entry destroys the request it holds.
            const TRequest request = draining->request;
            draining_.erase(draining);
            finishRequest(socket, request);
        }
        return;
    }
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    // The bytes stay in pending_ until the blank line arrives, so a header may come in any number
    // of pieces.
    if (end < 0)
        return;
    TRequest request;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    if (question >= 0)
        request.query = QUrlQuery(QString::fromUtf8(target.mid(question + 1))).queryItems(QUrl::FullyDecoded);
    request.headers = parseHeaders(lines, 1);
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    request.bodyBytes = length;
    // A negative limit keeps all bodies. Above the limit only the length is recorded, and body and
    // parts stay empty, so large uploads need no memory.
    if (keepBodiesUpTo >= 0 && length > keepBodiesUpTo) {
        // If the headers end at 100, the length is 1000 and 304 bytes are here, 200 of them are
        // body and 800 are left to skip.
        TDraining draining{request, length - std::min<qint64>(length, data.size() - end - 4)};
        data.clear();
        if (draining.left > 0 && !drain(socket, draining)) {
            draining_.insert(socket, draining);
            return;
        }
        finishRequest(socket, request);
        return;
    }
    // Nothing is consumed yet, so the next arrival parses the headers again from the start.
    if (data.size() < end + 4 + length)
        return;
    request.body = data.mid(end + 4, length);
    request.parts = parseMultipart(request.headers.value("content-type"), request.body);
    data.clear();
    finishRequest(socket, request);
}

bool FakeCloudServer::drain(QTcpSocket* socket, TDraining& draining)
{
    const qint64 skipped = socket->skip(std::min(draining.left, socket->bytesAvailable()));
    if (skipped > 0)
        draining.left -= skipped;
    return draining.left <= 0;
}

void FakeCloudServer::finishRequest(QTcpSocket* socket, const TRequest& request)
{
    // Recorded before the reply is chosen, so a test sees requests that are held, refused or reset
    // too.
    requests.append(request);
    const TReply reply = replyFor(request);
    if (reply.hold) {
        held_.append({socket, request.path, reply});
        return;
    }
    respond(socket, reply);
}

void FakeCloudServer::respond(QTcpSocket* socket, const TReply& reply)
{
    if (reply.reset) {
        socket->abort();
        return;
    }
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
        socket->disconnectFromHost();
        return;
    }
    // The declared length counts the cutShortBy bytes, which are not sent: a 10 byte body with
    // cutShortBy 5 declares 15 and closes after 10, as a broken download would.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: " + reply.contentType
        + "\r\nContent-Length: " + QByteArray::number(reply.body.size() + reply.cutShortBy + reply.streamBytes)
        + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + reply.body);
    if (reply.streamBytes > 0) {
        // Must be stored before the call, as streamMore finds the remaining count there. It closes
        // the connection after the last piece.
        streaming_.insert(socket, reply.streamBytes);
        streamMore(socket);
        return;
    }
    socket->disconnectFromHost();
}

void FakeCloudServer::streamMore(QTcpSocket* socket)
{
    const auto left = streaming_.find(socket);
    // The bytesWritten signal arrives for every socket, so those not streaming leave here. The
    // size check keeps a slow client from filling memory: 600 KiB go out as pieces of 256, 256 and
    // 88.
    if (left == streaming_.end() || socket->bytesToWrite() > kStreamPieceBytes)
        return;
    const qint64 piece = std::min(*left, kStreamPieceBytes);
    *left -= piece;
    socket->write(QByteArray(piece, ' '));
    if (*left == 0) {
        streaming_.erase(left);
        socket->disconnectFromHost();
    }
}

void pointServiceAt(const FakeCloudServer& server, const QString& networkIniPath)
{
    pointServiceAt(server.baseUrl(), networkIniPath);
}

void pointServiceAt(const QString& baseUrl, const QString& networkIniPath)
{
    {
        // The enclosing block ends the settings object's life, which writes the file out before
        // loadNetworkIni reads it.
        QSettings file(networkIniPath, QSettings::IniFormat);
        // Every endpoint keeps its default path, on the server in place of its host: the product site and
        // the download server of a test are the fake service too. The usage-event collector stays the
        // placeholder, so a test sees only the calls it makes; the usage-event tests point it themselves.
        for (const auto& table : {apiEndpoints(), urlEndpoints()}) {
            for (const TServiceEndpoint& endpoint : table) {
                if (QLatin1String(endpoint.key) == QLatin1String("endpoints/analyticsCollector"))
                    continue;
                file.setValue(QString::fromLatin1(endpoint.key), baseUrl + QString::fromLatin1(endpoint.path));
            }
        }
    }
    loadNetworkIni(networkIniPath);
}

QString closedLoopbackUrl()
{
    // A port the system has just handed out and taken back: nothing listens there.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    // Read before closing, since a closed server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
