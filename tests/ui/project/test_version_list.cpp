/*
 * Drives the version window of illustration 41 against a fake cloud service, then checks the mark
 * icons, the picture cache and the preview drawing on their own. A window test registers its
 * answers by path first, because showing the window starts the fetches: the image record, then the
 * page of versions. The fixture's open() builds the window, pins its clock and waits for the first
 * fill; the test then works the list widget's controls and reads what the service received. The
 * page label doubles as the signal for a fill, so it has to be put back to its placeholder before
 * a later fill is awaited. The preview tests add pictures and a download folder of their own to
 * the same fixture.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "engine/view/manga_annotation.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/picture_side_cases.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/annotation_mark_icons.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_annotation_list.h"
#include "ui/common/window_services.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/project/dialog_kesv_image_version_list.h"
#include "ui/project/kesv_image_graphics_view.h"
#include "ui/project/version_preview.h"
#include "ui/project/version_preview_cache.h"
#include "ui/project/widget_kesv_image_version_list.h"
#include "ui/reference/widget_reference.h"

namespace {

// The 41 in these paths is the id of the fixture's illustration. Requests are matched by their
// whole path, so the id and the three paths have to change together.
const QByteArray imagePath = "/drive-api/v1/illustrations/41/";
const QByteArray versionsPath = "/drive-api/v1/illustrations/41/versions/";
const QByteArray annotationsPath = "/drive-api/v1/annotations/41/";

QJsonObject versionSentBody(const FakeCloudServer::TRequest& request)
{
    // The parameters sit one level down, in an object named "body". A request without it, or one
    // that is not JSON, yields an empty object whose values read as 0 or an empty string, so a
    // comparison fails instead of crashing.
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// The image record the service gives: its title, the requester's role and the applied version.
QByteArray imageRecord(const char* role, int applied)
{
    // The two arg() calls fill the lowest marker left, role first and number second: ("writer", 1)
    // gives requesterPermission "writer" and versionNumber 1.
    return QStringLiteral(R"({"id":41,"type":"illustration","title":"Sky","requesterPermission":"%1",)"
                          R"("appliedVersion":{"versionNumber":%2}})")
        .arg(QLatin1String(role))
        .arg(applied)
        .toUtf8();
}

QByteArray pngBytes(QSize size, QColor colour)
{
    return pngBytesOf(size, colour);
}

// Replaces the runner of cloud dialogs for as long as the object lives, so a test answers a dialog
// in code instead of waiting for a user. The destructor puts the earlier runner back, so nested
// answers have to end in reverse order, as locals do.
class VersionDialogAnswer {
public:
    explicit VersionDialogAnswer(TCloudDialogRunner runner) { previous_ = setCloudDialogRunner(std::move(runner)); }
    ~VersionDialogAnswer() { setCloudDialogRunner(previous_); }

private:
    TCloudDialogRunner previous_;
};

// Answers every cloud message box as a key press on it would: the box's default button for Enter.
class VersionBoxKeys {
public:
    // The runner keeps a pointer to this object for its counter, so the object has to stay alive
    // and in place while boxes can open.
    explicit VersionBoxKeys(int key)
    {
        previous_ = setCloudBoxRunner([this, key](QMessageBox& box) {
            ++shown;
            // The box is shown without a modal loop. The key press is delivered before keyClick()
            // returns, so the clicked button is already known on the next line.
            box.show();
            QTest::keyClick(&box, Qt::Key(key));
            return int(box.standardButton(box.clickedButton()));
        });
    }
    ~VersionBoxKeys() { setCloudBoxRunner(previous_); }
    // Counts the boxes answered, which lets a test tell a refused question from one that was not
    // asked.
    int shown = 0;

private:
    TCloudBoxRunner previous_;
};

} // namespace

// The review window of illustration 41 against the fake service.
class VersionListTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // A second call replaces the record for later fetches; a test uses this to let the applied
    // version change on the service.
    void answerImage(const char* role = "owner", int applied = 2)
    {
        server.answer(imagePath, FakeCloudServer::envelopeReply("S000000", imageRecord(role, applied)));
    }
    // The answer depends on the path alone: page 1 and page 3 get the same items. Which page was
    // asked for has to be read from the request's body.
    void answerVersions(const QByteArray& page)
    {
        server.answer(versionsPath, FakeCloudServer::envelopeReply("S000000", page));
    }
    // Opens the window and waits until the page label shows a fill.
    void open()
    {
        // The dialog gets a pointer to the fixture's image, which therefore has to outlive it.
        dialog = std::make_unique<DialogKesvImageVersionList>(&image);
        list = dialog->versionListWidget();
        // Ages such as "2 minutes ago" are counted from this fixed time, 12:01:30 UTC. It is set
        // before the window is shown, so the first fill already uses it.
        list->setNowSource([] { return QDateTime(QDate(2026, 1, 10), QTime(12, 1, 30), Qt::UTC); });
        dialog->resize(1200, 800);
        dialog->show();
        // A fatal assertion needs a function that returns void, which is why the waiting itself
        // sits in waitFilled() with a bool result.
        ASSERT_TRUE(waitFilled());
    }
    // Returns at once when the label holds any text but the placeholder, an old fill included.
    // Returns false if no fill comes within ten seconds.
    bool waitFilled()
    {
        // The label is written in the same turn that fills the table and selects a row.
        return QTest::qWaitFor([this] { return list->label_page->text() != QStringLiteral("?-?/?"); }, 10000);
    }
    // Refills the page shown and waits for it.
    bool refill()
    {
        // Without this reset the label would still show the last fill and the wait below would end
        // before the new page arrives.
        list->label_page->setText(QStringLiteral("?-?/?"));
        list->loadImageVersionList();
        return waitFilled();
    }
    int requestsTo(const QByteArray& path) const
    {
        // Paths are compared whole, so a request to versions/7/_apply/ is not counted as a request
        // for the page of versions.
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }
    void selectRow(int row)
    {
        // Current index and selection move together, as on a user's click. The Rows flag extends
        // the selection from column 0 to the whole row.
        list->tableView->selectionModel()->setCurrentIndex(
            list->tableView->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The window goes first, while the service and the image it works with still exist.
    void TearDown() override
    {
        dialog.reset();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // Declared before the dialog that points to it, so it is also destroyed after it.
    Kesv::Illustration image{41};
    std::unique_ptr<DialogKesvImageVersionList> dialog;
    // Borrowed from the dialog. After dialog.reset() it points to nothing usable until open() sets
    // it again, which matters to the tests that open one window per case.
    WidgetKesvImageVersionList* list = nullptr;
};

TEST_F(VersionListTest, TheFirstShowFetchesTheImageThenThePageAndLaterShowsFetchNothing)
{
    answerImage();
    answerVersions(R"({"totalItems":1,"items":[{"versionNumber":1}]})");
    open();
    // Exactly two requests, in this order: the page of versions is not asked for until the image's
    // answer is in.
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, imagePath);
    EXPECT_EQ(server.requests[1].path, versionsPath);
    EXPECT_EQ(versionSentBody(server.requests[1]).value(QStringLiteral("itemsPerPage")).toInt(), 100);
    EXPECT_EQ(versionSentBody(server.requests[1]).value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sky"));
    // The count has to reach zero first; otherwise a remainder of the first load could not be told
    // from a fetch started by the second show.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->runningCount() == 0; }, 10000));
    dialog->hide();
    dialog->show();
    // A fetch would be under way from the moment it was sent.
    EXPECT_EQ(list->runningCount(), 0);
    EXPECT_EQ(server.requests.size(), 2);
}

// This test builds the window by hand, as open() waits for a fill that does not come when the
// image cannot be fetched.
TEST_F(VersionListTest, AFailedImageFetchLeavesTheTitleEmptyAndFetchesNoPage)
{
    CloudBoxRecorder boxes;
    server.answer(imagePath, FakeCloudServer::envelopeReply("E000404", "{}", 404));
    dialog = std::make_unique<DialogKesvImageVersionList>(&image);
    list = dialog->versionListWidget();
    dialog->show();
    // The page's fetch would follow in the same turn that handles the image's answer, and be under way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 1 && list->runningCount() == 0; }, 10000));
    EXPECT_EQ(dialog->windowTitle(), QString());
    EXPECT_EQ(requestsTo(versionsPath), 0);
    // The placeholder is still there, so no page was filled in.
    EXPECT_EQ(list->label_page->text(), QStringLiteral("?-?/?"));
}

TEST_F(VersionListTest, TheSizeHintLeavesFortyPixelsOfTheMainWindow)
{
    QWidget main;
    main.resize(1600, 1000);
    // The main window is registered in two places and cleared from both at the end, because it is
    // a local and neither may keep a pointer to it. With 1600 x 1000 the hint is 1600 - 40 = 1560
    // by 1000 - 40 = 960.
    AppContext::instance().mainWindow = &main;
    setWindowServices({&main, nullptr});
    DialogKesvImageVersionList shell(&image);
    EXPECT_EQ(shell.sizeHint(), QSize(1560, 960));
    AppContext::instance().mainWindow = nullptr;
    setWindowServices({});
}

TEST_F(VersionListTest, CloseEscapeAndTheTitleBarRejectAndAnEmptySelectionIsNotAccepted)
{
    answerImage();
    answerVersions(R"({"totalItems":0,"items":[]})");
    open();
    // The close command is called directly, because its button is disabled for an image without
    // versions and a click on a disabled button does nothing.
    const std::function<void()> closers[] = {
        [this] { list->onCloseButtonClicked(); },
        [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); },
        [this] { dialog->close(); },
    };
    for (const auto& close : closers) {
        // -1 is neither Rejected (0) nor Accepted (1), so a closer that leaves the result
        // untouched cannot pass.
        dialog->setResult(-1);
        dialog->show();
        close();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
    // Nothing selected: neither open command ends the window.
    dialog->show();
    dialog->setResult(-1);
    // Both commands are called past their buttons, so it is the commands themselves that have to
    // refuse an empty selection.
    list->openVersion();
    list->openAsReference();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), -1);
    // With nothing selected the version number is -1, which callers have to tell from a real
    // version.
    EXPECT_EQ(dialog->selectedVersionNumber(), -1);
}

// The main window's side of opening a version as a reference: its command shows the reference panel.
class VersionReferenceMain : public QWidget {
    Q_OBJECT

public:
    // Has no parent widget, so it is a window of its own and its visibility does not depend on the
    // main widget being shown.
    WidgetReference panel;
    // Counts how often the command ran, not how often the panel was visible.
    int shown = 0;

public slots:
    void onWindowReference()
    {
        ++shown;
        panel.show();
    }
};

TEST_F(VersionListTest, OpeningAsAReferenceShowsAHiddenReferencePanelFirst)
{
    answerImage("writer", 2);
    answerVersions(R"({"totalItems":1,"items":[{"versionNumber":4,"isLoaded":true}]})");
    // Lives outside the loop, so the panel stays visible into round 1 although each round has a
    // new dialog. Round 0 finds it hidden and runs the command, shown becomes 1; round 1 finds it
    // visible and shown stays 1.
    VersionReferenceMain main;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        open();
        // The list gets the panel to look at and a callback to show it with, so it needs no
        // knowledge of the main window's class. The callback refers to a local, which outlives the
        // dialog reset at the end of the round.
        list->setReferencePanel({&main.panel, [&main] { main.onWindowReference(); }});
        ASSERT_TRUE(list->button_openAsReference->isEnabled());
        list->button_openAsReference->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->isOpenAsReferenceChosen());
        EXPECT_EQ(dialog->selectedVersionNumber(), 4);
        // Shown by the first choice; the second finds it visible and leaves it alone.
        EXPECT_TRUE(main.panel.isVisible());
        EXPECT_EQ(main.shown, 1);
        dialog.reset();
    }
}

TEST_F(VersionListTest, ThePageLabelAndPagingButtonsFollowTheCount)
{
    // With 100 versions to a page, 250 make (250 + 99) / 100 = 3 pages and the last starts at 201.
    // The case of 200 checks the exact multiple: 299 / 100 = 2, so no empty third page follows.
    const struct {
        int total;
        bool toLast;
        const char* label;
        bool back;
        bool forward;
    } cases[] = {
        {250, false, "1-100 / 250", false, true},
        {250, true, "201-250 / 250", true, false},
        {200, true, "101-200 / 200", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label));
        server.requests.clear();
        answerImage();
        // One version on each page, so that the enable rules have a selected version to work on.
        answerVersions(QStringLiteral(R"({"totalItems":%1,"items":[{"versionNumber":9}]})").arg(c.total).toUtf8());
        open();
        if (c.toLast) {
            list->button_lastPage->click();
            ASSERT_TRUE(waitFilled());
            // waitFilled() is content with any text but the placeholder, the first page's label
            // included. The wait for this exact label is what proves that the last page has
            // arrived.
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->label_page->text() == QLatin1String(c.label); }, 10000));
            // The page number comes from the request, since the fake service gives the same items
            // for every page.
            EXPECT_EQ(versionSentBody(server.requests.back()).value(QStringLiteral("page")).toInt(),
                      (c.total + 99) / 100);
        }
        EXPECT_EQ(list->label_page->text(), QLatin1String(c.label));
        EXPECT_EQ(list->button_firstPage->isEnabled(), c.back);
        EXPECT_EQ(list->button_prevPage->isEnabled(), c.back);
        EXPECT_EQ(list->button_nextPage->isEnabled(), c.forward);
        EXPECT_EQ(list->button_lastPage->isEnabled(), c.forward);
        dialog.reset();
    }
}

TEST_F(VersionListTest, AnImageWithoutVersionsSelectsNothingAndLeavesEveryControlOff)
{
    // The default role is owner, so it is the missing version and not a missing right that turns
    // the controls off.
    answerImage();
    answerVersions(R"({"totalItems":0,"items":[]})");
    open();
    EXPECT_EQ(list->label_page->text(), QStringLiteral("0-0 / 0"));
    EXPECT_EQ(list->selectedVersion(), nullptr);
    // The element type is spelled out because the controls are of different classes, from which no
    // common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             list->button_reload, list->button_firstPage, list->button_prevPage, list->button_nextPage,
             list->button_lastPage, list->button_applyVersion, list->button_updateVersionComment,
             list->button_removeVersion, list->button_appendLocalFile, list->button_tableViewFullColumn,
             list->button_annotationVisible, list->text_comment, list->tableView, list->button_open,
             list->button_close})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(VersionListTest, TheTableFillsItsColumnsAndKeepsTheSelectedVersionAcrossRefills)
{
    answerImage("owner", 2);
    // Six items arrive but four rows are made: the bare 5 and the string "odd" are dropped, while
    // the object with a text as its number stays. The rows follow the items and not totalItems,
    // which says 3.
    answerVersions(
        R"({"totalItems":3,"items":[)"
        R"({"versionNumber":3,"parentVersionNumber":1,"createdAt":"2026-01-10T12:00:00Z","isAuto":true,)"
        R"("status":"ready","isLoaded":true,"comment":"third","sourceFile":{"width":640,"height":480,"dpi":350,"size":2048}},)"
        R"({"versionNumber":2,"parentVersionNumber":0,"createdAt":"2025-12-01T12:00:00Z"},)"
        R"({"versionNumber":1,"parentVersionNumber":-1,"createdAt":"2026-01-10T12:00:00Z"},)"
        R"(5,"odd",{"versionNumber":"x"}]})");
    open();
    const QAbstractItemModel* model = list->tableView->model();
    // Items of the wrong kind are not versions; a version whose number is no number is a row of version 0.
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(3, 2).data().toString(), QStringLiteral("0"));
    ASSERT_EQ(model->columnCount(), 15);
    // Column 14 holds the notes; the columns are addressed by fixed index here and in the column
    // view test, so a new column shifts both.
    EXPECT_EQ(model->headerData(14, Qt::Horizontal).toString(), QStringLiteral("Version Notes"));
    // Created 90 seconds before now: the minutes count the started minute.
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Ver.3 (2 minutes ago)"));
    // From 1 December to 10 January is 40 days, past the month from which the exact age is no
    // longer given.
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("Ver.2 (more than a month ago)"));
    // The image record names version 2 as applied, which stands in row 1. The tick comes from that
    // record, as the items themselves carry no such mark.
    const char* const applied[] = {"", "✔", ""};
    // A parent is shown only when its number is positive: 1 appears, while 0 and -1 both leave the
    // cell empty.
    const char* const parents[] = {"1", "", ""};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model->index(row, 0).data().toString(), QString::fromUtf8(applied[row])) << row;
        EXPECT_EQ(model->index(row, 3).data().toString(), QLatin1String(parents[row])) << row;
    }
    EXPECT_EQ(model->index(0, 13).data().toString(), QStringLiteral("✔"));
    // Version 2 has none of the optional fields; a flag missing from the record counts as not set.
    EXPECT_EQ(model->index(1, 13).data().toString(), QString());
    EXPECT_EQ(model->index(0, 14).data().toString(), QStringLiteral("third"));
    // The tool tip: picture, author (unknown here) and time in three lines.
    const QStringList tip = model->index(0, 1).data(Qt::ToolTipRole).toString().split(QLatin1Char('\n'));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(tip.size(), 3);
    EXPECT_TRUE(tip[0].endsWith(QStringLiteral(" 640 x 480 350dpi 2048 bytes"))) << tip[0].toStdString();
    EXPECT_TRUE(tip[1].endsWith(QStringLiteral(": (Unknown)"))) << tip[1].toStdString();

    // The first row is selected at first; a chosen row is selected again after a refill.
    EXPECT_EQ(list->currentVersionNumber(), 3);
    // Row 2 is neither the first row nor the applied version, so a refill that fell back to a
    // default choice would be noticed.
    selectRow(2);
    EXPECT_EQ(list->currentVersionNumber(), 1);
    ASSERT_TRUE(refill());
    EXPECT_EQ(list->tableView->selectionModel()->currentIndex().row(), 2);
    EXPECT_EQ(dialog->selectedVersionNumber(), 1);
    // Called directly, the command needs no more than a selected version: version 1 carries no
    // isLoaded here and the window is accepted all the same.
    list->openAsReference();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isOpenAsReferenceChosen());
}

TEST_F(VersionListTest, TheColumnViewsShareTheWidthAndRestoreTheSavedPanes)
{
    answerImage();
    answerVersions(R"({"totalItems":1,"items":[{"versionNumber":1}]})");
    open();
    // A hidden pane gets no width from the splitter, so the detail panel has to be visible for
    // three shares to exist.
    list->widget_annotationDetail->show();
    // Make the three panes sum to 1000.
    const auto paneTotal = [this] {
        int total = 0;
        for (int size : list->splitter_lr->sizes())
            total += size;
        return total;
    };
    // The window's width is corrected by what the panes lack: at a total of 1180 it shrinks by
    // 180. The splitter follows when its layout has run, hence the event processing and a few
    // attempts.
    for (int attempt = 0; attempt < 3 && paneTotal() != 1000; ++attempt) {
        dialog->resize(dialog->width() + 1000 - paneTotal(), dialog->height());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(paneTotal(), 1000);
    // The handler runs without a change of the button, so it lays out the compact view: 20, 60 and
    // 20 percent of 1000.
    list->tableViewFullColumnButtonToggled();
    EXPECT_EQ(list->splitter_lr->sizes(), (QList<int>{200, 600, 200}));
    const auto shown = [this] {
        QList<int> columns;
        for (int column = 0; column < 15; ++column)
            if (!list->tableView->isColumnHidden(column))
                columns.append(column);
        return columns;
    };
    EXPECT_EQ(shown(), (QList<int>{0, 1}));

    // Stands for a user's drag of the handles. The sizes add up to the full 1000, so the splitter
    // has no reason to rescale them and they can be compared exactly later.
    list->splitter_lr->setSizes({300, 500, 200});
    list->button_tableViewFullColumn->click();
    // Column 1, the combined version text, belongs to the compact view and is the one missing
    // here.
    const QList<int> full{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(shown(), full);
    // The table takes the whole width, leaving nothing for the other two panes.
    EXPECT_EQ(list->splitter_lr->sizes().value(0), 1000);
    list->button_tableViewFullColumn->click();
    EXPECT_EQ(list->splitter_lr->sizes(), (QList<int>{300, 500, 200}));

    // A refill in the full view saves the full view's widths: back in the compact view the table keeps all.
    list->button_tableViewFullColumn->click();
    ASSERT_TRUE(refill());
    EXPECT_EQ(shown(), full);
    list->button_tableViewFullColumn->click();
    EXPECT_EQ(list->splitter_lr->sizes().value(0), 1000);
}

TEST_F(VersionListTest, TheRoleDecidesWhatTheSelectedVersionOffers)
{
    // The three flags stand for groups of controls: seeing the marks, editing and opening, and
    // deciding over versions. Each role adds to what the one before it may do.
    const struct {
        const char* role;
        bool marks;
        bool writes;
        bool moderates;
    } cases[] = {
        {"reader", true, false, false},
        {"writer", true, true, false},
        {"moderator", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        answerImage(c.role, 2);
        // Version 5 is ready, loaded and not the applied one, so nothing but the role can hold a
        // control back.
        answerVersions(R"({"totalItems":1,"items":[{"versionNumber":5,"status":"ready","isLoaded":true}]})");
        open();
        EXPECT_EQ(list->button_annotationVisible->isEnabled(), c.marks);
        EXPECT_EQ(list->text_comment->isEnabled(), c.writes);
        EXPECT_EQ(list->button_appendLocalFile->isEnabled(), c.writes);
        EXPECT_EQ(list->button_open->isEnabled(), c.writes);
        EXPECT_EQ(list->button_openAsReference->isEnabled(), c.writes);
        EXPECT_EQ(list->button_applyVersion->isEnabled(), c.moderates);
        EXPECT_EQ(list->button_removeVersion->isEnabled(), c.moderates);
        EXPECT_TRUE(list->button_reload->isEnabled());
        dialog.reset();
    }
}

TEST_F(VersionListTest, ApplyingSendsOnlyForAReadyVersionNotAppliedAndSelectsItAgain)
{
    answerImage("moderator", 2);
    // One row for each reason: version 2 is ready but already applied, 6 is still uploading, 7 is
    // ready and not applied.
    answerVersions(R"({"totalItems":3,"items":[{"versionNumber":2,"status":"ready","isLoaded":true},)"
                   R"({"versionNumber":6,"status":"uploading","isLoaded":true},)"
                   R"({"versionNumber":7,"status":"ready","isLoaded":true}]})");
    server.answer(versionsPath + "7/_apply/",
                  FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":7,"status":"ready"})"));
    open();
    for (int row : {0, 1}) {
        selectRow(row);
        EXPECT_FALSE(list->button_applyVersion->isEnabled()) << row;
        // The command is also called past its disabled button, so the check has to be in the
        // command and not just in the button's state.
        list->applyVersion();
    }
    EXPECT_EQ(requestsTo(versionsPath + "2/_apply/") + requestsTo(versionsPath + "6/_apply/"), 0);
    selectRow(2);
    ASSERT_TRUE(list->button_applyVersion->isEnabled());
    // The service now reports version 7 as applied. This has to be set before the command, which
    // fetches the image again after applying; the tick could not move to row 2 otherwise.
    answerImage("moderator", 7);
    // The old fill is still in the label, so the wait below needs the placeholder back.
    list->label_page->setText(QStringLiteral("?-?/?"));
    list->applyVersion();
    ASSERT_TRUE(waitFilled());
    EXPECT_EQ(requestsTo(versionsPath + "7/_apply/"), 1);
    EXPECT_EQ(list->tableView->selectionModel()->currentIndex().row(), 2);
    EXPECT_EQ(list->tableView->model()->index(2, 0).data().toString(), QStringLiteral("✔"));
    EXPECT_EQ(list->tableView->model()->index(0, 0).data().toString(), QString());
}

TEST_F(VersionListTest, RemovingAsksFirstAndEnterMeansCancel)
{
    answerImage("moderator", 2);
    answerVersions(
        R"({"totalItems":2,"items":[{"versionNumber":2,"isLoaded":true},{"versionNumber":4,"isLoaded":true}]})");
    server.answer(versionsPath + "4/_delete/", FakeCloudServer::envelopeReply("S000000", "{}"));
    open();
    selectRow(0);
    // The applied version cannot be removed, not even by a moderator.
    EXPECT_FALSE(list->button_removeVersion->isEnabled());
    selectRow(1);
    ASSERT_TRUE(list->button_removeVersion->isEnabled());
    {
        // The block ends this answer before the recorder below takes over, so the runners are put
        // back in order.
        VersionBoxKeys enter(Qt::Key_Return);
        list->removeVersion();
        // The question was asked once, so the missing delete request comes from the answer and not
        // from an earlier refusal.
        EXPECT_EQ(enter.shown, 1);
    }
    EXPECT_EQ(requestsTo(versionsPath + "4/_delete/"), 0);
    // Taken before the removal, so the difference of one at the end is the single refill that
    // follows it.
    const int pagesBefore = requestsTo(versionsPath);
    // Takes the place of the boxes from here on; its answer lets the removal go ahead, and it
    // keeps the texts for the check below.
    CloudBoxRecorder ok;
    list->label_page->setText(QStringLiteral("?-?/?"));
    list->removeVersion();
    ASSERT_TRUE(waitFilled());
    ASSERT_EQ(ok.boxes.size(), 1u);
    EXPECT_EQ(ok.boxes[0].text, QStringLiteral("Do you really want to remove it?"));
    EXPECT_EQ(requestsTo(versionsPath + "4/_delete/"), 1);
    EXPECT_EQ(requestsTo(versionsPath), pagesBefore + 1);
}

TEST_F(VersionListTest, NotesAreCutToTheLimitAndTheSavedTextDisablesUpdate)
{
    answerImage("writer", 2);
    answerVersions(R"({"totalItems":1,"items":[{"versionNumber":3,"comment":"old notes"}]})");
    server.answer(versionsPath + "3/_update_comment/",
                  FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":3,"comment":"new notes"})"));
    open();
    EXPECT_EQ(list->text_comment->toPlainText(), QStringLiteral("old notes"));
    EXPECT_FALSE(list->button_updateVersionComment->isEnabled());
    // 5000 characters are cut to 4096 while they are being set, and the cursor ends up behind the
    // last one kept, where typing would go on.
    list->text_comment->setPlainText(QString(5000, QLatin1Char('n')));
    EXPECT_EQ(list->text_comment->toPlainText().size(), 4096);
    EXPECT_EQ(list->text_comment->textCursor().position(), 4096);
    EXPECT_TRUE(list->button_updateVersionComment->isEnabled());
    // The button follows a comparison with the saved text, not a memory of edits: typing the old
    // notes again turns it off.
    list->text_comment->setPlainText(QStringLiteral("old notes"));
    EXPECT_FALSE(list->button_updateVersionComment->isEnabled());

    list->text_comment->setPlainText(QStringLiteral("new notes"));
    list->updateVersionComment();
    // Nothing waits between the command and this count, so the command has to have reached the
    // service by the time it returns.
    ASSERT_EQ(requestsTo(versionsPath + "3/_update_comment/"), 1);
    for (const FakeCloudServer::TRequest& request : server.requests) {
        if (request.path == versionsPath + "3/_update_comment/") {
            EXPECT_EQ(versionSentBody(request).value(QStringLiteral("comment")).toString(),
                      QStringLiteral("new notes"));
        }
    }
    // The saved text is now equal to the editor's text, and the button goes off without a refill
    // of the table.
    EXPECT_FALSE(list->button_updateVersionComment->isEnabled());
}

// Versions 1 and 2 with export pictures served by the fake service; 3 without its files.
class VersionPreviewTest : public VersionListTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the address and the answers below need the running service.
        VersionListTest::SetUp();
        ASSERT_TRUE(downloads.isValid());
        // cloudDataFolder() returns a reference to a setting shared by the whole program; the old
        // value is kept for TearDown(). The new one lies in a temporary directory that is deleted
        // with the fixture.
        previousDataFolder = cloudDataFolder();
        cloudDataFolder() = downloads.path() + QLatin1Char('/');
        answerImage("writer", 1);
        const QString base = server.baseUrl();
        // Both %1 markers are filled by the one arg() call, since every occurrence of the same
        // number is replaced. The two files have different uuids, so their pictures are kept
        // apart.
        answerVersions(QStringLiteral(R"({"totalItems":3,"items":[)"
                                      R"({"versionNumber":1,"status":"ready","isLoaded":true,"exportFile":)"
                                      R"({"url":"%1/files/one","uuid":"{00000000-0000-0000-0000-000000000001}"}},)"
                                      R"({"versionNumber":2,"status":"ready","isLoaded":true,"exportFile":)"
                                      R"({"url":"%1/files/two","uuid":"{00000000-0000-0000-0000-000000000002}"}},)"
                                      R"({"versionNumber":3,"status":"ready"}]})")
                           .arg(base)
                           .toUtf8());
        for (const auto& [path, colour] :
             {std::pair{"/files/one", QColor(Qt::red)}, std::pair{"/files/two", QColor(Qt::blue)}}) {
            FakeCloudServer::TReply file;
            file.contentType = "image/png";
            // One plain colour for each picture, so a single pixel of the preview tells which
            // version is drawn.
            file.body = pngBytes(QSize(200, 100), colour);
            server.answer(path, file);
        }
    }
    void TearDown() override
    {
        // The window is destroyed before the folder setting changes back.
        VersionListTest::TearDown();
        cloudDataFolder() = previousDataFolder;
    }
    // The colour at the centre of the composed preview: the picture's middle.
    QRgb previewCentre() const
    {
        const QImage& shown = list->widget_preview->image();
        // No preview gives 0, which is fully transparent and so cannot equal the opaque red or
        // blue of a drawn picture.
        return shown.isNull() ? 0 : shown.pixel(shown.width() / 2, shown.height() / 2);
    }

    QTemporaryDir downloads;
    QString previousDataFolder;
};

TEST_F(VersionPreviewTest, ANewSelectionAbortsTheLastDownloadAndDecodedPicturesAreKept)
{
    // A held answer leaves the download open, so the test can change the selection while it is
    // surely under way.
    FakeCloudServer::TReply held;
    held.hold = true;
    server.answer("/files/one", held);
    open();
    // Row 0 (version 1) waits for its picture; choosing version 2 drops that download.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/files/one") == 1; }, 10000));
    selectRow(1);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return list->previewImages().size() == 1 && list->runningCount() == 0; }, 10000));
    // Blue is version 2. The one kept picture is therefore not the held one of version 1.
    EXPECT_EQ(previewCentre(), qRgb(0, 0, 255));
    // The background around the fitted picture.
    EXPECT_EQ(list->widget_preview->image().pixel(0, 0), 0xFF4A4747u);

    // A version without its files shows nothing and fetches nothing.
    const int requests = int(server.requests.size());
    selectRow(2);
    EXPECT_TRUE(list->widget_preview->image().isNull());
    // Back to version 2: drawn from the kept picture, without another download.
    selectRow(1);
    // Read straight after the selection with no wait: a kept picture is drawn within the same
    // call.
    EXPECT_EQ(previewCentre(), qRgb(0, 0, 255));
    EXPECT_EQ(int(server.requests.size()), requests);

    // Version 1 downloads again (held); going back to the kept version 2 drops that download, so the
    // late picture of version 1 can never cover the preview of version 2.
    selectRow(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->runningCount() == 1; }, 10000));
    selectRow(1);
    // No events run between the selection and this check, so the download is dropped by the
    // selection itself and not by a later turn.
    EXPECT_EQ(list->runningCount(), 0);
    EXPECT_EQ(previewCentre(), qRgb(0, 0, 255));
}

TEST_F(VersionPreviewTest, AnUndecodablePictureIsKeptAsNothingAndDrawsNothing)
{
    FakeCloudServer::TReply broken;
    broken.contentType = "image/png";
    // Starts with the PNG signature but holds no picture data, so type and first bytes match while
    // decoding fails.
    broken.body = "\x89PNG\r\n\x1a\n not really";
    server.answer("/files/one", broken);
    CloudBoxRecorder boxes;
    open();
    // The failed picture still makes an entry, so the size is 1 although there is nothing to draw.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->previewImages().size() == 1; }, 10000));
    EXPECT_TRUE(list->widget_preview->image().isNull());
}

// A version's picture shows up to the largest canvas: a strip of 800 x 30000 is decoded and drawn, one
// 32761 wide is kept as nothing and draws nothing.
TEST_F(VersionPreviewTest, PicturesUpToTheLargestCanvasAreShown)
{
    const TPictureSideCase strip{"strip.png", 800, 30000, true};
    const TPictureSideCase wide{"wide.png", 32761, 1, false};
    for (const auto& [path, side] : {std::pair{"/files/one", strip}, std::pair{"/files/two", wide}}) {
        FakeCloudServer::TReply file;
        file.contentType = "image/png";
        file.body = pictureSideBytes(side);
        server.answer(path, file);
    }
    open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->previewImages().size() == 1; }, 10000));
    EXPECT_FALSE(list->widget_preview->image().isNull());
    const qint64 used = list->previewImages().usedBytes();
    // 800 x 30000 is 24,000,000, at least one byte for each pixel. The factor is widened first so
    // that the product is worked out in 64 bits.
    EXPECT_GE(used, qint64(800) * 30000);
    selectRow(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->previewImages().size() == 2; }, 10000));
    EXPECT_TRUE(list->widget_preview->image().isNull());
    // The second entry is a null picture and adds no bytes to the budget in use.
    EXPECT_EQ(list->previewImages().usedBytes(), used);
}

TEST_F(VersionPreviewTest, MarksGroupWithinOneMarkAndAClickOpensTheChosenAnnotation)
{
    // 11 and 12 lie 1 picture pixel apart; 13 sits on the corner; 14 has a position the service never sends.
    server.answer(annotationsPath,
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"totalItems":4,"items":[)"
                                                 R"({"id":11,"x":0.5,"y":0.5,"createdVersionNumber":1},)"
                                                 R"({"id":12,"x":0.505,"y":0.5,"createdVersionNumber":1},)"
                                                 R"({"id":13,"x":0.0,"y":0.0,"createdVersionNumber":1},)"
                                                 R"({"id":14,"x":1e308,"y":-7,"createdVersionNumber":1}]})"));
    open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->previewImages().size() == 1; }, 10000));
    list->button_annotationVisible->click();
    ASSERT_TRUE(list->widget_annotationDetail->isVisible());
    // A reference to the live overlay and not a copy: its contents change with each fetch and are
    // dropped when the marks go off.
    const tolv::CMangaAnnotation& marks = list->annotationOverlay();
    // Nothing waits after the click, so it has to return with the annotations already loaded.
    ASSERT_EQ(marks.list.items.size(), 4u);
    const double m = marks.markSize;
    EXPECT_EQ(m, 16.0);
    // The picture 200 x 100 fits (W - 2m) x (H - 2m); its centre is the view's centre.
    const int viewW = list->widget_preview->width();
    const int viewH = list->widget_preview->height();
    // The smaller of the two ratios keeps the whole picture in view. A view of 432 x 332 would
    // give min(400 / 200, 300 / 100) = 2.
    const double scale = std::min((viewW - 2 * m) / 200.0, (viewH - 2 * m) / 100.0);
    ASSERT_GT(scale * 1.0, 0.0);
    // Four annotations make three marks. At a scale of 4, say, 11 and 12 lie 4 view pixels apart,
    // well within a mark of 16.
    ASSERT_EQ(marks.clusterGroups.size(), 3u);
    // The groups hold positions in the list, not ids: 0 and 1 stand for 11 and 12.
    EXPECT_EQ(marks.clusterGroups[0], (std::vector<int32_t>{0, 1}));
    // The shared mark's centre: the mean of (100, 50) and (101, 50) mapped into the view.
    const double cx = viewW / 2.0 + (100.5 - 100.0) * scale;
    // Both annotations have y = 0.5, so the mean does not move the mark up or down.
    const double cy = viewH / 2.0;
    EXPECT_NEAR(marks.markPositions[0].x, cx, 1e-9);
    EXPECT_NEAR(marks.markPositions[0].y, cy, 1e-9);
    // The picture's own corner and the clamped position far off the page are marks of their own.
    EXPECT_EQ(marks.clusterGroups[1], (std::vector<int32_t>{2}));
    EXPECT_EQ(marks.clusterGroups[2], (std::vector<int32_t>{3}));

    // A click 0.6 marks to the right misses; 0.9 marks below hits and offers both annotations.
    int shown = 0;
    int offered = 0;
    VersionDialogAnswer answer([&](QDialog& chooser) {
        ++shown;
        // The cast is unchecked, so no other kind of dialog may open while this answer is in
        // place.
        auto& pick = static_cast<DialogKesvAnnotationList&>(chooser);
        offered = pick.listView->model()->rowCount();
        // Picks the second entry, so the check for id 12 below fails if the choice is ignored and
        // the first annotation is taken.
        pick.listView->selectionModel()->select(pick.listView->model()->index(1, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return int(QDialog::Accepted);
    });
    const auto clickAt = [this](double x, double y) {
        // The mark positions are relative to the composed picture; the offsets turn them into
        // positions on the widget, which is what a mouse event carries.
        const QPointF at(x + list->widget_preview->drawOffsetX(), y + list->widget_preview->drawOffsetY());
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The handler is given the event directly, so the test does not depend on a real pointer
        // or on focus.
        list->onImageViewClicked(&press);
    };
    // With marks of 16 this is 9.6 pixels to the side, a miss, while 14.4 pixels below is a hit.
    // The area that takes clicks is thus not centred on the mark's position, and a symmetric test
    // would fail one of the two.
    clickAt(cx + 0.6 * m, cy);
    EXPECT_EQ(shown, 0);
    clickAt(cx, cy + 0.9 * m);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offered, 2);
    // The panel shows its own copy of the chosen annotation, so a new fetch cannot pull it away.
    ASSERT_NE(list->widget_annotationDetail->annotation(), nullptr);
    EXPECT_EQ(list->widget_annotationDetail->annotation()->id(), 12);
    // The addresses differ, so the panel does not point into the list that the next fetch
    // replaces.
    EXPECT_NE(list->widget_annotationDetail->annotation(), marks.list.items[1].source);
    list->label_page->setText(QStringLiteral("?-?/?"));
    list->loadImage();
    ASSERT_TRUE(waitFilled());
    EXPECT_EQ(list->widget_annotationDetail->annotation()->id(), 12);

    // Switching the marks off hides the panel and drops every mark.
    list->button_annotationVisible->click();
    EXPECT_FALSE(list->widget_annotationDetail->isVisible());
    EXPECT_TRUE(list->annotationOverlay().list.items.empty());
    // The same spot that was hit before now finds nothing: no old mark is left behind to be
    // clicked.
    EXPECT_EQ(list->annotationOverlay().hitTest(cx, cy), nullptr);
}

TEST(VersionMarkIcons, TheIconEdgeFollowsThePixelRatio)
{
    // The edge is 16 times the pixel ratio: 1.5 gives 24.
    const struct {
        double ratio;
        int32_t edge;
    } cases[] = {{1.0, 16}, {1.5, 24}, {2.0, 32}};
    for (const auto& c : cases) {
        tolv::CMangaAnnotation marks;
        EXPECT_EQ(loadAnnotationMarkIcons(marks, c.ratio), c.edge);
        ASSERT_EQ(marks.icons.size(), 5u);
        // All the icons are loaded at one size, the edge that the call returned.
        for (const auto& icon : marks.icons) {
            EXPECT_EQ(icon->width, c.edge) << c.ratio;
            EXPECT_EQ(icon->height, c.edge) << c.ratio;
        }
    }
}

TEST(VersionPreviewCache, TheLeastRecentlyUsedPicturesGoFirstWithinTheBudget)
{
    // 10 x 10 ARGB32 pictures take 400 bytes each; the budget holds two.
    const QImage picture(10, 10, QImage::Format_ARGB32);
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    // The budget is counted in bytes and not in pictures.
    VersionPreviewCache cache(800);
    cache.insert(a, picture);
    cache.insert(b, picture);
    EXPECT_EQ(cache.usedBytes(), 800);
    // Using a makes b the oldest, so c pushes b out.
    EXPECT_FALSE(cache.take(a).isNull());
    cache.insert(c, picture);
    // take() leaves the picture in the cache and marks it as used; a plain first in, first out
    // order would have dropped a here.
    EXPECT_TRUE(cache.contains(a));
    EXPECT_FALSE(cache.contains(b));
    EXPECT_TRUE(cache.contains(c));
    EXPECT_EQ(cache.usedBytes(), 800);
    // Replacing an entry counts it once; a picture above the whole budget is not kept, and a null one costs nothing.
    cache.insert(c, QImage(5, 5, QImage::Format_ARGB32));
    // a keeps its 400 bytes and the new c takes 5 x 5 x 4 = 100; the 400 of the old c are given
    // back.
    EXPECT_EQ(cache.usedBytes(), 500);
    // 20 x 20 x 4 = 1600 bytes exceed the budget of 800. The picture is refused without pushing
    // out a and c, as the 500 bytes checked below show.
    cache.insert(b, QImage(20, 20, QImage::Format_ARGB32));
    EXPECT_FALSE(cache.contains(b));
    cache.insert(b, QImage());
    // A null picture is a real entry: contains() tells it from a picture that was not stored.
    EXPECT_TRUE(cache.contains(b));
    EXPECT_EQ(cache.usedBytes(), 500);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.usedBytes(), 0);
}

TEST(VersionPreviewComposition, ThePictureIsFittedWithinTheMarginOnACheckerboard)
{
    // 2 x 1 into 40 x 20 less 4 on each side: the fit is 24 x 12 (height bound), placed at (8, 4).
    const QRgb background = 0xFF4A4747;
    const struct {
        const char* name;
        QRgb fill;
        QRgb atOrigin;
        QRgb oneCellRight;
    } cases[] = {
        {"opaque", 0xFF102030, 0xFF102030, 0xFF102030},
        // A clear picture shows the checkerboard: grey in the first 8-pixel cell, white in the next.
        {"clear", 0x00000000, 0xFFF0F0F0, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(2, 1, QImage::Format_ARGB32);
        // fromRgba() keeps the alpha value. A QColor made straight from the number would be
        // opaque, and the clear case would show black instead of the checkerboard.
        picture.fill(QColor::fromRgba(c.fill));
        const QImage shown = composeVersionPreview(picture, QSize(40, 20), 4, nullptr);
        ASSERT_EQ(shown.size(), QSize(40, 20));
        EXPECT_EQ(shown.pixel(0, 0), background);
        // Together with the next line this pins the upper left corner: one pixel to the left or
        // one above is still background.
        EXPECT_EQ(shown.pixel(7, 4), background);
        EXPECT_EQ(shown.pixel(8, 3), background);
        // The checkerboard starts at the picture's corner and not at the view's: (8, 4) lies in
        // its first cell, and (16, 4) is 8 pixels on, in the second.
        EXPECT_EQ(shown.pixel(8, 4), c.atOrigin);
        EXPECT_EQ(shown.pixel(16, 4), c.oneCellRight);
        // The last pixel lies in cell (2, 1) of the checkerboard: an odd cell, white.
        EXPECT_EQ(shown.pixel(31, 15), c.fill == 0 ? 0xFFFFFFFF : c.fill);
        // The fit covers x from 8 to 31 and y from 4 to 15, so these two points are the first ones
        // outside it.
        EXPECT_EQ(shown.pixel(32, 15), background);
        EXPECT_EQ(shown.pixel(31, 16), background);
    }
    // Nothing to show: a null picture or an empty view.
    EXPECT_TRUE(composeVersionPreview(QImage(), QSize(40, 20), 4, nullptr).isNull());
    // One side of zero is enough to make the view empty, and no image is composed for it.
    EXPECT_TRUE(composeVersionPreview(QImage(2, 1, QImage::Format_ARGB32), QSize(0, 20), 4, nullptr).isNull());
}

#include "test_version_list.moc"
#include "tests/support/png_bytes.h"
