#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdint>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

int64_t basesNow = 0;

int64_t basesClock()
{
    return basesNow;
}

// A list dialog with a team selector and, when asked, its reload button.
class TeamListDialog : public DialogWithThumbnail {
public:
    explicit TeamListDialog(bool withReload)
    {
        combo = new QComboBox(this);
        if (withReload)
            reload = new QPushButton(this);
        loadTeamToComboBox(true, false);
    }
    QComboBox* teamComboBox() const override { return combo; }
    QAbstractButton* teamReloadButton() const override { return reload; }
    using DialogWithThumbnail::loadThumbnailToStandardItem;
    using DialogWithThumbnail::teamLoader;

    QComboBox* combo = nullptr;
    QPushButton* reload = nullptr;
};

// An embedded list with a reload button that counts its layouts.
class TeamListWidget : public WidgetWithThumbnail {
public:
    TeamListWidget()
    {
        combo = new QComboBox(this);
        reload = new QPushButton(this);
    }
    QComboBox* teamComboBox() const override { return combo; }
    QAbstractButton* teamReloadButton() const override { return reload; }
    void updateLayout() override { ++layouts; }
    using WidgetWithThumbnail::teamLoader;

    QComboBox* combo = nullptr;
    QPushButton* reload = nullptr;
    int layouts = 0;
};

} // namespace

class ThumbnailBasesTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(cache.isValid());
        previousCache_ = std::exchange(Kesv::FileBase::cacheRoot(), cache.path() + QLatin1Char('/'));
        TeamComboLoader::clearSharedTeamList();
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        // A team the user writes in, one they moderate, one they own.
        FakeCloudServer::TReply teams;
        teams.body = FakeCloudServer::envelope("S000000", "", R"({"items":[
            {"id":5,"name":"Writers","requesterPermission":"writer"},
            {"id":7,"name":"Studio","requesterPermission":"moderator"},
            {"id":9,"name":"Own","requesterPermission":"owner"}]})");
        server.answer("/drive-api/v1/teams/", teams);
        basesNow = 1000;
        tolv::setMsecClock(basesClock);
    }
    void TearDown() override
    {
        tolv::setMsecClock(nullptr);
        TeamComboLoader::clearSharedTeamList();
        Kesv::authUser().importFromJson(QJsonObject());
        Kesv::FileBase::cacheRoot() = previousCache_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    int fetches(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Waits until the loader has no fetch left, its fill done.
    static bool waitFilled(TeamComboLoader* loader)
    {
        return QTest::qWaitFor([loader] { return !loader->isFetching(); }, 5000);
    }
    Kesv::FileBase heldFile(const char* name)
    {
        FakeCloudServer::TReply held;
        held.contentType = "image/png";
        held.body = "png";
        held.hold = true;
        server.answer(QByteArray("/files/") + name, held);
        Kesv::FileBase file;
        file.importFromJson(QJsonDocument::fromJson(R"({"url":")" + server.baseUrl().toUtf8() + "/files/" + name
                                                    + R"(","uuid":")" + QUuid::createUuid().toByteArray()
                                                    + R"(","contentType":"image/png"})")
                                .object());
        return file;
    }

    QTemporaryDir cache;

private:
    QString previousCache_;
};

// The reload button is connected on the first show only: shown, hidden and shown again, one click fetches
// the teams once more. A dialog without a button connects nothing.
TEST_F(ThumbnailBasesTest, TheReloadButtonIsConnectedOnceAcrossShows)
{
    TeamListDialog dialog(true);
    ASSERT_TRUE(waitFilled(dialog.teamLoader()));
    EXPECT_EQ(fetches("/drive-api/v1/teams/"), 1);
    EXPECT_TRUE(dialog.combo->isEnabled());
    for (int show = 0; show < 2; ++show) {
        dialog.show();
        dialog.hide();
    }
    dialog.combo->setEnabled(false);
    // Each call of the loader makes a fetch below it, which lives on until a later turn even when the
    // next call aborts it; the server alone would count an aborted one only if it had left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog.teamLoader()->findChildren<KesvApiProxy*>().isEmpty());
    dialog.reload->click();
    EXPECT_EQ(dialog.teamLoader()->findChildren<KesvApiProxy*>().size(), 1);
    ASSERT_TRUE(waitFilled(dialog.teamLoader()));
    EXPECT_EQ(fetches("/drive-api/v1/teams/"), 2);
    // The reload enables the selector once filled.
    EXPECT_TRUE(dialog.combo->isEnabled());

    // A second selector fills from the kept teams without a fetch; without a button, shows connect nothing.
    TeamListDialog plain(false);
    EXPECT_FALSE(plain.teamLoader()->isFetching());
    EXPECT_EQ(plain.combo->count(), 3);
    plain.show();
    plain.hide();
    EXPECT_EQ(fetches("/drive-api/v1/teams/"), 2);
}

// An embedded list connects its reload button on the first owner show only, and lays itself out on each.
TEST_F(ThumbnailBasesTest, AWidgetConnectsItsReloadOnTheFirstOwnerShowAndLaysOutOnEach)
{
    TeamListWidget widget;
    widget.ownerShown();
    widget.ownerShown();
    EXPECT_EQ(widget.layouts, 2);
    widget.reload->click();
    ASSERT_TRUE(waitFilled(widget.teamLoader()));
    EXPECT_EQ(fetches("/drive-api/v1/teams/"), 1);
    EXPECT_EQ(widget.combo->count(), 3);
    EXPECT_TRUE(widget.combo->isEnabled());
}

// A deferred reject stops the loader's downloads; a call the dialog registered itself runs on until the
// dialog is destroyed.
TEST_F(ThumbnailBasesTest, ADeferredRejectAbortsOnlyTheLoadersRequests)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("row")));
    auto dialog = std::make_unique<TeamListDialog>(false);
    ASSERT_TRUE(waitFilled(dialog->teamLoader()));
    dialog->show();
    dialog->loadThumbnailToStandardItem(model.item(0), heldFile("thumb.png"));
    Kesv::FileBase own = heldFile("own.png");
    auto* call = new KesvFileDownloadProxy(&own, cache.path() + QLatin1String("/own/"), dialog.get());
    dialog->addRunningProxy(call);
    call->send();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 3; }, 5000));
    ASSERT_EQ(cloudRepliesAlive(*dialog->thumbnailLoader), 1);

    dialog->reject();
    basesNow += DialogNetworkAccessBase::pollIntervalMsec;
    tolv::msecClockStepped();
    ASSERT_TRUE(settlePostedCalls());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(cloudRepliesAlive(*dialog->thumbnailLoader), 0);
    EXPECT_TRUE(dialog->isRunning(call));
    EXPECT_EQ(dialog->runningCount(), 1);
    // The dialog's own call goes with it.
    QPointer<KesvFileDownloadProxy> watched(call);
    dialog.reset();
    EXPECT_TRUE(watched.isNull());
    server.release();
}

// The save form fills its selector with the teams its purpose allows: a save or a copy needs a moderator,
// a move the owner; the answer is the chosen team's id.
TEST_F(ThumbnailBasesTest, TheSaveFormOffersTheTeamsItsPurposeAllows)
{
    const struct {
        const char* name;
        int purpose;
        QString current;
        qint64 teamId;
        bool writersEnabled;
        bool studioEnabled;
    } cases[] = {
        {"a new save", 0, QStringLiteral("Studio"), 7, false, true},
        {"a copy", 1, QStringLiteral("Studio"), 7, false, true},
        {"a move", 2, QStringLiteral("Own"), 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFileSaveCloud form;
        if (TeamComboLoader* loader = form.findChild<TeamComboLoader*>()) {
            ASSERT_TRUE(waitFilled(loader));
        }
        form.setPurpose(c.purpose);
        auto* loader = form.findChild<TeamComboLoader*>();
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(waitFilled(loader));
        auto* teams = qobject_cast<QStandardItemModel*>(form.comboTeam->model());
        ASSERT_NE(teams, nullptr);
        ASSERT_EQ(teams->rowCount(), 3);
        EXPECT_EQ(teams->item(0)->isEnabled(), c.writersEnabled);
        EXPECT_EQ(teams->item(1)->isEnabled(), c.studioEnabled);
        EXPECT_TRUE(form.comboTeam->isEnabled());
        EXPECT_EQ(form.comboTeam->currentText(), c.current);
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.teamId(), c.teamId);
    }
}
