#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;

// One instance per user and window title. The instance holds a lock file and listens on a local
// socket, both in a private (0700) folder of the user's runtime directory; a second start finds the
// lock taken and hands its files to the socket.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the instance: takes the lock (a stale one of a dead process is taken over) and
    // listens. False when another live process holds it, or the folder cannot be made private.
    bool claim();
    // Second start: sends the files to the instance and waits a bounded time for each
    // acknowledgement. False when no instance answered.
    bool handOff(const QStringList& paths, const QString& linkScheme, QStringList* rejected = nullptr) const;

    // What the instance does with a received list; it runs before the frame is acknowledged.
    std::function<void(const QStringList&)> onPaths;

    QString socketPath() const { return socketPath_; }
    static QString runtimeFolder();

private:
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
