/*
 * Lets one process per key own a lock and a socket, and lets later ones send it their paths. The
 * constructor derives the socket path that both sides use; it stays empty when the folder fails
 * its checks, and then claim() and handOff() both return false. The owner answers from its event
 * loop, while the sender blocks and sends one frame at a time, each after the acknowledgement of
 * the one before.
 */
#include "ui/entry/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include "ui/entry/handoff_frame.h"

namespace {

constexpr int instanceConnectWaitMsec = 5000;
// Applies to each frame and includes the time the instance takes to open its paths, since the
// acknowledgement follows that.
constexpr int instanceAckWaitMsec = 15000;

// The private folder, made if needed; empty when it is not ours alone.
QString privateInstanceFolder()
{
    const QString folder = SingleInstance::runtimeFolder();
    QDir().mkpath(folder);
    const QByteArray native = QFile::encodeName(folder);
    ::chmod(native.constData(), 0700);
    // An existing folder may have another owner or mode, so the outcome is checked rather than
    // assumed. lstat does not follow a symbolic link, so one in the folder's place is refused;
    // mode 0755 leaves 055 under the mask and is refused too.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        return QString();
    return folder;
}

} // namespace

QString SingleInstance::runtimeFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::getuid());
    return base + QStringLiteral("/kestrova-redud");
}

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent)
{
    // Gives any title a short name of fixed length made of hex digits, as a local socket's path
    // may only be about a hundred bytes long.
    const QByteArray key = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString folder = privateInstanceFolder();
    if (!folder.isEmpty())
        socketPath_ = folder + QStringLiteral("/instance-") + QString::fromLatin1(key);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (socketPath_.isEmpty())
        return false;
    lock_ = std::make_unique<QLockFile>(socketPath_ + QStringLiteral(".lock"));
    // 0 turns off expiry by age, which a long session would otherwise reach; the lock of a process
    // that has died can still be taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // The lock is ours, so a socket file left behind belongs to a process that is gone.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            // One reader per connection, kept alive by the handler below, so a frame that arrives
            // in pieces is completed over several readyRead signals.
            auto reader = std::make_shared<HandoffReader>();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
                reader->append(socket->readAll());
                if (reader->broken()) {
                    socket->abort();
                    return;
                }
                for (const QStringList& paths : reader->takeFrames()) {
                    if (onPaths && !paths.isEmpty())
                        onPaths(paths);
                    // Sent for an empty list too, as the sender waits for one byte per frame.
                    socket->write(&handoffAck, 1);
                    socket->flush();
                }
            });
        }
    });
    return true;
}

bool SingleInstance::handOff(const QStringList& paths, const QString& linkScheme, QStringList* rejected) const
{
    if (socketPath_.isEmpty())
        return false;
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    // The instance may hold the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(500))
            break;
        // Checked after each attempt, so the total can pass five seconds by the length of one
        // attempt.
        if (waited.elapsed() > instanceConnectWaitMsec)
            return false;
        // A refused connection fails at once; the pause keeps the loop from spinning.
        QThread::msleep(50);
    }
    for (const QByteArray& frame : encodeHandoffFrames(paths, linkScheme, rejected)) {
        socket.write(frame);
        if (!socket.waitForBytesWritten(instanceAckWaitMsec))
            return false;
        QElapsedTimer ack;
        ack.start();
        QByteArray reply;
        while (reply.isEmpty()) {
            // The time left is worked out anew on each pass, so repeated wake-ups cannot stretch
            // the limit.
            const int left = instanceAckWaitMsec - int(ack.elapsed());
            if (left <= 0 || !socket.waitForReadyRead(left))
                return false;
            reply = socket.read(1);
        }
    }
    socket.disconnectFromServer();
    return true;
}
