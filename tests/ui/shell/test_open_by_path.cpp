#include <gtest/gtest.h>

#include <QMessageBox>

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/desktop_folder.h"
#include "engine/view/manga_view.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"
#include "tests/support/picture_side_cases.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/opening/image_resolution.h"
#include "ui/shell/main_window.h"

namespace {

class OpenByPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
        window = std::make_unique<MainWindow>();
        window->show();
        window->settings().remove(QStringLiteral("main/openFolder"));
    }
    void TearDown() override
    {
        window.reset();
        setCanvasBox({});
    }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }
    QString image(const char* name, const char* format, int dotsPerMetre)
    {
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        EXPECT_TRUE(picture.save(file(name), format));
        return file(name);
    }

    QTemporaryDir dir;
    std::vector<TCanvasBoxRequest> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::unique_ptr<MainWindow> window;
};

TEST(ImageResolution, DotsPerMetreBecomeADocumentResolution)
{
    const struct {
        int dotsPerMetre;
        int32_t dpi;
    } cases[] = {{0, 0}, {-5, 0}, {11811, 300}, {3780, 96}, {19, 0}, {20, 1}, {47244, 1200}, {2000000000, 1200}};
    for (const auto& c : cases)
        EXPECT_EQ(imageDpiFromDotsPerMetre(c.dotsPerMetre), c.dpi) << c.dotsPerMetre;
}

TEST_F(OpenByPathTest, ImagesTakeTheirResolutionAndSuffixesAnyCase)
{
    // No usable resolution leaves the document's default of 600.
    const struct {
        const char* name;
        int dotsPerMetre;
        uint32_t dpi;
    } cases[] = {
        {"print.PNG", 11811, 300}, {"screen.bmp", 3780, 96}, {"huge.png", 2000000, 1200}, {"tiny.png", 10, 600}};
    for (const auto& c : cases) {
        ASSERT_TRUE(
            window->openDocumentPath(image(c.name, c.name[0] == 's' ? "BMP" : "PNG", c.dotsPerMetre), false, false))
            << c.name;
        EXPECT_EQ(canvasEngine(*window->currentChild()).document->getDpi(), c.dpi) << c.name;
        EXPECT_EQ(canvasEngine(*window->currentChild()).document->width, 3);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OpenByPathTest, AnEmbeddedJpegProfileTurnsColourManagementOn)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file("plain.jpg"), "JPG"));
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    ASSERT_TRUE(picture.save(file("profiled.jpg"), "JPG"));
    ASSERT_TRUE(window->openDocumentPath(file("plain.jpg"), false, false));
    EXPECT_FALSE(canvasEngine(*window->currentChild()).document->getColorManagement().isEnabled());
    ASSERT_TRUE(window->openDocumentPath(file("profiled.jpg"), false, false));
    EXPECT_TRUE(canvasEngine(*window->currentChild()).document->getColorManagement().isEnabled());
}

TEST_F(OpenByPathTest, NothingOpensWhileAFilterPreviewsOnTheCurrentCanvas)
{
    const QString path = image("second.png", "PNG", 0);
    ASSERT_TRUE(window->openDocumentPath(image("first.png", "PNG", 0), false, false));
    WidgetChild* first = window->currentChild();
    canvasEngine(*first).view->preview.captured = 1;
    EXPECT_FALSE(window->openDocumentPath(path, true, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, AppContext::instance().uiText(121));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(canvasCount(), 1);
    EXPECT_FALSE(window->settings().contains(QStringLiteral("main/openFolder")));
    // The preview over, the file opens.
    canvasEngine(*first).view->preview.clear();
    EXPECT_TRUE(window->openDocumentPath(path, true, false));
    EXPECT_EQ(canvasCount(), 2);
}

TEST_F(OpenByPathTest, MissingAndInvalidFilesOpenNothingAndRecordNothing)
{
    AppContext& texts = AppContext::instance();
    ASSERT_FALSE(window->openDocumentPath(file("missing.png"), true, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, texts.uiText(51) + QStringLiteral("\n\n") + file("missing.png"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);

    QFile fake(file("fake.kzp"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write(QByteArray(200, 'k'));
    fake.close();
    boxes.clear();
    ASSERT_FALSE(window->openDocumentPath(file("fake.kzp"), true, false));
    // One critical box: no general failure box after it.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, texts.uiText(91));
    EXPECT_EQ(boxes[0].informativeText, texts.uiText(92).arg(file("fake.kzp")));
    EXPECT_EQ(canvasCount(), 0);
    EXPECT_TRUE(window->recentFiles.isEmpty());
    EXPECT_FALSE(window->settings().contains(QStringLiteral("main/openFolder")));

    // Only an open that worked records the folder.
    ASSERT_TRUE(window->openDocumentPath(image("good.png", "PNG", 0), true, false));
    EXPECT_EQ(window->settings().value(QStringLiteral("main/openFolder")).toString(), dir.path());
    EXPECT_EQ(window->recentFiles.value(0), file("good.png"));
}

// Pictures of a few bytes that declare a 20000 x 20000 canvas open nothing, and the box says where
// the file ends too soon; a PNG goes through the engine's own reader, which finds its rows missing
// and can only say that it is damaged or no picture.
TEST_F(OpenByPathTest, PicturesTooSmallForTheCanvasTheyDeclareOpenNothingAndSaySo)
{
    AppContext& texts = AppContext::instance();
    const QByteArray jpeg = hostileJpegDeclaring(20000, 0xc0, 0);
    const QByteArray tiff = hostileTiff(20000, 20000, 1, QByteArray(1000, '\x7f'));
    const struct {
        const char* name;
        QByteArray bytes;
        bool sayWhere;
    } cases[] = {
        {"cut.jpg", jpeg, true},
        {"cut.tif", tiff, true},
        {"cut.png", hostilePng(20000, 20000, hostileDeflatedZeros(1000)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ASSERT_TRUE(hostileWrite(file(c.name), c.bytes));
        EXPECT_FALSE(window->openDocumentPath(file(c.name), true, false));
        ASSERT_EQ(boxes.size(), 1u);
        const QString failed = texts.uiText(67) + QStringLiteral("\n\n") + file(c.name);
        EXPECT_EQ(boxes[0].text,
                  failed + QStringLiteral("\n\n")
                      + (c.sayWhere ? texts.uiText(251).arg(c.bytes.size()) : texts.uiText(265)));
        EXPECT_EQ(canvasCount(), 0);
    }
    EXPECT_TRUE(window->recentFiles.isEmpty());
}

// A picture wider or taller than 32760, the largest canvas, opens nothing and the box says it is too large,
// from its header alone: a 634-byte JPEG, a TIFF of about 1 KB and a 4 MB PNG of zeros through the engine's
// own reader, each declaring 32761 x 32761, in little memory.
TEST_F(OpenByPathTest, PicturesLargerThanTheLargestCanvasOpenNothingAndSaySo)
{
    AppContext& texts = AppContext::instance();
    constexpr uint32_t over = 32761;
    const QByteArray jpeg = hostileJpegDeclaring(over, 0xc0, 634);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"large.jpg", jpeg},
        {"large.tif", hostileTiff(over, over, 1, QByteArray(900, '\x7f'))},
        {"large.png", hostilePng(over, over, hostileZeroFlood((uint64_t(over) * (over * 4 + 1) >> 20) + 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ASSERT_TRUE(hostileWrite(file(c.name), c.bytes));
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        EXPECT_FALSE(window->openDocumentPath(file(c.name), true, false));
        // Nothing of the 4 GiB the header declares was taken.
        EXPECT_LT(peakResidentRiseSince(before), uint64_t(200) << 20);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  texts.uiText(67) + QStringLiteral("\n\n") + file(c.name) + QStringLiteral("\n\n")
                      + texts.uiText(252));
        EXPECT_EQ(canvasCount(), 0);
    }
    EXPECT_TRUE(window->recentFiles.isEmpty());
}

// A flat picture opens at about once its decoded pixels: the decoder's picture goes into the layer a
// band at a time, each block of one value a fill without a tile, so neither the layer nor its display
// levels add to it (a tile for each block, handed over band by band, left its levels a third more).
TEST_F(OpenByPathTest, AFlatPictureOpensAtAboutOnceItsPixels)
{
    constexpr uint32_t side = 4096;
    ASSERT_TRUE(hostileWrite(file("flat.jpg"), hostileFlatJpeg(side, side)));
    const uint64_t pixelBytes = uint64_t(side) * side * 4u;
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    ASSERT_TRUE(window->openDocumentPath(file("flat.jpg"), true, false));
    // A quarter over for what the new canvas and the sanitizers take besides.
    EXPECT_LT(peakResidentRiseSince(before), pixelBytes + pixelBytes / 4);
    ASSERT_EQ(canvasCount(), 1);
    const tolv::CImageTile<tolv::CImage32>& layer = window->currentChild()->document().getActiveLayer()->image32;
    EXPECT_EQ(layer.width(), int32_t(side));
    EXPECT_EQ(layer.allocatedTileCount(), 0);
    EXPECT_EQ(layer.getPixel32(side - 1, side - 1), 0xff808080u);
}

// Pictures up to the largest canvas open as documents of their size: 20000 and 20001 wide, a strip of
// 800 x 30000, real lossy and lossless WebPs, an A4 page scanned at 600 dpi as a bilevel TIFF in group 4 and
// a grey JPEG of 5800 x 5800; 32761 wide is too large, a PNG whose data or text inflates
// far past its one row and a JPEG of 10000 empty scans fail at once without a canvas, as damaged or no
// picture, a WebP declaring 16383 x 16383 in a few hundred bytes and one whose chunk runs past its end as
// damaged at the byte the file ends at, and a FIFO as no file.
TEST_F(OpenByPathTest, PicturesOpenAsDocumentsUpToTheLargestCanvas)
{
    AppContext& texts = AppContext::instance();
    int canvases = 0;
    for (const TPictureSideCase& c : pictureSideCases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const QString path = writePictureSideCase(dir.path(), c);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(window->openDocumentPath(path, false, false), c.opens);
        if (c.opens) {
            ++canvases;
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(canvasCount(), canvases);
            tolv::CMangaDocument& document = *canvasEngine(*window->currentChild()).document;
            EXPECT_EQ(document.width, int32_t(c.width));
            EXPECT_EQ(document.height, int32_t(c.height));
            EXPECT_EQ(document.getActiveLayer()->image32.getPixel32(int32_t(c.width) - 1, int32_t(c.height) - 1),
                      0xff000000u);
            EXPECT_EQ(window->currentChild()->documentPath(), path);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // A FIFO is no file to open; a flood is damaged, and a side above the largest canvas too large.
            const bool fifo = c.hazard == TPictureHazard::fifo;
            const QString reason = fifo ? QString() : QStringLiteral("\n\n") + pictureSideReason(c, path);
            EXPECT_EQ(boxes[0].text, texts.uiText(fifo ? 51 : 67) + QStringLiteral("\n\n") + path + reason);
            EXPECT_EQ(canvasCount(), canvases);
        }
    }
}

TEST_F(OpenByPathTest, AnOpenDocumentOpensAgainOnlyWhenTheUserAgrees)
{
    const QString path = image("twice.png", "PNG", 0);
    ASSERT_TRUE(window->openDocumentPath(path, false, false));
    QMdiSubWindow* first = window->canvasArea()->mdiArea->activeSubWindow();
    ASSERT_EQ(window->findSubWindowByPath(path), first);
    EXPECT_EQ(window->findSubWindowByPath(path.toUpper()), nullptr);
    ASSERT_TRUE(window->openDocumentPath(image("other.png", "PNG", 0), false, false));

    answer = QMessageBox::Cancel;
    EXPECT_FALSE(window->openDocumentPath(path, false, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, AppContext::instance().uiText(52) + QStringLiteral("\n\n") + path);
    EXPECT_EQ(canvasCount(), 2);
    EXPECT_EQ(window->canvasArea()->mdiArea->activeSubWindow(), first);

    answer = QMessageBox::Ok;
    EXPECT_TRUE(window->openDocumentPath(path, false, false));
    EXPECT_EQ(canvasCount(), 3);
    EXPECT_EQ(window->currentChild()->documentPath(), path);
}

TEST_F(OpenByPathTest, ANativeDocumentFromAFileLeavesTheCloud)
{
    WidgetChild* linked = window->newDefaultCanvas();
    tolv::CMangaDocument& document = *canvasEngine(*linked).document;
    document.setArtworkType("illust");
    document.artworkId = 41;
    document.parentArtworkId = 40;
    document.version = 3;
    document.parentVersion = 2;
    ASSERT_TRUE(linked->files().saveToPath(file("linked.kzp"), false));
    ASSERT_TRUE(window->openDocumentPath(file("linked.kzp"), true, false));
    const tolv::CMangaDocument& opened = *canvasEngine(*window->currentChild()).document;
    EXPECT_EQ(opened.artworkId, -1);
    EXPECT_EQ(opened.parentArtworkId, -1);
    EXPECT_EQ(opened.version, -1);
    EXPECT_EQ(opened.parentVersion, -1);
    EXPECT_TRUE(opened.artworkType.empty());
}

TEST_F(OpenByPathTest, TheOpenDialogListsEveryKindAndStartsWhereTheLastFileWas)
{
    struct Asked {
        QString caption, folder, filter;
    } asked;
    QString answer;
    const TFileDialogHook previous = setOpenFileDialog(
        [&asked, &answer](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
            asked = {caption, folder, filter};
            return answer;
        });
    window->onFileOpen();
    const AppContext& texts = AppContext::instance();
    EXPECT_EQ(asked.caption, texts.uiText(55));
    // Nothing remembered: the desktop, or the first usual folder that exists, never a missing folder.
    EXPECT_EQ(asked.folder, tolv::desktopFolder());
    EXPECT_TRUE(QDir(asked.folder).exists());
    EXPECT_EQ(asked.filter,
              texts.uiText(56)
                  + QStringLiteral(" (*.kzp *.png *.jpg *.jpeg *.bmp *.gif *.psd *.dci *.tif *.tiff *.webp);;"
                                   "Kestrova Redud (*.kzp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;"
                                   "GIF (*.gif);;PSD (*.psd);;DCI (*.dci);;TIFF (*.tif *.tiff);;WebP (*.webp)"));
    EXPECT_EQ(canvasCount(), 0);
    answer = image("chosen.png", "PNG", 0);
    window->onFileOpen();
    EXPECT_EQ(canvasCount(), 1);
    answer.clear();
    window->onFileOpen();
    EXPECT_EQ(asked.folder, dir.path());
    setOpenFileDialog(previous);
}

TEST_F(OpenByPathTest, AppLinksAreDispatchedNotOpened)
{
    // The dispatcher refuses a link it has no handler for with a box; answered here, never waited on.
    // The program's own scheme is set at start-up, which this test does not run.
    appLinkScheme() = QStringLiteral("kestrovapaint");
    int refusals = 0;
    setCloudBoxRunner([&refusals](QMessageBox&) {
        ++refusals;
        return int(QMessageBox::Ok);
    });
    EXPECT_FALSE(window->openDocumentPath(QStringLiteral("kestrovapaint://unknown/thing"), true, false));
    setCloudBoxRunner({});
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(canvasCount(), 0);
    EXPECT_TRUE(window->recentFiles.isEmpty());
    EXPECT_FALSE(window->settings().contains(QStringLiteral("main/openFolder")));
}

} // namespace
