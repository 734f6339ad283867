#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"
#include "ui/project/project_tile.h"

namespace {

constexpr QRgb grey = 0xFFF0F0F0;
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb blue = 0xFF0000FF;
constexpr QRgb red = 0xFFFF0000;

// The checkerboard of a tile: 8-pixel cells, grey where the cell's column and row add up to an even number.
QRgb checkerAt(int x, int y)
{
    return (x / 8 + y / 8) % 2 == 0 ? grey : white;
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray png(const QImage& image)
{
    return pngBytesOf(image);
}

FakeCloudServer::TReply okReply(const QByteArray& body)
{
    return FakeCloudServer::envelopeReply("S000000", body);
}

const QByteArray comicPath = "/drive-api/v1/comics/42/";
const QByteArray comicItemsPath = "/drive-api/v1/comics/42/items/";
const QByteArray draftPath = "/drive-api/v1/draftcomics/7/";
const QByteArray draftItemsPath = "/drive-api/v1/draftcomics/7/items/";

} // namespace

// The tile is composed bit for bit: a 60 x 30 picture in a 120 x 150 cell scales to 120 x 60, which sits
// centred in the 134 rows below the 16-pixel badge band, from row 16 + (150 - 60 - 16) / 2 = 53 to row 112.
TEST(ProjectTile, ThePictureSitsCentredBelowTheBadgeBandOnTheCheckerboard)
{
    const QImage badge = solid(16, 16, red);
    for (const bool unread : {false, true}) {
        const QImage tile = ProjectTileFrame(badge, QSize(120, 150)).compose(solid(60, 30, blue), unread);
        ASSERT_EQ(tile.size(), QSize(120, 150));
        EXPECT_EQ(tile.format(), QImage::Format_RGB32);
        EXPECT_EQ(tile.dotsPerMeterX(), qRound(72 / 0.0254));
        const struct {
            int x;
            int y;
            QRgb expected;
        } pixels[] = {
            {0, 0, unread ? red : grey},
            {15, 15, unread ? red : checkerAt(15, 15)},
            {16, 0, checkerAt(16, 0)},
            {8, 0, unread ? red : white},
            {0, 52, checkerAt(0, 52)},
            {60, 52, checkerAt(60, 52)},
            {0, 53, blue},
            {119, 112, blue},
            {60, 113, checkerAt(60, 113)},
            {119, 149, checkerAt(119, 149)},
            {24, 130, checkerAt(24, 130)},
        };
        for (const auto& p : pixels)
            EXPECT_EQ(tile.pixel(p.x, p.y), p.expected) << p.x << "," << p.y << " unread " << unread;
    }
    // A tall picture fits the band's height instead: 40 x 80 in 80 x 105 scales to 44 x 89 (89 = 105 - 16),
    // from column (80 - 44) / 2 = 18 and row 16.
    const QImage tall = ProjectTileFrame(badge, QSize(80, 105)).compose(solid(40, 80, blue), false);
    ASSERT_EQ(tall.size(), QSize(80, 105));
    EXPECT_EQ(tall.pixel(17, 60), checkerAt(17, 60));
    EXPECT_EQ(tall.pixel(18, 16), blue);
    EXPECT_EQ(tall.pixel(61, 104), blue);
    EXPECT_EQ(tall.pixel(62, 60), checkerAt(62, 60));
    EXPECT_EQ(tall.pixel(40, 15), checkerAt(40, 15));
}

TEST(ProjectTile, APictureThatCannotBeMadeIntoATileGivesNone)
{
    const QImage badge = solid(16, 16, red);
    EXPECT_TRUE(ProjectTileFrame(badge, QSize(120, 150)).compose(QImage(), true).isNull());
    EXPECT_TRUE(ProjectTileFrame(badge, QSize(120, 16)).compose(solid(4, 4, blue), false).isNull());
    EXPECT_TRUE(ProjectTileFrame(badge, QSize(0, 150)).compose(solid(4, 4, blue), false).isNull());
}

// One frame serves every page of a grid step with the same working images: pictures of other sizes and
// shapes in turn, with and without the badge, must each give the very tile a frame of their own gives, at
// every grid size the slider takes.
TEST(ProjectTile, AFrameGivesEachPageTheTileOfItsOwnPicture)
{
    const auto pattern = [](int w, int h, int seed) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgba(x * 7 + seed, y * 5, (x ^ y) * 3, 255 - (x + y + seed) % 200));
        return image;
    };
    const QImage pages[] = {pattern(37, 53, 0), pattern(60, 30, 11), pattern(12, 90, 23), pattern(37, 53, 40)};
    const QImage badge = solid(16, 16, red);
    for (int side = 80; side <= 300; side += 20) {
        const QSize cell(side, side + 25);
        ProjectTileFrame shared(badge, cell);
        for (int k = 0; k < int(std::size(pages)); ++k) {
            const bool unread = k % 2 == 1;
            const QImage tile = shared.compose(pages[k], unread);
            EXPECT_EQ(tile, ProjectTileFrame(badge, cell).compose(pages[k], unread)) << side << " page " << k;
            // The tile says it is opaque: its translucent pictures must have left every stored word opaque.
            for (int y = 0; y < tile.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
                for (int x = 0; x < tile.width(); ++x)
                    ASSERT_EQ(qAlpha(row[x]), 255) << side << " page " << k << " at " << x << "," << y;
            }
        }
    }
}

// Tiles over the recycled buffers are the tiles each page's own memory gives. A buffer goes to the next tile
// only once nothing shows its tile any more: a pixmap still showing one keeps its pixels, and tiles outlive
// the buffers' owner. A cell larger than the buffers still gets its tile.
TEST(ProjectTile, RecycledBuffersServeANewTileOnlyOnceTheOldOneIsGone)
{
    cloudTestApplication();
    const QImage badge = solid(16, 16, red);
    const QSize cell(120, 145);
    auto buffers = std::make_unique<ProjectTileBuffers>(QSize(150, 175));
    ProjectTileFrame frame(badge, cell, buffers.get());
    ProjectTileFrame own(badge, cell);
    const QImage pictureA = solid(60, 30, blue);
    const QImage pictureB = solid(30, 60, red);

    QImage first = frame.compose(pictureA, true);
    EXPECT_EQ(first, own.compose(pictureA, true));
    const uchar* firstBits = first.constBits();
    first = QImage();
    QImage second = frame.compose(pictureB, false);
    EXPECT_EQ(second.constBits(), firstBits);
    EXPECT_EQ(second, own.compose(pictureB, false));

    const QPixmap shown = QPixmap::fromImage(std::move(second));
    const QImage third = frame.compose(pictureA, false);
    EXPECT_NE(third.constBits(), firstBits);
    EXPECT_EQ(shown.toImage(), own.compose(pictureB, false));

    buffers.reset();
    EXPECT_EQ(third, own.compose(pictureA, false));
    EXPECT_EQ(shown.toImage(), own.compose(pictureB, false));

    ProjectTileBuffers small(QSize(80, 105));
    EXPECT_EQ(ProjectTileFrame(badge, cell, &small).compose(pictureA, true), own.compose(pictureA, true));
}

TEST(ProjectTile, AThumbnailFileIsReadOnlyWhenItIsASmallPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto write = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // A PNG header that claims 100000 x 100000 pixels: only its first chunk is there.
    QByteArray huge = png(solid(1, 1, blue)).left(33);
    const char side[4] = {0x00, 0x01, char(0x86), char(0xA0)};
    huge.replace(16, 4, QByteArray(side, 4));
    huge.replace(20, 4, QByteArray(side, 4));
    const QImage good = readProjectThumbnail(write("good.png", png(solid(3, 2, blue))));
    ASSERT_EQ(good.size(), QSize(3, 2));
    EXPECT_EQ(good.pixel(2, 1), blue);
    EXPECT_TRUE(readProjectThumbnail(write("huge.png", huge)).isNull());
    EXPECT_TRUE(readProjectThumbnail(write("text.png", "not a picture")).isNull());
    EXPECT_TRUE(readProjectThumbnail(write("cut.png", png(solid(64, 64, blue)).left(60))).isNull());
    EXPECT_TRUE(readProjectThumbnail(folder.filePath(QStringLiteral("missing.png"))).isNull());
}

class ProjectGridTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(cache.isValid());
        previousCache_ = std::exchange(Kesv::FileBase::cacheRoot(), cache.path() + QLatin1Char('/'));
        window = std::make_unique<DialogProject>();
        window->closeCanvasesOfProject = [](qint64) { return true; };
        window->visibilityChanged = [this](bool visible) { visibility.push_back(visible); };
    }
    void TearDown() override
    {
        window.reset();
        Kesv::FileBase::cacheRoot() = previousCache_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    // Opens the comic 42 with the given JSON and page list and waits for both.
    void openComic(const QByteArray& json, const FakeCloudServer::TReply& items)
    {
        server.answer(comicPath, okReply(json));
        server.answer(comicItemsPath, items);
        Kesv::Comic comic(42);
        window->openProject(&comic, false, false);
    }
    void openDraft(const QByteArray& items, const char* role = "moderator")
    {
        server.answer(draftPath,
                      okReply(R"({"id":7,"type":"draftcomic","requesterPermission":")" + QByteArray(role) + R"("})"));
        server.answer(draftItemsPath, okReply(items));
        Kesv::DraftComic draft(7);
        window->openProject(&draft, false, false);
    }
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = cache.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QImage iconOf(int row) const
    {
        const QSize size = window->grid->gridSize();
        return window->model->item(row)->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QByteArray thumbnailJson(const char* file, const char* uuid) const
    {
        return R"({"url":")" + server.baseUrl().toUtf8() + "/files/" + file + R"(","uuid":")" + uuid
            + R"(","contentType":"image/png"})";
    }

    QTemporaryDir cache;
    CloudBoxRecorder boxes;
    std::unique_ptr<DialogProject> window;
    std::vector<bool> visibility;

private:
    QString previousCache_;
};

TEST_F(ProjectGridTest, TheWindowStartsWithItsWidgetsAndTheirStates)
{
    const struct {
        const char* name;
        QString tip;
        bool enabled;
    } buttons[] = {
        {"toolButton_addItem", "Add a page", false},
        {"toolButton_removeItem", "Delete a page", false},
        {"toolButton_showItemDetail", "Show page details", false},
        {"toolButton_showItemVersions", "Show page version list", true},
        {"toolButton_openItem", "Open page", false},
        {"toolButton_openAsReference", "Open as a material", true},
        {"toolButton_reorderItem_first", "Move to Front", false},
        {"toolButton_reorderItem_prev", "Move Forward", false},
        {"toolButton_reorderItem_next", "Move Behind", false},
        {"toolButton_reorderItem_last", "Move to Last", false},
        {"pushButton_reloadContainer", "Reload", false},
    };
    for (const auto& b : buttons) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), b.tip) << b.name;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    }
    const struct {
        const char* name;
        QString text;
        bool enabled;
        bool hidden;
    } pushButtons[] = {
        {"pushButton_closeContainer", "Close", false, false},
        {"pushButton_showContainerDetail", "Detail", false, false},
        {"pushButton_previewContainer", "Open Preview", false, false},
        {"pushButton_publishContainer", "Post on Drawmere", false, false},
        {"pushButton_createSpreadCover", "Combine cover", true, false},
        {"button_importFiles", "Import File", true, true},
        {"button_exportAllPages", "Export All", true, true},
        {"pushButton_hide", "Hide", true, false},
    };
    for (const auto& b : pushButtons) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.text) << b.name;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
        EXPECT_EQ(button->isHidden(), b.hidden) << b.name;
    }
    const std::pair<const char*, QString> labels[] = {
        {"label_page", "Item:"}, {"label_reorder", "Reorder:"}, {"label_project", "Project:"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(window->findChild<QLabel*>(QLatin1String(name))->text(), text) << name;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Project"));
    EXPECT_EQ(window->size(), QSize(809, 600));
    EXPECT_EQ(window->sliderGridSize->minimum(), 80);
    EXPECT_EQ(window->sliderGridSize->maximum(), 300);
    EXPECT_EQ(window->sliderGridSize->value(), 120);
    EXPECT_EQ(window->sliderGridSize->toolTip(), QStringLiteral("Zoom Thumbnails"));
    EXPECT_EQ(window->grid->gridSize(), QSize(120, 150));
    EXPECT_EQ(window->grid->iconSize(), QSize(120, 120));
    EXPECT_FALSE(window->grid->isEnabled());
    EXPECT_EQ(window->grid->selectionModel(), window->selection);
    EXPECT_EQ(window->grid->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The project's commands follow the requester's role on it, after a list that came and after one that
// failed alike. The spread cover of outer 9000, spine 1000 and bleed 500 pixels is 2 x 9000 + 1000 + 2 x 500
// = 20000 wide, which may be combined; a bleed of 501 makes it 20002.
TEST_F(ProjectGridTest, TheProjectCommandsFollowTheRequestersRole)
{
    const QByteArray cover =
        R"(,"defaultUnit":"px","defaultOuterFrameWidth":9000,"defaultOuterFrameHeight":6000,"defaultSpineWidth":1000)";
    const struct {
        const char* name;
        QByteArray json;
        bool listFails;
        bool publish, add, import, exportAll, combine;
    } cases[] = {
        {"owner", R"("requesterPermission":"owner")" + cover + R"(,"defaultBleedWidth":500)", false, true, true, true,
         true, true},
        {"admin", R"("requesterPermission":"admin")" + cover + R"(,"defaultBleedWidth":500)", false, false, true, true,
         true, true},
        {"moderator", R"("requesterPermission":"moderator")", false, false, true, true, false, true},
        {"writer", R"("requesterPermission":"writer")", false, false, false, true, false, true},
        {"reader", R"("requesterPermission":"reader")", false, false, false, false, false, false},
        {"owner, cover too wide", R"("requesterPermission":"owner")" + cover + R"(,"defaultBleedWidth":501)", false,
         true, true, true, true, false},
        // 2 x 257 mm at 1200 dpi are 24283 pixels.
        {"owner, cover in millimetres too wide",
         R"("requesterPermission":"owner","defaultUnit":"mm","defaultDPI":1200,"defaultOuterFrameWidth":257,)"
         R"("defaultOuterFrameHeight":364)",
         false, true, true, true, true, false},
        {"moderator, list failed", R"("requesterPermission":"moderator")", true, false, true, true, false, true},
    };
    for (const auto& c : cases) {
        boxes.boxes.clear();
        openComic(R"({"id":42,"type":"comic",)" + c.json + "}",
                  c.listFails ? FakeCloudServer::TReply{500, "application/json", "{}", {}, false}
                              : okReply(R"({"totalItems":0,"items":[]})"));
        ASSERT_TRUE(window->isProjectOpen()) << c.name;
        EXPECT_EQ(boxes.boxes.size(), c.listFails ? 1u : 0u) << c.name;
        EXPECT_TRUE(window->grid->isEnabled()) << c.name;
        EXPECT_EQ(window->model->rowCount(), 0) << c.name;
        for (QPushButton* always :
             {window->buttonClose, window->buttonReload, window->buttonPreview, window->buttonShowContainerDetail})
            EXPECT_TRUE(always->isEnabled()) << c.name << " " << always->objectName().toStdString();
        EXPECT_EQ(window->buttonPublish->isEnabled(), c.publish) << c.name;
        EXPECT_EQ(window->buttonAddItem->isEnabled(), c.add) << c.name;
        EXPECT_EQ(window->buttonImportFiles->isEnabled(), c.import) << c.name;
        EXPECT_EQ(window->buttonExportAllPages->isEnabled(), c.exportAll) << c.name;
        EXPECT_EQ(window->buttonCreateSpreadCover->isEnabled(), c.combine) << c.name;
        // A comic shows its import and export; without a current page the page commands are off.
        EXPECT_FALSE(window->buttonImportFiles->isHidden()) << c.name;
        EXPECT_FALSE(window->buttonOpenItem->isEnabled()) << c.name;
        ASSERT_TRUE(window->closeProject()) << c.name;
    }
    // A draft project has no export and no cover to combine, whatever the role.
    openDraft(R"({"totalItems":0,"items":[]})", "owner");
    EXPECT_TRUE(window->buttonPublish->isEnabled());
    EXPECT_TRUE(window->buttonAddItem->isEnabled());
    EXPECT_FALSE(window->buttonExportAllPages->isEnabled());
    EXPECT_FALSE(window->buttonCreateSpreadCover->isEnabled());
    EXPECT_TRUE(window->buttonImportFiles->isHidden());
}

TEST_F(ProjectGridTest, TheGridFollowsTheSliderWithinItsRange)
{
    const struct {
        int size;
        QSize grid;
        QSize icon;
    } cases[] = {
        {80, {80, 105}, {80, 80}},     {300, {300, 325}, {300, 300}}, {79, {300, 325}, {300, 300}},
        {301, {300, 325}, {300, 300}}, {121, {121, 146}, {121, 121}},
    };
    for (const auto& c : cases) {
        window->resizeGrid(c.size);
        EXPECT_EQ(window->grid->gridSize(), c.grid) << c.size;
        EXPECT_EQ(window->grid->iconSize(), c.icon) << c.size;
    }
    window->sliderGridSize->setValue(90);
    EXPECT_EQ(window->grid->gridSize(), QSize(90, 115));
}

// Entries that are not items are skipped, an entry without a thumbnail keeps the placeholder, and the rows
// carry their index, unread count and label in the list's order.
TEST_F(ProjectGridTest, RowsFollowTheListAndSkipWhatIsNoItem)
{
    openDraft(R"({"totalItems":5,"items":[
        {"id":11,"ordering":1,"title":"Intro","requesterNumberOfUnreadAnnotations":2,"thumbnail":null},
        3, "page", null,
        {"id":12,"requesterNumberOfUnreadAnnotations":-5},
        {"id":13,"ordering":2,"requesterNumberOfUnreadAnnotations":1e30,"thumbnail":{"url":"","uuid":"x"}}]})");
    ASSERT_EQ(window->model->rowCount(), 3);
    const struct {
        QString label;
        int unread;
        qint64 id;
    } rows[] = {{"1(Intro)", 2, 11}, {QObject::tr("未保存"), -1, 12}, {"2", -1, 13}};
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = window->model->index(row, 0);
        EXPECT_EQ(index.data().toString(), rows[row].label) << row;
        EXPECT_EQ(index.data(Qt::UserRole + 1).toInt(), row);
        EXPECT_EQ(index.data(Qt::UserRole + 2).toInt(), rows[row].unread) << row;
        EXPECT_FALSE(index.data(Qt::UserRole + 3).isValid()) << row;
        EXPECT_FALSE(window->model->item(row)->icon().isNull()) << row;
        ASSERT_NE(window->itemAt(index), nullptr);
        EXPECT_EQ(window->itemAt(index)->id(), rows[row].id);
    }
    // A row whose list index leaves the list names no item.
    for (const QVariant& bad : {QVariant(3), QVariant(-1), QVariant(QStringLiteral("x")), QVariant()}) {
        window->model->item(1)->setData(bad, Qt::UserRole + 1);
        EXPECT_EQ(window->itemAt(window->model->index(1, 0)), nullptr) << bad.toString().toStdString();
    }
    EXPECT_EQ(window->itemAt(QModelIndex()), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(server.requests.size() == 2);
}

// A thumbnail is shown as a tile at the grid's size, with the badge only on a page with unread annotations;
// a file that does not make a tile leaves the icon as it was.
TEST_F(ProjectGridTest, ATileShowsTheBadgeOnlyForUnreadAnnotationsAndBadFilesKeepTheIcon)
{
    openDraft(R"({"totalItems":2,"items":[{"id":11,"ordering":1,"requesterNumberOfUnreadAnnotations":1},
                                           {"id":12,"ordering":2,"requesterNumberOfUnreadAnnotations":0}]})");
    ASSERT_EQ(window->model->rowCount(), 2);
    window->resizeGrid(80);
    const QString picture = writeFile("p.png", png(solid(40, 80, blue)));
    for (int row = 0; row < 2; ++row)
        window->setItemThumbnail(window->model->item(row), picture);
    EXPECT_EQ(window->model->item(0)->data(Qt::UserRole + 3).toString(), picture);
    // 40 x 80 in 80 x 105: 44 x 89 from (18, 16), as in the tile's own test.
    const QImage unread = iconOf(0);
    const QImage read = iconOf(1);
    ASSERT_EQ(unread.size(), QSize(80, 105));
    ASSERT_EQ(read.size(), QSize(80, 105));
    EXPECT_EQ(read.pixel(0, 0), grey);
    EXPECT_EQ(read.pixel(8, 0), white);
    // The badge covers the top-left 16 x 16 pixels of the unread page alone.
    EXPECT_NE(unread.copy(0, 0, 16, 16), read.copy(0, 0, 16, 16));
    EXPECT_EQ(unread.copy(16, 0, 64, 105), read.copy(16, 0, 64, 105));
    EXPECT_EQ(unread.copy(0, 16, 80, 89), read.copy(0, 16, 80, 89));
    EXPECT_EQ(unread.pixel(18, 16), blue);
    EXPECT_EQ(read.pixel(61, 104), blue);
    EXPECT_EQ(read.pixel(17, 60), checkerAt(17, 60));

    QByteArray huge = png(solid(1, 1, blue)).left(33);
    const char side[4] = {0x00, 0x01, char(0x86), char(0xA0)};
    huge.replace(16, 4, QByteArray(side, 4));
    huge.replace(20, 4, QByteArray(side, 4));
    for (const QString& bad : {writeFile("text.png", "<html>"), writeFile("huge.png", huge), QString()}) {
        const qint64 before = window->model->item(1)->icon().cacheKey();
        window->updateItemIcon(window->model->item(1), bad);
        EXPECT_EQ(window->model->item(1)->icon().cacheKey(), before) << bad.toStdString();
    }
    window->updateItemIcon(nullptr, picture);
    // Growing the grid makes every tile anew from the kept picture, even with its file gone.
    ASSERT_TRUE(QFile::remove(picture));
    window->resizeGrid(300);
    EXPECT_EQ(iconOf(1).size(), QSize(300, 325));
    EXPECT_EQ(iconOf(1).pixel(150, 200), blue);
}

TEST_F(ProjectGridTest, ADownloadedThumbnailRebuildsTheTiles)
{
    server.answer("/files/a.png", {200, "image/png", png(solid(10, 10, blue)), {}, false});
    openDraft(R"({"totalItems":1,"items":[{"id":11,"ordering":1,"thumbnail":)"
              + thumbnailJson("a.png", "{5e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}") + "}]}");
    ASSERT_EQ(window->model->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->model->item(0)->data(Qt::UserRole + 3).isValid(); }, 10000));
    // The download resized the grid to the slider's 120: cells of 120 x 145, where 10 x 10 fits 120 x 129 as
    // 120 x 120 from row 16 + (145 - 120 - 16) / 2 = 20.
    EXPECT_EQ(window->grid->gridSize(), QSize(120, 145));
    const QImage tile = iconOf(0);
    ASSERT_EQ(tile.size(), QSize(120, 145));
    EXPECT_EQ(tile.pixel(60, 20), blue);
    EXPECT_EQ(tile.pixel(60, 139), blue);
    EXPECT_EQ(tile.pixel(60, 19), checkerAt(60, 19));
    EXPECT_EQ(tile.pixel(60, 140), checkerAt(60, 140));
}

// The page commands follow the current page: remove by the role on the page, the moves by the role on the
// project.
TEST_F(ProjectGridTest, SelectionEnablesThePageCommandsByRole)
{
    openDraft(R"({"totalItems":2,"items":[{"id":11,"requesterPermission":"moderator"},
                                           {"id":12,"requesterPermission":"writer"}]})",
              "moderator");
    QToolButton* always[] = {window->buttonOpenItem,         window->buttonShowItemDetail,
                             window->buttonShowItemVersions, window->buttonOpenAsReference,
                             window->buttonReorderFirst,     window->buttonReorderLast};
    for (QToolButton* button : always)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    window->selection->setCurrentIndex(window->model->index(1, 0), QItemSelectionModel::ClearAndSelect);
    for (QToolButton* button : always)
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window->buttonRemoveItem->isEnabled());
    // The last page moves forward only, the first behind only.
    EXPECT_TRUE(window->buttonReorderPrev->isEnabled());
    EXPECT_FALSE(window->buttonReorderNext->isEnabled());
    window->selection->setCurrentIndex(window->model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(window->buttonRemoveItem->isEnabled());
    EXPECT_FALSE(window->buttonReorderPrev->isEnabled());
    EXPECT_TRUE(window->buttonReorderNext->isEnabled());
    window->selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    for (QToolButton* button : always)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window->buttonRemoveItem->isEnabled());
    EXPECT_FALSE(window->buttonReorderPrev->isEnabled());
    EXPECT_FALSE(window->buttonReorderNext->isEnabled());
    ASSERT_TRUE(window->closeProject());

    // A writer of the project moves nothing, whatever the page allows.
    openDraft(R"({"totalItems":1,"items":[{"id":11,"requesterPermission":"owner"}]})", "writer");
    window->selection->setCurrentIndex(window->model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(window->buttonRemoveItem->isEnabled());
    EXPECT_FALSE(window->buttonReorderFirst->isEnabled());
    EXPECT_FALSE(window->buttonReorderLast->isEnabled());
}

TEST_F(ProjectGridTest, AGoodCloseLeavesAnEmptyDisabledGrid)
{
    openDraft(R"({"totalItems":1,"items":[{"id":11}]})", "owner");
    ASSERT_EQ(window->model->rowCount(), 1);
    window->selection->setCurrentIndex(window->model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(window->closeProject());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Project"));
    EXPECT_EQ(window->model->rowCount(), 0);
    EXPECT_FALSE(window->grid->isEnabled());
    EXPECT_EQ(window->currentItem(), nullptr);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             window->buttonAddItem, window->buttonRemoveItem, window->buttonOpenItem, window->buttonOpenAsReference,
             window->buttonShowItemDetail, window->buttonShowItemVersions, window->buttonReorderFirst,
             window->buttonClose, window->buttonReload, window->buttonShowContainerDetail,
             window->buttonCreateSpreadCover, window->buttonImportFiles, window->buttonExportAllPages})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window->isVisible());
    // The main window's project button followed the window: shown at the open, hidden at the close.
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

// Closing while the pages are on their way drops their reply: it never reaches a window without a project.
TEST_F(ProjectGridTest, ClosingDuringThePageFetchDropsItsReply)
{
    server.answer(draftPath, okReply(R"({"id":7,"type":"draftcomic"})"));
    FakeCloudServer::TReply held = okReply(R"({"totalItems":1,"items":[{"id":11}]})");
    held.hold = true;
    server.answer(draftItemsPath, held);
    Kesv::DraftComic draft(7);
    window->openProject(&draft, false, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount(draftItemsPath) == 1; }, 10000));
    const QPointer<KesvApiProxy> fetch = window->findChild<KesvApiProxy*>();
    ASSERT_FALSE(fetch.isNull());
    ASSERT_TRUE(window->closeProject());
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&fetch] { return fetch.isNull(); }, 10000));
    EXPECT_EQ(window->model->rowCount(), 0);
    EXPECT_FALSE(window->grid->isEnabled());
    EXPECT_FALSE(window->buttonClose->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
}

// A page saved to the cloud from a canvas asks for a reload; the next show does it, once.
TEST_F(ProjectGridTest, ShowingAfterACloudSaveReloadsOnce)
{
    openDraft(R"({"totalItems":0,"items":[]})");
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*window) == 0; }, 10000));
    window->hide();
    server.requests.clear();
    window->loadProjectLater();
    window->show();
    // The reload's call is under way from the show on: the count that sees none below sees it.
    EXPECT_EQ(cloudRepliesAlive(*window), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 2; }, 10000));
    EXPECT_EQ(server.requests[0].path, draftPath);
    EXPECT_EQ(server.requests[1].path, draftItemsPath);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->buttonReload->isEnabled(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*window) == 0; }, 10000));
    window->hide();
    window->show();
    EXPECT_EQ(cloudRepliesAlive(*window), 0);
    EXPECT_EQ(server.requests.size(), 2);
}

// With pages A, B, C, D (ids 101 to 104) and C current, each move sends the whole order as the service is to
// keep it, and the project is fetched anew; the first page moved forward and the last moved behind send nothing.
TEST_F(ProjectGridTest, TheMovesSendTheWholeNewOrder)
{
    const QByteArray reorderPath = draftItemsPath + "_reorder/";
    server.answer(reorderPath, okReply("{}"));
    openDraft(R"({"totalItems":4,"items":[{"id":101},{"id":102},{"id":103},{"id":104}]})");
    ASSERT_EQ(window->model->rowCount(), 4);
    const struct {
        const char* name;
        void (DialogProject::*move)();
        int current;
        QByteArray sent;
    } moves[] = {
        {"Move to Front", &DialogProject::reorderItemToFirst, 2, "[103,101,102,104]"},
        {"Move to Last", &DialogProject::reorderItemToLast, 2, "[101,102,104,103]"},
        {"Move Behind", &DialogProject::reorderItemToNext, 2, "[101,102,104,103]"},
        {"Move Forward", &DialogProject::reorderItemToPrev, 2, "[101,103,102,104]"},
        {"first forward", &DialogProject::reorderItemToPrev, 0, {}},
        {"last behind", &DialogProject::reorderItemToNext, 3, {}},
    };
    for (const auto& m : moves) {
        server.requests.clear();
        window->selection->setCurrentIndex(window->model->index(m.current, 0), QItemSelectionModel::ClearAndSelect);
        // The last move's calls are gone, so that the count shows this move's alone.
        ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*window) == 0; }, 10000)) << m.name;
        const qsizetype alive = cloudRepliesAlive(*window);
        (window.get()->*m.move)();
        if (m.sent.isEmpty()) {
            // A call would have made its reply below the window as it was sent.
            EXPECT_EQ(cloudRepliesAlive(*window), alive) << m.name;
            continue;
        }
        // The order is answered within the move; the project's fetch that follows is under way.
        EXPECT_EQ(cloudRepliesAlive(*window), alive + 1) << m.name;
        // The order, then the project and its pages.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 3; }, 10000)) << m.name;
        EXPECT_EQ(server.requests[0].path, reorderPath) << m.name;
        EXPECT_EQ(QJsonDocument::fromJson(server.requests[0].body).toJson(QJsonDocument::Compact),
                  R"({"body":{"ordered":)" + m.sent + "}}")
            << m.name;
        EXPECT_EQ(server.requests[1].path, draftPath) << m.name;
        EXPECT_EQ(server.requests[2].path, draftItemsPath) << m.name;
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->buttonReload->isEnabled(); }, 10000)) << m.name;
        ASSERT_EQ(window->model->rowCount(), 4) << m.name;
    }
    // A refused order is shown and nothing is fetched again.
    server.answer(reorderPath, FakeCloudServer::envelopeReply("E000404", "{}"));
    server.requests.clear();
    boxes.boxes.clear();
    window->selection->setCurrentIndex(window->model->index(1, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*window) == 0; }, 10000));
    window->reorderItemToFirst();
    // The order is sent and answered before the move returns; a fetch after it would be under way.
    EXPECT_EQ(cloudRepliesAlive(*window), 0);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}
