/*
 * Covers adding a page to a project: the form that writes the user's choices into an item, the
 * progress dialogs that have the service create the item and then open a canvas, and the project
 * window's command that runs one after the other. The form tests need no server and read the item
 * after accept(), where -1 stands for no page, no source or no number. The progress tests use a
 * fake server and a stepped clock, so the pauses between repeated requests take no real time. A
 * fake host receives the canvases, and a test that gets one from a dialog takes ownership of it.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "engine/document/manga_document.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/project/dialog_kesv_image_item_add.h"
#include "ui/project/dialog_kesv_image_item_add_progress.h"
#include "ui/project/dialog_project.h"
#include <QItemSelectionModel>
#include <QStandardItemModel>

namespace {

// A comic of 1000 x 1500 pixel pages at 350 dpi whose three pages have the ids 11, 12 and 13.
struct TComicPages {
    TComicPages()
    {
        // Filled from JSON, the form in which a project arrives from the service, so the print
        // defaults are read the same way.
        comic.importFromJson(
            QJsonDocument::fromJson(R"({"id":42,"type":"comic","ownerId":9,"defaultUnit":"px","defaultWidth":1000,)"
                                    R"("defaultHeight":1500,"defaultDPI":350,"renditionSpread":"auto",)"
                                    R"("defaultColorMode":"grayscale8","defaultColorModeCover":"rgba32"})")
                .object());
        QJsonArray pages;
        // Index, ordering and id run side by side: index 0 has ordering 1 and id 11, index 2 has
        // ordering 3 and id 13.
        for (int i = 0; i < 3; ++i)
            pages.append(QJsonObject{{QStringLiteral("id"), 11 + i}, {QStringLiteral("ordering"), i + 1}});
        list.importFromJsonArray(pages);
        // newItem() returns the base type, so ownership is released and taken up again under the
        // type that a comic makes.
        item.reset(static_cast<Kesv::ComicItem*>(comic.newItem().release()));
    }

    // Counts from 0, so page(1) is the page with id 12. The list keeps ownership.
    Kesv::ComicItem* page(int index) { return list.at(index); }

    // Must stay above the list, which is given this comic's address when it is built.
    Kesv::Comic comic;
    Kesv::ComicItemList list{&comic};
    // The page about to be added; it is not in the list.
    std::unique_ptr<Kesv::ComicItem> item;
};

bool okEnabled(DialogKesvImageItemAdd& form)
{
    return form.buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
}

// The type has to be one the box offers: for an unknown one findData gives -1, item() then returns
// null, and the call on it would crash.
bool typeSelectable(DialogKesvImageItemAdd& form, int type)
{
    auto* model = static_cast<QStandardItemModel*>(form.comboBox_comicItemType->model());
    return model->item(form.comboBox_comicItemType->findData(type))->isEnabled();
}

class ImageItemAdd : public ::testing::Test {
protected:
    // The form is a widget, so the application object has to exist before a test body builds one.
    ImageItemAdd() { cloudTestApplication(); }
};

TEST_F(ImageItemAdd, WithoutASelectedPageTheNewPageGoesLastAndNothingIsCopied)
{
    TComicPages project;
    // The last argument is the selected page; null rules out the choices that need one: previous,
    // next and copying it.
    DialogKesvImageItemAdd form(&project.comic, project.item.get(), &project.list, nullptr);
    EXPECT_TRUE(form.radioButton_pos_last->isChecked());
    EXPECT_FALSE(form.radioButton_pos_prev->isEnabled());
    EXPECT_FALSE(form.radioButton_pos_next->isEnabled());
    EXPECT_FALSE(form.radioButton_data_item->isEnabled());
    EXPECT_TRUE(form.radioButton_data_none->isChecked());
    EXPECT_TRUE(okEnabled(form));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // No page to go before means the new one is appended.
    EXPECT_EQ(project.item->insertBefore(), -1);
    EXPECT_EQ(project.item->copyfromId(), -1);
    // The page number field left empty means no number.
    EXPECT_EQ(project.item->pageNumber(), -1);
    // The book has sides, so the page gets the chosen one (auto at first).
    EXPECT_EQ(project.item->renditionPageSpread(), 1);
}

TEST_F(ImageItemAdd, ThePositionNamesThePageTheNewOneGoesBefore)
{
    struct TCase {
        const char* name;
        int selected; // index into the pages, -1 for none
        int position; // 0 front, 1 previous, 2 next, 3 last
        bool emptyProject;
        qint64 insertBefore;
    };
    // With the ids 11, 12 and 13, next after index 0 is 12 and previous to index 1 is that page
    // itself, also 12. After the last page nothing follows, so next turns into appending.
    const TCase cases[] = {
        {"next after the first page", 0, 2, false, 12},
        {"next after the middle page", 1, 2, false, 13},
        {"next after the last page appends", 2, 2, false, -1},
        {"previous is the selected page", 1, 1, false, 12},
        {"front is the first page", 2, 0, false, 11},
        {"front of an empty project appends", -1, 0, true, -1},
        {"last appends", 0, 3, false, -1},
    };
    for (const TCase& c : cases) {
        // Made anew for each case, because accept() writes into the item and an earlier result
        // could hide a missing one.
        TComicPages project;
        Kesv::ComicItemList empty(&project.comic);
        Kesv::ComicItem* selected = c.selected >= 0 ? project.page(c.selected) : nullptr;
        DialogKesvImageItemAdd form(&project.comic, project.item.get(), c.emptyProject ? &empty : &project.list,
                                    selected);
        // The ids in the button group are the position numbers of the table.
        form.buttonGroup_pos->button(c.position)->setChecked(true);
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(project.item->insertBefore(), c.insertBefore) << c.name;
    }
}

TEST_F(ImageItemAdd, CoverTypesFollowTheComicsPrintFormat)
{
    enum Unit { px = 1, mm = 3 };
    // No bleed: at 10000 px finished width a spread of two widths is 20000 px, the largest a save takes;
    // one pixel more and the spread covers go, as they do for 2 x 257 mm at 1200 dpi (24283 px).
    const struct {
        int unit, dpi, width, height;
        bool fits;
    } cases[] = {{px, 350, 10000, 1500, true}, {px, 350, 10001, 1500, false}, {mm, 1200, 257, 364, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.dpi << " " << c.width);
        TComicPages project;
        // The print format is set before the form is built, which works out from it the types to
        // offer.
        project.comic.setDefaultUnit(c.unit);
        project.comic.setDefaultDPI(c.dpi);
        project.comic.setDefaultOuterFrameWidth(c.width);
        project.comic.setDefaultOuterFrameHeight(c.height);
        // Type 8 is a spread cover, so the form opens on a choice that the width may rule out.
        project.item->setComicItemType(8);
        DialogKesvImageItemAdd form(&project.comic, project.item.get(), &project.list, nullptr);
        EXPECT_EQ(typeSelectable(form, 8), c.fits);
        EXPECT_EQ(typeSelectable(form, 9), c.fits);
        // No spine width: no spine.
        EXPECT_FALSE(typeSelectable(form, 10));
        EXPECT_TRUE(typeSelectable(form, 2));
        // The item came with a spread cover type: it cannot go on when the spread does not fit.
        EXPECT_EQ(form.comboBox_comicItemType->currentData().toInt(), 8);
        EXPECT_EQ(okEnabled(form), c.fits);
        // Accepting is refused just as the button is: the result does not become Accepted while
        // the chosen type does not fit.
        form.accept();
        EXPECT_EQ(form.result() == QDialog::Accepted, c.fits);
        // A cover takes the comic's cover colour mode, a page its page colour mode.
        EXPECT_EQ(form.comboBox_exportColorMode->currentData().toInt(), 1);
    }
    // An item left at its first type is a page, so it gets 2 from defaultColorMode, where the
    // covers above got 1 from defaultColorModeCover.
    TComicPages project;
    DialogKesvImageItemAdd form(&project.comic, project.item.get(), &project.list, nullptr);
    EXPECT_EQ(form.comboBox_exportColorMode->currentData().toInt(), 2);
}

TEST_F(ImageItemAdd, ADraftPageHasNoComicTypeAndABookWithoutSidesNoSpread)
{
    Kesv::DraftComic draft(7);
    // A book with this spread has no left and right pages, so the choice of side is disabled.
    draft.setRenditionSpread(4);
    std::unique_ptr<Kesv::ImageItemBase> item = draft.newItem();
    // A draft is opened here with neither a page list nor a selected page, and the form has to
    // cope with both being null.
    DialogKesvImageItemAdd form(&draft, item.get(), nullptr, nullptr);
    EXPECT_FALSE(form.comboBox_comicItemType->isEnabled());
    EXPECT_FALSE(form.lineEdit_pageNumber->isEnabled());
    // Not a comic: every type stays on offer.
    for (int type = 1; type <= 10; ++type)
        EXPECT_TRUE(typeSelectable(form, type)) << type;
    EXPECT_FALSE(form.radioButton_renditionPageSpread_left->isEnabled());
    // setChecked works on a disabled button too, so accept() is reached with a side chosen that
    // the book does not have.
    form.radioButton_renditionPageSpread_left->setChecked(true);
    form.lineEdit_title->setText(QStringLiteral("Rough"));
    // The field cuts a description at 4096 characters, and the item must receive the cut text, not
    // the 5000 put in.
    form.plainTextEdit_description->setPlainText(QString(5000, QLatin1Char('d')));
    EXPECT_EQ(form.plainTextEdit_description->toPlainText().size(), 4096);
    form.accept();
    auto* bookItem = dynamic_cast<Kesv::BookItemBase*>(item.get());
    ASSERT_NE(bookItem, nullptr);
    EXPECT_EQ(item->title(), QStringLiteral("Rough"));
    EXPECT_EQ(item->description().size(), 4096);
}

TEST_F(ImageItemAdd, AnExistingItemShowsItsFieldsLocked)
{
    TComicPages project;
    project.item->importFromJson(
        QJsonDocument::fromJson(R"({"id":77,"title":"Splash","description":"Big","colorMode":"monochrome1",)"
                                R"("comicItemType":"page","pageNumber":12,"renditionPageSpread":"left"})")
            .object());
    // The item already has an id, so the form only shows it. The position part is hidden although
    // a page is selected, since an existing page has its place.
    DialogKesvImageItemAdd form(&project.comic, project.item.get(), &project.list, project.page(0));
    EXPECT_EQ(form.lineEdit_title->text(), QStringLiteral("Splash"));
    EXPECT_FALSE(form.lineEdit_title->isEnabled());
    EXPECT_FALSE(form.plainTextEdit_description->isEnabled());
    EXPECT_FALSE(form.comboBox_exportColorMode->isEnabled());
    EXPECT_TRUE(form.widget_pos->isHidden());
    EXPECT_EQ(form.lineEdit_pageNumber->text(), QStringLiteral("12"));
    EXPECT_TRUE(form.radioButton_renditionPageSpread_left->isChecked());
}

TEST_F(ImageItemAdd, TheSourceIsTheLastCloudPickOrAnExistingLocalFile)
{
    TComicPages project;
    DialogKesvImageItemAdd form(&project.comic, project.item.get(), &project.list, project.page(1));
    std::unique_ptr<Kesv::ResourceBase> next;
    // Each call moves the prepared pick out and leaves null behind, so next has to be filled again
    // before every click.
    form.chooseCloudArtwork = [&next] { return std::move(next); };
    form.radioButton_data_cloud->click();
    EXPECT_EQ(form.initialDataMode, DialogKesvImageItemAdd::dataCloud);
    // Choosing the cloud as source is not enough; OK waits for an actual pick.
    EXPECT_FALSE(okEnabled(form));

    next = std::make_unique<Kesv::Illustration>(501);
    form.pushButton_cloud->click();
    // Replaces 501; the form holds one pick at a time.
    next = std::make_unique<Kesv::Illustration>(502);
    form.pushButton_cloud->click();
    EXPECT_TRUE(form.lineEdit_cloud->text().startsWith(QStringLiteral("[cloud] ")));
    EXPECT_TRUE(okEnabled(form));
    // A pick that is not an image leaves no source, though the field had a title.
    next = std::make_unique<Kesv::Comic>(503);
    form.pushButton_cloud->click();
    EXPECT_TRUE(form.lineEdit_cloud->text().isEmpty());
    EXPECT_FALSE(okEnabled(form));
    // A valid pick after the refused one must work again, and it is this id, not 502, that goes
    // into the item.
    next = std::make_unique<Kesv::Illustration>(504);
    form.pushButton_cloud->click();
    form.accept();
    EXPECT_EQ(project.item->copyfromId(), 504);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(file);
    form.chooseLocalFile = [&file] { return file; };
    form.radioButton_data_file->click();
    // The cloud pick from before does not count for the file source, so OK is off until a file is
    // chosen.
    EXPECT_FALSE(okEnabled(form));
    form.pushButton_file->click();
    EXPECT_TRUE(okEnabled(form));
    QFile::remove(file);
    // The check looks at the disk again: a file that vanished after it was chosen makes the input
    // invalid.
    EXPECT_FALSE(form.isInputValid());
    // Put back under the same name, because accept() needs the file to exist.
    QImage(4, 4, QImage::Format_ARGB32).save(file);
    form.accept();
    EXPECT_EQ(form.localFilePath, file);
    // Accepting anew with a local file clears the 504 that the earlier accept had stored.
    EXPECT_EQ(project.item->copyfromId(), -1);
    // The caller owns the dialog that is returned. Its class follows the source: a local file gets
    // the File variant.
    const std::unique_ptr<DialogKesvImageItemAddProgressBase> progress(form.createProgressDialog());
    EXPECT_NE(dynamic_cast<DialogKesvImageItemAddProgressFile*>(progress.get()), nullptr);

    form.radioButton_data_item->click();
    form.accept();
    // The selected page is index 1, so its id 12 becomes the source, and copying it shares the
    // Cloud variant with a cloud pick.
    EXPECT_EQ(project.item->copyfromId(), 12);
    const std::unique_ptr<DialogKesvImageItemAddProgressBase> copy(form.createProgressDialog());
    EXPECT_NE(dynamic_cast<DialogKesvImageItemAddProgressCloud*>(copy.get()), nullptr);
}

class ImageItemAddProgressTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // Runs the dialog to its end, stepping the clock whenever no call is under way.
    int run(DialogKesvImageItemAddProgressBase& dialog)
    {
        // Has to come before show(), because showing the dialog starts its work.
        dialog.setCanvasHost(&host);
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, 100));
        return dialog.result();
    }

    // Starts at 0 and moves only when a test steps it, so tests can measure how long a dialog
    // waited.
    SteppedClock clock{0};
    FakeCanvasHost host;
    CloudBoxRecorder boxes;
    TComicPages project;
};

TEST_F(ImageItemAddProgressTest, ABusyServiceIsAskedAgainUntilTheItemIsThere)
{
    // Even the busy answer names the new item, which is why the dialog goes on to ask for item 90
    // instead of creating a second one.
    const QByteArray busy = R"({"id":90,"title":"New"})";
    server.answer("/drive-api/v1/comics/42/items/_create/", FakeCloudServer::envelopeReply("R000001", busy));
    // Busy twice, then ready: three fetches in all.
    server.answerInTurn("/drive-api/v1/comics/42/items/90/",
                        {FakeCloudServer::envelopeReply("R000001", "{}"),
                         FakeCloudServer::envelopeReply("R000001", "{}"),
                         FakeCloudServer::envelopeReply("S000000", R"({"id":90,"title":"New"})")});
    DialogKesvImageItemAddProgressNone dialog(&project.comic, project.item.get());
    const int64_t start = SteppedClock::now();
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    int fetches = 0;
    // The comparison adds 1 for a matching path and 0 otherwise, so the create request is left out
    // of the count.
    for (const FakeCloudServer::TRequest& request : server.requests)
        fetches += request.path == "/drive-api/v1/comics/42/items/90/";
    EXPECT_EQ(fetches, 3);
    // Asked at once after the busy create, then after two waits: a second, then two.
    EXPECT_GE(SteppedClock::now() - start, 3000);
    EXPECT_LT(SteppedClock::now() - start, 7000);
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_NE(dialog.resultCanvas(), nullptr);
    // Taken over only after the null check; the dialog hands its canvas out and the test has to
    // free it.
    const std::unique_ptr<WidgetChild> canvas(dialog.resultCanvas());
    // A blank page of the project's size, linked to the new item.
    EXPECT_EQ(canvasEngine(*canvas).document->width, 1000);
    EXPECT_EQ(canvasEngine(*canvas).document->height, 1500);
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 90);
    ASSERT_EQ(host.added.size(), 1u);
}

TEST_F(ImageItemAddProgressTest, CancelWhileTheServiceIsBusyOpensNothingAndShowsNothing)
{
    server.answer("/drive-api/v1/comics/42/items/_create/", FakeCloudServer::envelopeReply("R000001", R"({"id":90})"));
    // Stays busy for good, so only the cancel can end this dialog.
    server.answer("/drive-api/v1/comics/42/items/90/", FakeCloudServer::envelopeReply("R000001", "{}"));
    DialogKesvImageItemAddProgressNone dialog(&project.comic, project.item.get());
    dialog.setCanvasHost(&host);
    dialog.show();
    // The create and two fetches make three requests: by then the dialog is in the middle of
    // asking again.
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [this] { return server.requests.size() >= 3; }, 100));
    // This only asks for the end. The dialog goes once the clock has been stepped, hence the
    // second wait.
    dialog.reject();
    EXPECT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, 100));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The service had already given the item an id, yet without its completion no canvas may be
    // made.
    EXPECT_EQ(dialog.resultCanvas(), nullptr);
    EXPECT_TRUE(host.added.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

// The project window closes while the new page's item is still being made: the dialog goes with it, the
// call is aborted, and its end reaches nothing of the dialog.
TEST_F(ImageItemAddProgressTest, ADialogThatGoesWhileItsCallRunsHearsNothingOfIt)
{
    // Never released in this test, so the create call is still open when the dialog is destroyed.
    FakeCloudServer::TReply held;
    held.hold = true;
    server.answer("/drive-api/v1/comics/42/items/_create/", held);
    // On the heap, so that the test can end it at a chosen moment.
    auto dialog = std::make_unique<DialogKesvImageItemAddProgressNone>(&project.comic, project.item.get());
    dialog->setCanvasHost(&host);
    dialog->show();
    ASSERT_TRUE(waitSteppingIdleTime(
        *dialog, [this] { return !server.requests.isEmpty(); }, 100));
    // Proves that a call is really running; without one the destruction below would show nothing.
    ASSERT_EQ(cloudRepliesAlive(*dialog), 1);
    // The abort reports at once, inside the dialog's end: whatever it reached has happened by now.
    dialog.reset();
    // Counted over the whole application, as there is no dialog left to ask.
    EXPECT_EQ(cloudRepliesAliveAnywhere(), 0);
    EXPECT_TRUE(host.added.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ImageItemAddProgressTest, ARefusalIsShownAndACopyWithoutFilesStartsBlank)
{
    // A refusal code is final, unlike the busy code: no repeat, one message and no canvas.
    server.answer("/drive-api/v1/comics/42/items/_create/", FakeCloudServer::envelopeReply("E000001", "{}"));
    {
        DialogKesvImageItemAddProgressNone dialog(&project.comic, project.item.get());
        EXPECT_EQ(run(dialog), QDialog::Rejected);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(dialog.resultCanvas(), nullptr);
    }
    // Replaces the refusal on the same path for the second dialog. The version in this reply is
    // not loaded, so there are no files to open.
    server.answer(
        "/drive-api/v1/comics/42/items/_create/",
        FakeCloudServer::envelopeReply("S000000", R"({"id":91,"latestVersion":{"versionNumber":1,"isLoaded":false}})"));
    DialogKesvImageItemAddProgressCloud copy(&project.comic, project.item.get());
    ASSERT_EQ(run(copy), QDialog::Accepted);
    const std::unique_ptr<WidgetChild> canvas(copy.resultCanvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 91);
    // The width comes from the comic's defaults, which shows that the canvas was made blank and
    // not read from a source.
    EXPECT_EQ(canvasEngine(*canvas).document->width, 1000);
}

TEST_F(ImageItemAddProgressTest, AnOversizedLocalFileOpensWithTheSizeWarning)
{
    server.answer("/drive-api/v1/comics/42/items/_create/", FakeCloudServer::envelopeReply("S000000", R"({"id":92})"));
    auto opened = std::make_unique<WidgetChild>(&host);
    // One pixel wider than the 20000 that the warning names.
    opened->initDocument(20001, 100, 350, 2);
    // Plays a host that opens the file: the canvas becomes the current one, and that is where the
    // dialog picks it up.
    host.opener = [&](const QString&) {
        host.current = opened.get();
        return true;
    };
    // The path is only passed along to the opener above, which ignores it, so no such file is
    // needed.
    DialogKesvImageItemAddProgressFile dialog(&project.comic, project.item.get(), QStringLiteral("/tmp/wide.png"));
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.resultCanvas(), opened.get());
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], QStringLiteral("/tmp/wide.png"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The image size is too large."));
    EXPECT_TRUE(boxes.boxes[0].informativeText.contains(QStringLiteral("20000pixel over")));
    // A single button: the warning informs, it does not ask. The canvas stays open and is still
    // linked to item 92.
    EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Yes);
    EXPECT_EQ(canvasEngine(*opened).document->artworkId, 92);

    // A file that does not open ends the dialog without a canvas.
    host.opener = [](const QString&) { return false; };
    // Cleared so that the canvas from the first half cannot be taken for the result of the refused
    // file.
    host.current = nullptr;
    DialogKesvImageItemAddProgressFile refused(&project.comic, project.item.get(), QStringLiteral("/tmp/x.png"));
    EXPECT_EQ(run(refused), QDialog::Rejected);
    EXPECT_EQ(refused.resultCanvas(), nullptr);
}

// The add command of the project window: the form describes the page, the progress makes it and opens its
// canvas, and the window hides until the page is saved, fetching the project anew when shown again.
TEST_F(ImageItemAddProgressTest, TheProjectWindowAddsAPageAfterTheCurrentOne)
{
    const QByteArray draftPath = "/drive-api/v1/draftcomics/7/";
    const QByteArray itemsPath = draftPath + "items/";
    server.answer(
        draftPath,
        FakeCloudServer::envelopeReply("S000000", R"({"id":7,"type":"draftcomic","requesterPermission":"moderator"})"));
    server.answer(itemsPath,
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"totalItems":3,"items":[{"id":101,"ordering":1},)"
                                                 R"({"id":102,"ordering":2},{"id":103,"ordering":3}]})"));
    server.answer(itemsPath + "_create/", FakeCloudServer::envelopeReply("S000000", R"({"id":104,"title":"Fight"})"));
    DialogProject window;
    // The window asks this before closing a project; true means that no canvas stands in the way.
    window.closeCanvasesOfProject = [](qint64) { return true; };
    window.canvasHost = &host;
    Kesv::DraftComic draft(7);
    // Does not wait for the load, so the loop below steps the clock until the three pages are in
    // the model.
    window.openProject(&draft, false, true);
    window.show();
    ASSERT_TRUE(waitSteppingIdleTime(
        window, [&window] { return window.model->rowCount() == 3; }, 100));
    // Row 1 is the page with id 102. It has to be selected before the command runs, since the form
    // offers next only beside a selected page.
    window.selection->setCurrentIndex(window.model->index(1, 0), QItemSelectionModel::ClearAndSelect);

    // Both dialogs of the command come through this runner. The form is filled in and accepted
    // without being shown, while the progress dialog is shown and the clock stepped until it
    // hides.
    const TCloudDialogRunner previous = setCloudDialogRunner([](QDialog& dialog) {
        if (auto* form = qobject_cast<DialogKesvImageItemAdd*>(&dialog)) {
            // With a page selected the form starts at next, not at last as it does without one.
            EXPECT_TRUE(form->radioButton_pos_next->isChecked());
            form->lineEdit_title->setText(QStringLiteral("Fight"));
            form->accept();
            return form->result();
        }
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, 100));
        return dialog.result();
    });
    // Forgets the loading requests, so that the create is the only one counted below.
    server.requests.clear();
    window.addItem();
    // The runner is set for the whole program, so the former one is put back before anything else
    // can open a dialog.
    setCloudDialogRunner(previous);

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, itemsPath + "_create/");
    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
    // Next after 102 means before 103.
    EXPECT_EQ(sent.value(QStringLiteral("insertBefore")).toInteger(), 103);
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Fight"));
    ASSERT_EQ(host.added.size(), 1u);
    // Frees the canvas at the end of the test; the host only recorded the pointer.
    const std::unique_ptr<WidgetChild> canvas(host.added[0].first);
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 104);
    EXPECT_FALSE(window.isVisible());
    server.requests.clear();
    window.show();
    // Showing the window again fetches the project and then its pages, two requests, just as the
    // first opening did.
    ASSERT_TRUE(waitSteppingIdleTime(
        window, [this] { return server.requests.size() == 2; }, 100));
    EXPECT_EQ(server.requests[0].path, draftPath);
}

} // namespace
