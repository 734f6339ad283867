#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/reference/reference_pyramid.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"
#include "ui/reference/widget_reference_panel.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class WidgetReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(folder.isValid());
        data = folder.path() + QStringLiteral("/");
        reference = std::make_unique<WidgetReferenceMain>();
        reference->dataFolder = data;
        reference->resize(200, 100);
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Ok; });
        keptColour = tolv::CMangaEngine::instance().redudState()->getForeColor();
    }
    void TearDown() override
    {
        reference.reset();
        setCanvasBox({});
        tolv::CMangaEngine::instance().redudState()->setForeColor(keptColour);
    }
    // A picture of w x h in one colour, with the top-left pixel given, saved under the name.
    QString picture(const char* name, int w, int h, QRgb fill, QRgb topLeft, const char* format = "PNG")
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(fill);
        image.setPixel(0, 0, topLeft);
        const QString path = data + QString::fromLatin1(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    void click(Qt::MouseButton button, QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(reference.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(reference.get(), &release);
    }
    uint32_t foreground() const { return tolv::CMangaEngine::instance().redudState()->getForeColor(); }

    QTemporaryDir folder;
    QString data;
    std::unique_ptr<WidgetReferenceMain> reference;
    uint32_t keptColour = 0;
};

TEST(ReferencePyramid, LevelsHalveToEvenSizesAndTheScalePicksOne)
{
    QImage source(5, 3, QImage::Format_ARGB32);
    source.fill(0xff112233u);
    ReferencePyramid pyramid;
    pyramid.build(source);
    // int(5 / 2) = 2, int(3 / 2) = 1 -> 2; level 2: 1 -> 2, 0 -> 0 -> at least 1; level 3: 0 -> 1.
    EXPECT_EQ(pyramid.level(1).size(), QSize(2, 2));
    EXPECT_EQ(pyramid.level(2).size(), QSize(2, 1));
    EXPECT_EQ(pyramid.level(3).size(), QSize(1, 1));
    EXPECT_EQ(pyramid.level(1).pixel(1, 1), 0u);
    pyramid.downsample();
    EXPECT_EQ(pyramid.level(1).pixel(1, 1), 0xff112233u);
    EXPECT_EQ(pyramid.level(8).pixel(0, 0), 0xff112233u);

    const struct {
        double scale;
        int level;
    } cases[] = {{2.0, 0},
                 {0.51, 0},
                 {0.5, 1},
                 {0.26, 1},
                 {0.25, 2},
                 {std::ldexp(1.0, -7), 7},
                 {std::ldexp(1.01, -8), 7},
                 {std::ldexp(1.0, -8), -1},
                 {0.0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReferencePyramid::levelForScale(c.scale), c.level) << c.scale;
}

TEST_F(WidgetReferenceTest, ZoomTurnAndFlipKeepTheirLimits)
{
    reference->openPath(picture("a.png", 40, 20, 0xff0000ffu, 0xff0000ffu));
    ASSERT_TRUE(reference->isLoaded());
    // Fitted: the smaller of 100 / 20 and 200 / 40.
    EXPECT_DOUBLE_EQ(reference->zoom, 5.0);
    EXPECT_EQ(reference->pan, QPointF(100, 50));
    for (int i = 0; i < 100; ++i)
        reference->zoomIn();
    EXPECT_DOUBLE_EQ(reference->zoom, 64.0);
    for (int i = 0; i < 200; ++i)
        reference->zoomOut();
    EXPECT_DOUBLE_EQ(reference->zoom, 0.01);

    // Within a degree of straight snaps to straight.
    reference->rotateRight();
    EXPECT_NEAR(reference->rotation, 15 * kPi / 180, 1e-12);
    EXPECT_TRUE(reference->isActionEnabled(7));
    reference->rotateBy(-15.5 * kPi / 180);
    EXPECT_EQ(reference->rotation, 0.0);
    EXPECT_FALSE(reference->isActionEnabled(7));
    // Past a half turn it comes round from the other side.
    for (int i = 0; i < 13; ++i)
        reference->rotateRight();
    EXPECT_NEAR(reference->rotation, -165 * kPi / 180, 1e-9);
    reference->resetRotation();
    EXPECT_EQ(reference->rotation, 0.0);

    // A flip at rest turns the angle to a full turn, which the reset entry offers to take back.
    reference->pan = QPointF(30, 50);
    reference->flip();
    EXPECT_TRUE(reference->mirror);
    EXPECT_DOUBLE_EQ(reference->rotation, 2 * kPi);
    EXPECT_EQ(reference->pan.x(), 170.0);
    EXPECT_TRUE(reference->isActionEnabled(7));

    // The bar's actions: open always, the rest with a picture.
    reference->closeImage();
    EXPECT_TRUE(reference->isActionEnabled(0));
    for (int index : {1, 6, 8, 9})
        EXPECT_FALSE(reference->isActionEnabled(index)) << index;
    EXPECT_FALSE(reference->isActionEnabled(10));
}

TEST_F(WidgetReferenceTest, ATinyPictureIsNotDrawn)
{
    reference->openPath(picture("blue.png", 400, 400, 0xff0000ffu, 0xff0000ffu));
    reference->zoom = 1.0;
    reference->pan = QPointF(100, 50);
    QImage shown = reference->grab().toImage();
    EXPECT_EQ(shown.pixel(100, 50), 0xff0000ffu);
    // At 2^-8 and below only the checkerboard shows: cells of 8 from the view's corner, light where
    // the column and the row fall in the same half of 16 (100 % 16 = 4, 50 % 16 = 2), dark where
    // not (108 % 16 = 12).
    reference->zoom = std::ldexp(1.0, -8);
    shown = reference->grab().toImage();
    EXPECT_EQ(shown.pixel(100, 50), 0xfff0f0f0u) << std::hex << shown.pixel(100, 50);
    EXPECT_EQ(shown.pixel(108, 50), 0xffe0e0e0u) << std::hex << shown.pixel(108, 50);
}

TEST_F(WidgetReferenceTest, RightClickPicksOverWhiteAndOutsidePicksNothing)
{
    // Half-transparent red everywhere, opaque green at the top left.
    reference->openPath(picture("pick.png", 40, 20, 0x80ff0000u, 0xff00ff00u));
    reference->zoom = 1.0;
    reference->pan = QPointF(100, 50);
    tolv::CMangaEngine::instance().redudState()->setForeColor(0xff000000u);
    // The picture's (0, 0) lies at (80, 40).
    click(Qt::RightButton, QPointF(80.5, 40.5));
    EXPECT_EQ(foreground(), 0xff00ff00u);
    click(Qt::RightButton, QPointF(100, 50));
    const uint32_t over = foreground();
    // Red at alpha 128 over white: red stays 255, green and blue go half way.
    EXPECT_EQ(over >> 16 & 0xff, 0xffu);
    EXPECT_NEAR(double(over >> 8 & 0xff), 127.0, 1.0);
    EXPECT_NEAR(double(over & 0xff), 127.0, 1.0);
    tolv::CMangaEngine::instance().redudState()->setForeColor(0xff000000u);
    click(Qt::RightButton, QPointF(5, 5));
    EXPECT_EQ(foreground(), 0xff000000u);
    // A left click picks only in the eyedropper mode, and then does not pan.
    click(Qt::LeftButton, QPointF(100, 50));
    EXPECT_EQ(foreground(), 0xff000000u);
    reference->spoitMode = true;
    click(Qt::LeftButton, QPointF(80.5, 40.5));
    EXPECT_EQ(foreground(), 0xff00ff00u);
}

TEST_F(WidgetReferenceTest, TheShownFileIsRememberedAndRestored)
{
    const QString path = picture("kept.bmp", 8, 8, 0xff336699u, 0xff336699u, "BMP");
    // A dropped bmp opens, though no hint is shown for it.
    reference->openPath(path);
    ASSERT_TRUE(reference->isLoaded());
    const QString ini = data + QStringLiteral("Reference.ini");
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("path")).toString(), path);

    WidgetReferenceMain next;
    next.dataFolder = data;
    next.resize(100, 100);
    next.show();
    EXPECT_TRUE(next.isLoaded());
    EXPECT_EQ(next.path(), path);
    EXPECT_EQ(next.picture().pixel(3, 3), 0xff336699u);
    next.hide();

    // A stale entry opens nothing, says nothing, and is gone.
    QFile::remove(path);
    std::vector<QString> told;
    setCanvasBox([&told](const TCanvasBoxRequest& request) {
        told.push_back(request.text);
        return QMessageBox::Ok;
    });
    WidgetReferenceMain stale;
    stale.dataFolder = data;
    stale.show();
    EXPECT_FALSE(stale.isLoaded());
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(WidgetReferenceTest, DownloadsOpenOnlyPicturesFromWebAddresses)
{
    FakeCloudServer server;
    QByteArray png;
    {
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(0xffaa5500u);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    server.answer("/picture", {200, "image/png", png, {}, false});
    server.answer("/text", {200, "text/plain", QByteArray(100, 'x'), {}, false});
    server.answer("/short", {200, "image/png", png.left(20), {}, false});

    auto* network = reference->findChild<QNetworkAccessManager*>();
    ASSERT_NE(network, nullptr);
    QSignalSpy ended(network, &QNetworkAccessManager::finished);
    // Each reply is handled (it has ended) and opened nothing.
    for (const char* path : {"/text", "/short"}) {
        const qsizetype endedBefore = ended.size();
        reference->download(QUrl(server.baseUrl() + QLatin1String(path)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() > endedBefore; }, 5000)) << path;
        EXPECT_FALSE(reference->isLoaded()) << path;
    }
    // Only http and https are fetched: nothing is even asked of the network, which makes its reply as a
    // request goes out.
    const qsizetype repliesBefore = network->findChildren<QNetworkReply*>().size();
    reference->download(QUrl::fromLocalFile(data + QStringLiteral("any.png")));
    reference->download(QUrl(QStringLiteral("ftp://127.0.0.1/a.png")));
    EXPECT_EQ(network->findChildren<QNetworkReply*>().size(), repliesBefore);

    reference->download(QUrl(server.baseUrl() + QStringLiteral("/picture")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return reference->isLoaded(); }, 5000));
    EXPECT_EQ(reference->path(), QFileInfo(data + QStringLiteral("reference_img.png")).absoluteFilePath());
    EXPECT_EQ(reference->picture().size(), QSize(6, 4));
    // The newest request wins: an earlier one whose picture comes after the newer one's is dropped.
    QByteArray blue;
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(0xff0000ffu);
        QBuffer buffer(&blue);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    server.answer("/slow", {200, "image/png", png, {}, true});
    server.answer("/blue", {200, "image/png", blue, {}, false});
    ended.clear();
    reference->closeImage();
    const qsizetype before = server.requests.size();
    reference->download(QUrl(server.baseUrl() + QStringLiteral("/slow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() > before; }, 5000));
    reference->download(QUrl(server.baseUrl() + QStringLiteral("/blue")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return reference->isLoaded(); }, 5000));
    server.releaseHeld();
    // Both replies have ended, the earlier one after its late answer if it was still waiting for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, 5000));
    EXPECT_EQ(reference->picture().size(), QSize(3, 2));
    EXPECT_EQ(reference->picture().pixel(1, 1), 0xff0000ffu);
}

TEST_F(WidgetReferenceTest, TheBarFollowsTheViewAndDrivesIt)
{
    WidgetReference dock;
    WidgetReferencePanel& bar = *dock.panel;
    WidgetReferenceMain& view = *dock.view;
    view.dataFolder = data;
    dock.resize(200, 160);
    EXPECT_TRUE(bar.action(WidgetReferencePanel::openAction)->isEnabled());
    EXPECT_FALSE(bar.action(WidgetReferencePanel::zoomInAction)->isEnabled());
    EXPECT_FALSE(bar.action(WidgetReferencePanel::norotAction)->isEnabled());
    view.openPath(picture("bar.png", 40, 20, 0xff0000ffu, 0xff0000ffu));
    EXPECT_TRUE(bar.action(WidgetReferencePanel::zoomInAction)->isEnabled());
    EXPECT_TRUE(bar.action(WidgetReferencePanel::flipAction)->isEnabled());
    EXPECT_FALSE(bar.action(WidgetReferencePanel::norotAction)->isEnabled());
    bar.action(WidgetReferencePanel::rightAction)->trigger();
    EXPECT_TRUE(bar.action(WidgetReferencePanel::norotAction)->isEnabled());
    bar.action(WidgetReferencePanel::norotAction)->trigger();
    EXPECT_EQ(view.rotation, 0.0);
    EXPECT_FALSE(bar.action(WidgetReferencePanel::norotAction)->isEnabled());
    bar.spoitAction->trigger();
    EXPECT_TRUE(view.spoitMode);
    EXPECT_FALSE(bar.action(WidgetReferencePanel::handAction)->isChecked());
    bar.action(WidgetReferencePanel::handAction)->trigger();
    EXPECT_FALSE(view.spoitMode);
    bar.action(WidgetReferencePanel::closeAction)->trigger();
    EXPECT_FALSE(view.isLoaded());
    EXPECT_FALSE(bar.action(WidgetReferencePanel::closeAction)->isEnabled());
}

TEST_F(WidgetReferenceTest, TheCloudButtonOpensAChosenIllustrationAndRemovesItsDownload)
{
    WidgetReference dock;
    WidgetReferencePanel& bar = *dock.panel;
    WidgetReferenceMain& view = *dock.view;
    view.dataFolder = data;
    dock.resize(200, 160);
    QAction* cloud = bar.action(WidgetReferencePanel::cloudAction);
    EXPECT_TRUE(cloud->isVisible());
    EXPECT_TRUE(cloud->isEnabled());

    const TCloudArtworkDialogs kept = cloudArtworkDialogs();
    int listedType = 0;
    bool offeredReference = true;
    int chosenKind = 1;
    cloudArtworkDialogs().artworkList = [&](QWidget*, int type, bool allowOpenAsReference) {
        listedType = type;
        offeredReference = allowOpenAsReference;
        TArtworkListChoice choice;
        if (chosenKind == 1)
            choice.artwork = std::make_unique<Kesv::Illustration>(41);
        else
            choice.artwork = std::make_unique<Kesv::ComicItem>(42);
        choice.version = 3;
        return choice;
    };
    QString downloaded;
    int askedVersion = 0;
    cloudArtworkDialogs().imageOpen = [&](QWidget*, Kesv::ArtworkBase&, int version) {
        askedVersion = version;
        downloaded = picture("cloud.png", 30, 10, 0xff00ff00u, 0xff00ff00u);
        return TCloudDocument{.path = downloaded, .version = version, .contentType = {}};
    };
    cloud->trigger();
    EXPECT_EQ(listedType, 1);
    EXPECT_FALSE(offeredReference);
    EXPECT_EQ(askedVersion, 3);
    EXPECT_TRUE(view.isLoaded());
    // A cloud picture is no file of the user's: the download goes and nothing is remembered.
    EXPECT_FALSE(QFile::exists(downloaded));
    EXPECT_TRUE(bar.action(WidgetReferencePanel::closeAction)->isEnabled());

    // Only an illustration is taken from the list; a download that brings nothing opens nothing.
    view.closeImage();
    chosenKind = 3;
    askedVersion = 0;
    cloud->trigger();
    EXPECT_EQ(askedVersion, 0);
    EXPECT_FALSE(view.isLoaded());
    cloudArtworkDialogs().imageOpen = [](QWidget*, Kesv::ArtworkBase&, int) { return TCloudDocument(); };
    Kesv::Illustration image(41);
    EXPECT_FALSE(view.openCloudImage(image, -1));
    EXPECT_FALSE(view.isLoaded());
    cloudArtworkDialogs() = kept;
}

// The bar's buttons: in their order with the separators, each with its icon and no text, its catalog text as
// tool and status tip; the eyedropper and the hand exclude each other; the random picture stays hidden.
TEST_F(WidgetReferenceTest, TheBarShowsIconsInItsOrderWithTheTextsAsTips)
{
    WidgetReference dock;
    WidgetReferencePanel& bar = *dock.panel;
    EXPECT_EQ(bar.toolBar->iconSize(), QSize(16, 16));
    // The widget holds the bar alone, without margins.
    auto* barLayout = qobject_cast<QVBoxLayout*>(bar.layout());
    ASSERT_NE(barLayout, nullptr);
    EXPECT_EQ(barLayout->contentsMargins(), QMargins());
    EXPECT_EQ(barLayout->count(), 1);
    EXPECT_EQ(barLayout->indexOf(bar.toolBar), 0);
    using P = WidgetReferencePanel;
    constexpr int separator = -1;
    constexpr int random = -2;
    const std::vector<int> order = {
        P::cloudAction, P::openAction,    random,         P::closeAction,      separator,     P::zoomInAction,
        P::fitAction,   P::zoomOutAction, separator,      P::spoitActionIndex, P::handAction, separator,
        P::leftAction,  P::norotAction,   P::rightAction, separator,           P::flipAction};
    const QList<QAction*> shown = bar.toolBar->actions();
    ASSERT_EQ(shown.size(), qsizetype(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        QAction* action = shown[qsizetype(i)];
        if (order[i] == separator) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        if (order[i] == random) {
            EXPECT_EQ(action, bar.randomAction);
            EXPECT_FALSE(action->isVisible());
            EXPECT_FALSE(action->icon().isNull());
            continue;
        }
        EXPECT_EQ(action, bar.action(order[i]));
        EXPECT_TRUE(action->text().isEmpty());
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->toolTip(), AppContext::instance().referencePanelText(order[i]));
        EXPECT_EQ(action->statusTip(), AppContext::instance().referencePanelText(order[i]));
    }
    EXPECT_EQ(bar.action(P::zoomInAction)->toolTip(), QStringLiteral("Zoom In"));
    // Each icon is its own picture.
    QList<QImage> images;
    for (int i = 0; i < P::actionCount; ++i)
        images << bar.action(i)->icon().pixmap(16, 16).toImage();
    for (int i = 0; i < P::actionCount; ++i)
        for (int j = i + 1; j < P::actionCount; ++j)
            EXPECT_NE(images[i], images[j]) << i << " and " << j;
    WidgetReferenceMain& view = *dock.view;
    view.dataFolder = data;
    view.openPath(picture("icons.png", 40, 20, 0xff00ff00u, 0xff00ff00u));
    bar.spoitAction->trigger();
    EXPECT_TRUE(bar.spoitAction->isChecked());
    EXPECT_FALSE(bar.action(P::handAction)->isChecked());
    // Checking the checked one again leaves it checked: one of the two is always on.
    bar.spoitAction->trigger();
    EXPECT_TRUE(bar.spoitAction->isChecked());
    EXPECT_TRUE(view.spoitMode);
}

// The shell: the bar above the view, which takes nearly all the height, with no margins; a change
// of screen sets the bar's tips again.
TEST_F(WidgetReferenceTest, TheShellStacksTheBarOverTheView)
{
    WidgetReference dock;
    auto* layout = qobject_cast<QVBoxLayout*>(dock.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->indexOf(dock.panel), 0);
    EXPECT_EQ(layout->indexOf(dock.view), 1);
    EXPECT_EQ(layout->stretch(0), 1);
    EXPECT_EQ(layout->stretch(1), 100);
    QAction* open = dock.panel->action(WidgetReferencePanel::openAction);
    const QString tip = open->toolTip();
    EXPECT_FALSE(tip.isEmpty());
    open->setToolTip(QString());
    dock.onUiPixelRatioChanged();
    EXPECT_EQ(open->toolTip(), tip);
}

} // namespace
