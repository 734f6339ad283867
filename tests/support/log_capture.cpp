/*
 * Collects Qt's log lines in one registered object through a static message handler. The
 * constructor registers the object and installs the handler, and the destructor undoes both. The
 * mutex guards the registration and each append.
 */
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {

LogCapture* activeCapture = nullptr;
// Lines may come from the network's own threads.
QMutex captureMutex;

} // namespace

LogCapture::LogCapture()
{
    const QMutexLocker lock(&captureMutex);
    activeCapture = this;
    // Still under the lock: a line logged by another thread waits in handle until previous_ is
    // set.
    previous_ = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
    const QMutexLocker lock(&captureMutex);
    activeCapture = nullptr;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler forward = nullptr;
    {
        const QMutexLocker lock(&captureMutex);
        // A thread already inside the handler when the capture ends finds null here and drops its
        // line.
        if (!activeCapture)
            return;
        activeCapture->lines_.append(message);
        // Warnings and worse still show, as they would without the capture.
        if (type != QtDebugMsg && type != QtInfoMsg)
            forward = activeCapture->previous_;
    }
    // Called after the lock is released, since QMutex is not recursive and a handler that logs
    // would deadlock.
    if (forward)
        forward(type, context, message);
}

bool LogCapture::contains(const QString& text) const
{
    return std::any_of(lines_.begin(), lines_.end(), [&text](const QString& line) { return line.contains(text); });
}

void LogCapture::expectNoSecret(const QString& secret) const
{
    ASSERT_FALSE(secret.isEmpty()) << "a secret to look for is needed";
    for (const QString& line : lines_)
        EXPECT_FALSE(line.contains(secret)) << "the log holds a secret: " << line.toStdString();
}
