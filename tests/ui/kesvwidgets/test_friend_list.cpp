#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

#include <memory>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesvwidgets/dialog_kesv_user_list.h"

namespace {

const QByteArray friendsPath = "/account-api/v1/users/_list_friends/";

// A page of friends: count of them from number first on, each "Friend <n>" with id 100 + n; those in the
// avatar set carry a picture at /avatars/<n>.png.
QByteArray friendsPage(int total, int first, int count, const QString& server = QString(), int withAvatarFrom = -1)
{
    QByteArray items;
    for (int n = first; n < first + count; ++n) {
        if (!items.isEmpty())
            items += ',';
        items += QStringLiteral(R"({"id":%1,"name":"Friend %2")").arg(100 + n).arg(n).toUtf8();
        if (withAvatarFrom >= 0 && n >= withAvatarFrom)
            items += QStringLiteral(R"(,"thumbnail":{"url":"%1/avatars/%2.png","contentType":"image/png",)"
                                    R"("uuid":"{00000000-0000-4000-8000-%3}"})")
                         .arg(server)
                         .arg(n)
                         .arg(n, 12, 10, QLatin1Char('0'))
                         .toUtf8();
        items += '}';
    }
    return FakeCloudServer::envelope("S000000", "",
                                     "{\"totalItems\":" + QByteArray::number(total) + ",\"items\":[" + items + "]}");
}

FakeCloudServer::TReply friendsReply(const QByteArray& envelope)
{
    return {200, "application/json", envelope, {}, false};
}

// The colour at the middle of a row's icon.
QColor iconCentre(const QStandardItemModel& model, int row)
{
    const int side = DialogKesvUserList::avatarSize;
    return model.item(row)->icon().pixmap(side, side).toImage().pixelColor(side / 2, side / 2);
}

} // namespace

class FriendListTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(cache.isValid());
    }
    // Waits until the dialog has shown the answer to its request number `requests`.
    static bool waitForPage(const FakeCloudServer& server, DialogKesvUserList& dialog, int requests)
    {
        return QTest::qWaitFor(
            [&] {
                int asked = 0;
                for (const FakeCloudServer::TRequest& request : server.requests)
                    asked += request.path == friendsPath ? 1 : 0;
                return asked == requests && dialog.listView->isEnabled();
            },
            10000);
    }
    QJsonObject sentList(int index) const
    {
        int seen = 0;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            if (request.path == friendsPath && seen++ == index)
                return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
        }
        return QJsonObject();
    }
    static QStringList names(DialogKesvUserList& dialog)
    {
        QStringList shown;
        const auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
        for (int row = 0; row < model->rowCount(); ++row)
            shown.append(model->item(row)->text());
        return shown;
    }
    static QString buttons(const DialogKesvUserList& dialog)
    {
        QString states;
        for (const QToolButton* button :
             {dialog.button_firstPage, dialog.button_previousPage, dialog.button_nextPage, dialog.button_lastPage})
            states += button->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        return states;
    }

    CloudCacheScope cache;
    CloudBoxRecorder boxes;
};

// The paging of 0, 25, 26 and 60 friends: the range of the page, the total, and first, previous, next and
// last as + (enabled) or -, reached by the buttons a user clicks.
TEST_F(FriendListTest, RangeTotalAndPageButtonsFollowTheCount)
{
    const struct {
        const char* name;
        QList<QByteArray> pages;
        // The button clicked after the first page, if any.
        QToolButton* DialogKesvUserList::*click;
        int sentPage;
        int rows;
        const char* range;
        const char* total;
        const char* states;
    } cases[] = {
        {"none", {friendsPage(0, 1, 0)}, nullptr, 1, 0, "1-0", "0", "----"},
        {"one full page", {friendsPage(25, 1, 25)}, nullptr, 1, 25, "1-25", "25", "----"},
        {"26, first page", {friendsPage(26, 1, 25)}, nullptr, 1, 25, "1-25", "26", "--++"},
        {"26, second page",
         {friendsPage(26, 1, 25), friendsPage(26, 26, 1)},
         &DialogKesvUserList::button_nextPage,
         2,
         1,
         "26-26",
         "26",
         "++--"},
        {"60, last page",
         {friendsPage(60, 1, 25), friendsPage(60, 51, 10)},
         &DialogKesvUserList::button_lastPage,
         3,
         10,
         "51-60",
         "60",
         "++--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        QList<FakeCloudServer::TReply> replies;
        for (const QByteArray& page : c.pages)
            replies.append(friendsReply(page));
        server.answerInTurn(friendsPath, replies);
        DialogKesvFriendList dialog;
        // Asked for at once, before any show.
        EXPECT_EQ(dialog.label_curPage->text(), QStringLiteral("?-?"));
        EXPECT_EQ(dialog.label_totalItems->text(), QStringLiteral("?"));
        ASSERT_TRUE(waitForPage(server, dialog, 1));
        if (c.click) {
            (dialog.*c.click)->click();
            ASSERT_TRUE(waitForPage(server, dialog, 2));
        }
        EXPECT_EQ(sentList(c.click ? 1 : 0).value(QStringLiteral("page")).toInt(), c.sentPage);
        EXPECT_EQ(dialog.page(), c.sentPage);
        EXPECT_EQ(names(dialog).size(), c.rows);
        EXPECT_EQ(dialog.label_curPage->text(), QLatin1String(c.range));
        EXPECT_EQ(dialog.label_totalItems->text(), QLatin1String(c.total));
        EXPECT_EQ(buttons(dialog), QLatin1String(c.states));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

TEST_F(FriendListTest, TheSortIsReadAtTheNextRequestAndTheChoiceOutlivesARefill)
{
    server.answer(friendsPath, friendsReply(friendsPage(3, 1, 3)));
    DialogKesvFriendList dialog;
    // Before the first answer there is no count to page by: these ask for nothing.
    dialog.onButtonPreviousPageClicked();
    dialog.onButtonNextPageClicked();
    dialog.onButtonLastPageClicked();
    EXPECT_EQ(dialog.page(), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select user"));
    EXPECT_EQ(dialog.label_total->text(), QStringLiteral("Total:"));
    EXPECT_FALSE(dialog.headerWidget()->isVisibleTo(&dialog));
    QStringList orders;
    for (int i = 0; i < dialog.orderingComboBox()->count(); ++i)
        orders.append(dialog.orderingComboBox()->itemText(i) + QLatin1Char('=')
                      + dialog.orderingComboBox()->itemData(i).toString());
    EXPECT_EQ(
        orders,
        (QStringList{QStringLiteral("User name (Ascending)=name"), QStringLiteral("User name (Descending)=name__desc"),
                     QStringLiteral("Friends Registration date (Ascending)=createdAt"),
                     QStringLiteral("Friends Registration date (Descending)=createdAt__desc")}));
    ASSERT_TRUE(waitForPage(server, dialog, 1));
    EXPECT_EQ(sentList(0),
              (QJsonObject{{QStringLiteral("page"), 1},
                           {QStringLiteral("itemsPerPage"), 25},
                           {QStringLiteral("ordering"), QStringLiteral("createdAt__desc")}}));
    QPushButton* ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());

    // Choosing a friend enables OK and keeps a copy of them.
    QItemSelectionModel* selection = dialog.listView->selectionModel();
    selection->setCurrentIndex(dialog.listView->model()->index(1, 0), QItemSelectionModel::SelectCurrent);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.selectedUser().id(), 102);
    EXPECT_EQ(dialog.selectedUser().name(), QStringLiteral("Friend 2"));

    // Another order sends nothing until the next request, which the first page's slot makes even on
    // page 1, where its button is off.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.runningCount() == 0; }, 10000));
    dialog.orderingComboBox()->setCurrentIndex(0);
    // A request would be under way from the moment it was sent.
    EXPECT_EQ(dialog.runningCount(), 0);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(dialog.button_firstPage->isEnabled());
    dialog.onButtonFirstPageClicked();
    EXPECT_EQ(dialog.runningCount(), 1);
    ASSERT_TRUE(waitForPage(server, dialog, 2));
    EXPECT_EQ(sentList(1).value(QStringLiteral("ordering")).toString(), QStringLiteral("name"));
    EXPECT_EQ(sentList(1).value(QStringLiteral("page")).toInt(), 1);
    // The refill cleared the current row, but OK and the chosen friend stay.
    EXPECT_FALSE(selection->currentIndex().isValid());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.selectedUser().id(), 102);
}

// Only the latest page asked for lands: an earlier answer still out and the avatars of the page before
// are dropped, and a dialog that goes with downloads out takes them with it.
TEST_F(FriendListTest, ANewRequestDropsTheAnswerAndAvatarsStillOut)
{
    FakeCloudServer::TReply late = friendsReply(friendsPage(2, 1, 2));
    late.hold = true;
    server.answerInTurn(friendsPath, {late, friendsReply(friendsPage(1, 7, 1))});
    {
        DialogKesvFriendList dialog;
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount(friendsPath) == 1; }, 10000));
        dialog.reload();
        ASSERT_TRUE(waitForPage(server, dialog, 2));
        // The first request's connection went with its abort: nothing is left to answer.
        EXPECT_EQ(server.releaseHeld(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
        EXPECT_EQ(names(dialog), QStringList{QStringLiteral("Friend 7")});
        EXPECT_EQ(dialog.totalItems(), 1);
    }

    // A page whose avatar download is held, replaced by a page of its own avatar.
    server.requests.clear();
    FakeCloudServer::TReply heldAvatar{200, "image/png", pngPicture(QSize(8, 8), Qt::blue), {}, true};
    server.answer("/avatars/1.png", heldAvatar);
    server.answer("/avatars/2.png", {200, "image/png", pngPicture(QSize(8, 8), Qt::red), {}, false});
    server.answerInTurn(friendsPath,
                        {friendsReply(friendsPage(1, 1, 1, server.baseUrl(), 1)),
                         friendsReply(friendsPage(1, 2, 1, server.baseUrl(), 2))});
    {
        DialogKesvFriendList dialog;
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/avatars/1.png") == 1; }, 10000));
        const auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
        EXPECT_EQ(iconCentre(*model, 0), QColor(Qt::white));
        dialog.reload();
        ASSERT_TRUE(waitForPage(server, dialog, 2));
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
        EXPECT_EQ(iconCentre(*model, 0), QColor(Qt::red));
        // The first page's avatar download went with the page: nothing is left to paint over the new one.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/avatars/1.png") == 0; }, 10000));
        EXPECT_EQ(server.releaseHeld(), 0);
        EXPECT_EQ(iconCentre(*model, 0), QColor(Qt::red));
    }
    // The dialog goes while its one avatar download is out.
    server.requests.clear();
    server.answer(friendsPath, friendsReply(friendsPage(1, 1, 1, server.baseUrl(), 1)));
    {
        DialogKesvFriendList dialog;
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/avatars/1.png") == 1; }, 10000));
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 10000));
    EXPECT_EQ(server.releaseHeld(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FriendListTest, FailedPagesAndAvatarsAreShownOnceAndKeepWhatWasThere)
{
    const struct {
        const char* name;
        FakeCloudServer::TReply second;
    } pages[] = {
        {"refused", FakeCloudServer::envelopeReply("E000500", "{}")},
        {"not json", {200, "application/json", "<html>", {}, false}},
        {"cut", {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 80\r\n\r\n{\"co", false}},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        server.requests.clear();
        server.answerInTurn(friendsPath, {friendsReply(friendsPage(2, 1, 2)), c.second});
        DialogKesvFriendList dialog;
        ASSERT_TRUE(waitForPage(server, dialog, 1));
        dialog.reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.boxes.size() == 1; }, 10000));
        // The earlier page's rows stay out of reach until the next request; its range stays too.
        EXPECT_FALSE(dialog.listView->isEnabled());
        EXPECT_EQ(names(dialog), (QStringList{QStringLiteral("Friend 1"), QStringLiteral("Friend 2")}));
        EXPECT_EQ(dialog.label_curPage->text(), QStringLiteral("1-2"));
        EXPECT_EQ(dialog.users().count(), 2);
    }

    // A missing avatar is told once; a file that is no picture is not one; both rows keep the white
    // placeholder, and a friend without a picture has no download.
    boxes.boxes.clear();
    server.requests.clear();
    server.answer("/avatars/2.png", {404, "text/plain", "gone", {}, false});
    server.answer("/avatars/3.png", {200, "image/png", "\x89PNG\r\n\x1a\n not really", {}, false});
    server.answer(friendsPath, friendsReply(friendsPage(3, 1, 3, server.baseUrl(), 2)));
    DialogKesvFriendList dialog;
    ASSERT_TRUE(waitForPage(server, dialog, 1));
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    EXPECT_EQ(server.requests.size(), 3);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    const auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
    EXPECT_EQ(iconCentre(*model, 1), QColor(Qt::white));
    EXPECT_EQ(iconCentre(*model, 2), QColor(Qt::white));
}
