#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <memory>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/png_bytes.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/bookview/bookview_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr int ltr = 1;
constexpr int rtl = 2;
constexpr int ttb = 3;

QByteArray pngOf(int width, int height, QRgb colour)
{
    return pngBytesOf(QSize(width, height), QColor::fromRgba(colour));
}

} // namespace

class BookViewTest : public FakeCloudServiceTest<bookViewTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest::SetUp();
        previousCacheRoot = Kesv::FileBase::cacheRoot();
        Kesv::FileBase::cacheRoot() = folder.filePath(QStringLiteral("cache/"));
    }
    void TearDown() override
    {
        Kesv::FileBase::cacheRoot() = previousCacheRoot;
        FakeCloudServiceTest::TearDown();
    }

    // A fetched draft of the direction whose pages 1..count are width x 6 PNG files on the server; the
    // list of its pages held by the server when asked.
    DialogKesvBookView* openBook(int direction, int count, bool holdItems = false)
    {
        QStringList items;
        for (int id = 1; id <= count; ++id) {
            const QString item =
                QStringLiteral(R"({"id":%1,"ordering":%1,"appliedVersion":{"versionNumber":1,"isLoaded":true,)"
                               R"("exportFile":{"url":"%2/files/%1.png","width":%3,"height":6,"uuid":"%4"}}})")
                    .arg(id)
                    .arg(server.baseUrl())
                    .arg(id + 1)
                    .arg(QUuid::createUuid().toString());
            items << item;
            server.answer(QStringLiteral("/drive-api/v1/draftcomics/42/items/%1/").arg(id).toUtf8(),
                          FakeCloudServer::envelopeReply("S000000", item.toUtf8()));
            server.answer(QStringLiteral("/files/%1.png").arg(id).toUtf8(),
                          FakeCloudServer::statusReply(200, "image/png", pngOf(id + 1, 6, 0xFFFF0000u)));
        }
        FakeCloudServer::TReply list = FakeCloudServer::envelopeReply(
            "S000000", QStringLiteral(R"({"items":[%1]})").arg(items.join(QLatin1Char(','))).toUtf8());
        list.hold = holdItems;
        server.answer("/drive-api/v1/draftcomics/42/items/", list);
        auto book = std::make_unique<Kesv::DraftComic>(42);
        book->setTitle(QStringLiteral("Sea"));
        book->setPageProgressionDirection(direction);
        book->setLoaded(true);
        auto* view = new DialogKesvBookView(std::move(book));
        view->show();
        return view;
    }
    bool allArrived(const DialogKesvBookView& view, int files)
    {
        return QTest::qWaitFor([&] { return view.runningCount() == 0 && view.downloadedFiles().size() == files; },
                               10000);
    }

    SteppedClock clock;
    QString previousCacheRoot;
};

// Top-to-bottom books lead with the vertical buttons; the others with the horizontal ones, whose tool
// tips a right-to-left book swaps end for end.
TEST_F(BookViewTest, TheButtonsFollowTheReadingDirection)
{
    struct TCase {
        int direction;
        bool vertical;
        const char* leftEnd;
        const char* left;
        const char* right;
        const char* rightEnd;
    };
    const TCase cases[] = {
        {ltr, false, "Go to First Page", "Go to Previous Page", "Go to Next Page", "Go to Last Page"},
        {rtl, false, "Go to Last Page", "Go to Next Page", "Go to Previous Page", "Go to First Page"},
        {ttb, true, "Go to First Page", "Go to Previous Page", "Go to Next Page", "Go to Last Page"},
    };
    for (const TCase& c : cases) {
        QPointer<DialogKesvBookView> view = openBook(c.direction, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->runningCount() == 0 && view->itemView->isEnabled(); }, 10000));
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Sea"));
        EXPECT_EQ(view->navigationV->isHidden(), !c.vertical) << c.direction;
        for (QToolButton* button : {view->buttonLeftEnd, view->buttonLeft, view->buttonRight, view->buttonRightEnd})
            EXPECT_EQ(button->isHidden(), c.vertical) << c.direction;
        EXPECT_EQ(view->buttonLeftEnd->toolTip(), QLatin1String(c.leftEnd)) << c.direction;
        EXPECT_EQ(view->buttonLeft->toolTip(), QLatin1String(c.left)) << c.direction;
        EXPECT_EQ(view->buttonRight->toolTip(), QLatin1String(c.right)) << c.direction;
        EXPECT_EQ(view->buttonRightEnd->toolTip(), QLatin1String(c.rightEnd)) << c.direction;
        EXPECT_EQ(view->buttonUpEnd->toolTip(), QStringLiteral("Go to First Page"));
        EXPECT_EQ(view->buttonDownEnd->toolTip(), QStringLiteral("Go to Last Page"));
        EXPECT_EQ(view->buttonOpenAsReference->toolTip(), QStringLiteral("Open as a material"));
        EXPECT_EQ(view->labelNav->text(), QString());
        // No pages, no faces: the buttons lead nowhere.
        EXPECT_EQ(view->itemView->model()->rowCount(), 0);
        view->buttonRight->click();
        view->buttonDown->click();
        EXPECT_EQ(view->shownFace(), -1);
        view->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 10000));
    }
}

// The first face comes up once its picture is down; the buttons walk the faces by the direction, the
// first face's backward button changes nothing, and only a face on screen opens as a reference, whole.
TEST_F(BookViewTest, TheFirstFaceComesUpAndTheButtonsWalkTheBook)
{
    QPointer<DialogKesvBookView> view = openBook(ttb, 3);
    std::vector<QSize> references;
    view->openAsReference = [&references](const QImage& face) { references.push_back(face.size()); };
    view->buttonOpenAsReference->click();
    EXPECT_TRUE(references.empty());
    ASSERT_TRUE(allArrived(*view, 3));
    ASSERT_EQ(view->itemView->model()->rowCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shownFace() == 0; }, 10000));
    EXPECT_EQ(view->itemView->currentIndex().row(), 0);
    EXPECT_TRUE(view->buttonOpenAsReference->isEnabled());
    view->buttonOpenAsReference->click();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0], QSize(2, 6));

    view->buttonUp->click();
    EXPECT_EQ(view->shownFace(), 0);
    // The horizontal buttons are not the ones of a top-to-bottom book.
    view->buttonRight->click();
    EXPECT_EQ(view->shownFace(), 0);
    view->buttonDown->click();
    EXPECT_EQ(view->shownFace(), 1);
    EXPECT_EQ(view->itemView->currentIndex().row(), 1);
    view->buttonDownEnd->click();
    EXPECT_EQ(view->shownFace(), 2);
    view->buttonDown->click();
    EXPECT_EQ(view->shownFace(), 2);
    view->buttonUpEnd->click();
    EXPECT_EQ(view->shownFace(), 0);
    view->itemView->setCurrentIndex(view->itemView->model()->index(2, 0));
    EXPECT_EQ(view->shownFace(), 2);
    view->buttonOpenAsReference->click();
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[1], QSize(4, 6));
    delete view;
}

// Right-to-left: the left button leads forwards, so the first face's right button changes nothing.
TEST_F(BookViewTest, ARightToLeftBookWalksLeftwards)
{
    QPointer<DialogKesvBookView> view = openBook(rtl, 1);
    ASSERT_TRUE(allArrived(*view, 1));
    const int faces = view->itemView->model()->rowCount();
    ASSERT_GE(faces, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shownFace() == 0; }, 10000));
    view->buttonRight->click();
    EXPECT_EQ(view->shownFace(), 0);
    view->buttonLeftEnd->click();
    EXPECT_EQ(view->requestedFace(), faces - 1);
    delete view;
}

// The prefetch composes the faces ahead on threads; closing while they run waits for them and removes
// the page files this view downloaded.
TEST_F(BookViewTest, ClosingWaitsForTheWorkersAndRemovesTheDownloadedFiles)
{
    QPointer<DialogKesvBookView> view = openBook(ttb, 12);
    ASSERT_TRUE(allArrived(*view, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shownFace() == 0; }, 10000));
    const QStringList files = view->downloadedFiles();
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    // Far from the faces prepared so far, the next tick starts workers for the faces before the last.
    view->buttonDownEnd->click();
    ASSERT_EQ(view->shownFace(), 11);
    SteppedClock::advance(DialogKesvBookView::prefetchIntervalMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->runningWorkers() > 0 || view->isFaceCached(10); }, 10000));
    view->reject();
    EXPECT_EQ(view->runningWorkers(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 10000));
    for (const QString& file : files)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

// The list of pages answers after the view was closed and has gone: nothing takes it, no box comes up,
// nothing it names is fetched, and the next view of the book comes up whole.
TEST_F(BookViewTest, AnAnswerAfterTheViewClosedIsDroppedQuietly)
{
    CloudBoxRecorder boxes;
    QPointer<DialogKesvBookView> view = openBook(ltr, 2, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 10000));
    EXPECT_EQ(view->runningCount(), 1);
    view->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 10000));
    EXPECT_EQ(server.releaseHeld(), 1);

    QPointer<DialogKesvBookView> next = openBook(ltr, 2);
    ASSERT_TRUE(allArrived(*next, 2));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(server.requestsTo("/drive-api/v1/draftcomics/42/items/").size(), 2);
    EXPECT_EQ(server.requestsTo("/files/1.png").size(), 1);
    EXPECT_EQ(server.requestsTo("/files/2.png").size(), 1);
    next->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.isNull(); }, 10000));
}
