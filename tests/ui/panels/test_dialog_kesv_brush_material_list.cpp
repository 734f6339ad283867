/*
 * Runs the cloud brush list dialog against a fake server and checks what it asks for, how it shows
 * a page and what a download leaves behind. A test sets the server's answers first, because
 * opening the dialog already requests page 1, then works the controls and lets the event loop run
 * until the page or download has ended. Results are read from the recorded requests, the dialog's
 * widgets, the brush list, the stored files and the recorded message boxes. The last test needs no
 * dialog: it calls the static download function, which takes the target folders as arguments.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <utility>

#include "engine/paint/brush_info.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/panels/dialog_kesv_brush_material_list.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Requests are compared with this path for equality, so a brush's own address, which goes on with
// its id, does not count as a list request.
const QByteArray listPath = "/drive-api/v1/materials/brushes/";
const QByteArray tipUuid = "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}";
// The digits of tipUuid without braces and dashes, the form in which the uuid appears in a stored
// tip's file name.
const char* const tipHex = "3f2504e04f8911d39a0c0305e82c3301";

// One solid colour, so that the thumbnail test can tell the picture from the white around it by
// single pixels.
QByteArray pngBytes(int width, int height)
{
    return pngBytesOf(QSize(width, height), Qt::red);
}

// `items` is the inside of the JSON array, with its commas already in place. `total` is
// independent of it, so a reply can claim 250 entries while carrying 50.
QByteArray listReply(int total, const QByteArray& items)
{
    return FakeCloudServer::envelope("S000000", "",
                                     "{\"totalItems\":" + QByteArray::number(total) + ",\"items\":[" + items + "]}");
}

// `extra` goes in just before the closing brace, so it must begin with a comma. The title follows
// from the id, which is why the tests expect names such as "Brush 7".
QByteArray brushItem(int id, const QByteArray& extra = {})
{
    return "{\"id\":" + QByteArray::number(id) + ",\"title\":\"Brush " + QByteArray::number(id)
        + "\",\"materialType\":\"brush\",\"requesterCanUse\":true" + extra + "}";
}

} // namespace

// Gives each test a temporary folder, a brush list to fill and a recorder for message boxes. The
// cloud folder and the last ordering are global state, so SetUp sets both and no test depends on
// the one before it.
class BrushMaterialListTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<uiTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        // The exchange stores the new folder and returns the old one. TearDown puts that back, so
        // the global path does not go on pointing into a temporary folder that is deleted with the
        // fixture.
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        // This static outlives each dialog. Index 3 is the ordering `createdAt__desc`, which the
        // first listing test expects in its query.
        DialogKesvBrushMaterialList::lastOrderingIndex = 3;
    }
    void TearDown() override
    {
        cloudDataFolder() = previousData_;
        FakeCloudServiceTest<uiTestApplication>::TearDown();
    }
    // The brush folders are set before anything can be downloaded, and the first page is requested
    // through the slot of the "first" button. The caller owns the dialog, which therefore goes
    // away before the fixture's `list`.
    std::unique_ptr<DialogKesvBrushMaterialList> openDialog()
    {
        auto dialog = std::make_unique<DialogKesvBrushMaterialList>(&list);
        dialog->setBrushFolders(data.filePath(QStringLiteral("brush_script/")),
                                data.filePath(QStringLiteral("brush_bitmap/")));
        dialog->on_button_first_clicked();
        waitForPage(*dialog);
        return dialog;
    }
    // The tree view serves as the sign that a page has arrived: it has to be disabled while a
    // request is under way, or the wait would end at once. After five seconds the test is marked
    // as failed but goes on.
    void waitForPage(DialogKesvBrushMaterialList& dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.treeView->isEnabled(); }, 5000));
    }
    // Searches from the newest request backwards, because brush and tip downloads are recorded in
    // the same list. The query is the "body" object inside the request's JSON; without a list
    // request the result is an empty object.
    QJsonObject lastListQuery() const
    {
        for (qsizetype i = server.requests.size() - 1; i >= 0; --i) {
            if (server.requests[i].path == listPath)
                return QJsonDocument::fromJson(server.requests[i].body)
                    .object()
                    .value(QStringLiteral("body"))
                    .toObject();
        }
        return {};
    }
    int listRequests() const
    {
        return int(std::count_if(server.requests.begin(), server.requests.end(),
                                 [](const FakeCloudServer::TRequest& r) { return r.path == listPath; }));
    }
    // Double-clicks the brush row and waits until it has stopped downloading.
    void download(DialogKesvBrushMaterialList& dialog, int row)
    {
        // The handler must have set the downloading flag by the time it returns, otherwise the
        // wait below ends before the download does. The item is looked up by row at each poll, so
        // the page must not be reloaded meanwhile.
        const QModelIndex index = dialog.model()->index(row, 0);
        dialog.onBrushListDoubleClicked(index);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !dialog.model()->item(row)->data(DialogKesvBrushMaterialList::downloadingRole).toBool(); },
            5000));
    }
    // Names only, without the path. A folder that does not exist gives an empty list, so the tests
    // of failed downloads need not create one.
    QStringList filesIn(const char* folder) const
    {
        return QDir(data.filePath(QLatin1String(folder))).entryList(QDir::Files);
    }

    QTemporaryDir data;
    WidgetBrushList list{[] { return WidgetBrushList::THost(); }};
    CloudBoxRecorder boxes;

private:
    QString previousData_;
};

// The start is (page - 1) * 100 + 1 and the end is the smaller of page * 100 and the total. Page 3
// of 250 gives 201 and min(300, 250) = 250. Nothing is clamped beyond that: an empty list reads
// "1-0", and page 3 of only 50 entries reads "201-50".
TEST(BrushPageRangeText, CountsTheEntriesOfThePage)
{
    struct TCase {
        int page, total;
        const char* text;
    };
    for (const TCase& c : {TCase{1, 0, "1-0 / 0"}, TCase{3, 250, "201-250 / 250"}, TCase{2, 250, "101-200 / 250"},
                           TCase{3, 50, "201-50 / 50"}, TCase{1, 100, "1-100 / 100"}, TCase{1, 101, "1-100 / 101"}})
        EXPECT_EQ(brushPageRangeText(c.page, 100, c.total), QLatin1String(c.text)) << c.page << " " << c.total;
}

TEST_F(BrushMaterialListTest, ListsOnePageWithLockedBrushesDisabledAndAsksByTheControls)
{
    // The second entry may not be used and has the usability "authenticated", which the dialog
    // must turn into a disabled row that asks for a login.
    server.answer(listPath,
                  {200,
                   "application/json",
                   listReply(2,
                             brushItem(5, R"(,"description":"soft <b>edge</b>")") + ","
                                 + R"({"id":6,"title":"Locked","requesterCanUse":false,"usability":"authenticated"})"),
                   {},
                   false});
    auto dialog = openDialog();
    const QJsonObject query = lastListQuery();
    EXPECT_EQ(query.value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(query.value(QStringLiteral("itemsPerPage")).toInt(), 100);
    EXPECT_EQ(query.value(QStringLiteral("ordering")).toString(), QStringLiteral("createdAt__desc"));
    EXPECT_TRUE(query.value(QStringLiteral("isOfficial")).toBool());
    EXPECT_FALSE(query.value(QStringLiteral("canUse")).toBool());
    // With an empty search field the keyword is left out of the query altogether, not sent as an
    // empty string.
    EXPECT_FALSE(query.contains(QStringLiteral("keyword")));

    EXPECT_EQ(dialog->label_page->text(), QStringLiteral("1-2 / 2"));
    // Two entries fit on one page of 100, so there is nowhere to go in either direction.
    EXPECT_FALSE(dialog->button_first->isEnabled());
    EXPECT_FALSE(dialog->button_next->isEnabled());
    ASSERT_EQ(dialog->model()->rowCount(), 2);
    QStandardItem* open = dialog->model()->item(0);
    QStandardItem* locked = dialog->model()->item(1);
    EXPECT_EQ(open->data(DialogKesvBrushMaterialList::positionRole).toInt(), 0);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_FALSE(locked->isSelectable());
    EXPECT_TRUE(locked->data(DialogKesvBrushMaterialList::loginRequiredRole).toBool());
    // The description is the service's text: its markup is shown, not obeyed.
    EXPECT_TRUE(open->child(0)->text().contains(QStringLiteral("soft &lt;b&gt;edge&lt;/b&gt;")));
    EXPECT_FALSE(open->child(0)->isSelectable());
    // A click on the detail row makes its brush current; a locked brush gives no material.
    dialog->onBrushListClicked(open->child(0)->index());
    // A fatal check, since the next line dereferences the pointer.
    ASSERT_NE(dialog->selectedMaterial(), nullptr);
    EXPECT_EQ(dialog->selectedMaterial()->id(), 5);
    // NoUpdate moves the current index and leaves the selection as it is, so the null result comes
    // from the locked row being current.
    dialog->treeView->selectionModel()->setCurrentIndex(locked->index(), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(dialog->selectedMaterial(), nullptr);
}

TEST_F(BrushMaterialListTest, PagingUsableAndSearchKeepOrResetThePageAsTheyShould)
{
    QByteArray items;
    for (int i = 0; i < 50; ++i)
        items += (i ? "," : "") + brushItem(100 + i);
    // The answers are for opening, the last page and the usable filter, in that order. 250 entries
    // make three pages, so the last page is 3; the filter then cuts the total to 50 while the page
    // stays 3.
    server.answerInTurn(listPath,
                        {{200, "application/json", listReply(250, items), {}, false},
                         {200, "application/json", listReply(250, items), {}, false},
                         {200, "application/json", listReply(50, items), {}, false}});
    auto dialog = openDialog();
    dialog->on_button_last_clicked();
    waitForPage(*dialog);
    EXPECT_EQ(dialog->label_page->text(), QStringLiteral("201-250 / 250"));
    // setChecked() does not emit clicked(), so the slot is called by hand after it.
    dialog->button_usable->setChecked(true);
    dialog->on_button_usable_clicked();
    waitForPage(*dialog);
    EXPECT_EQ(lastListQuery().value(QStringLiteral("page")).toInt(), 3);
    EXPECT_TRUE(lastListQuery().value(QStringLiteral("canUse")).toBool());
    EXPECT_EQ(dialog->label_page->text(), QStringLiteral("201-50 / 50"));
    // Page 3 now lies beyond the single page that 50 entries fill. Going forward is blocked, but
    // the way back must stay open or the user would be stuck on it.
    EXPECT_FALSE(dialog->button_next->isEnabled());
    EXPECT_FALSE(dialog->button_last->isEnabled());
    EXPECT_TRUE(dialog->button_first->isEnabled());
    EXPECT_TRUE(dialog->button_prev->isEnabled());

    // Leaving the search field unchanged asks nothing; a new text starts again at page 1.
    const int asked = listRequests();
    dialog->onFilterTextEditingFinished();
    EXPECT_EQ(listRequests(), asked);
    // setText() does not emit editingFinished(), so the slot is called directly here too.
    dialog->lineEdit_filterText->setText(QStringLiteral("ink"));
    dialog->onFilterTextEditingFinished();
    waitForPage(*dialog);
    EXPECT_EQ(lastListQuery().value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(lastListQuery().value(QStringLiteral("keyword")).toString(), QStringLiteral("ink"));
}

TEST_F(BrushMaterialListTest, TheOrderingChosenLastOpensTheNextDialog)
{
    server.answer(listPath, {200, "application/json", listReply(0, ""), {}, false});
    {
        // The inner scope destroys the first dialog before the second opens, so the ordering can
        // only reach it through the static index.
        auto dialog = openDialog();
        EXPECT_EQ(dialog->combo_ordering->currentIndex(), 3);
        // No slot is called here: the change of index alone makes the dialog ask again, now by
        // title.
        dialog->combo_ordering->setCurrentIndex(0);
        waitForPage(*dialog);
        EXPECT_EQ(lastListQuery().value(QStringLiteral("ordering")).toString(), QStringLiteral("title"));
    }
    auto second = openDialog();
    EXPECT_EQ(second->combo_ordering->currentIndex(), 0);
}

TEST_F(BrushMaterialListTest, ThumbnailsFitIntoTheRowCentredOnWhite)
{
    server.answer(listPath, {200, "application/json", listReply(0, ""), {}, false});
    auto dialog = openDialog();
    struct TCase {
        int width, height;
        QRect red;
    };
    // Both pictures are halved to fit 150 x 50. 300 x 100 becomes 150 x 50 and fills the row; 100
    // x 100 becomes 50 x 50 with (150 - 50) / 2 = 50 pixels of white on each side, so of the three
    // probes only x = 75 is red.
    for (const TCase& c : {TCase{300, 100, QRect(0, 0, 150, 50)}, TCase{100, 100, QRect(50, 0, 50, 50)}}) {
        const QString path = data.filePath(QStringLiteral("thumb.png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(c.width, c.height));
        // Closing writes out the buffered bytes; the thumbnail is read from the same path right
        // after.
        file.close();
        QStandardItem item;
        dialog->setItemThumbnail(&item, path);
        const QImage icon = item.icon().pixmap(150, 50).toImage();
        // QIcon::pixmap() may return less than the size asked for but never scales up, so this
        // fails if the icon holds only the scaled picture without its white margin.
        ASSERT_EQ(icon.size(), QSize(150, 50));
        for (const QPoint& p : {QPoint(0, 25), QPoint(75, 25), QPoint(149, 25)})
            EXPECT_EQ(icon.pixelColor(p), c.red.contains(p) ? QColor(Qt::red) : QColor(Qt::white))
                << c.width << " " << p.x();
    }
}

TEST_F(BrushMaterialListTest, DownloadsMakeBrushesOfSettingsScriptsAndTips)
{
    server.answer(listPath,
                  {200,
                   "application/json",
                   listReply(4, brushItem(7) + "," + brushItem(8) + "," + brushItem(9) + "," + brushItem(10)),
                   {},
                   false});
    // Begins with a comma, as brushItem() needs, and is shared by brushes 8 and 10. The address is
    // put together here because the server's base address is known only at run time.
    const QByteArray tipFile = R"(,"file":{"url":")" + server.baseUrl().toUtf8() + R"(/files/tip","uuid":")" + tipUuid
        + R"(","contentType":"image/png","width":4,"height":4})";
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(7, R"(,"scriptText":"function main() end")")));
    server.answer("/drive-api/v1/materials/brushes/8/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(8, tipFile)));
    server.answer("/drive-api/v1/materials/brushes/9/",
                  FakeCloudServer::envelopeReply(
                      "S000000", brushItem(9, R"(,"defaultSettings":{"type":"pen","label":"Fine pen","size":3})")));
    server.answer(
        "/drive-api/v1/materials/brushes/10/",
        FakeCloudServer::envelopeReply("S000000", brushItem(10, R"(,"defaultSettings":{"type":"odd"})" + tipFile)));
    server.answer("/files/tip", {200, "image/png", pngBytes(4, 4), {}, false});
    auto dialog = openDialog();
    // Each download ends before the next begins, so the brushes stand in the list in row order and
    // can be checked by index below.
    for (int row = 0; row < 4; ++row)
        download(*dialog, row);
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(dialog->addedBrushCount(), 4);
    ASSERT_EQ(list.brushes.size(), 4u);
    // Request 0 is the list, so request 1 is the one for brush 7's details.
    EXPECT_TRUE(QJsonDocument::fromJson(server.requests[1].body)
                    .object()
                    .value(QStringLiteral("body"))
                    .toObject()
                    .value(QStringLiteral("multiBrushSupported"))
                    .toBool());

    const tolv::TBrushInfo& script = list.brushes[0];
    EXPECT_EQ(script.kind, tolv::kBrushScript);
    EXPECT_EQ(script.name, u"Brush 7");
    EXPECT_EQ(script.cloudId, 7);
    const QString scriptName = QString::fromStdU16String(script.scriptFile);
    // The leading digits are not fixed by the test, so the name is matched by a pattern; the part
    // after them carries the brush's id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+_cloud_7\\.bs$")).match(scriptName).hasMatch())
        << scriptName.toStdString();
    EXPECT_EQ(filesIn("brush_script"), QStringList{scriptName});

    const tolv::TBrushInfo& tip = list.brushes[1];
    EXPECT_EQ(tip.kind, tolv::kBrushBitmap);
    EXPECT_EQ(tip.size, 80.0);
    EXPECT_EQ(tip.cloudUuid, QString::fromLatin1(tipUuid).toStdU16String());
    const QString tipName = QString::fromStdU16String(tip.tipFile);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+_cloud_8_%1\\.png$").arg(QLatin1String(tipHex)))
                    .match(tipName)
                    .hasMatch())
        << tipName.toStdString();

    const tolv::TBrushInfo& pen = list.brushes[2];
    EXPECT_EQ(pen.kind, tolv::kBrushPen);
    // The label in the default settings wins over the title "Brush 9".
    EXPECT_EQ(pen.name, u"Fine pen");
    EXPECT_TRUE(pen.scriptFile.empty());
    EXPECT_TRUE(pen.tipFile.empty());

    // No known type but a file: a bitmap brush of size 80, its tip under a name of its own.
    const tolv::TBrushInfo& unknown = list.brushes[3];
    EXPECT_EQ(unknown.kind, tolv::kBrushBitmap);
    EXPECT_EQ(unknown.size, 80.0);
    EXPECT_EQ(unknown.name, u"Brush 10");
    // Brushes 8 and 10 have the same tip uuid, so a name made from the uuid alone would leave one
    // file instead of two.
    EXPECT_EQ(filesIn("brush_bitmap").size(), 2);
}

// Four ways to fail: a script that does not parse, a tip that is no image, a brush with no content
// and an error reply. Each must give exactly one message and leave neither a brush nor a file.
TEST_F(BrushMaterialListTest, ABrokenOrHostileBrushReportsAndAddsNothing)
{
    server.answer(listPath,
                  {200,
                   "application/json",
                   listReply(4, brushItem(7) + "," + brushItem(8) + "," + brushItem(9) + "," + brushItem(11)),
                   {},
                   false});
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(7, R"(,"scriptText":"this is not lua ((")")));
    server.answer("/drive-api/v1/materials/brushes/8/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 brushItem(8,
                                                           R"(,"file":{"url":")" + server.baseUrl().toUtf8()
                                                               + R"(/files/bad","uuid":")" + tipUuid
                                                               + R"(","contentType":"image/png"})")));
    // Status and content type are those of a good reply, so only decoding the bytes can show the
    // failure.
    server.answer("/files/bad", {200, "image/png", "not a picture", {}, false});
    // No settings, no file and no script: nothing to make a brush of.
    server.answer("/drive-api/v1/materials/brushes/9/", FakeCloudServer::envelopeReply("S000000", brushItem(9)));
    server.answer("/drive-api/v1/materials/brushes/11/", FakeCloudServer::envelopeReply("E000001", "{}", 500));
    auto dialog = openDialog();
    for (int row = 0; row < 4; ++row)
        download(*dialog, row);
    EXPECT_EQ(dialog->addedBrushCount(), 0);
    EXPECT_TRUE(list.brushes.empty());
    EXPECT_TRUE(filesIn("brush_script").isEmpty());
    EXPECT_TRUE(filesIn("brush_bitmap").isEmpty());
    ASSERT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Brush (Brush 7) download failed."));
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("Brush (Brush 8) download failed."));
    EXPECT_EQ(boxes.boxes[2].text, QStringLiteral("Brush (Brush 9) download failed."));
    EXPECT_EQ(boxes.boxes[3].text, QStringLiteral("Brush (Brush 11) download failed."));
    // A failed download must not leave the dialog blocked.
    EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(BrushMaterialListTest, BrushesAreAddedInTheOrderTheirDownloadsEndAndFindTheirRowsAfterANewPage)
{
    // The first page lists 8 before 7 and the reload lists 7 before 8, so each brush changes its
    // row.
    server.answerInTurn(listPath,
                        {{200, "application/json", listReply(2, brushItem(8) + "," + brushItem(7)), {}, false},
                         {200, "application/json", listReply(2, brushItem(7) + "," + brushItem(8)), {}, false}});
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(7, R"(,"scriptText":"function main() end")")));
    server.answer("/drive-api/v1/materials/brushes/8/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 brushItem(8,
                                                           R"(,"file":{"url":")" + server.baseUrl().toUtf8()
                                                               + R"(/files/tip","uuid":")" + tipUuid
                                                               + R"(","contentType":"image/png"})")));
    // The final `true` makes the server hold the reply until release() is called, which keeps
    // brush 8 unfinished for as long as the test needs.
    FakeCloudServer::TReply heldTip{200, "image/png", pngBytes(4, 4), {}, true};
    server.answer("/files/tip", heldTip);
    auto dialog = openDialog();
    // Not through download(), which would wait for the end of a download that is being held back.
    dialog->onBrushListDoubleClicked(dialog->model()->index(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/files/tip") == 1; }, 5000));
    // Row 1 is brush 7, a script without a tip file, so it finishes while brush 8 still waits and
    // comes first in the list.
    download(*dialog, 1);
    ASSERT_EQ(list.brushes.size(), 1u);
    EXPECT_EQ(list.brushes[0].cloudId, 7);
    // A new page puts the brushes in another order while the tip still comes: brush 8's row is found by
    // its id, and brush 7's row, now where brush 8 was, is left alone.
    dialog->on_button_reload_clicked();
    waitForPage(*dialog);
    ASSERT_EQ(dialog->model()->rowCount(), 2);
    QStandardItem* seven = dialog->model()->item(0);
    QStandardItem* eight = dialog->model()->item(1);
    EXPECT_TRUE(eight->data(DialogKesvBrushMaterialList::downloadingRole).toBool());
    // Set by hand as a marker. Brush 8 started in row 0, where 7 now stands; if its end were
    // reported by the old row, this flag would be cleared.
    seven->setData(true, DialogKesvBrushMaterialList::downloadingRole);
    server.release("/files/tip");
    ASSERT_TRUE(QTest::qWaitFor([this] { return list.brushes.size() == 2; }, 5000));
    EXPECT_EQ(list.brushes[1].cloudId, 8);
    EXPECT_FALSE(eight->data(DialogKesvBrushMaterialList::downloadingRole).toBool());
    EXPECT_TRUE(seven->data(DialogKesvBrushMaterialList::downloadingRole).toBool());
    EXPECT_EQ(dialog->addedBrushCount(), 2);
}

// downloadBrush() returns only when the brush is finished or has failed, so its result and the
// files can be checked straight after the call.
TEST_F(BrushMaterialListTest, ALinkedBrushIsMadeByTheSameStepsUnderWaitDialogs)
{
    const QByteArray tipFile = R"(,"file":{"url":")" + server.baseUrl().toUtf8() + R"(/files/tip","uuid":")" + tipUuid
        + R"(","contentType":"image/png","width":4,"height":4})";
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(7, R"(,"scriptText":"function main() end")")));
    server.answer("/drive-api/v1/materials/brushes/8/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(8, tipFile)));
    server.answer("/files/tip", {200, "image/png", pngBytes(4, 4), {}, false});
    server.answer("/drive-api/v1/materials/brushes/9/",
                  FakeCloudServer::envelopeReply("S000000", brushItem(9, R"(,"scriptText":"this is not lua ((")")));
    const QString scripts = data.filePath(QStringLiteral("brush_script/"));
    const QString tips = data.filePath(QStringLiteral("brush_bitmap/"));

    tolv::TBrushInfo script;
    ASSERT_TRUE(DialogKesvBrushMaterialList::downloadBrush(7, script, scripts, tips));
    EXPECT_EQ(script.kind, tolv::kBrushScript);
    EXPECT_EQ(script.cloudId, 7);
    EXPECT_EQ(filesIn("brush_script"), QStringList{QString::fromStdU16String(script.scriptFile)});

    tolv::TBrushInfo tip;
    ASSERT_TRUE(DialogKesvBrushMaterialList::downloadBrush(8, tip, scripts, tips));
    EXPECT_EQ(tip.kind, tolv::kBrushBitmap);
    EXPECT_EQ(tip.cloudUuid, QString::fromLatin1(tipUuid).toStdU16String());
    EXPECT_EQ(filesIn("brush_bitmap"), QStringList{QString::fromStdU16String(tip.tipFile)});
    EXPECT_TRUE(boxes.boxes.empty());

    // A script the sandbox refuses is never stored; a brush the service does not have shows its error.
    tolv::TBrushInfo hostile;
    EXPECT_FALSE(DialogKesvBrushMaterialList::downloadBrush(9, hostile, scripts, tips));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Brush (Brush 9) download failed."));
    // The one file is still brush 7's script from above.
    EXPECT_EQ(filesIn("brush_script").size(), 1);
    tolv::TBrushInfo missing;
    // No answer was set up for this id, so the request fails and adds the second box.
    EXPECT_FALSE(DialogKesvBrushMaterialList::downloadBrush(404, missing, scripts, tips));
    EXPECT_EQ(boxes.boxes.size(), 2u);
}
