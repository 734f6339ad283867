#include <gtest/gtest.h>

#include <vector>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_artwork_share.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

const QByteArray artworkShareTeamPath = "/drive-api/v1/teams/77/";

class ArtworkShareTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    ArtworkShareTest() { team.setId(77); }

    // Shows the dialog and steps the clock until it has closed, noting the time of every new ask.
    int run(DialogArtworkShare& dialog)
    {
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog,
            [&] {
                while (askTimes.size() < size_t(server.requests.size()))
                    askTimes.push_back(SteppedClock::now());
                return !dialog.isVisible();
            },
            100));
        return dialog.result();
    }

    SteppedClock clock{0};
    CloudBoxRecorder boxes;
    Kesv::Team team;
    std::vector<int64_t> askTimes;
};

// Twice the service is still making the team, then it is there: three asks a second apart or more.
TEST_F(ArtworkShareTest, BusyAnswersAreAskedAgainEverySecondUntilTheTeamIsThere)
{
    server.answerInTurn(artworkShareTeamPath,
                        {FakeCloudServer::envelopeReply("R000001", R"({"id":0})"),
                         FakeCloudServer::envelopeReply("R000001", R"({"id":0})"),
                         FakeCloudServer::envelopeReply("S000000", R"({"id":77,"name":"Ink"})")});
    DialogArtworkShare dialog(&team);
    EXPECT_EQ(run(dialog), QDialog::Accepted);
    ASSERT_EQ(server.requests.size(), 3);
    for (const FakeCloudServer::TRequest& request : server.requests)
        EXPECT_EQ(request.path, artworkShareTeamPath);
    ASSERT_EQ(askTimes.size(), 3u);
    EXPECT_GE(askTimes[1] - askTimes[0], DialogArtworkShare::retryWaitMsec);
    EXPECT_GE(askTimes[2] - askTimes[1], DialogArtworkShare::retryWaitMsec);
    EXPECT_EQ(team.id(), 77);
    EXPECT_EQ(team.name(), QStringLiteral("Ink"));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A final answer ends the wait at once: shown once, rejected, never asked again.
TEST_F(ArtworkShareTest, AFinalErrorOrALostConnectionIsShownOnceAndNotRetried)
{
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
    };
    FakeCloudServer::TReply lost;
    lost.reset = true;
    const TCase cases[] = {
        {"refused", FakeCloudServer::envelopeReply("E000404", "{}")},
        {"no connection", lost},
        {"lower-case r is no retry", FakeCloudServer::envelopeReply("r000001", "{}")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        boxes.boxes.clear();
        askTimes.clear();
        server.answer(artworkShareTeamPath, c.reply);
        DialogArtworkShare dialog(&team);
        EXPECT_EQ(run(dialog), QDialog::Rejected);
        // The network layer resends a GET once on a dropped connection, at once; the dialog's own ask
        // again would come a second later.
        ASSERT_FALSE(askTimes.empty());
        EXPECT_LE(askTimes.size(), c.reply.reset ? 2u : 1u);
        EXPECT_LT(askTimes.back() - askTimes.front(), DialogArtworkShare::retryWaitMsec);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
}

// Cancel during a wait between asks ends the poll: no ask follows, however far the clock moves on.
TEST_F(ArtworkShareTest, CancelEndsThePoll)
{
    server.answer(artworkShareTeamPath, FakeCloudServer::envelopeReply("R000001", "{}"));
    DialogArtworkShare dialog(&team);
    dialog.show();
    // The first ask goes out as the dialog shows, below it: the count read after the cancel sees its calls.
    EXPECT_EQ(cloudRepliesAlive(dialog), 1);
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [this] { return server.requests.size() >= 2; }, 100));
    dialog.reject();
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, 100));
    const qsizetype asked = server.requests.size();
    SteppedClock::advance(10 * DialogArtworkShare::retryWaitMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(settlePostedCalls());
    EXPECT_EQ(server.requests.size(), asked);
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
