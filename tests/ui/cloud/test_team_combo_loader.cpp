/*
 * Checks how a loader fills a combo box with the user's teams and how the delegate draws those
 * entries and reacts to a press on their web-page button. The fetched team list is shared between
 * loaders through static state, so the fixture clears it around each test and counts requests to
 * tell a fetch from a reuse. The delegate's test needs no server: it builds its own model and
 * replaces the global address opener to record what would be opened.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// A selector and its loader with the wishes each case gives.
struct TTeamSelector {
    TTeamSelector(int required, qint64 preferred, qint64 fallback, bool noTeamEntry) : loader(&combo)
    {
        loader.requiredTeamPermission = required;
        loader.preferredTeamId = preferred;
        loader.fallbackTeamId = fallback;
        loader.hasNoTeamEntry = noTeamEntry;
        loader.noTeamText = QStringLiteral("(none)");
    }
    // Declared before the loader on purpose: members are built in this order and destroyed in
    // reverse, so the combo box outlives the loader that points to it.
    QComboBox combo;
    TeamComboLoader loader;
};

} // namespace

class TeamComboLoaderTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // Without this a list kept by an earlier test would fill the selector at once, and the
        // fetch counts would be wrong.
        TeamComboLoader::clearSharedTeamList();
        // Teams are asked for on behalf of a signed-in user only.
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        FakeCloudServer::TReply teams;
        // A team the user writes in, one without an id (never offered), one they moderate (suspended), one
        // they own (storage full).
        teams.body = FakeCloudServer::envelope("S000000", "", R"({"items":[
            {"id":5,"name":"Writers","requesterPermission":"writer"},
            {"name":"Nobody","requesterPermission":"owner"},
            {"id":7,"name":"Studio","requesterPermission":"moderator","requesterPermissionSuspended":true},
            {"id":9,"name":"Own","requesterPermission":"owner","isStorageQuotaExceeded":true}]})");
        server.answer("/drive-api/v1/teams/", teams);
    }
    void TearDown() override
    {
        // The shared list and the signed-in user are both global and are reset so that later tests
        // start without them.
        TeamComboLoader::clearSharedTeamList();
        Kesv::authUser().importFromJson(QJsonObject());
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

TEST_F(TeamComboLoaderTest, TheSelectorPicksTheWantedTeamOrTheFirstEligibleOne)
{
    // Columns: needed permission level, preferred team, fallback team, no-team entry, whether a
    // fill is expected, and the text then selected. With a need of 3 the writer's team is passed
    // over and the moderator's is chosen, although it is suspended. Neither 0 nor -1 names a
    // preferred team, while 42 does, and as it is not in the list the box stays disabled with no
    // signal.
    const struct {
        const char* name;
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
        TTeamSelector owner(c.required, c.preferred, c.fallback, c.noTeamEntry);
        QSignalSpy refreshed(&owner.loader, &TeamComboLoader::teamComboBoxRefreshed);
        // The first round has to fetch; the later ones find the list kept, so the signal may
        // already have come when this call returns.
        owner.loader.loadTeamToComboBox(true, false);
        // The first selector waits for the fetch; the others fill from what it kept.
        if (refreshed.isEmpty() && c.refreshed) {
            ASSERT_TRUE(refreshed.wait(5000));
        }
        // Kept teams fill at once and no fetch is left running, so no fill can come later.
        EXPECT_FALSE(owner.loader.isFetching());
        EXPECT_EQ(refreshed.size(), c.refreshed ? 1 : 0);
        EXPECT_EQ(owner.combo.isEnabled(), c.refreshed);
        if (c.refreshed) {
            EXPECT_EQ(owner.combo.currentText(), c.current);
        }
    }
    // One fetch served every selector.
    EXPECT_EQ(teamFetches(), 1);
}

TEST_F(TeamComboLoaderTest, EntriesCarryTheirTeamAndShowWhatTheUserMayNotDo)
{
    TTeamSelector owner(3, -1, -1, false);
    QSignalSpy refreshed(&owner.loader, &TeamComboLoader::teamComboBoxRefreshed);
    owner.loader.loadTeamToComboBox(false, false);
    ASSERT_TRUE(refreshed.wait(5000));
    auto* model = qobject_cast<QStandardItemModel*>(owner.combo.model());
    ASSERT_NE(model, nullptr);
    // Four teams were sent, but the one without an id gets no row, so row 2 is the fourth team of
    // the reply.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->item(0)->data(Qt::UserRole).toLongLong(), 5);
    // The need is 3 here, so the writer's team is listed but cannot be chosen. The suspended team
    // is struck out, and only the one with full storage has an icon.
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_TRUE(model->item(1)->font().strikeOut());
    EXPECT_FALSE(model->item(2)->icon().isNull());
    EXPECT_TRUE(model->item(1)->icon().isNull());
    EXPECT_TRUE(model->item(1)->data(TeamComboLoader::teamSuspendedRole).toBool());
    EXPECT_TRUE(model->item(2)->data(TeamComboLoader::teamQuotaExceededRole).toBool());
    EXPECT_EQ(model->item(2)->data(TeamComboLoader::teamPermissionRole).toInt(), 5);
    // Without a selector nothing is asked; a reload asks again whatever is kept.
    TeamComboLoader idle(nullptr);
    idle.loadTeamToComboBox(false, true);
    owner.loader.loadTeamToComboBox(false, true);
    // The spy still holds the first signal, so this waits for a new one. Two fetches in total are
    // the first load and the reload; the loader without a combo box adds none.
    ASSERT_TRUE(refreshed.wait(5000));
    EXPECT_EQ(teamFetches(), 2);
}

// The web-page button is the 30 x 30 square at the entry's top-right corner, bounds excluded; an entry
// without a web page, or with an address that is no web page, opens nothing.
TEST(TeamComboBoxDelegate, APressStrictlyInsideTheButtonOpensTheTeamsPage)
{
    // There is no fixture here, so the application is asked for directly before anything is
    // painted.
    cloudTestApplication();
    // The entry spans x from 10 to 210, so the button covers x 180 to 210 and y 20 to 50. With the
    // bounds excluded, x = 181 and 209 are inside, while 180 and 210 are not; y = 20 and 50 are
    // outside as well.
    const QRect entry(10, 20, 200, 64);
    const struct {
        QPoint at;
        bool inside;
    } points[] = {{{195, 35}, true}, {{180, 35}, false}, {{181, 21}, true}, {{181, 20}, false},
                  {{209, 49}, true}, {{210, 35}, false}, {{195, 50}, false}};
    for (const auto& p : points)
        EXPECT_EQ(teamComboBoxDelegate::isOnButton(entry, p.at), p.inside) << p.at.x() << "," << p.at.y();

    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    QStandardItemModel model;
    // A real web address, no address, and one that is not a web page: of the three only the first
    // may reach the opener.
    for (const char* url : {"https://team.kestrova.invalid/7", "", "file:///etc/passwd"}) {
        auto* item = new QStandardItem(QStringLiteral("<b>Team</b>"));
        item->setData(QUrl(QString::fromLatin1(url)), TeamComboLoader::teamUrlRole);
        model.appendRow(item);
    }
    teamComboBoxDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = entry;
    for (int row = 0; row < 3; ++row) {
        for (const QPoint& at : {QPoint(195, 35), QPoint(180, 35)}) {
            QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The press counts as handled in every row, inside the button or beside it; whether a
            // page opens shows only in the recorded list.
            EXPECT_TRUE(delegate.editorEvent(&press, &model, option, model.index(row, 0)));
        }
    }
    // Any entry draws, with or without its button, selected or not.
    QImage canvas(220, 100, QImage::Format_ARGB32);
    // Declared after the image so that the painter is destroyed first, as Qt requires of a painter
    // on a paint device.
    QPainter painter(&canvas);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    for (int row = 0; row < 3; ++row)
        delegate.paint(&painter, option, model.index(row, 0));
    setExternalUrlOpener(previous);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://team.kestrova.invalid/7")});
    // The point lies inside the button, but this model is not a QStandardItemModel, so the
    // delegate has to leave the event unhandled.
    QStringListModel other(QStringList{QStringLiteral("x")});
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(195, 35), QPoint(195, 35), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(delegate.editorEvent(&press, &other, option, other.index(0, 0)));
}
