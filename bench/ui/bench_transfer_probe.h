#pragma once

// What the transfer benchmarks report beside their time: this process's memory (the peak resident since
// a reset, and what is resident now) and the longest the GUI thread went without turning its event loop.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

namespace benchprobe {

using TClock = std::chrono::steady_clock;

inline double msecSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// A figure of this process's memory in MiB: "VmHWM" the peak resident since the last reset, "VmRSS"
// what is resident now.
inline double statusMiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double peakResidentMiB()
{
    return statusMiB("VmHWM");
}

inline double residentMiB()
{
    return statusMiB("VmRSS");
}

// Starts the high-water mark again from what is resident now.
inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The longest gap between two turns of the GUI thread's event loop while it runs: a precise timer of
// 1 ms notes each turn it gets.
class TTurnProbe {
public:
    static constexpr int turnProbeMsec = 1;

    TTurnProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(turnProbeMsec);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, msecSince(last_));
            last_ = TClock::now();
        });
    }
    void start()
    {
        last_ = TClock::now();
        timer_.start();
    }
    void stop()
    {
        longest_ = std::max(longest_, msecSince(last_));
        timer_.stop();
    }
    double longestMsec() const { return longest_; }

private:
    QTimer timer_;
    TClock::time_point last_;
    double longest_ = 0;
};

// Writes a file of that many bytes from a block that repeats nowhere inside it, so that nothing on the way
// could shorten it; false when it could not be written whole.
inline bool writeIncompressibleFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    uint32_t state = 2463534242u;
    for (char& byte : block) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        const qint64 piece = std::min<qint64>(left, block.size());
        if (file.write(block.constData(), piece) != piece)
            return false;
    }
    return true;
}

// The peer of an upload: a bare network access manager posting the file as its body, the GUI thread's
// turns probed meanwhile; true when the post was answered without an error.
inline bool barePost(QNetworkAccessManager& manager, const QUrl& url, const QString& path, TTurnProbe& probe)
{
    QFile body(path);
    if (!body.open(QIODevice::ReadOnly))
        return false;
    QNetworkRequest request{url};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    probe.start();
    std::unique_ptr<QNetworkReply> reply(manager.post(request, &body));
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    return reply->error() == QNetworkReply::NoError;
}

} // namespace benchprobe
