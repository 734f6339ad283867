#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO at the path, for a test that picks it where a file is asked for; its encoded name, or an empty
// one when it cannot be made.
inline QByteArray makeFifo(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkfifo(name.constData(), 0600) == 0 ? name : QByteArray();
}

// Runs the call on the calling thread (a widget's work stays on its own) and says whether it ended
// before the deadline. Opening a FIFO to read waits for a writer for ever: once the deadline has
// passed, a thread of its own opens each FIFO for writing and closes it again until the call ends, so
// that a call waiting on one goes on and the test fails instead of hanging.
template <class Call>
bool endsBeforeDeadline(const QList<QByteArray>& fifos, Call&& call,
                        std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread releaser([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (changed.wait_until(lock, end, [&] { return done; }))
            return;
        while (!done) {
            lock.unlock();
            for (const QByteArray& fifo : fifos) {
                const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
            lock.lock();
            changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return done; });
        }
    });
    call();
    const bool inTime = std::chrono::steady_clock::now() < end;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    releaser.join();
    return inTime;
}
