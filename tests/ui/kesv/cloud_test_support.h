#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QNetworkReply>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/png_bytes.h"
#include "tests/support/stepped_clock.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_file.h"

// The one application object of the cloud tests, made on first use.
inline QApplication& cloudTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_cloud";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The cloud calls under way below their owner (a dialog, a manager, a call itself): a call's network
// reply is made below the call, which its owner holds, as it is sent, and goes when the call has been
// handled. So a count that has not grown right after an action shows that the action sent nothing,
// without waiting, and a count back at zero that every answer has been handled.
inline qsizetype cloudRepliesAlive(const QObject& owner)
{
    return owner.findChildren<QNetworkReply*>().size();
}

// The replies below the owner that may still bring an answer: an aborted or finished one brings none,
// even while it waits to be deleted.
inline qsizetype cloudRepliesRunning(const QObject& owner)
{
    qsizetype running = 0;
    for (const QNetworkReply* reply : owner.findChildren<QNetworkReply*>())
        running += reply->isRunning() ? 1 : 0;
    return running;
}

// Turns the event loop until a turn delivers nothing to the main thread: every posted call is handled, and
// so is every call that one posts in turn, however many hops the code takes to get there. A check that
// something did not happen reads after this, not after one turn, which a second hop would pass unseen.
// False when the loop never settles within the turns given.
inline bool settlePostedCalls(int maxTurns = 1000)
{
    struct TDeliveryCount : QObject {
        int delivered = 0;
        bool eventFilter(QObject*, QEvent*) override
        {
            ++delivered;
            return false;
        }
    } count;
    QCoreApplication::instance()->installEventFilter(&count);
    bool settled = false;
    for (int turn = 0; turn < maxTurns && !settled; ++turn) {
        count.delivered = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        settled = count.delivered == 0;
    }
    QCoreApplication::instance()->removeEventFilter(&count);
    return settled;
}

// The cloud calls under way anywhere: below the application object and every window without a parent.
inline qsizetype cloudRepliesAliveAnywhere()
{
    qsizetype alive = cloudRepliesAlive(*QCoreApplication::instance());
    for (const QWidget* window : QApplication::topLevelWidgets())
        alive += window->parent() ? 0 : cloudRepliesAlive(*window);
    return alive;
}

// Waits for the condition while the test's stepped clock moves on by the step whenever no call is under
// way below the owner: a poll's waits then end at once, and a deadline comes after as many steps as it
// holds. Needs a SteppedClock in place.
inline bool waitSteppingIdleTime(const QObject& owner, const std::function<bool()>& condition, int64_t stepMsec)
{
    return QTest::qWaitFor(
        [&] {
            if (condition())
                return true;
            if (cloudRepliesAlive(owner) == 0) {
                SteppedClock::advance(stepMsec);
                tolv::msecClockStepped();
            }
            return false;
        },
        10000);
}

// Records every cloud message box instead of showing it, while it lives.
class CloudBoxRecorder {
public:
    struct TBox {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format;
    };

    CloudBoxRecorder()
    {
        previous_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.informativeText(), box.standardButtons(),
                             box.textFormat()});
            return int(QMessageBox::Ok);
        });
    }
    ~CloudBoxRecorder() { setCloudBoxRunner(previous_); }

    std::vector<TBox> boxes;

private:
    TCloudBoxRunner previous_;
};

// Sends the proxy and serves the event loop until it finishes: "ok", or the error's kind and code as
// "kind:code".
inline QString runCloudProxy(KesvApiProxy& proxy)
{
    QString result;
    QObject::connect(&proxy, &KesvApiProxy::finished, [&result](KesvApiError* error, KesvApiProxy*) {
        result = error ? QStringLiteral("%1:%2").arg(error->kind()).arg(error->code()) : QStringLiteral("ok");
    });
    proxy.send();
    EXPECT_TRUE(QTest::qWaitFor([&result] { return !result.isEmpty(); }, 10000));
    return result;
}

// The whole road of a post of a local file on the fake service: announced (upload 42), uploaded to the
// server's bucket, confirmed, and posted as content "c-9" with the given answer code.
inline void answerLocalFilePost(FakeCloudServer& server, const QByteArray& postCode = "S000000")
{
    server.answer("/upload-api/v1/_create/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":42,"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
                                                     + server.baseUrl().toUtf8()
                                                     + R"(/bucket/","filePropertyName":"file","formData":{}})"));
    FakeCloudServer::TReply stored;
    stored.body = "";
    server.answer("/bucket/", stored);
    server.answer("/upload-api/v1/42/_create_completed/", FakeCloudServer::envelopeReply("S000000", "{}"));
    server.answer("/web-publish-api/v1/illustration/_create/",
                  FakeCloudServer::envelopeReply(postCode, R"({"contentsId":"c-9"})"));
}

// The cloud file cache in a folder of its own while it lives.
class CloudCacheScope {
public:
    CloudCacheScope() : previous_(std::exchange(Kesv::FileBase::cacheRoot(), folder_.path() + QLatin1Char('/'))) {}
    ~CloudCacheScope() { Kesv::FileBase::cacheRoot() = previous_; }
    bool isValid() const { return folder_.isValid(); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

// A picture of one colour as PNG bytes, as a download of the service would bring it.
inline QByteArray pngPicture(QSize size, const QColor& colour)
{
    return pngBytesOf(size, colour);
}
