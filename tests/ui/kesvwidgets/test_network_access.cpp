#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstdint>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/network_access.h"
#include "ui/kesvwidgets/dialog_network_access.h"
#include "ui/kesvwidgets/dialog_network_call.h"

namespace {

int64_t accessNow = 0;

int64_t accessClock()
{
    return accessNow;
}

// A call of the authentication family to a route the test holds, so that it runs until it is aborted.
class HeldCall : public KesvApiProxy {
public:
    using KesvApiProxy::KesvApiProxy;

protected:
    KesvApiReply* buildAndSend() override
    {
        KesvJsonApiRequest request(QStringLiteral("held/"), int(ApiFamily::auth));
        return sendApiRequest(apiManager(), request);
    }
};

// An owner that records its closes and what its finished slot saw.
class Owner : public QObject, public NetworkAccess {
public:
    void onFinished(KesvApiError* error, KesvApiProxy* proxy)
    {
        finishRunningProxy(proxy);
        canceled += error && error->isCanceled();
        // Reading the call is still safe in its slot after it left the registry.
        lastKey = proxy->accessKey();
        if (abortAgainInSlot)
            abortAll();
        closeWhenIdle();
    }
    HeldCall* start(const QString& key = QString())
    {
        auto* call = new HeldCall(this);
        if (key.isEmpty())
            addRunningProxy(call);
        else
            insertRunningProxy(key, call);
        connect(call, &KesvApiProxy::finished, this, &Owner::onFinished);
        call->send();
        return call;
    }

    int closes = 0;
    int canceled = 0;
    bool abortAgainInSlot = false;
    QString lastKey;

protected:
    void closeOwner() override { ++closes; }
};

class NetworkAccessTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest::SetUp();
        FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", "{}");
        held.hold = true;
        server.answer("/auth-api/v1/held/", held);
        accessNow = 1000;
        tolv::setMsecClock(accessClock);
    }
    void TearDown() override
    {
        tolv::setMsecClock(nullptr);
        FakeCloudServiceTest::TearDown();
    }
    // Runs deferred deletions.
    static void drain() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void step(int64_t msec)
    {
        accessNow += msec;
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
    }
};

TEST_F(NetworkAccessTest, KeysRegistrationAndIdleClose)
{
    Owner owner;
    // Nothing registered: idle at once.
    owner.closeWhenIdle();
    EXPECT_EQ(owner.closes, 1);

    QPointer<HeldCall> first = owner.start();
    QPointer<HeldCall> second = owner.start();
    // Two keys of the same second differ by their uuid: "auto_", 14 digits, "_", a braced uuid.
    EXPECT_EQ(first->accessKey().size(), 58);
    EXPECT_TRUE(first->accessKey().startsWith(QLatin1String("auto_")));
    EXPECT_NE(first->accessKey(), second->accessKey());
    EXPECT_EQ(owner.runningCount(), 2);
    owner.closeWhenIdle();
    EXPECT_EQ(owner.closes, 1);

    // Null calls and calls never registered are ignored.
    owner.finishRunningProxy(nullptr);
    HeldCall stranger;
    owner.finishRunningProxy(&stranger);
    owner.removeRunningProxy(QStringLiteral("nobody"), true);
    EXPECT_EQ(owner.runningCount(), 2);

    // A finished call stays readable until the event loop runs, then it is gone.
    owner.finishRunningProxy(first);
    EXPECT_EQ(owner.runningCount(), 1);
    ASSERT_FALSE(first.isNull());
    drain();
    EXPECT_TRUE(first.isNull());
    owner.abortAll();
    drain();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(owner.canceled, 1);
    EXPECT_EQ(owner.runningCount(), 0);
    EXPECT_EQ(owner.closes, 2);
}

TEST_F(NetworkAccessTest, ADisplacedCallIsLeftAloneAndAbortAllReachesOnlyTheNewer)
{
    Owner owner;
    auto* older = owner.start(QStringLiteral("7"));
    QPointer<HeldCall> newer = owner.start(QStringLiteral("7"));
    EXPECT_EQ(owner.runningCount(), 1);
    // The older call's end must not take the newer one's entry with it.
    owner.finishRunningProxy(older);
    EXPECT_EQ(owner.runningCount(), 1);
    owner.abortAll();
    EXPECT_EQ(owner.canceled, 1);
    EXPECT_EQ(owner.lastKey, QStringLiteral("7"));
    drain();
    EXPECT_TRUE(newer.isNull());
    // The displaced call is its creator's to end.
    EXPECT_EQ(older->reply() != nullptr, true);
    delete older;
}

TEST_F(NetworkAccessTest, AbortAllWhileTheSlotComesBackAbortsEachCallOnce)
{
    Owner owner;
    owner.abortAgainInSlot = true;
    QPointer<HeldCall> calls[] = {owner.start(), owner.start(), owner.start()};
    owner.abortAll();
    EXPECT_EQ(owner.canceled, 3);
    EXPECT_EQ(owner.runningCount(), 0);
    drain();
    for (const auto& call : calls)
        EXPECT_TRUE(call.isNull());

    // Dropping aborts as well, but no end reaches the owner, whose records may be going away.
    QPointer<HeldCall> dropped = owner.start();
    EXPECT_TRUE(owner.isRunning(dropped));
    owner.dropAll();
    EXPECT_EQ(owner.canceled, 3);
    EXPECT_EQ(owner.runningCount(), 0);
    drain();
    EXPECT_TRUE(dropped.isNull());
}

TEST_F(NetworkAccessTest, TheDialogClosesOnItsOwnTickAndTheFirstWishWins)
{
    const struct {
        const char* name;
        bool acceptFirst;
        int result;
        int canceled;
    } cases[] = {
        {"accept then reject", true, QDialog::Accepted, 0},
        {"reject then accept", false, QDialog::Rejected, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Owner calls;
        DialogNetworkAccess dialog(QStringLiteral("Working"), 0);
        dialog.show();
        // Registered with the dialog, answered to the recorder.
        for (int i = 0; i < 2; ++i) {
            auto* call = new HeldCall(&dialog);
            dialog.addRunningProxy(call);
            QObject::connect(call, &KesvApiProxy::finished, &calls, [&calls](KesvApiError* error, KesvApiProxy*) {
                calls.canceled += error && error->isCanceled();
            });
            call->send();
        }
        if (c.acceptFirst) {
            dialog.accept();
            dialog.reject();
        } else {
            dialog.reject();
            dialog.accept();
        }
        // Nothing happens inside the calls: the close waits for the tick.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(calls.canceled, 0);
        step(DialogNetworkAccessBase::pollIntervalMsec);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(calls.canceled, c.canceled);
        dialog.abortAll();
    }
}

TEST_F(NetworkAccessTest, CancelAbortsAtOnceAndTheDialogComesBackWhereItWas)
{
    struct Counting : DialogNetworkAccess {
        Counting() : DialogNetworkAccess(QStringLiteral("Working"), 0) {}
        void startNetworkAccess() override { ++starts; }
        int starts = 0;
    } dialog;
    // A close asked before the first show is dropped by it.
    dialog.accept();
    dialog.show();
    EXPECT_EQ(dialog.starts, 1);
    step(DialogNetworkAccessBase::pollIntervalMsec);
    EXPECT_TRUE(dialog.isVisible());

    Owner calls;
    auto* call = new HeldCall(&dialog);
    dialog.addRunningProxy(call);
    QObject::connect(call, &KesvApiProxy::finished, &calls,
                     [&calls](KesvApiError* error, KesvApiProxy*) { calls.canceled += error && error->isCanceled(); });
    call->send();
    dialog.cancelButtonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(calls.canceled, 1);
    EXPECT_EQ(dialog.runningCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
    step(DialogNetworkAccessBase::pollIntervalMsec);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    const QRect moved(120, 140, 360, 180);
    dialog.show();
    dialog.setGeometry(moved);
    dialog.accept();
    step(DialogNetworkAccessBase::pollIntervalMsec);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.setGeometry(QRect(0, 0, 400, 200));
    dialog.show();
    EXPECT_EQ(dialog.geometry(), moved);
    EXPECT_EQ(dialog.starts, 1);
}

// Once installed, the window is the wait of every call run in front of the user: its text shows while
// the call runs, and Cancel (or Escape) aborts a call the service holds, answering 0 without a message.
TEST_F(NetworkAccessTest, TheInstalledWaitWindowShowsTheTextAndCancelAbortsTheCall)
{
    CloudBoxRecorder boxes;
    installCallWaitDialog();
    for (const bool escape : {false, true}) {
        QString shown;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* wait = qobject_cast<DialogNetworkCallWithDialogAccess*>(QApplication::activeModalWidget());
            if (!wait || !shown.isEmpty() || server.heldCount("/auth-api/v1/held/") != 1)
                return;
            shown = wait->findChild<QLabel*>(QStringLiteral("label"))->text();
            if (escape)
                wait->reject();
            else
                wait->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        watcher.start(0);
        HeldCall call;
        EXPECT_EQ(call.runProxyWithDialog(QStringLiteral("Working")), 0) << escape;
        EXPECT_EQ(shown, QStringLiteral("Working")) << escape;
        server.releaseHeld();
    }
    EXPECT_TRUE(boxes.boxes.empty());
    KesvApiProxy::setWait(nullptr);
}

TEST_F(NetworkAccessTest, TheProgressBarShowsOnlyWithAMaximum)
{
    DialogNetworkAccess dialog(QStringLiteral("<b>plain</b>"), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Network Access"));
    EXPECT_EQ(dialog.label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog.progressBar->isHidden());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    dialog.setProgressMaximum(5);
    EXPECT_FALSE(dialog.progressBar->isHidden());
    for (int i = 0; i < 3; ++i)
        dialog.addProgress(1);
    EXPECT_EQ(dialog.progressBar->value(), 3);
    EXPECT_EQ(dialog.progressBar->maximum(), 5);
    dialog.stepProgress(QStringLiteral("Next"));
    EXPECT_EQ(dialog.progressBar->value(), 4);
    EXPECT_EQ(dialog.label->text(), QStringLiteral("Next"));
    dialog.setProgressMaximum(0);
    EXPECT_TRUE(dialog.progressBar->isHidden());
    EXPECT_EQ(dialog.progressBar->maximum(), 5);

    DialogNetworkBackgroundAccess background;
    EXPECT_TRUE(background.isHidden());
}

TEST_F(NetworkAccessTest, OwnersGoingAwayAbortWhatTheyStarted)
{
    Owner calls;
    const auto watch = [&calls](KesvApiProxy* call) {
        QObject::connect(call, &KesvApiProxy::finished, &calls, [&calls](KesvApiError* error, KesvApiProxy*) {
            calls.canceled += error && error->isCanceled();
        });
        call->send();
    };
    {
        DialogNetworkAccess dialog(QString(), 0);
        auto* call = new HeldCall(&dialog);
        dialog.addRunningProxy(call);
        watch(call);
    }
    {
        WidgetNetworkAccessBase widget;
        auto* call = new HeldCall(&widget);
        widget.addRunningProxy(call);
        watch(call);
        widget.show();
        widget.closeWhenIdle();
        EXPECT_TRUE(widget.isVisible());
    }
    EXPECT_EQ(calls.canceled, 2);
    drain();
}

} // namespace
