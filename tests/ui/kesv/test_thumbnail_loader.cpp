/*
 * Fills team selectors from a fake cloud service and checks which team becomes current, how
 * entries look and how often the team list is fetched. The tests build an owner whose answers a
 * ThumbnailLoader asks for, start the load and read the combo box once teamComboBoxRefreshed has
 * come. The fetched list is shared between loaders, so the fixture clears it before and after each
 * test; without that the fetch counts would depend on the order of the tests.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/thumbnail_loader.h"

namespace {

// An owner of a team selector with the answers each case gives.
struct TTeamSelectorAnswers : DefaultThumbnailLoaderCallBacks {
    int requiredTeamPermission() const override { return required; }
    QString noTeamText() const override { return QStringLiteral("(none)"); }
    qint64 preferredTeamId() const override { return preferred; }
    // The owner keeps the combo box and lends it; after combo.reset() this returns null, which
    // means there is no selector to fill.
    QComboBox* teamComboBox() const override { return combo.get(); }
    bool hasNoTeamEntry() const override { return noTeamEntry; }
    qint64 fallbackTeamId() const override { return fallback; }

    int required = 0;
    // -1 states no wish, while 0 passes the choice on to fallbackTeamId; the rows of the first
    // test show both.
    qint64 preferred = -1;
    qint64 fallback = -1;
    bool noTeamEntry = false;
    std::unique_ptr<QComboBox> combo = std::make_unique<QComboBox>();
};

} // namespace

class ThumbnailLoaderTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ThumbnailLoader::clearSharedTeamList();
        FakeCloudServer::TReply teams;
        // A team the user writes in, one they moderate (suspended), one they own (storage full).
        teams.body = FakeCloudServer::envelope("S000000", "", R"({"items":[
            {"id":5,"name":"Writers","requesterPermission":"writer"},
            {"id":7,"name":"Studio","requesterPermission":"moderator","requesterPermissionSuspended":true},
            {"id":9,"name":"Own","requesterPermission":"owner","isStorageQuotaExceeded":true}]})");
        server.answer("/drive-api/v1/teams/", teams);
    }
    void TearDown() override
    {
        ThumbnailLoader::clearSharedTeamList();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    int teamFetches() const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == "/drive-api/v1/teams/" ? 1 : 0;
        return count;
    }
};

TEST_F(ThumbnailLoaderTest, TheSelectorPicksTheWantedTeamOrTheFirstEligibleOne)
{
    const struct {
        const char* name;
        // With 0 the writer's team is eligible; with 3 Writers is passed over and Studio is taken,
        // though the moderator's permission there is suspended.
        int required;
        qint64 preferred;
        qint64 fallback;
        bool noTeamEntry;
        bool refreshed;
        QString current;
    } cases[] = {
        {"no wish: the first team", 0, -1, -1, false, true, QStringLiteral("Writers")},
        {"a writer's team is below a moderator's need", 3, -1, -1, false, true, QStringLiteral("Studio")},
        {"the preferred team", 0, 9, 7, false, true, QStringLiteral("Own")},
        {"no preferred team: the fallback", 0, 0, 7, false, true, QStringLiteral("Studio")},
        {"the no-team entry comes first", 0, -1, -1, true, true, QStringLiteral("(none)")},
        {"a team the user is not in", 0, 42, -1, false, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTeamSelectorAnswers owner;
        owner.required = c.required;
        owner.preferred = c.preferred;
        owner.fallback = c.fallback;
        owner.noTeamEntry = c.noTeamEntry;
        ThumbnailLoader loader(&owner);
        // The spy comes before the load, since a list already kept can fill the selector, and
        // signal, within the call.
        QSignalSpy refreshed(&loader, &ThumbnailLoader::teamComboBoxRefreshed);
        loader.loadTeamToComboBox(true);
        // The first selector waits for the fetch; the others fill from what it kept.
        if (refreshed.isEmpty() && c.refreshed)
            ASSERT_TRUE(refreshed.wait(5000));
        // A refresh that must not come gets 100 ms to show itself; team 42 is not in the list, so
        // the box must stay disabled and silent.
        QTest::qWait(c.refreshed ? 0 : 100);
        EXPECT_EQ(refreshed.size(), c.refreshed ? 1 : 0);
        EXPECT_EQ(owner.combo->isEnabled(), c.refreshed);
        if (c.refreshed)
            EXPECT_EQ(owner.combo->currentText(), c.current);
    }
    // One fetch served every selector.
    EXPECT_EQ(teamFetches(), 1);
}

TEST_F(ThumbnailLoaderTest, EntriesCarryTheirTeamAndShowWhatTheUserMayNotDo)
{
    TTeamSelectorAnswers owner;
    owner.required = 3;
    ThumbnailLoader loader(&owner);
    QSignalSpy refreshed(&loader, &ThumbnailLoader::teamComboBoxRefreshed);
    loader.loadTeamToComboBox();
    ASSERT_TRUE(refreshed.wait(5000));
    auto* model = qobject_cast<QStandardItemModel*>(owner.combo->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 3);
    // Rows follow the reply's order, and so do the marks: Writers is disabled because a writer is
    // below 3, Studio is struck out for its suspended permission, and Own has an icon for its full
    // storage.
    EXPECT_EQ(model->item(0)->data(Qt::UserRole).toLongLong(), 5);
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_TRUE(model->item(1)->font().strikeOut());
    EXPECT_FALSE(model->item(2)->icon().isNull());
    EXPECT_TRUE(model->item(1)->icon().isNull());
    // Without a selector nothing is asked; a reload asks again whatever is kept.
    TTeamSelectorAnswers none;
    none.combo.reset();
    ThumbnailLoader idle(&none);
    idle.loadTeamToComboBox(false, true);
    loader.loadTeamToComboBox(false, true);
    // The spy still holds the first signal, but wait returns true only for a new one, so this is
    // the reload's.
    ASSERT_TRUE(refreshed.wait(5000));
    EXPECT_EQ(teamFetches(), 2);
}
