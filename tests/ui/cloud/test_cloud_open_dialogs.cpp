/*
 * Drives the dialogs that list, open, create and describe cloud artworks against a fake server
 * that answers by path and records what it was asked. A test sets the replies, shows a dialog and
 * runs the event loop until a widget or the request list shows that the step is done; then it
 * checks widgets, request bodies, message boxes and the objects the dialog filled. Where waiting
 * matters, a SteppedClock stands still until the test moves it, so retries and deferred closes
 * come at known times. The signed-in user, the shared team list, the API key and the box runner
 * outlive a single dialog, so tests set them up before use and put them back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/kesvwidgets/network_dialog_test_support.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_kesv_image_container_create_progress.h"
#include "ui/cloud/dialog_kesv_image_detail.h"
#include "ui/cloud/dialog_kesv_image_open.h"
#include "ui/cloud/dialog_kesv_select_draft_open.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Requests wrap their values in an outer "body" object. A request that is not JSON, or has no such
// object, gives an empty object, so later checks see missing values instead of failing here.
QJsonObject sentBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// The artwork queries among what the server received: the team fetch of the list comes first.
QList<FakeCloudServer::TRequest> artworkQueries(const FakeCloudServer& server)
{
    // The order of arrival is kept, so index 1 is the second page asked for, whatever team
    // requests came between. The list is built anew on each call; check its size before indexing
    // it.
    QList<FakeCloudServer::TRequest> queries;
    for (const FakeCloudServer::TRequest& request : server.requests) {
        if (request.path == "/drive-api/v1/artworks/")
            queries.append(request);
    }
    return queries;
}

// A user is signed in while it lives: the artwork list asks for the user's teams first.
struct TSignedInUser {
    // The user is shared by the whole process. Clearing it in the destructor also covers a test
    // that leaves early, because a failed ASSERT returns from the test body.
    TSignedInUser() { Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}}); }
    ~TSignedInUser() { Kesv::authUser().importFromJson(QJsonObject()); }
};

// Shows the dialog and waits until it closes by itself, time standing still but for the steps that end
// the service's waits and carry out the deferred close; its result.
int runUntilClosed(QDialog& dialog)
{
    SteppedClock clock{0};
    dialog.show();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros work only in functions returning
    // void. After a timeout the dialog's current result is still returned to the caller.
    EXPECT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, CloudPoll::maxWaitMsec));
    return dialog.result();
}

// The total is larger than the two items sent: the page label and buttons are worked out from 27,
// the rows from the items alone.
const char* const pageOfArtworks =
    R"({"totalItems":27,"items":[{"id":41,"type":"illustration","title":"Sky","requesterNumberOfUnreadAnnotations":2},)"
    R"({"id":42,"type":"draftcomic","title":"Draft","requesterPermission":"writer"}]})";

} // namespace

class CloudOpenDialogsTest : public FakeCloudServiceTest<cloudTestApplication> {};

// Follows one choice from the query to the returned object: fill the list, select a draft and then
// an illustration, open the latter as a reference, and check which class of object comes out.
TEST_F(CloudOpenDialogsTest, TheArtworkListAsksForItsPageAndHandsBackTheChosenKind)
{
    // The team list is shared between dialogs, so one fetched by an earlier test must be dropped
    // before this test sets its own answer.
    TeamComboLoader::clearSharedTeamList();
    const TSignedInUser user;
    server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));
    server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", pageOfArtworks));
    // Time stands still from here on. That makes it possible to see below that a choice does not
    // close the dialog until the clock is stepped.
    const SteppedClock clock{0};
    DialogKesvArtworkList dialog;
    dialog.allowOpenAsReference = true;
    QPushButton* ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->model()->rowCount() == 2; }, 10000));
    // The first of two pages of 25: "1-25" of 27, forward only.
    EXPECT_EQ(dialog.label_currentPage->text(), QStringLiteral("1-25"));
    EXPECT_EQ(dialog.label_value_totalItems->text(), QStringLiteral("27"));
    EXPECT_FALSE(dialog.toolButton_previousPage->isEnabled());
    EXPECT_TRUE(dialog.toolButton_nextPage->isEnabled());
    ASSERT_EQ(artworkQueries(server).size(), 1);
    // Pages count from 1, not 0. With no type chosen the query still names its types, all three of
    // them, instead of leaving the filter out.
    const QJsonObject query = sentBody(artworkQueries(server)[0]);
    EXPECT_EQ(query.value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(query.value(QStringLiteral("itemsPerPage")).toInt(), 25);
    EXPECT_EQ(query.value(QStringLiteral("ordering")).toString(), QStringLiteral("updatedAt__desc"));
    EXPECT_EQ(QJsonDocument(query.value(QStringLiteral("typeFilters")).toArray()).toJson(QJsonDocument::Compact),
              QByteArray(R"(["illustration","comic","draftcomic"])"));

    // Nothing chosen: OK is off and the list gives nothing.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.selectedArtwork(), nullptr);
    // Selects the whole row, as a click would. Row 1 is the draft comic with id 42.
    dialog.tableView->selectionModel()->setCurrentIndex(dialog.tableView->model()->index(1, 0),
                                                        QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    EXPECT_TRUE(ok->isEnabled());
    // Only an illustration opens as a reference.
    EXPECT_FALSE(dialog.toolButton_openAsReference->isEnabled());
    // The class of the returned object follows the item's "type" text, which is why a cast is
    // enough to tell a draft from an illustration.
    EXPECT_NE(dynamic_cast<Kesv::DraftComic*>(dialog.selectedArtwork().get()), nullptr);

    dialog.tableView->selectionModel()->setCurrentIndex(dialog.tableView->model()->index(0, 0),
                                                        QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    // The unread count comes from the list's own reply, so it is known without asking for the
    // artwork itself.
    EXPECT_EQ(dialog.currentArtwork().annotation().requesterNumberOfUnreadAnnotations(), 2);
    dialog.toolButton_openAsReference->click();
    // The choice closes the dialog on its next tick.
    EXPECT_TRUE(dialog.isVisible());
    // Moving the clock and announcing the move belong together: the first changes the time that is
    // read, the second lets waiting timers act on it.
    SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.openAsReferenceChosen());
    // The caller owns this object, so it remains usable independently of the dialog's selection.
    const std::unique_ptr<Kesv::ResourceBase> chosen = dialog.selectedArtwork();
    auto* image = dynamic_cast<Kesv::Illustration*>(chosen.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->id(), 41);
    // The object carries the id but does not count as loaded: a list row is not the full artwork,
    // and whoever opens it has to fetch the details.
    EXPECT_FALSE(image->isLoaded());
}

TEST_F(CloudOpenDialogsTest, TheArtworkListFiltersPagesAndShowsAFailure)
{
    TeamComboLoader::clearSharedTeamList();
    const TSignedInUser user;
    server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));
    server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", pageOfArtworks));
    CloudBoxRecorder boxes;
    DialogKesvArtworkList dialog;
    // Fixes the list to a single type, here comics, as the second query below confirms. The box is
    // checked again after the first page, because finishing a load switches controls back on and
    // must leave this one off.
    dialog.setTypeFilterFixed(2);
    EXPECT_FALSE(dialog.comboBox_typeFilter->isEnabled());
    dialog.show();
    // The table is disabled while a query runs, so its being enabled is the sign that a page has
    // arrived. The same wait after the click on the last page relies on the click disabling the
    // table at once.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    EXPECT_FALSE(dialog.comboBox_typeFilter->isEnabled());
    EXPECT_FALSE(dialog.toolButton_openAsReference->isVisible());

    // The last page of 27 in 25s is the second: "26-27".
    dialog.toolButton_lastPage->click();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    // Page 2 starts at 25 + 1 = 26 and ends at 27, the total, not at 50.
    EXPECT_EQ(dialog.label_currentPage->text(), QStringLiteral("26-27"));
    EXPECT_FALSE(dialog.toolButton_nextPage->isEnabled());
    ASSERT_EQ(artworkQueries(server).size(), 2);
    const QJsonObject query = sentBody(artworkQueries(server)[1]);
    EXPECT_EQ(query.value(QStringLiteral("page")).toInt(), 2);
    EXPECT_EQ(query.value(QStringLiteral("typeFilters")).toArray().size(), 1);
    EXPECT_EQ(query.value(QStringLiteral("typeFilters")).toArray()[0].toString(), QStringLiteral("comic"));

    // A title filter starts again from the first page; a failed reply is shown and leaves only Reload.
    server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("E000001", "{}"));
    // Setting the text from code does not emit editingFinished, which Qt sends on Enter or loss of
    // focus, so the test emits it itself.
    dialog.lineEdit_titleFilter->setText(QStringLiteral("sky"));
    emit dialog.lineEdit_titleFilter->editingFinished();
    // After a failed reply the table stays disabled, so this wait watches the Reload button
    // instead.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.toolButton_reload->isEnabled(); }, 10000));
    ASSERT_EQ(artworkQueries(server).size(), 3);
    EXPECT_EQ(sentBody(artworkQueries(server)[2]).value(QStringLiteral("keyword")).toString(), QStringLiteral("sky"));
    // The list stood on page 2 before the filter. A filtered result may have fewer pages, so the
    // query goes back to page 1.
    EXPECT_EQ(sentBody(artworkQueries(server)[2]).value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(dialog.tableView->isEnabled());
    EXPECT_FALSE(dialog.toolButton_nextPage->isEnabled());
    // The same title again asks nothing.
    emit dialog.lineEdit_titleFilter->editingFinished();
    EXPECT_EQ(artworkQueries(server).size(), 3);
}

// Two queries overlap: the first is held by the server, the second is answered at once. The page
// must show the newer one's result, even when the older reply is let go afterwards.
TEST_F(CloudOpenDialogsTest, AnOlderPageArrivingLateIsDroppedAndAMissingTeamReadsUnknown)
{
    TeamComboLoader::clearSharedTeamList();
    const TSignedInUser user;
    server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));
    server.answer("/drive-api/v1/artworks/", FakeCloudServer::envelopeReply("S000000", pageOfArtworks));
    DialogKesvArtworkList dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));

    // The query for one ordering is held; the next ordering's answer comes at once, and the held one
    // after it.
    FakeCloudServer::TReply older = FakeCloudServer::envelopeReply(
        "S000000", R"({"totalItems":1,"items":[{"id":70,"type":"illustration","title":"Older"}]})");
    // A held reply is kept back by the server until release() is called for its path, which leaves
    // the query open for as long as the test needs.
    older.hold = true;
    // Replies are handed out in the order of the queries: the next change of ordering gets the
    // held one, the change after that the new page.
    server.answerInTurn("/drive-api/v1/artworks/",
                        {older,
                         FakeCloudServer::envelopeReply(
                             "S000000",
                             R"({"totalItems":2,"items":[)"
                             R"({"id":71,"type":"illustration","title":"Newer","owner":{"id":3,"name":"Crew"}},)"
                             R"({"id":72,"type":"comic","title":"Teamless"}]})")});
    dialog.comboBox_ordering->setCurrentIndex(0);
    // Waits until the held query has really reached the server. Changing the ordering sooner could
    // hand the held reply to the wrong query.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/drive-api/v1/artworks/") == 1; }, 10000));
    // The held query is counted below the dialog: the count read once it is given up sees its calls.
    EXPECT_EQ(cloudRepliesAlive(dialog), 1);
    // The second change gives up the open query before its own reply fills the page, so the count
    // of live replies falls from 1 to 0 instead of leaving one behind.
    dialog.comboBox_ordering->setCurrentIndex(1);
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return dialog.label_value_totalItems->text() == QStringLiteral("2"); }, 10000));
    // The older query was given up when the newer went out: no answer is left that could replace the page.
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    // Lets the old reply go after its query was given up, then gives the event loop a turn in
    // which a late answer could still have done harm: "Older" with a total of 1 would replace two
    // rows.
    server.release("/drive-api/v1/artworks/");
    QCoreApplication::processEvents();
    QAbstractItemModel* rows = dialog.tableView->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, DialogKesvArtworkList::columnTitle).data().toString(), QStringLiteral("Newer"));
    EXPECT_EQ(dialog.label_value_totalItems->text(), QStringLiteral("2"));
    // The team list is empty here, so "Crew" can come only from the owner in the item itself. The
    // second item has no owner and no known team, and reads "(Unknown)".
    EXPECT_EQ(rows->index(0, DialogKesvArtworkList::columnTeam).data().toString(), QStringLiteral("Crew"));
    EXPECT_EQ(rows->index(1, DialogKesvArtworkList::columnTeam).data().toString(), QStringLiteral("(Unknown)"));
}

// Runs the choice between copying, opening and previewing a draft, with and without the right to
// copy.
TEST(CloudDraftOpenChoice, TheCopyChoiceFollowsThePermission)
{
    cloudTestApplication();
    struct TCase {
        const char* name;
        // A pointer to member lets each row name the button to press on a dialog that does not
        // exist yet; null leaves the dialog's own default in place.
        QRadioButton* DialogKesvSelectDraftOpen::*checked;
        bool forkDisabled;
        int mode;
    };
    // Copying is the default. Taking it away moves the choice to preview only if copying was still
    // chosen: "untouched" without the right becomes preview, while a user who had picked open
    // keeps open.
    const TCase cases[] = {
        {"untouched", nullptr, false, DialogKesvSelectDraftOpen::fork},
        {"no copy right", nullptr, true, DialogKesvSelectDraftOpen::preview},
        {"open kept", &DialogKesvSelectDraftOpen::radioButton_open, true, DialogKesvSelectDraftOpen::open},
        {"preview", &DialogKesvSelectDraftOpen::radioButton_preview, false, DialogKesvSelectDraftOpen::preview},
    };
    for (const TCase& c : cases) {
        DialogKesvSelectDraftOpen dialog;
        // The button has to be set before copying is disabled, since setForkDisabled() looks at
        // the choice made so far.
        if (c.checked)
            (dialog.*c.checked)->setChecked(true);
        dialog.setForkDisabled(c.forkDisabled);
        EXPECT_EQ(dialog.radioButton_fork->isEnabled(), !c.forkDisabled) << c.name;
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.openMode(), c.mode) << c.name;
    }
}

// Walks one form from its defaults through invalid and valid values to acceptance, then checks
// what was written into the project.
TEST(CloudProjectForm, ANewProjectStartsFromTheFirstPresetAndWritesWhatIsValid)
{
    cloudTestApplication();
    // The id -1 marks a project the service has not made yet. The form keeps a pointer to it and
    // fills it in on acceptance, so it must outlive the form.
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    QPushButton* ok = form.buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_EQ(form.text_title->text(), QStringLiteral("UNTITLED"));
    EXPECT_EQ(form.text_canvasWidthPx->text(), QStringLiteral("960"));
    EXPECT_EQ(form.text_canvasHeightPx->text(), QStringLiteral("1280"));
    EXPECT_EQ(form.combo_dpiPages->currentText(), QStringLiteral("350"));
    EXPECT_EQ(form.spin_initialNumberOfPages->value(), 3);
    // The form is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the widget would show if the form did.
    EXPECT_FALSE(form.widget_forkFrom->isVisibleTo(&form));
    EXPECT_TRUE(ok->isEnabled());

    // Each invalid value switches OK off; a title of one blank is a title.
    struct TCase {
        QLineEdit* DialogProjectConfig::*field;
        const char* text;
        bool valid;
    };
    // The rows build on each other in one form. Each bad value is followed by a good one for the
    // same field, otherwise OK would stay off because of an earlier row. The last good values, a
    // blank title, 20000 and 1400, are the ones found in the project at the end.
    const TCase cases[] = {
        {&DialogProjectConfig::text_title, "", false},
        {&DialogProjectConfig::text_title, " ", true},
        {&DialogProjectConfig::text_canvasWidthPx, "20001", false},
        {&DialogProjectConfig::text_canvasWidthPx, "20000", true},
        {&DialogProjectConfig::text_canvasHeightPx, "0", false},
        {&DialogProjectConfig::text_canvasHeightPx, "1400", true},
    };
    for (const TCase& c : cases) {
        (form.*c.field)->setText(QLatin1String(c.text));
        // setText() emits textChanged but not textEdited, which Qt keeps for typing, so the signal
        // is emitted by hand to make the form check its values.
        emit(form.*c.field)->textEdited((form.*c.field)->text());
        EXPECT_EQ(ok->isEnabled(), c.valid) << c.text;
    }
    // A resolution of 0 is invalid too, and accepting the form directly must fail as well: the
    // rule is not held by the disabled button alone.
    form.combo_dpiPages->setCurrentText(QStringLiteral("0"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_NE(acceptOnStep(form), QDialog::Accepted);
    form.combo_dpiPages->setCurrentText(QStringLiteral("600"));
    form.spin_initialNumberOfPages->setValue(5);
    form.button_createCover->setChecked(false);
    form.button_bgTransparent->setChecked(true);
    // The entries start at index 0 but the stored modes at 1, so index 1 is written as mode 2.
    form.combo_colorModePages->setCurrentIndex(1);
    EXPECT_EQ(acceptOnStep(form), QDialog::Accepted);
    // The page count and the cover choice are not part of the project. They stay in the form for
    // the caller to pass on to the step that creates the pages.
    EXPECT_EQ(form.initialPageCount, 5);
    EXPECT_FALSE(form.createsCoverPage);
    EXPECT_EQ(project.title(), QStringLiteral(" "));
    EXPECT_EQ(project.defaultWidthPx(), 20000);
    EXPECT_EQ(project.defaultHeightPx(), 1400);
    EXPECT_EQ(project.defaultDPI(), 600);
    EXPECT_EQ(project.defaultColorMode(), 2);
    // A transparent background is stored as 0, which has zero alpha as well as no colour.
    EXPECT_EQ(project.defaultBackgroundColor(), 0u);
}

// With a source given, the form takes title and page format from it and hides the page count,
// because the pages come from the copy.
TEST(CloudProjectForm, ACopyTakesTheSourcesPageAndCreatesNoPages)
{
    cloudTestApplication();
    Kesv::DraftComic draft(42);
    draft.setTitle(QStringLiteral("Draft"));
    // Unlike the presets' 960 by 1280 at 350 dpi, so values that turn up in the new project can
    // only have come from this draft.
    draft.setDefaultPage(640, 480, 72, 0xFFFFFFFFu);
    draft.setLoaded(true);
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, &draft);
    EXPECT_TRUE(form.widget_forkFrom->isVisibleTo(&form));
    EXPECT_FALSE(form.widget_npages->isVisibleTo(&form));
    EXPECT_EQ(form.text_title->text(), QStringLiteral("Copy From Draft"));
    form.accept();
    // The link to the source is just its id; the new project itself still has no id of its own.
    EXPECT_EQ(project.copyfromId(), 42);
    EXPECT_EQ(project.defaultWidthPx(), 640);
    EXPECT_EQ(project.defaultDPI(), 72);
    // 0 instead of the usual 3, so that no empty pages are added to those the copy brings.
    EXPECT_EQ(form.initialPageCount, 0);
    QJsonObject json;
    project.exportToJson(json);
    // The exported form is what the service reads. The colour loses its alpha there, 0xFFFFFFFF
    // becoming "#ffffff", and the unit is written as text.
    EXPECT_EQ(json.value(QStringLiteral("copyfromId")).toDouble(), 42.0);
    EXPECT_EQ(json.value(QStringLiteral("defaultBackgroundColor")).toString(), QStringLiteral("#ffffff"));
    EXPECT_EQ(json.value(QStringLiteral("defaultUnit")).toString(), QStringLiteral("px"));
}

// Follows the whole creation: the project is requested, asked for again until it is ready, and
// then the cover and two pages are made one after another with the owner the service gave.
TEST_F(CloudOpenDialogsTest, CreationMakesTheProjectThenItsCoverAndPagesInOrder)
{
    // The service is still making the project at first: the dialog asks again after its wait.
    server.answer("/drive-api/v1/comics/_create/",
                  FakeCloudServer::envelopeReply("R000001", R"({"id":70,"type":"comic","title":"Book"})"));
    // This is the path for asking again, not the one for creating. Its reply completes the project
    // and supplies the owner and the format that the first reply lacked.
    server.answer(
        "/drive-api/v1/comics/70/",
        FakeCloudServer::envelopeReply("S000000",
                                       R"({"id":70,"type":"comic","title":"Book","ownerId":9,"defaultUnit":"px",)"
                                       R"("defaultDPI":350,"defaultWidth":2591,"defaultOuterFrameWidth":2508})"));
    server.answer("/drive-api/v1/comics/70/items/_create/", FakeCloudServer::envelopeReply("S000000", R"({"id":100})"));
    Kesv::Comic project(-1);
    project.setTitle(QStringLiteral("Book"));
    project.setDefaultColorMode(2);
    // The form's millimetres, which the service keeps in pixels.
    project.setDefaultUnit(Kesv::ImageContainerBase::unitMm);
    // 188 mm at the reply's 350 dpi is 188 / 25.4 * 350 = 2590.6, the 2591 pixels of the reply;
    // 182 mm gives 2507.9, its 2508.
    project.setDefaultWidth(188);
    project.setDefaultOuterFrameWidth(182);
    SteppedClock clock{0};
    DialogKesvImageContainerCreateProgress progress(&project, 2, true);
    // One step for the project, one for the cover and two for the pages.
    EXPECT_EQ(progress.progressBar->maximum(), 4);
    progress.show();
    ASSERT_TRUE(waitSteppingIdleTime(
        progress, [&progress] { return !progress.isVisible(); }, 100));
    ASSERT_EQ(progress.result(), QDialog::Accepted);
    // One wait of a second before the project was asked for again.
    EXPECT_GE(SteppedClock::now(), CloudPoll::firstWaitMsec);
    // The reply is written into the caller's object, replacing the -1 it started with. The owner
    // id has to arrive before the items are made, because each item sends it.
    EXPECT_EQ(project.id(), 70);
    EXPECT_EQ(project.ownerId(), 9);
    // Page and print format both come back in the service's pixels.
    EXPECT_EQ(project.defaultUnit(), int(Kesv::ImageContainerBase::unitPx));
    // The unit and the numbers must change together: 188 read as pixels, or 2591 read as
    // millimetres, would be a page of a wholly different size.
    EXPECT_EQ(project.defaultWidthPx(), 2591);
    EXPECT_EQ(project.outerFrameWidthPx(), 2508);
    // One request to create, one to ask again and three for the items.
    ASSERT_EQ(server.requests.size(), 5);
    EXPECT_EQ(server.requests[1].path, QByteArray("/drive-api/v1/comics/70/"));
    // The cover has its own numbering: it is page 1, and the ordinary pages start at 1 again after
    // it.
    const struct {
        const char* kind;
        int page;
    } items[] = {{"cover", 1}, {"page", 1}, {"page", 2}};
    for (int i = 0; i < 3; ++i) {
        // The items start at index 2, behind the creation and the second ask.
        const QJsonObject item = sentBody(server.requests[2 + i]);
        EXPECT_EQ(item.value(QStringLiteral("comicItemType")).toString(), QLatin1String(items[i].kind)) << i;
        EXPECT_EQ(item.value(QStringLiteral("pageNumber")).toInt(), items[i].page) << i;
        EXPECT_EQ(item.value(QStringLiteral("ownerId")).toDouble(), 9.0) << i;
    }
    // The message counts the items made, cover included, so the last one is the third although its
    // page number is 2. It stays on show once the dialog is done.
    EXPECT_EQ(progress.label_message->text(), QStringLiteral("Creating Page 3..."));
}

// Three runs in a row: the first item fails, the second item fails, and there are no items at all.
// The number of requests shows how far each run got.
TEST_F(CloudOpenDialogsTest, AFailedItemEndsTheCreationWithTheErrorShown)
{
    server.answer("/drive-api/v1/comics/_create/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":70,"type":"comic"})"));
    server.answer("/drive-api/v1/comics/70/items/_create/", FakeCloudServer::envelopeReply("E000002", "{}"));
    CloudBoxRecorder boxes;
    Kesv::Comic project(-1);
    DialogKesvImageContainerCreateProgress progress(&project, 3, false);
    EXPECT_EQ(runUntilClosed(progress), QDialog::Rejected);
    // The creation and the first item only: the two remaining pages are not asked for after the
    // failure.
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(boxes.boxes.size(), 1u);

    // The second page fails: the first stays made, the error is shown once, nothing further is asked.
    server.requests.clear();
    // Both lists are emptied between runs, so that every count below belongs to one dialog.
    boxes.boxes.clear();
    server.answerInTurn(
        "/drive-api/v1/comics/70/items/_create/",
        {FakeCloudServer::envelopeReply("S000000", R"({"id":101})"), FakeCloudServer::envelopeReply("E000002", "{}")});
    Kesv::Comic second(-1);
    DialogKesvImageContainerCreateProgress secondFails(&second, 3, false);
    EXPECT_EQ(runUntilClosed(secondFails), QDialog::Rejected);
    // The creation, page 1 and the failing page 2; page 3 is not reached.
    EXPECT_EQ(server.requests.size(), 3);
    EXPECT_EQ(boxes.boxes.size(), 1u);

    // Nothing to create but the project: done after its reply.
    server.requests.clear();
    Kesv::Comic alone(-1);
    // No pages and no cover: the project's own reply is the end of the work, hence a single
    // request.
    DialogKesvImageContainerCreateProgress only(&alone, 0, false);
    EXPECT_EQ(runUntilClosed(only), QDialog::Accepted);
    EXPECT_EQ(server.requests.size(), 1);
}

// While the service keeps making the project the asks back off from a second to 16 s; at the ten-minute
// deadline the service's last word is shown and the creation fails. Cancel during a wait ends it at once.
TEST_F(CloudOpenDialogsTest, AProjectNeverMadeBacksOffUntilTheDeadlineOrCancel)
{
    server.answer("/drive-api/v1/comics/_create/",
                  FakeCloudServer::envelopeReply("R000001", R"({"id":70,"type":"comic"})"));
    server.answer("/drive-api/v1/comics/70/", FakeCloudServer::envelopeReply("R000001", R"({"id":70,"type":"comic"})"));
    // Counts only the asks for the project's state. The creation goes to another path and is left
    // out, which is what lets the cancel case below expect 0.
    const auto asks = [this] {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == "/drive-api/v1/comics/70/" ? 1 : 0;
        return size_t(count);
    };
    // One clock serves both halves. The expected times in the first half count from this 0, so
    // nothing may step the clock before the dialog is shown.
    SteppedClock clock{0};
    {
        CloudBoxRecorder boxes;
        Kesv::Comic project(-1);
        DialogKesvImageContainerCreateProgress progress(&project, 1, false);
        std::vector<int64_t> askedAt;
        // Runs at each step of the waits below and notes the current time for each new ask, so
        // askedAt matches the server's list entry by entry. Its result tells whether the dialog
        // has closed.
        const auto endedNoting = [&] {
            while (askedAt.size() < asks())
                askedAt.push_back(SteppedClock::now());
            return !progress.isVisible();
        };
        progress.show();
        // Steps of a second while the waits are short and near the deadline, of a whole wait between.
        ASSERT_TRUE(waitSteppingIdleTime(
            progress, [&] { return endedNoting() || askedAt.size() >= 6; }, 1000));
        // From 47 s on, steps of 16 s land exactly on the asks, up to 591 s. Steps of a second for
        // the whole ten minutes would note the same times but need far more turns.
        ASSERT_TRUE(waitSteppingIdleTime(
            progress, [&] { return endedNoting() || SteppedClock::now() >= 591000; }, CloudPoll::maxWaitMsec));
        // The last wait is cut short: 591 + 16 would be 607 s, past the deadline of 600 s. Steps
        // of a second show that the last ask comes at 600 s and not later.
        ASSERT_TRUE(waitSteppingIdleTime(progress, endedNoting, 1000));
        EXPECT_EQ(progress.result(), QDialog::Rejected);
        // Asks at 1, 3, 7, 15 and 31 s, every 16 s up to 591 s, and the last at the deadline.
        ASSERT_EQ(askedAt.size(), 5u + 35u + 1u);
        // The waits double from 1 s to 16 s and then stay there: 1, +2 = 3, +4 = 7, +8 = 15, +16 =
        // 31, +16 = 47.
        const int64_t first[] = {1000, 3000, 7000, 15000, 31000, 47000};
        for (size_t i = 0; i < std::size(first); ++i)
            EXPECT_EQ(askedAt[i], first[i]) << i;
        // Index 39 is the last of the 35 regular asks: 31 + 35 * 16 = 591 s.
        EXPECT_EQ(askedAt[39], 591000);
        EXPECT_EQ(askedAt.back(), CloudPoll::defaultDeadlineMsec);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // The box's title is the code of the last reply. Busy answers during the wait showed
        // nothing, so this is the only box in ten minutes.
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("R000001"));
        // No item is made for a project that never came.
        EXPECT_EQ(server.requests.size(), 1u + askedAt.size());
    }
    server.requests.clear();
    {
        CloudBoxRecorder boxes;
        Kesv::Comic project(-1);
        DialogKesvImageContainerCreateProgress progress(&project, 1, false);
        progress.show();
        // Idle with no step: the creation has been answered and the dialog waits.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return server.requests.size() == 1 && cloudRepliesAlive(progress) == 0; }, 10000));
        // The dialog is now between two asks with no reply under way, so the cancel has to end a
        // waiting timer and not a running request.
        progress.reject();
        // The step that would end the wait carries out the close instead.
        SteppedClock::advance(CloudPoll::maxWaitMsec);
        tolv::msecClockStepped();
        // Both conditions matter: the dialog must have closed, and no request may have started
        // while it did.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible() && cloudRepliesAlive(progress) == 0; }, 10000));
        EXPECT_EQ(progress.result(), QDialog::Rejected);
        // The clock moved on by the longest wait, more than the one second that was due, and still
        // no ask went out.
        EXPECT_EQ(asks(), 0u);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// The plain way through: load the image, take the version from its reply, download the file and
// store it in the folder given by the caller.
TEST_F(CloudOpenDialogsTest, OpeningAnImageBringsItsLatestVersionIntoThePrivateFolder)
{
    const QByteArray document("KZP document bytes");
    FakeCloudServer::TReply file;
    file.contentType = "image/vnd.emberlyn";
    file.body = document;
    server.answer("/files/version3", file);
    // The image's reply holds its latest version whole, so the version is not asked for again.
    server.answer("/drive-api/v1/illustrations/41/",
                  FakeCloudServer::envelopeReply(
                      "S000000",
                      R"({"id":41,"type":"illustration","requesterPermission":"owner","latestVersion":)"
                      R"({"versionNumber":3,"isLoaded":true,"sourceFile":{"url":")"
                          + server.baseUrl().toUtf8()
                          + R"(/files/version3","uuid":"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}",)"
                            R"("contentType":"image/vnd.emberlyn"}}})"));
    // The key is set for the whole process, so it is cleared once the dialog has finished, lest
    // later tests send it.
    currentApiKey() = QStringLiteral("secret-key");
    CloudBoxRecorder boxes;
    QTemporaryDir target;
    Kesv::Illustration image(41);
    // -1 stands for the latest version; the dialog reports below which one that turned out to be.
    DialogKesvImageOpen dialog(&image, -1, target.path(), nullptr);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    currentApiKey().clear();
    EXPECT_TRUE(boxes.boxes.empty());
    // The number comes from the reply, as the caller asked only for the latest.
    EXPECT_EQ(dialog.versionNumber(), 3);
    EXPECT_EQ(dialog.contentType(), QStringLiteral("image/vnd.emberlyn"));
    // The file is named by its uuid and its type, never by the reply.
    EXPECT_EQ(dialog.localFilePath(), target.filePath(QStringLiteral("3f2504e04f8911d39a0c0305e82c3301.kzp")));
    // Read back from disk, which shows that the bytes were written in full and that the file can
    // be opened once the dialog has closed.
    QFile written(dialog.localFilePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), document);
    // The image and the file; a third request would mean that the version had been fetched
    // although the image's reply held it.
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].method, QByteArray("GET"));
    // The service's own host gets the key.
    EXPECT_EQ(server.requests[1].headers.value("x-kestrova-api-key"), QByteArray("secret-key"));
}

// An image may have no saved version yet. That is not an error: the dialog is accepted without a
// box after a single request.
TEST_F(CloudOpenDialogsTest, AnImageWithoutAVersionIsAcceptedWithNothingToDownload)
{
    server.answer(
        "/drive-api/v1/illustrations/41/",
        FakeCloudServer::envelopeReply("S000000", R"({"id":41,"type":"illustration","requesterPermission":"owner"})"));
    CloudBoxRecorder boxes;
    QTemporaryDir target;
    Kesv::Illustration image(41);
    // Version 0 asks for the latest, as -1 does.
    DialogKesvImageOpen dialog(&image, 0, target.path(), nullptr);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    // Accepted alone does not mean there is a file. A caller has to look at hasNoVersion() first,
    // because the path is empty and the version number stays at -1.
    EXPECT_TRUE(dialog.hasNoVersion());
    EXPECT_TRUE(dialog.localFilePath().isEmpty());
    EXPECT_EQ(dialog.versionNumber(), -1);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(server.requests.size(), 1);
}

// The role decides which file is opened and what the user is told first; the version comes from the
// image when it is the latest or the applied one, and is asked for otherwise.
TEST_F(CloudOpenDialogsTest, TheRoleAndTheSourceTypeChooseTheFile)
{
    struct TCase {
        const char* name;
        // The role is the text the service sends as requesterPermission, so these rows also cover
        // how it is read.
        const char* role;
        int version;
        QByteArray sourceType;
        bool filesLoaded;
        QStringList boxTexts;
        const char* downloaded; // the file route fetched, or null when the dialog ends without one
        bool versionAsked;
    };
    const QString notAllowed = QStringLiteral("You are not allowed to save this image.");
    const QString noApply = QStringLiteral("You can save, but can't apply new saved version.");
    const QString unsupported = QStringLiteral("Unsupported File Type");
    const QString noImage = QStringLiteral("This version has no valid image.");
    // Two questions are crossed here. The role decides between source and export: a reader gets
    // the export even of a native file, a writer gets the source after a notice. The source's type
    // decides whether it can be opened in layers: a PNG, or a type differing only in case, leads
    // to the export with a notice. An image whose files are not loaded has neither, so the dialog
    // ends without a download.
    const TCase cases[] = {
        {"moderator, native latest", "moderator", 3, "image/vnd.emberlyn", true, {}, "/files/src", false},
        {"writer is told about applying", "writer", 3, "image/vnd.emberlyn", true, {noApply}, "/files/src", false},
        {"reader gets the export", "reader", 3, "image/vnd.emberlyn", true, {notAllowed}, "/files/exp", false},
        {"PSD is layered", "owner", 3, "image/vnd.adobe.photoshop", true, {}, "/files/src", false},
        {"draft page is layered", "owner", 3, "image/vnd.kestrova.draftcomicitem", true, {}, "/files/src", false},
        {"PNG source opens the export", "owner", 3, "image/png", true, {unsupported}, "/files/exp", false},
        {"types compare exactly", "owner", 3, "Image/vnd.emberlyn", true, {unsupported}, "/files/exp", false},
        {"the applied version", "owner", 2, "image/vnd.emberlyn", true, {}, "/files/src", false},
        {"version 7 is asked for", "owner", 7, "image/vnd.emberlyn", true, {}, "/files/src", true},
        {"files not loaded", "owner", 3, "image/vnd.emberlyn", false, {noImage}, nullptr, false},
    };
    FakeCloudServer::TReply file;
    file.contentType = "application/octet-stream";
    file.body = "bytes";
    server.answer("/files/src", file);
    server.answer("/files/exp", file);
    for (const TCase& c : cases) {
        const QByteArray base = server.baseUrl().toUtf8();
        // Builds one version with both a source and an export, whose addresses differ, so the path
        // requested tells which file was chosen. The files' uuids differ as well.
        const auto version = [&](int number) {
            return R"({"versionNumber":)" + QByteArray::number(number) + R"(,"isLoaded":)"
                + (c.filesLoaded ? "true" : "false") + R"(,"sourceFile":{"url":")" + base
                + R"(/files/src","uuid":"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}","contentType":")" + c.sourceType
                + R"("},"exportFile":{"url":")" + base
                + R"(/files/exp","uuid":"{3f2504e0-4f89-11d3-9a0c-0305e82c3302}","contentType":"image/png"}})";
        };
        server.requests.clear();
        // The image always brings version 3 as the latest and version 2 as the applied one. Asking
        // for either needs no further request, while 7 is in neither place and has to be fetched
        // from its own path.
        server.answer("/drive-api/v1/illustrations/41/",
                      FakeCloudServer::envelopeReply("S000000",
                                                     R"({"id":41,"type":"illustration","requesterPermission":")"
                                                         + QByteArray(c.role) + R"(","latestVersion":)" + version(3)
                                                         + R"(,"appliedVersion":)" + version(2) + "}"));
        server.answer("/drive-api/v1/illustrations/41/versions/7/",
                      FakeCloudServer::envelopeReply("S000000", version(7)));
        CloudBoxRecorder boxes;
        // A new folder for each row, since the rows use the same uuids and would otherwise write
        // to the same file names.
        QTemporaryDir target;
        Kesv::Illustration image(41);
        DialogKesvImageOpen dialog(&image, c.version, target.path(), nullptr);
        // Compares two yes-or-no values: the dialog must be accepted exactly when the row names a
        // file to download.
        EXPECT_EQ(runUntilClosed(dialog) == QDialog::Accepted, c.downloaded != nullptr) << c.name;
        QStringList texts;
        for (const CloudBoxRecorder::TBox& box : boxes.boxes)
            texts.append(box.text);
        // Compares the whole list, so an extra box, a missing one or another order fails as well.
        EXPECT_EQ(texts, c.boxTexts) << c.name;
        QList<QByteArray> paths;
        for (const FakeCloudServer::TRequest& request : server.requests)
            paths.append(request.path);
        EXPECT_EQ(paths.contains("/drive-api/v1/illustrations/41/versions/7/"), c.versionAsked) << c.name;
        if (c.downloaded) {
            // The download comes last, after the image and, where it was needed, the version. For
            // version 7 the paths are the image, versions/7 and /files/src.
            EXPECT_EQ(paths.last(), QByteArray(c.downloaded)) << c.name;
            EXPECT_EQ(dialog.versionNumber(), c.version) << c.name;
        }
    }
}

// Gives the dialog version replies that do not fit what was asked: another number, an address that
// is not a web address, and a file on another host than the service.
TEST_F(CloudOpenDialogsTest, AVersionWithoutItsDocumentOrOnAnotherHostIsHandledSafely)
{
    struct TCase {
        const char* name;
        QByteArray version;
        bool opens;
        size_t boxes;
    };
    // The same port under another host name: the request still reaches the fake server, where its
    // headers can be checked, but the address no longer counts as the service's own host.
    const QByteArray otherHost = "http://localhost:" + QByteArray::number(QUrl(server.baseUrl()).port());
    // Ends the sourceFile object that each row leaves open; the row then closes the version
    // itself.
    const QByteArray native = R"(,"contentType":"image/vnd.emberlyn"})";
    // In the first row version 3 was asked for and the reply says 4, so it is refused with one box
    // even though its source is of the native type. A different host alone is no reason to refuse:
    // that row opens without a box.
    const TCase cases[] = {
        {"another version", R"({"versionNumber":4,"isLoaded":true,"sourceFile":{"url":"https://x/y")" + native + "}",
         false, 1},
        // A source whose address is refused is no source: the export is wanted, and there is none.
        {"not a web address",
         R"({"versionNumber":3,"isLoaded":true,"sourceFile":{"url":"file:///etc/passwd")" + native + "}", false, 2},
        {"another host",
         R"({"versionNumber":3,"isLoaded":true,"sourceFile":{"url":")" + otherHost + R"(/files/v")" + native + "}",
         true, 0},
    };
    FakeCloudServer::TReply file;
    file.contentType = "application/octet-stream";
    file.body = "bytes";
    server.answer("/files/v", file);
    currentApiKey() = QStringLiteral("secret-key");
    for (const TCase& c : cases) {
        server.requests.clear();
        server.answer("/drive-api/v1/illustrations/41/versions/3/",
                      FakeCloudServer::envelopeReply("S000000", c.version));
        CloudBoxRecorder boxes;
        QTemporaryDir target;
        Kesv::Illustration image(41);
        // The image is marked as loaded and its permission set by hand, so the dialog asks for the
        // version at once: request 0 is the version and request 1 the file.
        image.setLoaded(true);
        image.setRequesterPermission(5);
        DialogKesvImageOpen dialog(&image, 3, target.path(), nullptr);
        EXPECT_EQ(runUntilClosed(dialog) == QDialog::Accepted, c.opens) << c.name;
        EXPECT_EQ(boxes.boxes.size(), c.boxes) << c.name;
        if (c.opens) {
            ASSERT_EQ(server.requests.size(), 2) << c.name;
            // The key is set for this test too, yet it must not leave the service's own host;
            // compare the earlier test, where the download from that host carries it.
            EXPECT_FALSE(server.requests[1].headers.contains("x-kestrova-api-key")) << c.name;
            // The version calls the file native, but the server sends it as
            // application/octet-stream and it is stored as .dat, not .kzp.
            EXPECT_TRUE(dialog.localFilePath().endsWith(QStringLiteral(".dat"))) << c.name;
        }
    }
    currentApiKey().clear();
}

// A writer may change the description and nothing else, so both the enabled fields and the request
// that is sent are limited to it.
TEST_F(CloudOpenDialogsTest, TheDetailFormSendsWhatTheRoleMayChange)
{
    server.answer("/drive-api/v1/illustrations/41/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":41,"type":"illustration","title":"Sky","description":"d",)"
                                                 R"("colorMode":"grayscale8","requesterPermission":"writer"})"));
    server.answer("/drive-api/v1/illustrations/41/_update_description/",
                  FakeCloudServer::envelopeReply("S000000", "{}"));
    server.answer("/drive-api/v1/illustrations/41/_update/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":41,"title":"Sea"})"));
    CloudBoxRecorder boxes;
    // Replaces the plain recorder with a runner that also answers Yes, so any question the form
    // puts is confirmed. It has to be set after the recorder is made, or the recorder's own runner
    // would be in force.
    setCloudBoxRunner([&boxes](QMessageBox& box) {
        boxes.boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.informativeText(), box.standardButtons(),
                               box.textFormat()});
        return int(QMessageBox::Yes);
    });
    Kesv::Illustration image(41);
    DialogKesvImageDetail form(&image);
    QPushButton* update = form.buttonBox->button(QDialogButtonBox::Ok);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.label_value_artworkId->text() == QStringLiteral("41"); }, 10000));
    // A writer: the description only; filling in enables nothing.
    EXPECT_FALSE(form.lineEdit_title->isEnabled());
    EXPECT_FALSE(form.comboBox_exportColorMode->isEnabled());
    EXPECT_TRUE(form.plainTextEdit_description->isEnabled());
    EXPECT_FALSE(update->isEnabled());
    // The reply's "grayscale8" is held as the entry's data, 2. The index is not checked, so the
    // entries may be reordered.
    EXPECT_EQ(form.comboBox_exportColorMode->currentData().toInt(), 2);
    // An edit by the user's side: it is cut to 4096 characters and, unlike the filling in of the
    // reply, switches the Update button on.
    form.plainTextEdit_description->setPlainText(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(form.plainTextEdit_description->toPlainText().size(), 4096);
    ASSERT_TRUE(update->isEnabled());
    update->click();
    // The load, the update and one more request that follows the successful update. Waiting for
    // the third means the form has already handled the update's reply.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 3; }, 10000));
    EXPECT_EQ(server.requests[1].path, QByteArray("/drive-api/v1/illustrations/41/_update_description/"));
    const QJsonObject sent = sentBody(server.requests[1]);
    // Nothing but the description is in the body, so the writer's request cannot carry a title or
    // a colour mode along.
    EXPECT_EQ(sent.keys(), QStringList{QStringLiteral("description")});
    EXPECT_EQ(sent.value(QStringLiteral("description")).toString().size(), 4096);
    EXPECT_TRUE(form.isUpdated());
    // The runner holds a reference to boxes, so it must be removed before boxes goes out of scope.
    setCloudBoxRunner({});
}

// A page of a comic has fields an illustration lacks, such as its kind, number and side. A
// moderator may change them, so they are checked on the way in and on the way out.
TEST_F(CloudOpenDialogsTest, TheDetailFormShowsAndWritesAComicPageForAModerator)
{
    const QString longDescription(5000, QLatin1Char('d'));
    // Built as objects rather than as text, because the description of 5000 characters is made at
    // run time.
    const QJsonObject page{
        {QStringLiteral("id"), 6},
        {QStringLiteral("type"), QStringLiteral("comicitem")},
        {QStringLiteral("title"), QStringLiteral("Opening")},
        {QStringLiteral("description"), longDescription},
        {QStringLiteral("requesterPermission"), QStringLiteral("moderator")},
        {QStringLiteral("owner"),
         QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("Crew")}}},
        {QStringLiteral("comicItemType"), QStringLiteral("cover23")},
        {QStringLiteral("pageNumber"), 12},
        {QStringLiteral("renditionPageSpread"), QStringLiteral("left")},
        {QStringLiteral("appliedVersion"),
         QJsonObject{{QStringLiteral("versionNumber"), 3},
                     {QStringLiteral("appliedAt"), QStringLiteral("2026-03-04T05:06:07Z")},
                     {QStringLiteral("appliedById"), 9}}},
        {QStringLiteral("relatedUsers"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("name"), QStringLiteral("Ann")}}}},
    };
    server.answer("/drive-api/v1/comics/5/items/6/",
                  FakeCloudServer::envelopeReply("S000000", QJsonDocument(page).toJson(QJsonDocument::Compact)));
    server.answer("/drive-api/v1/comics/5/items/6/_update/", FakeCloudServer::envelopeReply("S000000", R"({"id":6})"));
    setCloudBoxRunner([](QMessageBox&) { return int(QMessageBox::Yes); });
    Kesv::ComicItem item(6);
    // A page is addressed through its comic, as in comics/5/items/6, so the parent's id must be
    // set before the form loads it.
    item.setParentId(5);
    DialogKesvImageDetail form(&item);
    QPushButton* update = form.buttonBox->button(QDialogButtonBox::Ok);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.label_value_artworkId->text() == QStringLiteral("6"); }, 10000));
    EXPECT_EQ(form.label_value_team->text(), QStringLiteral("Crew"));
    EXPECT_EQ(form.label_value_appliedVersionNumber->text(), QStringLiteral("3"));
    // The reply gives the time in UTC and the form shows local time. Converting the expected value
    // the same way lets the test pass in any time zone.
    const QDateTime appliedAt(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    EXPECT_EQ(form.label_value_appliedAt->text(),
              appliedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The reply names the user only by id 9; the name is looked up in relatedUsers.
    EXPECT_EQ(form.label_value_appliedBy->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(form.radioButton_renditionPageSpread_left->isChecked());
    EXPECT_TRUE(form.radioButton_renditionPageSpread_left->isEnabled());
    // The inside spread cover is the eighth entry: pages, cover, then the covers by side.
    EXPECT_EQ(form.comboBox_comicItemType->currentIndex(), 7);
    EXPECT_EQ(form.comboBox_comicItemType->currentText(), QStringLiteral("Spread Cover (Inside: 2+3)"));
    EXPECT_TRUE(form.comboBox_comicItemType->isEnabled());
    EXPECT_EQ(form.lineEdit_pageNumber->text(), QStringLiteral("12"));
    // A description longer than the form holds is cut as it fills in, and filling in is no edit.
    EXPECT_EQ(form.plainTextEdit_description->toPlainText().size(), 4096);
    EXPECT_FALSE(update->isEnabled());

    // Turns the page from left to right. As an edit made after filling in, it switches the Update
    // button on.
    form.radioButton_renditionPageSpread_right->setChecked(true);
    EXPECT_TRUE(update->isEnabled());
    form.comboBox_comicItemType->setCurrentIndex(0);
    // An emptied number field means no number: the key is left out of the request instead of being
    // sent as 0, and the item holds -1 afterwards.
    form.lineEdit_pageNumber->clear();
    update->click();
    // At least two, since another request may follow the update before this check runs; index 1 is
    // the update either way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() >= 2; }, 10000));
    EXPECT_EQ(server.requests[1].path, QByteArray("/drive-api/v1/comics/5/items/6/_update/"));
    const QJsonObject sent = sentBody(server.requests[1]);
    EXPECT_EQ(sent.value(QStringLiteral("renditionPageSpread")).toString(), QStringLiteral("right"));
    EXPECT_EQ(sent.value(QStringLiteral("comicItemType")).toString(), QStringLiteral("page"));
    EXPECT_FALSE(sent.contains(QStringLiteral("pageNumber")));
    EXPECT_EQ(item.pageNumber(), -1);
    EXPECT_TRUE(form.isUpdated());
    setCloudBoxRunner({});
}

// A reader may look but not change. The test loads the image twice, first without an applied
// version and then with one whose user is not named.
TEST_F(CloudOpenDialogsTest, TheDetailFormOfAReaderShowsEverythingDisabled)
{
    server.answer("/drive-api/v1/illustrations/41/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":41,"type":"illustration","title":"Sky",)"
                                                 R"("requesterPermission":"reader"})"));
    Kesv::Illustration image(41);
    DialogKesvImageDetail form(&image);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dialog"));
    // Before the first reply the labels still hold the form's own texts. Checking them here shows
    // that the values further down really came from the reply.
    EXPECT_EQ(form.label_value_appliedAt->text(), QStringLiteral("2000-01-01 23:59:59"));
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.label_value_artworkId->text() == QStringLiteral("41"); }, 10000));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sky"));
    // The reply has no owner, and the team is then left blank; there is no placeholder for it as
    // there is for the applied version.
    EXPECT_EQ(form.label_value_team->text(), QString());
    for (QLabel* label :
         {form.label_value_appliedVersionNumber, form.label_value_appliedAt, form.label_value_appliedBy})
        EXPECT_EQ(label->text(), QStringLiteral("(Not applied yet)"));
    // The element type is written out because the fields are of different widget classes, from
    // which a braced list cannot work out a common one.
    for (QWidget* field : std::initializer_list<QWidget*>{
             form.lineEdit_title, form.plainTextEdit_description, form.comboBox_exportColorMode,
             form.comboBox_comicItemType, form.lineEdit_pageNumber, form.radioButton_renditionPageSpread_auto,
             form.radioButton_renditionPageSpread_right})
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();

    // An applied version whose user the reply does not name shows that user as unknown.
    server.answer("/drive-api/v1/illustrations/41/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":41,"type":"illustration","title":"Sky",)"
                                                 R"("requesterPermission":"reader","appliedVersion":)"
                                                 R"({"versionNumber":2,"appliedById":77}})"));
    // Reset loads the artwork again, so it picks up the answer set just above.
    form.buttonBox->button(QDialogButtonBox::Reset)->click();
    // Waits for the version number, as the artwork id already reads 41 from the first load and
    // would end the wait before the new reply arrived.
    ASSERT_TRUE(QTest::qWaitFor(
        [&form] { return form.label_value_appliedVersionNumber->text() == QStringLiteral("2"); }, 10000));
    EXPECT_EQ(form.label_value_appliedBy->text(), QStringLiteral("(Unknown)"));
    // Text can be put into a disabled field from code. Even then Update stays off, because a
    // reader has nothing to send.
    form.lineEdit_pageNumber->setText(QStringLiteral("3"));
    EXPECT_FALSE(form.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
}
