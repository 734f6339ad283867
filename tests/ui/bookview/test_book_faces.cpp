#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/image32.h"
#include "tests/support/picture_side_cases.h"
#include "tests/ui/bookview/bookview_test_application.h"
#include "ui/bookview/book_faces.h"
#include "ui/bookview/book_view_generate_image.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

namespace {

QJsonObject json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The faces as text: each face's slots by item id in reading order, "-" for a blank slot.
QString facesText(const Kesv::FaceList& list)
{
    QStringList faces;
    for (const Kesv::Face& face : list.faces) {
        QStringList cells;
        for (const Kesv::BookItemBase* page : face.pages)
            cells << (page ? QString::number(page->id()) : QStringLiteral("-"));
        faces << QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return faces.join(QLatin1Char(' '));
}

// Items by "id:kind:spread" words; the kind is left out for a draft's items.
QString itemsJson(const QStringList& items)
{
    QStringList objects;
    for (const QString& item : items) {
        const QStringList parts = item.split(QLatin1Char(':'));
        QString object = QStringLiteral(R"({"id":%1)").arg(parts[0]);
        if (parts.size() > 1 && !parts[1].isEmpty())
            object += QStringLiteral(R"(,"comicItemType":"%1")").arg(parts[1]);
        if (parts.size() > 2)
            object += QStringLiteral(R"(,"renditionPageSpread":"%1")").arg(parts[2]);
        objects << object + QLatin1Char('}');
    }
    return QStringLiteral(R"({"items":[%1]})").arg(objects.join(QLatin1Char(',')));
}

} // namespace

// Pairing in every reading direction, the first page's default place, pages bound to a side or the
// centre, and the cover faces of each cover source; a duplicate cover and nonpage items are in no face.
TEST(BookFaces, PagesPairBySpreadAndDirectionAfterTheCoverFaces)
{
    struct TCase {
        const char* what;
        bool draft;
        int direction;
        int firstSpread;
        int coverSource;
        QStringList items;
        const char* faces;
    };
    const QStringList autoPages5 = {"1:page:auto", "2:page:auto", "3:page:auto", "4:page:auto", "5:page:auto"};
    const TCase cases[] = {
        {"empty comic, covers with spine", false, 1, 1, 4, {}, "[-,-,-] [-,-]"},
        {"empty draft", true, 1, 1, 0, {}, ""},
        {"ltr auto pairs, odd last", false, 1, 1, 0, autoPages5, "[1,2] [3,4] [5,-]"},
        {"ltr first right", false, 1, 4, 0, autoPages5, "[-,1] [2,3] [4,5]"},
        {"rtl first left", false, 2, 3, 0, {"1:page:auto", "2:page:auto", "3:page:auto"}, "[-,1] [2,3]"},
        {"rtl first right is no blank", false, 2, 4, 0, {"1:page:auto", "2:page:auto", "3:page:auto"}, "[1,2] [3,-]"},
        {"first center", false, 1, 2, 0, {"1:page:auto", "2:page:auto", "3:page:auto"}, "[1] [2,3]"},
        {"ltr left page after an unpaired one",
         false,
         1,
         1,
         0,
         {"1:page:auto", "2:page:left", "3:page:auto"},
         "[1,-] [2,3]"},
        {"ltr right pages start after a blank", false, 1, 1, 0, {"1:page:right", "2:page:right"}, "[-,1] [-,2]"},
        {"rtl right page after an unpaired one", false, 2, 1, 0, {"1:page:auto", "2:page:right"}, "[1,-] [2,-]"},
        {"rtl left page starts after a blank", false, 2, 1, 0, {"1:page:left", "2:page:auto"}, "[-,1] [2,-]"},
        {"center stands alone", false, 1, 1, 0, {"1:page:auto", "2:page:center", "3:page:auto"}, "[1,-] [2] [3,-]"},
        {"ttb after covers",
         false,
         3,
         4,
         2,
         {"20:cover4", "21:cover1", "1:page:auto", "2:page:left", "3:page:center"},
         "[20,21] [1] [2] [3]"},
        {"first cover of a kind wins, nonpage hidden",
         false,
         1,
         1,
         2,
         {"20:cover4", "22:cover4", "21:cover1", "30:nonpage", "1:page:auto", "2:page:auto"},
         "[20,21] [1,2]"},
        {"single1", false, 1, 1, 1, {"21:cover1"}, "[-,21]"},
        {"single4", false, 1, 1, 3, {"23:cover3", "20:cover4", "21:cover1", "22:cover2"}, "[20,21] [22,23]"},
        {"single4spine", false, 1, 1, 4, {"24:spine", "20:cover4", "21:cover1"}, "[20,24,21] [-,-]"},
        {"spread1", false, 1, 1, 5, {"26:cover14", "27:cover23"}, "[26]"},
        {"spread2 without the inside", false, 1, 1, 6, {"26:cover14"}, "[26] [-]"},
        {"no source, plain cover", false, 1, 1, 0, {"25:cover", "1:page:auto"}, "[25] [1,-]"},
        {"no source, other covers hidden", false, 1, 1, 0, {"20:cover4", "1:page:auto"}, "[1,-]"},
        {"unknown source", false, 1, 1, 9, {"20:cover4", "1:page:auto"}, "[1,-]"},
        // The model reads a kind word it does not know as nonpage.
        {"unknown kind word", false, 1, 1, 0, {"1:bogus:auto", "2:page:auto"}, "[2,-]"},
        {"draft pairs", true, 1, 1, 0, {"1::auto", "2::auto", "3::auto"}, "[1,2] [3,-]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Kesv::BookBase> book;
        std::unique_ptr<Kesv::IImageItemList> list;
        if (c.draft) {
            auto draft = std::make_unique<Kesv::DraftComic>(8);
            list = std::make_unique<Kesv::DraftComicItemList>(draft.get());
            book = std::move(draft);
        } else {
            auto comic = std::make_unique<Kesv::Comic>(7);
            comic->setCoverSourceType(c.coverSource);
            list = std::make_unique<Kesv::ComicItemList>(comic.get());
            book = std::move(comic);
        }
        book->setPageProgressionDirection(c.direction);
        book->setDefaultRenditionFirstPageSpread(c.firstSpread);
        list->resourceList().importFromJson(json(itemsJson(c.items)));
        Kesv::FaceList faces;
        faces.build(book.get(), list.get());
        EXPECT_EQ(facesText(faces), QString::fromLatin1(c.faces));
        EXPECT_EQ(faces.book, book.get());
        EXPECT_EQ(faces.itemList, list.get());
    }
}

class BookFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bookViewTestApplication();
        comic.setPageProgressionDirection(1);
        comic.setCoverSourceType(4);
        list.importFromJson(json(itemsJson({"20:cover4", "24:spine", "21:cover1", "1:page:auto", "2:page:auto"})));
        faces.build(&comic, &list);
        ASSERT_EQ(facesText(faces), QStringLiteral("[20,24,21] [-,-] [1,2]"));
    }
    Kesv::ComicItem& item(int index) { return *list.at(index); }
    // The page's applied version with an export file of the size, on disk when a path is given.
    void giveExportFile(Kesv::ComicItem& page, int width, int height, const QString& localPath = QString())
    {
        Kesv::ImageVersion& applied = page.appliedVersion();
        applied.markLoaded();
        applied.setVersionNumber(1);
        applied.exportFile().importFromJson(
            json(QStringLiteral(R"({"url":"https://files.kestrova.invalid/e.png","width":%1,"height":%2})")
                     .arg(width)
                     .arg(height)));
        applied.exportFile().setLocalFilePath(localPath);
    }
    void giveThumbnail(Kesv::ComicItem& page, int width, int height, const QString& localPath = QString())
    {
        page.thumbnail().importFromJson(
            json(QStringLiteral(R"({"url":"https://files.kestrova.invalid/t.png","width":%1,"height":%2})")
                     .arg(width)
                     .arg(height)));
        page.thumbnail().setLocalFilePath(localPath);
    }

    Kesv::Comic comic{7};
    Kesv::ComicItemList list{&comic};
    Kesv::FaceList faces;
};

// The composed face holds the spine between the covers; the thumbnail leaves it out. Sizes the pages do
// not tell give the fallback.
TEST_F(BookFaceTest, SizesOfComposedFacesAndThumbnails)
{
    const Kesv::Face& outside = faces.faces[0];
    const Kesv::Face& blank = faces.faces[1];
    const Kesv::Face& pages = faces.faces[2];
    EXPECT_EQ(outside.imageSize(), QSize(300, 300));
    EXPECT_EQ(blank.imageSize(), QSize(300, 300));
    EXPECT_EQ(blank.thumbnailSize(), QSize(300, 300));

    giveExportFile(item(0), 100, 200);
    // One cover known: the sheet as twice that cover, the spine not known.
    EXPECT_EQ(outside.imageSize(), QSize(200, 200));
    giveExportFile(item(2), 120, 180);
    giveExportFile(item(1), 10, 230);
    EXPECT_EQ(outside.imageSize(), QSize(100 + 120 + 10, 230));
    giveThumbnail(item(0), 50, 100);
    giveThumbnail(item(1), 5, 500);
    giveThumbnail(item(2), 60, 90);
    EXPECT_EQ(outside.thumbnailSize(), QSize(110, 100));

    giveExportFile(item(3), 40, 60);
    EXPECT_EQ(pages.imageSize(), QSize(80, 60));
    // A single-slot face of a known page takes its size.
    Kesv::Face single;
    single.pages = {&item(3)};
    EXPECT_EQ(single.imageSize(), QSize(40, 60));
    single.pages = {nullptr};
    EXPECT_EQ(single.imageSize(), QSize(300, 300));
}

// A page is ready when its export file is on disk or it has none, or, without an applied version, once
// it is fetched; blank slots are always ready.
TEST_F(BookFaceTest, AFaceIsReadyWhenEveryPagePictureIs)
{
    EXPECT_TRUE(faces.faces[1].isImageReady());
    Kesv::Face& pages = faces.faces[2];
    EXPECT_FALSE(pages.isImageReady());
    item(3).setLoaded(true);
    item(4).setLoaded(true);
    EXPECT_TRUE(pages.isImageReady());
    giveExportFile(item(3), 40, 60);
    EXPECT_FALSE(pages.isImageReady());
    giveExportFile(item(3), 40, 60, QStringLiteral("/tmp/page.png"));
    EXPECT_TRUE(pages.isImageReady());
    EXPECT_EQ(faces.faceOf(&item(4)), &faces.faces[2]);
    EXPECT_EQ(faces.faceOf(nullptr), nullptr);
}

// The icon is made once the last page's thumbnail is settled: white, the pictures at their own sizes,
// the first page on the reading side's start, the spine left out, a missing picture leaving white.
TEST_F(BookFaceTest, TheIconPlacesEachThumbnailOnItsSideAndSkipsTheSpine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto saved = [&folder](const char* name, int width, int height, QRgb colour) {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(colour);
        const QString path = folder.filePath(QLatin1String(name));
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    };
    giveThumbnail(item(0), 4, 6, saved("back.png", 4, 6, 0xFFFF0000u));
    giveThumbnail(item(1), 2, 8, saved("spine.png", 2, 8, 0xFF00FF00u));
    giveThumbnail(item(2), 3, 4, saved("front.png", 3, 4, 0xFF0000FFu));

    QStandardItemModel model;
    Kesv::Face& outside = faces.faces[0];
    model.appendRow(outside.item());
    EXPECT_FALSE(outside.updateThumbnail(comic, &item(0)));
    EXPECT_FALSE(outside.updateThumbnail(comic, &item(3))); // not one of its pages
    EXPECT_FALSE(outside.updateThumbnail(comic, &item(2)));
    EXPECT_TRUE(outside.updateThumbnail(comic, &item(1)));
    EXPECT_TRUE(outside.hasThumbnail);
    // 4 + 3 wide, 6 high; the back cover at (0, 0), the front at (4, 1).
    const QImage icon = outside.item()->icon().pixmap(QSize(7, 6)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(7, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            const QRgb expected = x < 4 ? 0xFFFF0000u : (y >= 1 && y < 5) ? 0xFF0000FFu : 0xFFFFFFFFu;
            EXPECT_EQ(icon.pixel(x, y), expected) << x << "," << y;
        }

    // Right to left: the first page goes right; a page without a picture leaves its place white.
    comic.setPageProgressionDirection(2);
    Kesv::Face& pages = faces.faces[2];
    model.appendRow(pages.item());
    giveThumbnail(item(3), 2, 2, saved("one.png", 2, 2, 0xFF000000u));
    giveThumbnail(item(4), 2, 4);
    EXPECT_FALSE(pages.updateThumbnail(comic, &item(3)));
    EXPECT_TRUE(pages.updateThumbnail(comic, &item(4)));
    const QImage spread = pages.item()->icon().pixmap(QSize(4, 4)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(spread.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const QRgb expected = (x >= 2 && y >= 1 && y < 3) ? 0xFF000000u : 0xFFFFFFFFu;
            EXPECT_EQ(spread.pixel(x, y), expected) << x << "," << y;
        }

    // A face of blank slots is settled at once but has no page to wait for; clearing forgets the icon.
    pages.clear();
    EXPECT_TRUE(pages.pages.isEmpty());
    EXPECT_FALSE(pages.hasThumbnail);
}

// A face's picture opens up to the largest canvas: 20000 and 20001 wide, a strip of 800 x 30000, real WebPs,
// a 600-dpi A4 page in group 4 and a grey JPEG of 5800 x 5800 at their size; 32761 wide, a PNG whose data inflates to 4
// GiB past its one row and WebPs whose data cannot fill their canvas load as nothing.
TEST(BookFaces, PicturesLoadUpToTheLargestCanvas)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TPictureSideCase& c : pictureSideCases) {
        SCOPED_TRACE(c.name);
        const QString path = writePictureSideCase(folder.path(), c);
        ASSERT_FALSE(path.isEmpty());
        const std::unique_ptr<tolv::CImage32> image = Kesv::loadImage32(path);
        ASSERT_EQ(image != nullptr, c.opens);
        if (image) {
            EXPECT_EQ(image->width, int32_t(c.width));
            EXPECT_EQ(image->height, int32_t(c.height));
            EXPECT_EQ(image->getPixel(image->width - 1, image->height - 1), 0xff000000u);
        }
    }
}

TEST(BookFaces, AFileThatIsNoPictureLoadsAsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\nnot really");
    file.close();
    EXPECT_EQ(Kesv::loadImage32(file.fileName()), nullptr);
    EXPECT_EQ(Kesv::loadImage32(folder.filePath(QStringLiteral("missing.png"))), nullptr);
}

namespace {

// A plain PNG of one colour, saved under the name.
QString savedPicture(const QTemporaryDir& folder, const char* name, int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = folder.filePath(QLatin1String(name));
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// The face picture by letters: '.' the plain light background, r g b the pages' colours.
void expectFaceHolds(const tolv::CImageTile<tolv::CImage32>& face, const std::vector<const char*>& rows)
{
    ASSERT_EQ(face.height(), int32_t(rows.size()));
    ASSERT_EQ(face.width(), int32_t(std::strlen(rows.front())));
    for (int32_t y = 0; y < face.height(); ++y)
        for (int32_t x = 0; x < face.width(); ++x) {
            const char c = rows[size_t(y)][x];
            const uint32_t expected = c == 'r' ? 0xFFFF0000u
                : c == 'g'                     ? 0xFF00FF00u
                : c == 'b'                     ? 0xFF0000FFu
                                               : 0xFFF0F0F0u;
            EXPECT_EQ(face.getPixel32(x, y), expected) << x << "," << y;
        }
}

} // namespace

// Pages are laid out by the reading direction, shorter ones centred with the odd pixel below, the spine
// in the middle pasted between the covers; a face narrower than 64 pixels has a plain light background.
TEST_F(BookFaceTest, TheWorkerLaysOutThePagesByTheReadingDirection)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    giveExportFile(item(3), 4, 6, savedPicture(folder, "one.png", 4, 6, 0xFFFF0000u));
    giveExportFile(item(4), 3, 3, savedPicture(folder, "two.PNG", 3, 3, 0xFF0000FFu));
    tolv::CImageTile<tolv::CImage32> face;
    ASSERT_TRUE(BookViewGenerateImage::renderFace(faces.faces[2], face, comic));
    expectFaceHolds(face, {"rrrr...", "rrrrbbb", "rrrrbbb", "rrrrbbb", "rrrr...", "rrrr..."});
    comic.setPageProgressionDirection(2);
    ASSERT_TRUE(BookViewGenerateImage::renderFace(faces.faces[2], face, comic));
    expectFaceHolds(face, {"...rrrr", "bbbrrrr", "bbbrrrr", "bbbrrrr", "...rrrr", "...rrrr"});

    // The outside of the cover sheet, 4 + 2 + 3 wide and as high as the spine.
    comic.setPageProgressionDirection(1);
    giveExportFile(item(0), 4, 6, savedPicture(folder, "back.png", 4, 6, 0xFFFF0000u));
    giveExportFile(item(1), 2, 8, savedPicture(folder, "spine.png", 2, 8, 0xFF00FF00u));
    giveExportFile(item(2), 3, 4, savedPicture(folder, "front.png", 3, 4, 0xFF0000FFu));
    ASSERT_TRUE(BookViewGenerateImage::renderFace(faces.faces[0], face, comic));
    expectFaceHolds(
        face, {"...gg....", "rrrgg....", "rrrgg.bbb", "rrrgg.bbb", "rrrgg.bbb", "rrrgg.bbb", "rrrgg....", "...gg...."});
}

// Only downloaded PNG files are drawn; a face whose pictures are not all on disk stays empty.
TEST_F(BookFaceTest, TheWorkerDrawsOnlyDownloadedPngPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A PNG under a JPEG name, and a picture that is no PNG at all.
    giveExportFile(item(3), 2, 2, savedPicture(folder, "one.jpg", 2, 2, 0xFFFF0000u));
    QFile broken(folder.filePath(QStringLiteral("two.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    giveExportFile(item(4), 2, 2, broken.fileName());
    tolv::CImageTile<tolv::CImage32> face;
    ASSERT_TRUE(BookViewGenerateImage::renderFace(faces.faces[2], face, comic));
    expectFaceHolds(face, {"....", "...."});

    giveExportFile(item(4), 2, 2);
    tolv::CImageTile<tolv::CImage32> notReady;
    EXPECT_FALSE(BookViewGenerateImage::renderFace(faces.faces[2], notReady, comic));
    EXPECT_EQ(notReady.width(), 0);
    // A size beyond what a face may take is not allocated.
    giveExportFile(item(3), BookViewGenerateImage::maxFaceSide, 8193, folder.filePath(QStringLiteral("one.png")));
    giveExportFile(item(4), 1, 1, folder.filePath(QStringLiteral("two.png")));
    EXPECT_FALSE(BookViewGenerateImage::renderFace(faces.faces[2], notReady, comic));
    EXPECT_EQ(notReady.width(), 0);
}

// The pyramid of a 1000 x 1500 page: the checkerboard's parameter is 15, and the seven levels halve
// with odd sides raised to even. Composed on a thread, the same bytes arrive as composed here; a pyramid
// whose receiver has gone is freed.
TEST_F(BookFaceTest, TheWorkerGivesTheSamePyramidOnAThreadAndFreesAnUnreceivedOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage page(1000, 1500, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    page.setPixel(0, 0, 0xFFFF0000u);
    const QString path = folder.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(page.save(path, "PNG"));
    giveExportFile(item(3), 1000, 1500, path);
    Kesv::Face single;
    single.pages = {&item(3)};

    BookViewGenerateImage here(4, &single, &comic);
    QSignalSpy emitted(&here, &BookViewGenerateImage::generateImageFinished);
    const TFacePyramidPtr mine = here.doWork();
    ASSERT_EQ(emitted.count(), 1);
    EXPECT_EQ(emitted[0][0].toInt(), 4);
    EXPECT_EQ(emitted[0][1].value<TFacePyramidPtr>(), mine);
    const tolv::CImageTile<tolv::CImage32>& face = *mine->face;
    ASSERT_EQ(face.width(), 1000);
    ASSERT_EQ(face.height(), 1500);
    EXPECT_EQ(face.getPixel32(0, 0), 0xFFFF0000u);
    // Cell 15: a pixel is white where ((14 & y) < 7) differs from ((14 & x) < 7).
    EXPECT_EQ(face.getPixel32(1, 0), 0xFFF0F0F0u);
    EXPECT_EQ(face.getPixel32(8, 0), 0xFFFFFFFFu);
    EXPECT_EQ(face.getPixel32(14, 1), 0xFFFFFFFFu);
    EXPECT_EQ(face.getPixel32(8, 8), 0xFFF0F0F0u);
    const QSize levels[] = {{500, 750}, {250, 376}, {126, 188}, {62, 94}, {32, 46}, {16, 24}, {8, 12}};
    for (int k = 1; k <= 7; ++k) {
        const auto* level = mine->pyramid->levelAt(k);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(QSize(level->width(), level->height()), levels[k - 1]) << k;
    }

    QObject receiver;
    TFacePyramidPtr theirs;
    std::weak_ptr<TFacePyramid> unreceived;
    for (bool receiverGone : {false, true}) {
        auto* thread = new QThread;
        auto* worker = new BookViewGenerateImage(4, &single, &comic);
        worker->moveToThread(thread);
        auto* lateReceiver = new QObject;
        if (receiverGone) {
            QObject::connect(worker, &BookViewGenerateImage::generateImageFinished, lateReceiver,
                             [&theirs](int, const TFacePyramidPtr& pyramid) { theirs = pyramid; });
            QObject::connect(
                worker, &BookViewGenerateImage::generateImageFinished, worker,
                [&unreceived](int, const TFacePyramidPtr& pyramid) { unreceived = pyramid; }, Qt::DirectConnection);
        } else {
            QObject::connect(worker, &BookViewGenerateImage::generateImageFinished, &receiver,
                             [&theirs](int, const TFacePyramidPtr& pyramid) { theirs = pyramid; });
        }
        // The test's thread waits for it: the quit is direct.
        QObject::connect(worker, &BookViewGenerateImage::generateImageFinished, thread, &QThread::quit,
                         Qt::DirectConnection);
        QObject::connect(thread, &QThread::started, worker, &BookViewGenerateImage::doWork);
        thread->start();
        ASSERT_TRUE(thread->wait(60000));
        delete worker;
        delete thread;
        if (receiverGone)
            delete lateReceiver;
        QCoreApplication::processEvents();
        if (!receiverGone) {
            delete lateReceiver;
            ASSERT_TRUE(theirs);
            for (int k = 0; k <= 7; ++k) {
                const auto* a = k == 0 ? mine->face.get() : mine->pyramid->levelAt(k);
                const auto* b = k == 0 ? theirs->face.get() : theirs->pyramid->levelAt(k);
                ASSERT_EQ(a->width(), b->width());
                ASSERT_EQ(a->height(), b->height());
                for (int32_t y = 0; y < a->height(); ++y)
                    for (int32_t x = 0; x < a->width(); ++x)
                        ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << k << ":" << x << "," << y;
            }
            theirs.reset();
        }
    }
    EXPECT_FALSE(theirs);
    EXPECT_TRUE(unreceived.expired());
}
