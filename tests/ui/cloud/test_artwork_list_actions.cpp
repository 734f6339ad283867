#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/service_endpoints.h"
#include "tests/ui/cloud/artwork_list_test_fixture.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/dialog_artwork_share.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/common/clickable_label.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvwidgets/dialog_kesv_user_list.h"

namespace {

// The user's own team is 10 ("Home"); they moderate team 20 ("Studio"). A draft and a locked comic of
// their own at home, an illustration they moderate in the studio, an illustration of their own in the
// studio, and a picture they only read.
const char* const actionTeams = R"({"items":[
    {"id":10,"name":"Home","requesterPermission":"owner"},
    {"id":20,"name":"Studio","requesterPermission":"moderator"}]})";
const char* const actionPage = R"({"totalItems":5,"items":[
    {"id":61,"type":"draftcomic","title":"Draft","requesterPermission":"owner","ownerId":10},
    {"id":62,"type":"illustration","title":"Studio art","requesterPermission":"moderator","ownerId":20},
    {"id":63,"type":"illustration","title":"Mine elsewhere","requesterPermission":"owner","ownerId":20},
    {"id":64,"type":"comic","title":"Locked comic","requesterPermission":"owner","ownerId":10,"status":"locked"},
    {"id":65,"type":"illustration","title":"Read only","requesterPermission":"reader","ownerId":20}]})";

enum class ActionRow { ownDraft, moderatedPicture, ownPictureElsewhere, lockedComic, readPicture };

// The texts of a menu's entries with "+" for an enabled and "-" for a disabled one.
QStringList menuEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries.append((action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")) + action->text());
    return entries;
}

} // namespace

class ArtworkListActionsTest : public ArtworkListTest {
protected:
    void SetUp() override
    {
        ArtworkListTest::SetUp();
        Kesv::authUser().importFromJson(
            QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active","primaryTeamId":10})").object());
        server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", actionTeams));
        server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", actionPage));
        for (const char* call : {"illustrations/62/_lock/", "comics/64/_unlock/", "illustrations/63/_delete/",
                                 "illustrations/63/_transfer_owner/"})
            server.answer(QByteArray("/drive-api/v1/") + call, FakeCloudServer::envelopeReply("S000000", "{}"));
        // The full records the move reads first.
        server.answer("/drive-api/v1/draftcomics/61/",
                      FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic","ownerId":10})"));
        server.answer("/drive-api/v1/illustrations/63/",
                      FakeCloudServer::envelopeReply("S000000", R"({"id":63,"type":"illustration","ownerId":20})"));
    }
    void TearDown() override
    {
        cloudArtworkDialogs().bookPreview = nullptr;
        cloudArtworkDialogs().versionList = nullptr;
        cloudArtworkDialogs().imageDetail = nullptr;
        cloudArtworkDialogs().artworkChanged = nullptr;
        ArtworkListTest::TearDown();
    }
    // Waits until the page asked for after an action has come.
    void waitForPages(DialogKesvArtworkList& dialog, int pages)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return requestsTo("/drive-api/v1/artworks/").size() == pages && dialog.tableView->isEnabled(); },
            10000));
    }
    // The calls on single artworks, by their path below the drive's root.
    QList<QByteArray> actionCalls() const
    {
        const QByteArray root = "/drive-api/v1/";
        QList<QByteArray> calls;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            const QByteArray path = request.path.mid(root.size());
            if (request.path.startsWith(root) && path != "artworks/" && path != "teams/")
                calls.append(path);
        }
        return calls;
    }
};

TEST_F(ArtworkListActionsTest, ButtonsFollowTheKindTheRoleAndTheTeam)
{
    const struct {
        ActionRow row;
        bool lock, clone, transfer, share, detail, versions, publish, remove, preview;
    } cases[] = {
        // A draft of the user's own: no copy, versions or reference; move, share, post and preview.
        {ActionRow::ownDraft, false, false, true, true, true, false, true, true, true},
        // A moderator elsewhere locks but neither copies, moves, shares nor removes.
        {ActionRow::moderatedPicture, true, false, false, false, true, true, false, false, false},
        // Only what is in the user's own team is shared.
        {ActionRow::ownPictureElsewhere, true, true, true, false, true, true, true, true, false},
        {ActionRow::lockedComic, true, true, true, true, true, false, true, true, true},
        {ActionRow::readPicture, false, false, false, false, true, true, false, false, false},
    };
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    // Nothing chosen: every action is off.
    for (QWidget* action : std::initializer_list<QWidget*>{dialog.toolButton_lock, dialog.toolButton_detail,
                                                           dialog.toolButton_remove, dialog.pushButton_preview})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(dialog.contextMenu(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << int(c.row));
        select(dialog, int(c.row));
        EXPECT_EQ(dialog.toolButton_lock->isEnabled(), c.lock);
        EXPECT_EQ(dialog.toolButton_clone->isEnabled(), c.clone);
        EXPECT_EQ(dialog.toolButton_transferOwner->isEnabled(), c.transfer);
        EXPECT_EQ(dialog.toolButton_shareWith->isEnabled(), c.share);
        EXPECT_EQ(dialog.toolButton_detail->isEnabled(), c.detail);
        EXPECT_EQ(dialog.toolButton_versions->isEnabled(), c.versions);
        EXPECT_EQ(dialog.toolButton_publish->isEnabled(), c.publish);
        EXPECT_EQ(dialog.toolButton_remove->isEnabled(), c.remove);
        EXPECT_EQ(dialog.pushButton_preview->isEnabled(), c.preview);
        EXPECT_EQ(dialog.toolButton_lock->toolTip(),
                  c.row == ActionRow::lockedComic ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
    }
}

TEST_F(ArtworkListActionsTest, TheContextMenuOffersWhatTheRoleAllows)
{
    const struct {
        ActionRow row;
        QStringList entries;
    } cases[] = {
        {ActionRow::moderatedPicture, {"+Lock", "+Show Detail", "+Version List", "-Remove"}},
        // The user's own picture in another team can go home to their own team, by its name.
        {ActionRow::ownPictureElsewhere,
         {"+Lock", "+Duplicate", "+Move to another team", "+Move to Home", "+Show Detail", "+Version List", "+Remove"}},
        // At home already: sharing in place of the move home; a draft is not copied, and the menu's lock
        // asks only the role.
        {ActionRow::ownDraft,
         {"+Lock", "+Move to another team", "+Collaborate with other users", "+Show Detail", "+Remove"}},
        {ActionRow::lockedComic,
         {"+Unlock", "+Duplicate", "+Move to another team", "+Collaborate with other users", "+Show Detail",
          "+Remove"}},
        {ActionRow::readPicture, {"-Lock", "+Show Detail", "+Version List", "-Remove"}},
    };
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << int(c.row));
        select(dialog, int(c.row));
        const std::unique_ptr<QMenu> menu = dialog.contextMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuEntries(*menu), c.entries);
    }
}

TEST_F(ArtworkListActionsTest, LockAndUnlockSendTheirCallAndShowThePageAgain)
{
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    select(dialog, int(ActionRow::moderatedPicture));
    dialog.toolButton_lock->click();
    waitForPages(dialog, 2);
    select(dialog, int(ActionRow::lockedComic));
    dialog.toolButton_lock->click();
    waitForPages(dialog, 3);
    EXPECT_EQ(actionCalls(), (QList<QByteArray>{"illustrations/62/_lock/", "comics/64/_unlock/"}));
    // A reader asked through the slot is told and nothing is sent.
    select(dialog, int(ActionRow::readPicture));
    dialog.lockArtwork();
    EXPECT_EQ(boxes, (std::vector<QString>{QStringLiteral("This action cannot be continued")}));
    EXPECT_EQ(actionCalls().size(), 2);
}

TEST_F(ArtworkListActionsTest, RemoveAsksFirstWithCancelAsDefault)
{
    std::vector<QMessageBox::StandardButton> defaults;
    setCloudBoxRunner([&](QMessageBox& box) {
        boxes.push_back(box.text() + QLatin1Char('|') + box.informativeText());
        defaults.push_back(box.standardButton(box.defaultButton()));
        return int(answer);
    });
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    select(dialog, int(ActionRow::ownPictureElsewhere));
    answer = QMessageBox::Cancel;
    dialog.toolButton_remove->click();
    EXPECT_TRUE(actionCalls().isEmpty());
    answer = QMessageBox::Ok;
    dialog.toolButton_remove->click();
    waitForPages(dialog, 2);
    EXPECT_EQ(actionCalls(), (QList<QByteArray>{"illustrations/63/_delete/"}));
    const QString asked = QStringLiteral("Do you really want to remove it?|This action cannot be cancelled.");
    EXPECT_EQ(boxes, (std::vector<QString>{asked, asked}));
    EXPECT_EQ(defaults, (std::vector<QMessageBox::StandardButton>{QMessageBox::Cancel, QMessageBox::Cancel}));
    // Without the owner's role nothing is asked or sent.
    select(dialog, int(ActionRow::moderatedPicture));
    dialog.removeArtwork();
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ArtworkListActionsTest, AMoveToAnotherTeamSendsTheChosenTeamAndTheSameTeamNothing)
{
    const struct {
        ActionRow row;
        qint64 chosenTeam;
        QList<QByteArray> calls;
    } cases[] = {
        // The full record is read first for the picker; the move follows only to another team.
        {ActionRow::ownPictureElsewhere, 10, {"illustrations/63/", "illustrations/63/_transfer_owner/"}},
        {ActionRow::ownDraft, 10, {"draftcomics/61/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << int(c.row));
        server.requests.clear();
        QString pickerTitle;
        int purpose = -1;
        setCloudDialogRunner([&](QDialog& dialog) {
            auto* picker = dynamic_cast<DialogFileSaveCloud*>(&dialog);
            if (!picker)
                return int(QDialog::Rejected);
            pickerTitle = picker->windowTitle();
            purpose = picker->purpose();
            picker->show();
            // Only the teams the user owns are offered for a move.
            if (!QTest::qWaitFor([picker, &c] { return picker->comboTeam->findData(c.chosenTeam) >= 0; }, 10000))
                return int(QDialog::Rejected);
            picker->comboTeam->setCurrentIndex(picker->comboTeam->findData(c.chosenTeam));
            picker->accept();
            return picker->result();
        });
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        select(dialog, int(c.row));
        dialog.toolButton_transferOwner->click();
        EXPECT_EQ(pickerTitle, QStringLiteral("Movement of artworks"));
        EXPECT_EQ(purpose, 2);
        EXPECT_EQ(actionCalls(), c.calls);
        if (c.calls.size() > 1) {
            const QList<FakeCloudServer::TRequest> moves =
                requestsTo("/drive-api/v1/illustrations/63/_transfer_owner/");
            ASSERT_EQ(moves.size(), 1);
            EXPECT_EQ(listSentBody(moves[0]).value(QStringLiteral("ownerId")).toInteger(), 10);
        }
    }
}

// The menu's move home sends the user's primary team and shows the page again whether the service took
// it or refused; a user whose role no longer allows the move is told and nothing is sent.
TEST_F(ArtworkListActionsTest, AMoveToThePrimaryTeamSendsItAndShowsThePageAgain)
{
    const QByteArray movePath = "/drive-api/v1/illustrations/63/_transfer_owner/";
    setCloudBoxRunner([this](QMessageBox& box) {
        boxes.push_back(box.text() + QLatin1Char('|') + box.informativeText());
        return int(QMessageBox::Ok);
    });
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    const auto moveHome = [&] {
        select(dialog, int(ActionRow::ownPictureElsewhere));
        const std::unique_ptr<QMenu> menu = dialog.contextMenu();
        ASSERT_NE(menu, nullptr);
        QAction* home = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Move to Home"))
                home = action;
        }
        ASSERT_NE(home, nullptr);
        home->trigger();
    };
    moveHome();
    // The move's call goes out at once, below the dialog: the count read after the refused move sees it.
    EXPECT_EQ(cloudRepliesAlive(dialog), 1);
    waitForPages(dialog, 2);
    EXPECT_EQ(actionCalls(), QList<QByteArray>{"illustrations/63/_transfer_owner/"});
    QList<FakeCloudServer::TRequest> moves = requestsTo(movePath);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(listSentBody(moves[0]).value(QStringLiteral("ownerId")).toInteger(), 10);
    EXPECT_TRUE(boxes.empty());

    // A refusal is shown by the call's own window, and the page still comes again.
    server.answer(movePath,
                  {200, "application/json", FakeCloudServer::envelope("E000403", "Not yours", "{}"), {}, false});
    moveHome();
    waitForPages(dialog, 3);
    EXPECT_EQ(requestsTo(movePath).size(), 2);
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("E000403|Not yours")});

    // A moderator reaching the move through the slot: told, nothing sent, the page not asked again.
    boxes.clear();
    select(dialog, int(ActionRow::moderatedPicture));
    dialog.toPrimaryTeam();
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("This action cannot be continued|Permission denied")});
    EXPECT_EQ(requestsTo(movePath).size(), 2);
    EXPECT_EQ(requestsTo("/drive-api/v1/artworks/").size(), 3);
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
}

TEST_F(ArtworkListActionsTest, PreviewVersionsAndDetailsHandTheirResultOn)
{
    std::vector<qint64> previewed;
    std::vector<qint64> changed;
    cloudArtworkDialogs().bookPreview = [&](const Kesv::BookBase& book) { previewed.push_back(book.id()); };
    cloudArtworkDialogs().artworkChanged = [&](const Kesv::ArtworkBase& artwork) { changed.push_back(artwork.id()); };
    cloudArtworkDialogs().imageDetail = [](QWidget*, Kesv::ImageBase&) { return true; };
    cloudArtworkDialogs().versionList = [](QWidget*, Kesv::ImageBase& image) {
        return TImageVersionChoice{image.id() == 62, 3, true};
    };
    {
        // The preview closes the list without a choice and leaves the book with the main window.
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        select(dialog, int(ActionRow::ownDraft));
        dialog.pushButton_preview->click();
        EXPECT_EQ(previewed, std::vector<qint64>{61});
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // A network dialog closes on its next tick.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000));
    }
    {
        // A changed illustration is handed to the canvases and the page is shown again.
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        select(dialog, int(ActionRow::moderatedPicture));
        dialog.toolButton_detail->click();
        waitForPages(dialog, 3);
        EXPECT_EQ(changed, std::vector<qint64>{62});
        // The version chosen in the list goes back to the caller with where to open it.
        select(dialog, int(ActionRow::moderatedPicture));
        dialog.toolButton_versions->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.selectedVersion(), 3);
        EXPECT_TRUE(dialog.openAsReferenceChosen());
    }
}

// Sharing: the friend picker under its header, the share call for the chosen friend, the wait for the
// team the service makes, and the question about the team's page.
class ArtworkListShareTest : public ArtworkListActionsTest {
protected:
    void SetUp() override
    {
        ArtworkListActionsTest::SetUp();
        server.answer("/account-api/v1/users/_list_friends/",
                      FakeCloudServer::envelopeReply(
                          "S000000", R"({"totalItems":2,"items":[{"id":17,"name":"Mio"},{"id":18,"name":"Ren"}]})"));
        // The draft moves into the new team 99.
        server.answer("/drive-api/v1/draftcomics/61/_share_with/",
                      FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic","ownerId":99})"));
        server.answer(
            "/drive-api/v1/teams/99/",
            FakeCloudServer::envelopeReply("S000000", R"({"id":99,"name":"Duo","url":"https://site.example/t/99"})"));
        setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text() + QLatin1Char('|') + box.informativeText());
            return int(answer);
        });
        setCloudDialogRunner([this](QDialog& dialog) {
            if (auto* friends = dynamic_cast<DialogKesvFriendList*>(&dialog)) {
                pickerHeader.clear();
                for (const QLabel* label : friends->headerWidget()->findChildren<QLabel*>())
                    pickerHeader.append(label->text());
                if (!QTest::qWaitFor([friends] { return friends->listView->isEnabled(); }, 10000) || friendRow < 0)
                    return int(QDialog::Rejected);
                if (askWhatFriendsAre) {
                    if (auto* link = friends->headerWidget()->findChild<ClickableLabel*>())
                        emit link->clicked();
                }
                friends->listView->selectionModel()->setCurrentIndex(friends->listView->model()->index(friendRow, 0),
                                                                     QItemSelectionModel::SelectCurrent);
                return int(QDialog::Accepted);
            }
            if (auto* wait = dynamic_cast<DialogArtworkShare*>(&dialog)) {
                ++waits;
                wait->show();
                if (!QTest::qWaitFor([wait] { return !wait->isVisible(); }, 10000))
                    return int(QDialog::Rejected);
                return wait->result();
            }
            return int(QDialog::Rejected);
        });
    }
    // Shares the own draft and waits until the dialog has nothing more out.
    void shareDraft(DialogKesvArtworkList& dialog)
    {
        select(dialog, int(ActionRow::ownDraft));
        dialog.toolButton_shareWith->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return runningShares(dialog) == 0 && dialog.tableView->isEnabled(); }, 10000));
    }
    static int runningShares(const DialogKesvArtworkList& dialog) { return dialog.runningCount(); }

    QStringList pickerHeader;
    int friendRow = 1;
    bool askWhatFriendsAre = false;
    int waits = 0;
};

TEST_F(ArtworkListShareTest, TheChosenFriendIsSentAndTheNewTeamsPageOffered)
{
    answer = QMessageBox::Yes;
    askWhatFriendsAre = true;
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    shareDraft(dialog);
    waitForPages(dialog, 2);
    EXPECT_EQ(
        pickerHeader,
        (QStringList{QStringLiteral("Please select a friends to co-produce."), QStringLiteral("What is Friends?")}));
    EXPECT_EQ(actionCalls(), (QList<QByteArray>{"draftcomics/61/_share_with/", "teams/99/"}));
    const QList<FakeCloudServer::TRequest> shares = requestsTo("/drive-api/v1/draftcomics/61/_share_with/");
    ASSERT_EQ(shares.size(), 1);
    EXPECT_EQ(listSentBody(shares[0]), (QJsonObject{{QStringLiteral("userId"), 18}}));
    EXPECT_EQ(boxes,
              std::vector<QString>{QStringLiteral("Moved the work to the team for collaborative production.\nWould you "
                                                  "like to open the team details screen?\n(Web browser starts up.)|")});
    // The friends page first, from the picker's header, then the team's own page.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].path(), QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl"))).path() + "help/friends/");
    EXPECT_EQ(opened[0].query(), QStringLiteral("ref=kestrovapaintpro"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://site.example/t/99")));
}

TEST_F(ArtworkListShareTest, ACancelledPickOrAFailedShareOrTeamEndsAsTheUserIsTold)
{
    const QString teamFailed =
        QStringLiteral("Creating team failed.\nPlease try again.|The artwork has already been moved to the team "
                       "with ID 99.");
    const struct {
        const char* name;
        int friendRow;
        FakeCloudServer::TReply share;
        FakeCloudServer::TReply team;
        QMessageBox::StandardButton answer;
        QList<QByteArray> calls;
        int waits;
        int boxes;
        QString lastBox;
        // Pages of the list fetched in all, the first one included.
        int pages;
    } cases[] = {
        {"no friend chosen", -1, {}, {}, QMessageBox::Ok, {}, 0, 0, QString(), 1},
        {"share refused",
         1,
         FakeCloudServer::envelopeReply("E000403", "{}"),
         {},
         QMessageBox::Ok,
         {"draftcomics/61/_share_with/"},
         0,
         1,
         QString(),
         1},
        // The artwork has moved all the same: the page shows it in its new team.
        {"team never made",
         1,
         FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic","ownerId":99})"),
         FakeCloudServer::envelopeReply("E000404", "{}"),
         QMessageBox::Ok,
         {"draftcomics/61/_share_with/", "teams/99/"},
         1,
         2,
         teamFailed,
         2},
        // An answer that names no new owner leaves no team to wait for.
        {"share answered without its owner",
         1,
         FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic"})"),
         {},
         QMessageBox::Ok,
         {"draftcomics/61/_share_with/"},
         0,
         1,
         QStringLiteral("Creating team failed.\nPlease try again.|"),
         2},
        {"share answered with the team it came from",
         1,
         FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic","ownerId":10})"),
         {},
         QMessageBox::Ok,
         {"draftcomics/61/_share_with/"},
         0,
         1,
         QStringLiteral("Creating team failed.\nPlease try again.|"),
         2},
        {"team page declined",
         0,
         FakeCloudServer::envelopeReply("S000000", R"({"id":61,"type":"draftcomic","ownerId":99})"),
         FakeCloudServer::envelopeReply("S000000", R"({"id":99,"url":"https://site.example/t/99"})"),
         QMessageBox::No,
         {"draftcomics/61/_share_with/", "teams/99/"},
         1,
         1,
         QString(),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        boxes.clear();
        opened.clear();
        waits = 0;
        friendRow = c.friendRow;
        answer = c.answer;
        if (!c.share.body.isEmpty())
            server.answer("/drive-api/v1/draftcomics/61/_share_with/", c.share);
        if (!c.team.body.isEmpty())
            server.answer("/drive-api/v1/teams/99/", c.team);
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        shareDraft(dialog);
        waitForPages(dialog, c.pages);
        EXPECT_EQ(actionCalls(), c.calls);
        EXPECT_EQ(waits, c.waits);
        ASSERT_EQ(int(boxes.size()), c.boxes);
        if (!c.lastBox.isEmpty()) {
            EXPECT_EQ(boxes.back(), c.lastBox);
        }
        EXPECT_TRUE(opened.empty());
        if (c.friendRow >= 0) {
            const QList<FakeCloudServer::TRequest> shares = requestsTo("/drive-api/v1/draftcomics/61/_share_with/");
            ASSERT_EQ(shares.size(), 1);
            EXPECT_EQ(listSentBody(shares[0]).value(QStringLiteral("userId")).toInteger(), 17 + c.friendRow);
        }
    }
}

// The list goes while its share is still out: the answer reaches nobody.
TEST_F(ArtworkListShareTest, AListClosedDuringTheShareDropsIt)
{
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", R"({"id":61,"ownerId":99})");
    held.hold = true;
    server.answer("/drive-api/v1/draftcomics/61/_share_with/", held);
    {
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        select(dialog, int(ActionRow::ownDraft));
        dialog.toolButton_shareWith->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 10000));
        EXPECT_EQ(dialog.runningCount(), 1);
    }
    // The dialog's call went with it: its connection is closed, so no answer can reach anything.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 10000));
    EXPECT_EQ(server.releaseHeld(), 0);
    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(boxes.empty());
}
