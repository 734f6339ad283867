#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <lcms2.h>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/draft_text_scale.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

class CanvasCloudLinkTest : public ::testing::Test {
protected:
    void open(int32_t width, int32_t height)
    {
        uiTestApplication();
        canvas.reset();
        uploader = std::make_unique<DialogVersionCreateBackgroundManager>();
        host.uploader = uploader.get();
        host.autoSavePauses.clear();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(width, height, 600, 2));
        host.current = canvas.get();
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return QMessageBox::Ok;
        });
        // The version dialog is only counted here; its runs are the cloud save tests'.
        setCloudDialogRunner([this](QDialog& dialog) {
            versionDialogs += qobject_cast<DialogVersionCreate*>(&dialog) ? 1 : 0;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        setCloudDialogRunner({});
        canvas.reset();
    }
    // Links the canvas to a loaded illustration of the title at the version.
    void link(const QString& title, int version, qint64 id = 77)
    {
        auto* image = new Kesv::Illustration(id);
        image->setTitle(title);
        image->setLoaded(true);
        canvas->cloud().setCloudImage(image, version, false);
    }
    void paint() { canvasEngine(*canvas).event->selectAll(); }

    FakeCanvasHost host;
    std::unique_ptr<DialogVersionCreateBackgroundManager> uploader;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    int versionDialogs = 0;
};

TEST_F(CanvasCloudLinkTest, TheTitleShowsTheImageItsVersionTheChangesAndTheUpload)
{
    open(100, 80);
    canvas->updateWindowTitle();
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("Untitled"));
    struct TCase {
        const char* what;
        QString title;
        int version;
        bool modified;
        const char* expected;
    };
    const TCase cases[] = {
        {"opened at 3 and changed", QStringLiteral("Sky"), 3, true, "[cloud] Sky:r3+"},
        {"opened at 3", QStringLiteral("Sky"), 3, false, "[cloud] Sky:r3"},
        {"version 0", QStringLiteral("Sky"), 0, false, "[cloud] Sky"},
        {"no title", QString(), 2, false, "[cloud] Untitled:r2"},
    };
    for (const TCase& c : cases) {
        open(100, 80);
        link(c.title, c.version);
        if (c.modified)
            paint();
        canvas->updateWindowTitle();
        EXPECT_EQ(canvas->windowTitle(), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_EQ(canvas->documentPath(), QStringLiteral("[cloud]/77")) << c.what;
        EXPECT_EQ(canvasEngine(*canvas).document->artworkType, "illustration") << c.what;
        EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 77) << c.what;
    }
    canvas->cloud().unlinkCloud();
    EXPECT_EQ(canvas->documentPath(), QStringLiteral("Untitled"));
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, -1);
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, -1);
    EXPECT_TRUE(canvasEngine(*canvas).document->artworkType.empty());
}

TEST_F(CanvasCloudLinkTest, SizeAndBleedAreCheckedBeforeAnythingIsAsked)
{
    struct TCase {
        const char* what;
        int32_t w, h;
        bool bleedZero;
        bool allowed;
        const char* text;
    };
    const TCase cases[] = {
        {"20000 wide", 20000, 8, false, true, nullptr},
        {"20001 wide", 20001, 8, false, false, "The canvas size is too large."},
        {"20001 high", 8, 20001, false, false, "The canvas size is too large."},
        {"no bleed", 100, 80, true, false,
         "The bleed line is 0 pixels.This file cannot be saved. n\n Increase the border size over 1 pixel and try to "
         "save again."},
    };
    for (const TCase& c : cases) {
        open(c.w, c.h);
        link(QStringLiteral("Page"), 1, 100 + c.w);
        if (c.bleedZero) {
            tolv::TComicGuide& guide = canvasEngine(*canvas).document->comicGuide;
            guide.present = 1;
            guide.visible = 1;
            guide.outerWidth = 0.0;
        }
        versionDialogs = 0;
        boxes.clear();
        // The dialog is answered Cancel: nothing is saved either way.
        EXPECT_FALSE(canvas->cloud().saveToCloud()) << c.what;
        EXPECT_EQ(versionDialogs, c.allowed ? 1 : 0) << c.what;
        if (c.allowed)
            continue;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text)) << c.what;
        if (!c.bleedZero) {
            EXPECT_EQ(
                boxes[0].informativeText,
                QStringLiteral("The canvas size is 20000pixel over the maximum canvas size. A save cannot be made."));
        }
        EXPECT_EQ(uploader->uploadCount(), 0) << c.what;
    }
    // Autosave holds off around every save.
    EXPECT_EQ(host.autoSavePauses, (std::vector<bool>{true, false}));
}

// With colour management on, the title names the document's RGB profile.
TEST_F(CanvasCloudLinkTest, TheTitleNamesTheColourProfileWhileColourManagementIsOn)
{
    open(100, 80);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, nullptr, &size));
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, bytes.data(), &size));
    cmsCloseProfile(srgb);
    tolv::CColorManagement& colours = canvasEngine(*canvas).document->getColorManagement();
    ASSERT_TRUE(colours.setRgbProfile(bytes.data(), bytes.size()));
    canvas->updateWindowTitle();
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("Untitled"));
    colours.setEnabled(true);
    canvas->updateWindowTitle();
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("Untitled < sRGB built-in >"));
    link(QStringLiteral("Sky"), 2);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r2 < sRGB built-in >"));
}

// A document never saved keeps the path "Untitled"; its window, and the question before it closes with
// changes, show that name in the UI language.
TEST_F(CanvasCloudLinkTest, ANeverSavedDocumentIsNamedInTheUiLanguage)
{
    open(100, 80);
    struct TLanguageKept {
        LanguageKind kind = AppContext::instance().language();
        ~TLanguageKept() { AppContext::instance().applyLanguage(kind); }
    } kept;
    canvas->colourSettingsChanged = true;
    const struct {
        LanguageKind language;
        const char* title;
    } cases[] = {{0, "Untitled"},
                 {7, "Unbenannt"},
                 {1, "\u7121\u984c"},
                 {11, "\u0e44\u0e21\u0e48\u0e21\u0e35\u0e0a\u0e37\u0e48\u0e2d"}};
    for (const auto& c : cases) {
        AppContext::instance().applyLanguage(c.language);
        canvas->updateWindowTitle();
        EXPECT_EQ(canvas->windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(canvas->documentPath(), QStringLiteral("Untitled")) << c.language;
        // The box answers Ok, which is no answer to this question: the canvas stays.
        boxes.clear();
        QCloseEvent close;
        QCoreApplication::sendEvent(canvas.get(), &close);
        EXPECT_FALSE(close.isAccepted()) << c.language;
        ASSERT_EQ(boxes.size(), 1u) << c.language;
        EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("\n\n") + QString::fromUtf8(c.title)))
            << c.language << ": " << boxes[0].text.toStdString();
    }
}

// A page of a comic takes the book's page; a cover takes the cover size of its kind and the covers'
// resolution, and the spine the spine's width with a guide of no inner frame.
TEST_F(CanvasCloudLinkTest, ACloudPageTakesTheSizeOfItsKind)
{
    // A B5 book in millimetres: pages at 350 dpi, covers at 600.
    Kesv::Comic comic(5);
    comic.setDefaultUnit(Kesv::ImageContainerBase::unitMm);
    comic.setDefaultDPI(350);
    comic.setDefaultWidth(182);
    comic.setDefaultHeight(257);
    comic.setDefaultDPICover(600);
    comic.setDefaultBleedWidth(3);
    comic.setDefaultInnerFrameWidth(150);
    comic.setDefaultInnerFrameHeight(220);
    comic.setDefaultOuterFrameWidth(182);
    comic.setDefaultOuterFrameHeight(257);
    comic.setDefaultSpineWidth(15);
    struct TCase {
        int itemType;
        int32_t w, h;
        uint32_t dpi;
        uint8_t spread;
        double innerWidth, outerWidth, spineWidth;
    };
    const TCase cases[] = {
        // 18.2 x 25.7 cm at 350 dpi.
        {1, 2508, 3541, 350, 0, 15.0, 18.2, 1.5}, // page
        // At 600 dpi the finished frame is 4299 x 6071, the bleed 71 and the spine 354.
        {4, 4441, 6213, 600, 0, 15.0, 18.2, 1.5}, // front cover
        {8, 9094, 6213, 600, 1, 15.0, 18.2, 1.5}, // covers 1 and 4 with the spine
        {9, 9094, 6213, 600, 1, 15.0, 18.2, 1.5}, // covers 2 and 3
        {10, 496, 6213, 600, 0, 0.0, 1.5, 0.0},   // spine
    };
    for (const TCase& c : cases) {
        host.added.clear();
        WidgetChild page(&host);
        Kesv::ComicItem item(40);
        item.setParentId(5);
        item.setComicItemType(c.itemType);
        item.setColorMode(2);
        page.cloud().initFromCloudImage(&comic, &item);
        const tolv::CMangaDocument& d = *canvasEngine(page).document;
        EXPECT_EQ(d.width, c.w) << c.itemType;
        EXPECT_EQ(d.height, c.h) << c.itemType;
        EXPECT_EQ(d.getDpi(), c.dpi) << c.itemType;
        // Grey pages start with an 8-bit layer.
        EXPECT_EQ(d.getActiveLayer()->kind, tolv::CMangaLayer::kind8) << c.itemType;
        EXPECT_EQ(page.colorKind(), 1);
        EXPECT_TRUE(d.comicGuide.present && d.comicGuide.visible) << c.itemType;
        EXPECT_EQ(d.comicGuide.spread, c.spread) << c.itemType;
        EXPECT_DOUBLE_EQ(d.comicGuide.innerWidth, c.innerWidth) << c.itemType;
        EXPECT_DOUBLE_EQ(d.comicGuide.outerWidth, c.outerWidth) << c.itemType;
        EXPECT_DOUBLE_EQ(d.comicGuide.outerHeight, 25.7) << c.itemType;
        EXPECT_DOUBLE_EQ(d.comicGuide.spineWidth, c.spineWidth) << c.itemType;
        EXPECT_DOUBLE_EQ(d.comicGuide.bleed, 0.3) << c.itemType;
        // A transparent book background shows the checkerboard over white.
        EXPECT_EQ(d.checkerBG, 1);
        EXPECT_EQ(d.background.value(), 0xFFFFFFFFu);
        ASSERT_EQ(host.added.size(), 1u);
        EXPECT_EQ(host.added[0].first, &page);
        EXPECT_EQ(host.added[0].second, QStringLiteral("Untitled"));
    }
    // A coloured background without a frame size: no checkerboard, no guide; an illustration of a
    // draft comic takes the default page.
    Kesv::DraftComic draft(6);
    draft.setDefaultPage(640, 480, 72, 0xFF112233u);
    Kesv::Illustration picture(41);
    WidgetChild page(&host);
    page.cloud().initFromCloudImage(&draft, &picture);
    const tolv::CMangaDocument& d = *canvasEngine(page).document;
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.getDpi(), 72u);
    EXPECT_EQ(d.checkerBG, 0);
    EXPECT_EQ(d.background.value(), 0xFF112233u);
    EXPECT_FALSE(d.comicGuide.present);
    EXPECT_EQ(d.getActiveLayer()->kind, tolv::CMangaLayer::kind32);
}

// A draft page brought to a comic's page: with a finished frame the page is scaled into the frame and
// centred on the comic's page at its resolution; without one it is scaled to the page only when size or
// resolution differ. The project's background comes along either way.
TEST_F(CanvasCloudLinkTest, ADraftPageTakesTheComicsPage)
{
    struct TCase {
        const char* name;
        int32_t w, h, dpi;  // the draft page
        int frameW, frameH; // the finished frame in pixels, 0 for none
        int32_t wantW, wantH, wantDpi;
        bool guide;
    };
    const TCase cases[] = {
        {"framed", 1000, 1400, 200, 1100, 1600, 1200, 1700, 350, true},
        {"same page kept", 1200, 1700, 350, 0, 0, 1200, 1700, 350, false},
        {"other page scaled", 600, 800, 100, 0, 0, 1200, 1700, 350, false},
    };
    for (const TCase& c : cases) {
        Kesv::Comic comic(5);
        comic.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
        comic.setDefaultPage(1200, 1700, 350, 0xFF112233u);
        comic.setDefaultOuterFrameWidth(c.frameW);
        comic.setDefaultOuterFrameHeight(c.frameH);
        comic.setDefaultInnerFrameWidth(c.frameW ? 900 : 0);
        comic.setDefaultInnerFrameHeight(c.frameH ? 1400 : 0);
        WidgetChild page(&host);
        ASSERT_TRUE(page.initDocument(c.w, c.h, c.dpi, tolv::CMangaLayer::kind32)) << c.name;
        page.cloud().convertFromDraft(comic);
        const tolv::CMangaDocument& d = *canvasEngine(page).document;
        EXPECT_EQ(d.width, c.wantW) << c.name;
        EXPECT_EQ(d.height, c.wantH) << c.name;
        EXPECT_EQ(d.getDpi(), uint32_t(c.wantDpi)) << c.name;
        EXPECT_EQ(bool(d.comicGuide.present), c.guide) << c.name;
        if (c.guide) {
            EXPECT_TRUE(d.comicGuide.visible);
            EXPECT_EQ(d.comicGuide.spread, 0);
            // 1100 px at 350 dpi.
            EXPECT_NEAR(d.comicGuide.outerWidth, 1100 / 350.0 * 2.54, 0.05);
            EXPECT_NEAR(d.comicGuide.innerHeight, 1400 / 350.0 * 2.54, 0.05);
        }
        EXPECT_EQ(d.checkerBG, 0) << c.name;
        EXPECT_EQ(d.background.value(), 0xFF112233u) << c.name;
    }
}

// Text keeps its size on paper: the factor is the ratio of the page diagonals in inches, and sizes are
// rounded by adding a half and cutting toward zero.
TEST(DraftTextScale, TheFactorIsTheRatioOfTheDiagonalsInInches)
{
    // 3000 x 4000 at 300 dpi and 6000 x 8000 at 600 dpi are both 16 2/3 inches across.
    EXPECT_DOUBLE_EQ(draftTextScale(3000, 4000, 300, 6000, 8000, 600), 1.0);
    // 500 px at 100 dpi is 5 inches, 1000 px at 100 dpi 10.
    EXPECT_DOUBLE_EQ(draftTextScale(300, 400, 100, 600, 800, 100), 2.0);
    EXPECT_DOUBLE_EQ(draftTextScale(600, 800, 100, 300, 400, 200), 0.25);
    EXPECT_EQ(scaledTextMetric(10.3, 2.0), 21.0);
    EXPECT_EQ(scaledTextMetric(10.25, 2.0), 21.0);
    EXPECT_EQ(scaledTextMetric(10.2, 2.0), 20.0);
    // -1.4 + 0.5 is -0.9, cut to 0.
    EXPECT_EQ(scaledTextMetric(-1.4, 1.0), 0.0);
    EXPECT_EQ(scaledTextMetric(-2.0, 1.0), -1.0);
}

} // namespace
