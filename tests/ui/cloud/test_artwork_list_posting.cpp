/*
 * Drives the artwork list dialog against a fake cloud service and checks posting, sending to a
 * publisher, duplicating, team filtering, thumbnails and the choice of view. A test sets the
 * server's answers first, shows the dialog, selects a row and clicks, then compares the recorded
 * requests, the message boxes and the opened addresses with what it expects. Modal windows are
 * replaced by a dialog runner that fills in the form or picker and returns its result. The
 * runners, the language and the dialog hooks are shared state, so a test that changes the language
 * or the hooks puts them back itself. Tests that depend on timers create a stepped clock before
 * the dialog and move time by hand.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/cloud/artwork_list_test_fixture.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_clone.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/cloud/icon_hcenter_delegate.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/cloud/thumbnail_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// The user's own illustration, comic and draft, a comic of a team where the user is an admin and a
// picture shared with them as a writer.
const char* const postingPage = R"({"totalItems":5,"items":[
    {"id":41,"type":"illustration","title":"Own picture","description":"sky","requesterPermission":"owner"},
    {"id":42,"type":"comic","title":"Own comic","requesterPermission":"owner","contentId":"listed-42"},
    {"id":43,"type":"draftcomic","title":"Own draft","requesterPermission":"owner"},
    {"id":44,"type":"comic","title":"Team comic","requesterPermission":"admin"},
    {"id":45,"type":"illustration","title":"Shared picture","requesterPermission":"writer"}]})";

// The values are the row numbers of the items in postingPage, so ownPicture is row 0 with id 41
// and sharedPicture is row 4 with id 45. The enum is unscoped because its values go straight into
// select() and index() as integers. Reordering the page means reordering this list too.
enum ListRow { ownPicture, ownComic, ownDraft, teamComic, sharedPicture };

// Moves the test's clock on and lets the event loop take a turn, so that a timer that has come due fires.
void stepClock(int64_t msec)
{
    // The clock has to move before msecClockStepped() is called, so that whatever looks at the
    // time from there on reads the new value. Events are processed last, once the step has been
    // announced.
    SteppedClock::advance(msec);
    tolv::msecClockStepped();
    QCoreApplication::processEvents();
}

} // namespace

// Fixture for the tests that need the five artworks of postingPage. A test that wants another page
// answers the same path again, because a later answer for a path replaces the earlier one.
class ArtworkListPostingTest : public ArtworkListTest {
protected:
    void SetUp() override
    {
        ArtworkListTest::SetUp();
        // Set after the base SetUp(), which prepares the server that this answer is given to, and
        // before a test body creates its dialog, which asks for the page once it is shown.
        server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", postingPage));
    }
};

// Runs each combination on a dialog of its own, so neither a mode nor a selection carries over
// from the case before.
TEST_F(ArtworkListPostingTest, ThePostAndSendButtonsFollowKindAndOwnershipInEachMode)
{
    // toolbarPost depends on ownership alone, barPost also needs the PublishPost mode, and send
    // needs an own comic outside Browse. So ownComic gives true, false, false in Browse, true,
    // true, true in PublishPost and true, false, true in SendToPublisher, while teamComic gives
    // three times false in all three modes, since being an admin is not owning.
    const struct {
        DialogKesvArtworkList::ArtworkListMode mode;
        ListRow row;
        bool toolbarPost;
        bool barPost;
        bool send;
    } cases[] = {
        {DialogKesvArtworkList::Browse, ownPicture, true, false, false},
        {DialogKesvArtworkList::Browse, ownComic, true, false, false},
        {DialogKesvArtworkList::Browse, ownDraft, true, false, false},
        {DialogKesvArtworkList::Browse, teamComic, false, false, false},
        {DialogKesvArtworkList::Browse, sharedPicture, false, false, false},
        {DialogKesvArtworkList::PublishPost, ownPicture, true, true, false},
        {DialogKesvArtworkList::PublishPost, ownComic, true, true, true},
        {DialogKesvArtworkList::PublishPost, ownDraft, true, true, false},
        {DialogKesvArtworkList::PublishPost, teamComic, false, false, false},
        {DialogKesvArtworkList::SendToPublisher, ownPicture, true, false, false},
        {DialogKesvArtworkList::SendToPublisher, ownComic, true, false, true},
        {DialogKesvArtworkList::SendToPublisher, teamComic, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
        DialogKesvArtworkList dialog;
        // The mode is a plain member and is set before the dialog is shown, an order the other
        // tests keep as well.
        dialog.mode = c.mode;
        showLoaded(dialog);
        // Nothing chosen: nothing to post or send.
        EXPECT_FALSE(dialog.button_publishForWin->isEnabled());
        EXPECT_FALSE(dialog.button_sendToPublisher->isEnabled());
        select(dialog, c.row);
        EXPECT_EQ(dialog.toolButton_publish->isEnabled(), c.toolbarPost);
        EXPECT_EQ(dialog.button_publishForWin->isEnabled(), c.barPost);
        EXPECT_EQ(dialog.button_sendToPublisher->isEnabled(), c.send);
        // Choosing for a post or a publisher offers only the user's own artworks.
        const Qt::ItemFlags flags = dialog.tableView->model()->index(c.row, DialogKesvArtworkList::columnTitle).flags();
        const bool own = c.row == ownPicture || c.row == ownComic || c.row == ownDraft;
        // For teamComic own is false, so the row must be selectable in Browse and not in the two
        // other modes. For ownComic the right side is true in all three.
        EXPECT_EQ(flags.testFlag(Qt::ItemIsSelectable), own || c.mode == DialogKesvArtworkList::Browse);
    }
}

// Checks which widgets the posting mode shows, then leaves through the bar's own cancel button,
// because the usual button box is hidden in this mode.
TEST_F(ArtworkListPostingTest, ThePostingModeShowsItsBarAndNoticeAndADoubleClickOnlySelects)
{
    // The dialog closes on its tick, which the test steps.
    const SteppedClock clock(0);
    DialogKesvArtworkList dialog;
    dialog.mode = DialogKesvArtworkList::PublishPost;
    showLoaded(dialog);
    EXPECT_FALSE(dialog.buttonBox->isVisible());
    EXPECT_TRUE(dialog.widget_publish->isVisible());
    EXPECT_FALSE(dialog.toolButton_publish->isVisible());
    // In English the Japanese publishers' button and banner stay hidden; one post button shows.
    EXPECT_TRUE(dialog.button_publishForWin->isVisible());
    EXPECT_FALSE(dialog.button_publishForMac->isVisible());
    EXPECT_FALSE(dialog.button_sendToPublisher->isVisible());
    EXPECT_FALSE(dialog.button_sendToPublisherBanner->isVisible());
    EXPECT_EQ(dialog.button_publishForWin->text(), QStringLiteral("Post on Drawmere"));
    EXPECT_EQ(
        dialog.label_PublishNotice->text(),
        QStringLiteral("After selecting the work you wish to submit, click the Submit to Drawmere button to finish "
                       "posting it."));
    select(dialog, ownComic);
    // The view's signal is emitted directly, so the test needs no mouse position over the row.
    emit dialog.tableView->doubleClicked(
        dialog.tableView->model()->index(ownComic, DialogKesvArtworkList::columnTitle));
    EXPECT_TRUE(dialog.isVisible());
    dialog.button_cancel->click();
    // The click on cancel alone does not hide the dialog. Moving the clock by one whole poll
    // interval makes the tick due that closes it.
    stepClock(DialogNetworkAccessBase::pollIntervalMsec);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The banner leads to the service's page about sending to publishers.
    dialog.sendToPublisherBanner();
    // The slot is called directly because the banner itself is hidden in English. The assertion
    // stops the test here if nothing was opened, since opened[0] below would otherwise read from
    // an empty vector.
    ASSERT_EQ(opened.size(), 1u);
    // It is a page of the service's own site, the one Network.ini names.
    EXPECT_TRUE(opened[0].toString().startsWith(server.baseUrl() + QLatin1Char('/')))
        << opened[0].toString().toStdString();
    EXPECT_TRUE(opened[0].path().endsWith(QStringLiteral("/page/f/about-sendToPublish/")));
    EXPECT_EQ(opened[0].query(), QStringLiteral("ref=kestrovapaintpro"));
}

TEST_F(ArtworkListPostingTest, InJapaneseThePostingModeAlsoOffersThePublishersButtonAndBanner)
{
    // The language belongs to the whole application, and the dialog picks its texts and buttons by
    // it, so it is switched before the dialog is created.
    AppContext::instance().setLanguageFromName(QStringLiteral("Japanese"));
    {
        DialogKesvArtworkList dialog;
        dialog.mode = DialogKesvArtworkList::PublishPost;
        showLoaded(dialog);
        EXPECT_TRUE(dialog.button_sendToPublisher->isVisible());
        EXPECT_TRUE(dialog.button_sendToPublisherBanner->isVisible());
        EXPECT_EQ(dialog.button_sendToPublisher->text(), AppContext::instance().messageText(10148));
        // If the message had no text, both sides of the comparison above would be empty and equal,
        // so this line makes sure there is a text at all.
        EXPECT_FALSE(dialog.button_sendToPublisher->text().isEmpty());
        // A draft is the user's own and selectable here, yet it cannot be sent. Going on to the
        // comic shows that the button follows the selection and not only the mode.
        select(dialog, ownDraft);
        EXPECT_FALSE(dialog.button_sendToPublisher->isEnabled());
        select(dialog, ownComic);
        EXPECT_TRUE(dialog.button_sendToPublisher->isEnabled());
    }
    // The inner block has destroyed the dialog by now, so no window is alive when the language
    // changes back. Without this line the tests that follow would run in Japanese and miss their
    // English texts.
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
}

// Follows one post through its two calls: the form's values go to _create, and the id that comes
// back goes to open_web, whose address is opened. Afterwards it repeats the click with a form that
// is closed and with a post that is refused.
TEST_F(ArtworkListPostingTest, AnIllustrationIsPostedFromItsFormAndItsPostOpens)
{
    // The id arrives under the key contentsId and is sent on to open_web as contentId. The two
    // spellings differ, and the checks below depend on both.
    server.answer("/web-publish-api/v1/illustration/_create/",
                  FakeCloudServer::envelopeReply("S000000", R"({"contentsId":"c-41"})"));
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/posts/c-41"})"));
    QString shownTitle;
    QString shownDescription;
    // Stands in for running the form modally. It first reads what the list put into the fields,
    // then changes the title and submits, so both the prefilled and the edited values can be
    // checked.
    setCloudDialogRunner([&](QDialog& dialog) {
        auto* form = qobject_cast<DialogSubmitLocalFile*>(&dialog);
        if (!form)
            return int(QDialog::Rejected);
        shownTitle = form->lineEdit_title->text();
        shownDescription = form->plainTextEdit_description->toPlainText();
        form->lineEdit_title->setText(QStringLiteral("Blue sky"));
        // A click, not just a checked state, so the form's own handlers run. It is what turns
        // forAdults into 1 in the request.
        form->radio_R18->click();
        form->button_submit->click();
        // The submit click has already set the form's result, and handing it back is what the list
        // would have got from running the dialog.
        return form->result();
    });
    DialogKesvArtworkList dialog;
    dialog.mode = DialogKesvArtworkList::PublishPost;
    showLoaded(dialog);
    select(dialog, ownPicture);
    dialog.button_publishForWin->click();

    EXPECT_EQ(shownTitle, QStringLiteral("Own picture"));
    EXPECT_EQ(shownDescription, QStringLiteral("sky"));
    const auto posts = requestsTo("/web-publish-api/v1/illustration/_create/");
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject post = listSentBody(posts[0]);
    EXPECT_EQ(post.value(QStringLiteral("artworkId")).toInteger(), 41);
    // The edited title must be sent, not the title "Own picture" that the list loaded.
    EXPECT_EQ(post.value(QStringLiteral("title")).toString(), QStringLiteral("Blue sky"));
    EXPECT_EQ(post.value(QStringLiteral("forAdults")).toInt(), 1);
    const auto pages = requestsTo("/auth-api/v1/open_web/");
    ASSERT_EQ(pages.size(), 1);
    const QJsonObject page = listSentBody(pages[0]);
    EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_posts"));
    // An illustration goes with category 20, whereas the publishing test below expects 07 for a
    // comic and 10 for a draft.
    EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QStringLiteral("20"));
    EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("c-41"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://site.example/posts/c-41")));
    // The list stays open for another post.
    EXPECT_TRUE(dialog.isVisible());

    // A form closed without submitting posts nothing.
    setCloudDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    dialog.button_publishForWin->click();
    // The recorded requests are not cleared in this test, so the counts add up: 1 after the first
    // post, still 1 after the closed form and 2 after the refused post.
    EXPECT_EQ(requestsTo("/web-publish-api/v1/illustration/_create/").size(), 1);

    // A refused post shows its error and opens no page.
    server.answer("/web-publish-api/v1/illustration/_create/", FakeCloudServer::envelopeReply("E000001", "{}"));
    setCloudDialogRunner([](QDialog& dialog) {
        auto* form = qobject_cast<DialogSubmitLocalFile*>(&dialog);
        form->button_submit->click();
        return form->result();
    });
    dialog.button_publishForWin->click();
    EXPECT_EQ(requestsTo("/web-publish-api/v1/illustration/_create/").size(), 2);
    EXPECT_EQ(boxes.size(), 1u);
    // Still the single page request of the first post, as a refused post must stop before asking
    // for a page.
    EXPECT_EQ(requestsTo("/auth-api/v1/open_web/").size(), 1);
    EXPECT_EQ(opened.size(), 1u);
}

// Only an illustration or comic its owner selects can be duplicated; the copy dialog gets that artwork,
// and the page is asked for again only when a copy was made.
TEST_F(ArtworkListPostingTest, DuplicateOffersOwnIllustrationsAndComicsAndReloadsAfterACopy)
{
    // The runner holds copied and answerOfCopy by reference. Changing answerOfCopy later therefore
    // changes what the next copy dialog returns, without installing a new runner.
    std::vector<qint64> copied;
    int answerOfCopy = QDialog::Rejected;
    setCloudDialogRunner([&](QDialog& dialog) {
        auto* clone = qobject_cast<DialogKesvArtworkClone*>(&dialog);
        if (!clone)
            return int(QDialog::Rejected);
        // The id is read while the copy dialog exists, since the runner is the only place where
        // the test can reach it.
        copied.push_back(clone->workingCopy()->id());
        return answerOfCopy;
    });
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    EXPECT_FALSE(dialog.toolButton_clone->isEnabled());
    // Rows 0 and 1 are the user's own illustration and comic. Row 2 is owned too but is a draft,
    // and rows 3 and 4 belong to others, so both the kind and the role have to fit.
    const struct {
        int row;
        bool enabled;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        select(dialog, c.row);
        EXPECT_EQ(dialog.toolButton_clone->isEnabled(), c.enabled) << c.row;
    }
    // The count is taken just before the copies, so the checks below compare with it and do not
    // depend on how many pages were loaded earlier.
    const qsizetype pagesAsked = requestsTo("/drive-api/v1/artworks/").size();
    select(dialog, 1);
    dialog.toolButton_clone->click();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], 42);
    EXPECT_EQ(requestsTo("/drive-api/v1/artworks/").size(), pagesAsked);
    answerOfCopy = QDialog::Accepted;
    // The row chosen before is still selected, because the rejected copy did not reload the page.
    // This time the copy is accepted.
    dialog.toolButton_clone->click();
    ASSERT_EQ(copied.size(), 2u);
    // The reload is sent without blocking the click, so its request is waited for. Exactly one
    // more page than before is expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/artworks/").size() == pagesAsked + 1; }, 10000));
}

// One dialog serves all cases, which also shows that publishing leaves the list open and usable
// for the next book.
TEST_F(ArtworkListPostingTest, ABookIsPublishedAndItsPageOpensOnlyWhenTheUserSaysYes)
{
    // A null category marks the case in which the user says no and no page may be asked for. The
    // first and third cases publish the same comic and differ only in that answer.
    const struct {
        ListRow row;
        QByteArray path;
        QMessageBox::StandardButton answer;
        const char* category;
    } cases[] = {
        {ownComic, "/drive-api/v1/comics/42/_publish/", QMessageBox::Yes, "07"},
        {ownDraft, "/drive-api/v1/draftcomics/43/_publish/", QMessageBox::Yes, "10"},
        {ownComic, "/drive-api/v1/comics/42/_publish/", QMessageBox::No, nullptr},
    };
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.constData());
        // Clearing keeps the counts per case. The third case uses the path of the first, so
        // without it two publish requests would be found where one is expected.
        server.requests.clear();
        opened.clear();
        boxes.clear();
        server.answer(
            c.path,
            FakeCloudServer::envelopeReply("S000000", R"({"contentId":"k-1","url":"https://site.example/k-1"})"));
        // This is the button that the box runner reports as pressed when the question about the
        // website comes up.
        answer = c.answer;
        select(dialog, c.row);
        dialog.toolButton_publish->click();
        const auto publishes = requestsTo(c.path);
        ASSERT_EQ(publishes.size(), 1);
        // The whole body is compared as text, so an extra or missing key fails as well.
        // QJsonObject writes its keys in sorted order, which keeps the text stable.
        EXPECT_EQ(QJsonDocument(listSentBody(publishes[0])).toJson(QJsonDocument::Compact),
                  QByteArray(R"({"version":"v20191213","withPublish":false})"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  QStringLiteral("Publish your work on the Drawmere website and complete your submission.\n\n"
                                 "Do you want to open the Drawmere website?"));
        const auto pages = requestsTo("/auth-api/v1/open_web/");
        // The comic is published even when the user says no, so only the page and the opened
        // address have to be missing. The loop goes on here because pages[0] does not exist in
        // this case.
        if (!c.category) {
            EXPECT_TRUE(pages.isEmpty());
            EXPECT_TRUE(opened.empty());
            continue;
        }
        ASSERT_EQ(pages.size(), 1);
        const QJsonObject page = listSentBody(pages[0]);
        EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_posts"));
        EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QLatin1String(c.category));
        EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("k-1"));
        EXPECT_EQ(opened.size(), 1u);
    }
    EXPECT_TRUE(dialog.isVisible());

    // A failed publish shows the service's error and goes no further.
    server.requests.clear();
    boxes.clear();
    server.answer("/drive-api/v1/comics/42/_publish/", FakeCloudServer::envelopeReply("E000001", "{}"));
    select(dialog, ownComic);
    dialog.toolButton_publish->click();
    // One box is the error alone. A second one would mean that the question about the website was
    // still asked.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(requestsTo("/auth-api/v1/open_web/").isEmpty());
    // Someone else's comic is not published from the toolbar's slot either.
    select(dialog, teamComic);
    // The slot is called directly because the button is disabled for this row, so the slot has to
    // refuse by its own check.
    dialog.publishArtwork();
    EXPECT_EQ(requestsTo("/drive-api/v1/comics/44/_publish/").size(), 0);
}

// The chain is fetch, publish, question, page address, browser. The requests are checked right
// after the click without waiting, so the whole chain has to finish inside it.
TEST_F(ArtworkListPostingTest, SendingAComicFetchesItPublishesItAndOpensThePublishersPage)
{
    // Three different ids show where the page's content id comes from: listed-42 from the list,
    // fresh-42 from this fetch and k-42 from the publish answer. Only fresh-42 may reach open_web.
    server.answer("/drive-api/v1/comics/42/",
                  FakeCloudServer::envelopeReply(
                      "S000000", R"({"id":42,"type":"comic","requesterPermission":"owner","contentId":"fresh-42"})"));
    server.answer("/drive-api/v1/comics/42/_publish/",
                  FakeCloudServer::envelopeReply("S000000", R"({"contentId":"k-42"})"));
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/send"})"));
    // Created before the dialog so that its closing tick runs on this clock and is stepped below.
    const SteppedClock clock(0);
    DialogKesvArtworkList dialog;
    dialog.mode = DialogKesvArtworkList::SendToPublisher;
    showLoaded(dialog);
    EXPECT_TRUE(dialog.button_sendToPublisher->isVisible());
    EXPECT_FALSE(dialog.button_publishForWin->isVisible());
    select(dialog, ownComic);
    dialog.button_sendToPublisher->click();

    ASSERT_EQ(requestsTo("/drive-api/v1/comics/42/").size(), 1);
    ASSERT_EQ(requestsTo("/drive-api/v1/comics/42/_publish/").size(), 1);
    EXPECT_EQ(boxes.size(), 1u);
    const auto pages = requestsTo("/auth-api/v1/open_web/");
    ASSERT_EQ(pages.size(), 1);
    const QJsonObject page = listSentBody(pages[0]);
    EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_send_to_publishers"));
    EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QStringLiteral("07"));
    // The comic's own content, as the fetch brought it.
    EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("fresh-42"));
    ASSERT_EQ(opened.size(), 1u);
    // Unlike a post, which leaves the list open, a finished send closes it with Accepted. The
    // closing waits for the next tick, hence the step.
    stepClock(DialogNetworkAccessBase::pollIntervalMsec);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Breaks the chain at two places on the same dialog: first at the publish call, then at the
// address that comes back.
TEST_F(ArtworkListPostingTest, AFailedSendOrAnAddressThatIsNoWebPageOpensNothing)
{
    server.answer("/drive-api/v1/comics/42/", FakeCloudServer::envelopeReply("S000000", R"({"id":42,"type":"comic"})"));
    server.answer("/drive-api/v1/comics/42/_publish/", FakeCloudServer::envelopeReply("E000001", "{}"));
    DialogKesvArtworkList dialog;
    dialog.mode = DialogKesvArtworkList::SendToPublisher;
    showLoaded(dialog);
    select(dialog, ownComic);
    dialog.button_sendToPublisher->click();
    EXPECT_EQ(boxes.size(), 1u);
    // The failed publish ends the chain before a page is asked for, and the list stays open with
    // its selection for another try.
    EXPECT_TRUE(requestsTo("/auth-api/v1/open_web/").isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    server.answer("/drive-api/v1/comics/42/_publish/",
                  FakeCloudServer::envelopeReply("S000000", R"({"contentId":"k-42"})"));
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"file:///etc/passwd"})"));
    // Only the answers have changed, and the comic is still selected. The publish now succeeds, so
    // the page request goes out, but its address has the file scheme and must not be handed to the
    // browser.
    dialog.button_sendToPublisher->click();
    EXPECT_EQ(requestsTo("/auth-api/v1/open_web/").size(), 1);
    EXPECT_TRUE(opened.empty());
}

// Three dialogs in turn share one list of recorded requests, so the page counts run on: three
// pages for the first, a fourth for the fixed team and none for the team the user is not in.
TEST_F(ArtworkListPostingTest, TheTeamFilterListsTheUsersTeamsAndNarrowsTheQuery)
{
    server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[
        {"id":7,"name":"Studio","requesterPermission":"owner"},
        {"id":9,"name":"Friends","requesterPermission":"writer","isStorageQuotaExceeded":true}]})"));
    // Takes the position of the page request since the start of the test: 0 is the first page, 1
    // the page for team 9, 2 all groups again and 3 the fixed team. The request must already have
    // been recorded. A body without the key gives an undefined value, which stands for no filter.
    const auto ownerFilters = [this](int query) {
        return listSentBody(requestsTo("/drive-api/v1/artworks/")[query]).value(QStringLiteral("ownerFilters"));
    };
    {
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        // The entry for all groups comes first and the two teams follow, which makes three. Its
        // data is -1, which is not sent as a filter: the key is left out of the request.
        ASSERT_EQ(dialog.comboBox_ownerFilter->count(), 3);
        EXPECT_EQ(dialog.comboBox_ownerFilter->itemText(0), QStringLiteral("(All Groups)"));
        EXPECT_EQ(dialog.comboBox_ownerFilter->itemData(0).toLongLong(), -1);
        EXPECT_EQ(dialog.comboBox_ownerFilter->itemText(2), QStringLiteral("Friends"));
        EXPECT_TRUE(dialog.comboBox_ownerFilter->isEnabled());
        EXPECT_TRUE(ownerFilters(0).isUndefined());

        dialog.comboBox_ownerFilter->setCurrentIndex(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/artworks/").size() == 2; }, 10000));
        EXPECT_EQ(QJsonDocument(ownerFilters(1).toArray()).toJson(QJsonDocument::Compact), QByteArray("[9]"));
        // The request is recorded before its page is shown, so the test waits for the table before
        // it changes the filter again.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
        dialog.comboBox_ownerFilter->setCurrentIndex(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/artworks/").size() == 3; }, 10000));
        EXPECT_TRUE(ownerFilters(2).isUndefined());
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    }
    // A fixed team is asked for and cannot be changed; the teams come from the list already fetched.
    DialogKesvArtworkList fixed;
    // The team is fixed before the dialog is shown, so that the first page is already asked for
    // with it.
    fixed.setOwnerFilterFixed(7);
    fixed.show();
    // Not even while its page comes.
    EXPECT_FALSE(fixed.comboBox_ownerFilter->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&fixed] { return fixed.tableView->isEnabled(); }, 10000));
    // Still one request from the first dialog, so the second one has filled its selector from the
    // list that was kept.
    EXPECT_EQ(requestsTo("/drive-api/v1/teams/").size(), 1);
    EXPECT_FALSE(fixed.comboBox_ownerFilter->isEnabled());
    EXPECT_EQ(fixed.comboBox_ownerFilter->currentText(), QStringLiteral("Studio"));
    EXPECT_EQ(QJsonDocument(ownerFilters(3).toArray()).toJson(QJsonDocument::Compact), QByteArray("[7]"));

    // A team the user is not in leaves the selector off and asks for no page; Reload asks the teams again.
    DialogKesvArtworkList stranger;
    // Only teams 7 and 9 are known, so 99 finds no entry in the selector.
    stranger.setOwnerFilterFixed(99);
    stranger.show();
    // The kept teams decide at once: no page and no teams were asked for.
    EXPECT_EQ(cloudRepliesAlive(stranger), 0);
    EXPECT_FALSE(stranger.teamLoader()->isFetching());
    EXPECT_EQ(requestsTo("/drive-api/v1/artworks/").size(), 4);
    ASSERT_TRUE(stranger.toolButton_reload->isEnabled());
    // With no page to reload, the click asks for the teams instead, which brings their request
    // count from 1 to 2.
    stranger.toolButton_reload->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/teams/").size() == 2; }, 10000));
}

// The page request depends on the teams, so a failure there leaves an empty dialog in which Reload
// is the way on.
TEST_F(ArtworkListPostingTest, TeamsThatDoNotComeLeaveReloadToAskAgain)
{
    server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("E000001", "{}"));
    DialogKesvArtworkList dialog;
    // Shown directly instead of through showLoaded(), as no page will arrive here to wait for.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/teams/").size() == 1; }, 10000));
    // Waits first for the request and then for the loader to finish. Looking for boxes and pages
    // any earlier would say nothing about how the failure is handled.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.teamLoader()->isFetching(); }, 10000));
    // A failed team fetch shows nothing and asks for no page.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(requestsTo("/drive-api/v1/artworks/").isEmpty());
    ASSERT_TRUE(dialog.toolButton_reload->isEnabled());
    server.answer("/drive-api/v1/teams/",
                  FakeCloudServer::envelopeReply("S000000", R"({"items":[{"id":7,"name":"Studio"}]})"));
    // One click has to bring both the teams and then the page. The result is the five rows of
    // postingPage and two selector entries, all groups and Studio.
    dialog.toolButton_reload->click();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    EXPECT_EQ(dialog.tableView->model()->rowCount(), 5);
    EXPECT_EQ(dialog.comboBox_ownerFilter->count(), 2);
}

TEST_F(ArtworkListPostingTest, AThumbnailIsDownloadedOnceIntoTheCacheAndDrawnOnItsTile)
{
    // Four times as wide as high, so that fitted into the tile it leaves free space above and
    // below, and its position can be checked.
    QImage red(40, 10, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    FakeCloudServer::TReply picture;
    picture.contentType = "image/png";
    picture.body = png;
    server.answer("/files/t.png", picture);
    FakeCloudServer::TReply broken;
    broken.contentType = "image/png";
    // The content type claims a PNG but the bytes are none, so the download itself succeeds and
    // only reading the picture fails.
    broken.body = "not a picture";
    server.answer("/files/broken.png", broken);
    // The address needs the port of the running server, so the JSON is put together here. Artworks
    // 41 and 45 get the same address and uuid, while the broken picture has its own of both.
    const QByteArray thumbnail = R"({"url":")" + server.baseUrl().toUtf8()
        + R"(/files/t.png","uuid":"{0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}","contentType":"image/png"})";
    const QByteArray brokenThumbnail = R"({"url":")" + server.baseUrl().toUtf8()
        + R"(/files/broken.png","uuid":"{1e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}","contentType":"image/png"})";
    // Two artworks show the same picture; a third's does not read.
    server.answer("/drive-api/v1/artworks/",
                  FakeCloudServer::envelopeReply(
                      "S000000",
                      R"({"totalItems":3,"items":[{"id":41,"type":"illustration","thumbnail":)" + thumbnail
                          + R"(},{"id":45,"type":"illustration","thumbnail":)" + thumbnail
                          + R"(},{"id":46,"type":"illustration","thumbnail":)" + brokenThumbnail + "}]}"));
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    auto* model = qobject_cast<QStandardItemModel*>(dialog.tableView->model());
    // Looks the item up on each call instead of keeping a pointer, because a reload may replace
    // the items.
    const auto titleIcon = [model](int row) { return model->item(row, DialogKesvArtworkList::columnTitle)->icon(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titleIcon(0).isNull() && !titleIcon(1).isNull(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/files/broken.png").size() == 1; }, 10000));
    // Every download has ended; a second one of the shared picture would have been asked at once.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    EXPECT_EQ(requestsTo("/files/t.png").size(), 1);
    EXPECT_TRUE(titleIcon(2).isNull());
    // The tile shows the picture under the badge row: 40 x 10 fits 224 x 208 as 224 x 56, at y = 92.
    const QImage tile = model->item(0, DialogKesvArtworkList::columnTile)->icon().pixmap(224, 224).toImage();
    EXPECT_EQ(tile.pixel(112, 100), qRgb(255, 0, 0));
    const QImage placeholderTile = model->item(2, DialogKesvArtworkList::columnTile)->icon().pixmap(224, 224).toImage();
    // The same pixel lies inside the picture on row 0, so the difference shows that row 2 still
    // has its placeholder.
    EXPECT_NE(placeholderTile.pixel(112, 100), qRgb(255, 0, 0));

    // A new page takes the picture from the cache.
    dialog.toolButton_reload->click();
    // The new request is waited for before the table, so that the enabled table belongs to the new
    // page and not to the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/artworks/").size() == 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    EXPECT_FALSE(titleIcon(0).isNull());
    EXPECT_EQ(requestsTo("/files/t.png").size(), 1);
}

TEST_F(ArtworkListPostingTest, AnArtworkStillBeingProcessedIsAskedForAgainUntilItsThumbnailComes)
{
    // Neither artwork has a thumbnail. Only their status differs, and only the one that is
    // processing may be asked for again.
    server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", R"({"totalItems":2,"items":[
        {"id":41,"type":"illustration","status":"processing"},{"id":42,"type":"illustration","status":"ready"}]})"));
    server.answer(
        "/drive-api/v1/artworks/41/",
        FakeCloudServer::envelopeReply("S000000", R"({"id":41,"type":"illustration","status":"processing"})"));
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blue.save(&buffer, "PNG"));
    FakeCloudServer::TReply picture;
    picture.contentType = "image/png";
    picture.body = png;
    server.answer("/files/late.png", picture);
    // Time moves only when the test moves it.
    const SteppedClock clock(0);
    // The dialog is declared after the clock, so its timers start on the stepped time, and it is
    // destroyed before the clock is.
    DialogKesvArtworkList dialog;
    showLoaded(dialog);
    // The first round comes a poll interval after the page, not a millisecond sooner; its request is made
    // as the round starts.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    // The interval is split into all but one millisecond and the last one. The first step must
    // start nothing and the second must start exactly one request.
    stepClock(DialogKesvArtworkList::thumbnailPollMs - 1);
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    stepClock(1);
    EXPECT_EQ(cloudRepliesAlive(dialog), 1);
    // The first round has to meet the answer that still says processing, so its request must have
    // arrived before that answer is replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/drive-api/v1/artworks/41/").size() == 1; }, 10000));
    // The service has made it by the next round.
    server.answer(
        "/drive-api/v1/artworks/41/",
        FakeCloudServer::envelopeReply(
            "S000000",
            R"({"id":41,"type":"illustration","status":"ready","thumbnail":{"url":")" + server.baseUrl().toUtf8()
                + R"(/files/late.png","uuid":"{2e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}","contentType":"image/png"}})"));
    auto* model = qobject_cast<QStandardItemModel*>(dialog.tableView->model());
    // Time moves a round at a time until the picture has come: the first round's answer is handled
    // before the next round is due.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The title icon stays null until the picture is there, so it ends the loop. qWaitFor
            // handles events between two calls of this function, which lets replies come in before
            // time moves again.
            if (!model->item(0, DialogKesvArtworkList::columnTitle)->icon().isNull())
                return true;
            stepClock(DialogKesvArtworkList::thumbnailPollMs);
            return false;
        },
        10000));
    const QImage tile = model->item(0, DialogKesvArtworkList::columnTile)->icon().pixmap(224, 224).toImage();
    // Below the 16 pixel badge row the picture area runs from y = 16 to 224, so its centre is at
    // (112, 120). A centred square picture covers that point.
    EXPECT_EQ(tile.pixel(112, 120), qRgb(0, 0, 255));
    // It is asked for no more, and a finished artwork without a thumbnail never was: a round would make
    // its request as it starts.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    for (int round = 0; round < 3; ++round)
        stepClock(DialogKesvArtworkList::thumbnailPollMs);
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    // One request in the round that was still answered with processing and one in the round that
    // brought the thumbnail.
    EXPECT_EQ(requestsTo("/drive-api/v1/artworks/41/").size(), 2);
    EXPECT_TRUE(requestsTo("/drive-api/v1/artworks/42/").isEmpty());
}

TEST(ArtworkListTiles, TheThumbnailSitsCentredBelowTheBadgesWhichStandInTheirOrder)
{
    // These tests use no fixture, so the application that widgets and pixmaps need is set up here,
    // before the first of them.
    cloudTestApplication();
    QTemporaryDir folder;
    QImage wide(400, 100, QImage::Format_ARGB32);
    wide.fill(QColor(255, 0, 0));
    const QString file = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(file));
    DialogKesvArtworkList dialog;
    // Draws one tile on a fresh item. The roles are set before setTileIcon() because the badges
    // are drawn from them. The image is converted to one format so that pixels of different tiles
    // can be compared.
    const auto draw = [&](bool locked, int unread, const QString& storage) {
        QStandardItem tile;
        tile.setData(QStringLiteral("illustration"), DialogKesvArtworkList::tileTypeRole);
        tile.setData(unread, DialogKesvArtworkList::tileUnreadRole);
        tile.setData(locked, DialogKesvArtworkList::tileLockedRole);
        tile.setData(storage, DialogKesvArtworkList::tileStorageRole);
        dialog.setTileIcon(&tile, file);
        return tile.icon().pixmap(224, 224).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage plain = draw(false, 0, QString());
    ASSERT_EQ(plain.size(), QSize(224, 224));
    // The type badge is 16 wide: 400 x 100 fits 224 x 208 as 224 x 56, at y = 16 + (224 - 56 - 16) / 2 = 92.
    const QRgb red = qRgb(255, 0, 0);
    // The picture is 56 rows high from y = 92, so its last row is 92 + 56 - 1 = 147. Checking 91
    // and 148 as well catches a shift by a single pixel. Across, it fills the tile from x = 0 to
    // 223.
    EXPECT_NE(plain.pixel(112, 91), red);
    EXPECT_EQ(plain.pixel(112, 92), red);
    EXPECT_EQ(plain.pixel(0, 120), red);
    EXPECT_EQ(plain.pixel(223, 120), red);
    EXPECT_EQ(plain.pixel(112, 147), red);
    EXPECT_NE(plain.pixel(112, 148), red);

    // Which 16-wide cells of the badge row differ from the plain tile.
    const auto changedCells = [&plain](const QImage& tile) {
        QString cells;
        // These are the possible left edges after the type badge: 16 for the next badge, 32 for
        // the one after it, 36 for the same place with a 4 pixel gap and 52 for what follows that.
        // The position in the returned text is the position in this list.
        for (int left : {16, 32, 36, 52}) {
            bool changed = false;
            for (int y = 0; y < 16; ++y) {
                for (int x = left; x < left + 16 && x < 224; ++x)
                    changed = changed || tile.pixel(x, y) != plain.pixel(x, y);
            }
            cells += changed ? QLatin1Char('x') : QLatin1Char('.');
        }
        return cells;
    };
    const QString lockedExceeded = changedCells(draw(true, 0, QStringLiteral("exceeded")));
    // The lock at x = 16, the storage badge at 2 x 16 + 4 = 36 and nothing from 52 on.
    EXPECT_EQ(lockedExceeded.at(0), QLatin1Char('x'));
    // The cells from 32 and from 36 overlap, so a badge at 36 may change both. That is why the
    // second letter is not checked here.
    EXPECT_EQ(lockedExceeded.at(2), QLatin1Char('x'));
    EXPECT_EQ(lockedExceeded.at(3), QLatin1Char('.'));
    // Unread annotations alone: one badge at x = 16, nothing after it.
    EXPECT_EQ(changedCells(draw(false, 3, QString())), QStringLiteral("x..."));
    // Unread and locked: the lock moves on to x = 32.
    EXPECT_EQ(changedCells(draw(true, 3, QString())).left(2), QStringLiteral("xx"));
    // A file that does not read leaves the tile as it was.
    QStandardItem tile;
    tile.setData(QStringLiteral("illustration"), DialogKesvArtworkList::tileTypeRole);
    tile.setIcon(QIcon(QStringLiteral(":/images/project_dummyitem.png")));
    // The cache key identifies the icon's contents, so an equal key afterwards means that the icon
    // was not replaced, not even by one that looks the same.
    const qint64 before = tile.icon().cacheKey();
    dialog.setTileIcon(&tile, folder.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(tile.icon().cacheKey(), before);
}

TEST(ArtworkListTiles, TheTableShowsTheLockAndUnreadBadgesCentredAndNoText)
{
    cloudTestApplication();
    QStandardItemModel model(1, 5);
    QTableView table;
    table.setModel(&model);
    IconHCenterDelegate delegate(&table);
    // Paints one cell into an image without showing the table. Calls for the same column reuse the
    // same cell, so text and value are both written anew each time and nothing is left from the
    // call before.
    const auto paintCell = [&](int column, int role, const QVariant& value, const QString& text) {
        model.setData(model.index(0, column), text);
        model.setData(model.index(0, column), value, role);
        QImage image(40, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 40, 24);
        option.widget = &table;
        delegate.paint(&painter, option, model.index(0, column));
        // The painter has to be finished before the image it paints on is returned.
        painter.end();
        return image;
    };
    // Both bounds are included, because QRect's right() and bottom() name the last pixel inside:
    // for the badge, x runs from 12 to 27 and y from 4 to 19.
    const auto differsInside = [](const QImage& a, const QImage& b, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y))
                    return true;
            }
        }
        return false;
    };
    // A 16-pixel badge in a 40 x 24 cell stands at (12, 4); the cell's own text is never drawn.
    const QRect badge(12, 4, 16, 16);
    // The badge's place follows from the cell: (40 - 16) / 2 = 12 across and (24 - 16) / 2 = 4
    // down. The unlocked cell is the picture that the others are compared with.
    const QImage unlocked =
        paintCell(IconHCenterDelegate::lockedColumn, IconHCenterDelegate::lockedRole, false, QString());
    const QImage locked =
        paintCell(IconHCenterDelegate::lockedColumn, IconHCenterDelegate::lockedRole, true, QString());
    EXPECT_TRUE(differsInside(locked, unlocked, badge));
    EXPECT_FALSE(differsInside(locked, unlocked, QRect(0, 0, 12, 24)));
    // The two images must be equal in all pixels, so a text drawn anywhere in the cell would be
    // noticed.
    EXPECT_EQ(
        paintCell(IconHCenterDelegate::lockedColumn, IconHCenterDelegate::lockedRole, false, QStringLiteral("Locked")),
        unlocked);
    const QImage read = paintCell(IconHCenterDelegate::unreadColumn, IconHCenterDelegate::unreadRole, 0, QString());
    const QImage unread = paintCell(IconHCenterDelegate::unreadColumn, IconHCenterDelegate::unreadRole, 3, QString());
    EXPECT_TRUE(differsInside(unread, read, badge));
    // The badge ends before x = 12 + 16 = 28, so the strip to its right must stay unchanged. The
    // lock was checked on the left side instead.
    EXPECT_FALSE(differsInside(unread, read, QRect(28, 0, 12, 24)));
}

// The first dialog is destroyed at the end of its block, so the view must be remembered outside
// the dialog for the second one to find it.
TEST_F(ArtworkListPostingTest, TheViewLeftInUseIsTheOneTheNextListShows)
{
    {
        DialogKesvArtworkList dialog;
        showLoaded(dialog);
        EXPECT_TRUE(dialog.tableView->isVisible());
        EXPECT_FALSE(dialog.listView->isVisible());
        dialog.toolButton_viewIcons->click();
        EXPECT_FALSE(dialog.tableView->isVisible());
        EXPECT_TRUE(dialog.listView->isVisible());
    }
    DialogKesvArtworkList next;
    // The second list opens in another mode on purpose: the remembered view applies there too, and
    // this mode keeps the usual button box where the posting mode shows its own bar.
    next.mode = DialogKesvArtworkList::SelectToApply;
    showLoaded(next);
    EXPECT_TRUE(next.toolButton_viewIcons->isChecked());
    EXPECT_TRUE(next.listView->isVisible());
    EXPECT_EQ(next.label_PublishNotice->text(), QStringLiteral("Please select a work to apply."));
    EXPECT_TRUE(next.buttonBox->isVisible());
    EXPECT_FALSE(next.widget_publish->isVisible());
}

TEST_F(ArtworkListPostingTest, TheMainWindowsPostListOpensInThePostingMode)
{
    installCloudDialogs();
    // Starts with a mode other than the expected one, so the check below fails if the runner is
    // not called with a list.
    DialogKesvArtworkList::ArtworkListMode shownMode = DialogKesvArtworkList::Browse;
    setCloudDialogRunner([&shownMode](QDialog& dialog) {
        if (auto* list = qobject_cast<DialogKesvArtworkList*>(&dialog))
            shownMode = list->mode;
        // The mode is copied while the dialog is being run, and rejecting it ends the call without
        // a choice.
        return int(QDialog::Rejected);
    });
    // Calling an empty std::function throws, so the test stops here if installCloudDialogs() did
    // not fill in the hook.
    ASSERT_TRUE(cloudArtworkDialogs().artworkPostList);
    cloudArtworkDialogs().artworkPostList(nullptr);
    EXPECT_EQ(shownMode, DialogKesvArtworkList::PublishPost);
    // The hooks are shared by the whole test program, so they are emptied again for the tests that
    // follow.
    cloudArtworkDialogs() = {};
}
