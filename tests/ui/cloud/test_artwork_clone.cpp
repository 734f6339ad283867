#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <vector>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_kesv_artwork_clone.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesvmodel/kesv_artwork.h"

namespace {

constexpr int illustrationType = 1;
constexpr const char* sourcePath = "/drive-api/v1/illustrations/5/";
constexpr const char* createPath = "/drive-api/v1/illustrations/_create/";
constexpr const char* copyPath = "/drive-api/v1/illustrations/77/";

// The list's entry of illustration 5, as a list reply leaves it.
Kesv::Artwork listedSource()
{
    Kesv::Artwork artwork(illustrationType, 5);
    artwork.setNull(false);
    return artwork;
}

} // namespace

class ArtworkCloneTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        server.answer(
            sourcePath,
            FakeCloudServer::envelopeReply("S000000", R"({"id":5,"title":"Sea","description":"Blue","ownerId":3})"));
        // The form as the user answers it: another title and description, team 12.
        dialog.formRunner = [this](DialogFileSaveCloud& form) {
            formTitle = form.windowTitle();
            formFields << form.lineEditTitle->text() << form.textDescription->toPlainText();
            if (!acceptForm)
                return int(QDialog::Rejected);
            form.lineEditTitle->setText(QStringLiteral("Sea copy"));
            form.textDescription->setPlainText(QStringLiteral("Green"));
            form.comboTeam->addItem(QStringLiteral("Team"), qint64(12));
            form.comboTeam->setCurrentIndex(form.comboTeam->count() - 1);
            form.accept();
            return form.result();
        };
    }
    int requestsTo(const char* path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Shows the dialog and steps time while no call is under way, until it has ended.
    void runToEnd(int64_t stepMsec = 1000)
    {
        dialog.show();
        ASSERT_TRUE(waitSteppingIdleTime(
            dialog, [this] { return !dialog.isVisible(); }, stepMsec));
    }
    QString message() const { return dialog.findChild<QLabel*>()->text(); }

    SteppedClock clock{0};
    Kesv::Artwork source = listedSource();
    DialogKesvArtworkClone dialog{source};
    bool acceptForm = true;
    QString formTitle;
    QStringList formFields;
};

// The copy is created from the source's whole record with what the form returned; the service's answer
// of the new artwork ends the dialog at once.
TEST_F(ArtworkCloneTest, TheCopyCarriesTheSourceIdAndTheFormsAnswers)
{
    server.answer(createPath, FakeCloudServer::envelopeReply("S000000", R"({"id":77,"title":"Sea copy"})"));
    CloudBoxRecorder boxes;
    runToEnd(100);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(formTitle, QStringLiteral("Copy of Work"));
    EXPECT_EQ(formFields, (QStringList{QStringLiteral("Sea"), QStringLiteral("Blue")}));
    ASSERT_EQ(requestsTo(createPath), 1);
    QJsonObject sent;
    for (const FakeCloudServer::TRequest& request : server.requests)
        if (request.path == createPath)
            sent = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("copyfromId")).toInteger(), 5);
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Sea copy"));
    EXPECT_EQ(sent.value(QStringLiteral("description")).toString(), QStringLiteral("Green"));
    EXPECT_EQ(sent.value(QStringLiteral("ownerId")).toInteger(), 12);
    EXPECT_EQ(message(), QStringLiteral("Waiting for the cloud server."));
    EXPECT_EQ(dialog.workingCopy()->id(), 77);
    EXPECT_TRUE(boxes.boxes.empty());
    // Only the close's tick went by: no wait between asks.
    EXPECT_LT(SteppedClock::now(), CloudPoll::firstWaitMsec);
}

TEST_F(ArtworkCloneTest, ACancelledFormCreatesNothing)
{
    acceptForm = false;
    CloudBoxRecorder boxes;
    runToEnd();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(requestsTo(sourcePath), 1);
    EXPECT_EQ(requestsTo(createPath), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

// A source that cannot be fetched, or a create the service refuses, is shown and nothing more is sent.
TEST_F(ArtworkCloneTest, AFailedFetchOrCreateIsShownAndRejects)
{
    struct TCase {
        const char* what;
        const char* failingPath;
        int createRequests;
    };
    const TCase cases[] = {{"fetch", sourcePath, 0}, {"create", createPath, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        server.answer(sourcePath, FakeCloudServer::envelopeReply("S000000", R"({"id":5,"title":"Sea"})"));
        server.answer(createPath, FakeCloudServer::envelopeReply("S000000", R"({"id":77})"));
        server.answer(c.failingPath, FakeCloudServer::envelopeReply("E000001", "{}"));
        CloudBoxRecorder boxes;
        DialogKesvArtworkClone failing(source);
        failing.formRunner = dialog.formRunner;
        failing.show();
        ASSERT_TRUE(waitSteppingIdleTime(
            failing, [&] { return !failing.isVisible(); }, 1000));
        EXPECT_EQ(failing.result(), QDialog::Rejected);
        EXPECT_EQ(requestsTo(createPath), c.createRequests);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("E000001"));
    }
}

// A copy the service is still making is asked for at once: the first answer that has it ends the dialog
// without any wait.
TEST_F(ArtworkCloneTest, AStillMakingAnswerThenAFirstGoodAskAccepts)
{
    server.answer(createPath, FakeCloudServer::envelopeReply("R000001", R"({"id":77,"status":1})"));
    server.answer(copyPath, FakeCloudServer::envelopeReply("S000000", R"({"id":77,"status":4})"));
    runToEnd(100);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(requestsTo(copyPath), 1);
    // Only the close's tick went by: no wait between asks.
    EXPECT_LT(SteppedClock::now(), CloudPoll::firstWaitMsec);
}

// While the service keeps making the copy the asks back off from a second to 16 s; at the ten-minute
// deadline the dialog shows the service's last word and rejects.
TEST_F(ArtworkCloneTest, ACopyNeverFinishedBacksOffAndFailsAtTheDeadline)
{
    server.answer(createPath, FakeCloudServer::envelopeReply("R000001", R"({"id":77,"status":1})"));
    server.answer(copyPath, FakeCloudServer::envelopeReply("R000007", R"({"id":77,"status":2})"));
    std::vector<int64_t> askedAt;
    const auto endedNoting = [&] {
        while (askedAt.size() < size_t(requestsTo(copyPath)))
            askedAt.push_back(SteppedClock::now());
        return !dialog.isVisible();
    };
    CloudBoxRecorder boxes;
    dialog.show();
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&] { return endedNoting() || askedAt.size() >= 7; }, 1000));
    ASSERT_GE(askedAt.size(), 7u);
    const int64_t expected[] = {0, 1000, 3000, 7000, 15000, 31000, 47000};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(askedAt[i], expected[i]) << i;
    // Steps of a whole wait while the waits are 16 s, of a second again near the deadline.
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&] { return endedNoting() || SteppedClock::now() >= 591000; }, CloudPoll::maxWaitMsec));
    ASSERT_TRUE(waitSteppingIdleTime(dialog, endedNoting, 1000));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Asks at 0, 1, 3, 7, 15 and 31 s, every 16 s up to 591 s, and the last at the deadline.
    EXPECT_EQ(askedAt.size(), 6u + 35u + 1u);
    EXPECT_EQ(askedAt.back(), CloudPoll::defaultDeadlineMsec);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("R000007"));
}

// Cancel during a wait ends the dialog at once without a message, and no ask follows.
TEST_F(ArtworkCloneTest, CancelDuringAWaitEndsIt)
{
    server.answer(createPath, FakeCloudServer::envelopeReply("R000001", R"({"id":77,"status":1})"));
    server.answer(copyPath, FakeCloudServer::envelopeReply("R000007", R"({"id":77,"status":1})"));
    CloudBoxRecorder boxes;
    dialog.show();
    // Idle with no step: the first ask has been answered and the dialog waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(copyPath) == 1 && cloudRepliesAlive(dialog) == 0; }, 10000));
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The same step that would end the wait carries out the close: once the dialog is gone and no call
    // is under way, any ask the wait had left would have been sent.
    SteppedClock::advance(CloudPoll::maxWaitMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible() && cloudRepliesAlive(dialog) == 0; }, 10000));
    EXPECT_EQ(requestsTo(copyPath), 1);
    EXPECT_TRUE(boxes.boxes.empty());
}
