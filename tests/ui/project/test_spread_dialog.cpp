/*
 * Tests the dialog that joins cover pages into one spread: the choices it offers, its refusal of
 * pages whose guide differs from the project, the joined document and a join that fails.
 * SpreadDialogProject supplies the project's sizes in pixels, and the fixture's page() builds
 * source pages whose guides give the same sizes in centimetres. A test passes list() to the
 * dialog, calls setup and, if that succeeds, accept and takeJoinedDocument. Message boxes are
 * recorded and answered Ok.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "tests/support/ui_test_application.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_kesv_create_spread_comic_item.h"

namespace {

// Of these item types, three describe source pages; spreadDialogTestCover14 is the type of the
// result and goes to setup.
constexpr int spreadDialogTestCover1 = 4;
constexpr int spreadDialogTestCover4 = 7;
constexpr int spreadDialogTestCover14 = 8;
constexpr int spreadDialogTestSpine = 10;

// At 254 dpi a hundred pixels are one centimetre: finished cover 80 x 50 px (0.8 x 0.5 cm), safe area
// 60 x 40 (0.6 x 0.4), bleed 10 (0.1), spine 20 (0.2); a cover page is 100 x 70, the spine 40 x 70.
struct SpreadDialogProject {
    // The width can be changed so that a test can make a project too large to join.
    explicit SpreadDialogProject(int outerWidth = 80)
    {
        comic.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
        comic.setDefaultDPI(254);
        comic.setDefaultOuterFrameWidth(outerWidth);
        comic.setDefaultOuterFrameHeight(50);
        comic.setDefaultInnerFrameWidth(60);
        comic.setDefaultInnerFrameHeight(40);
        comic.setDefaultBleedWidth(10);
        comic.setDefaultSpineWidth(20);
        // 1 gives a left-to-right book, in which the 4th cover lies left of the 1st.
        comic.setPageProgressionDirection(1);
    }
    Kesv::Comic comic;
};

class SpreadDialog : public ::testing::Test {
protected:
    SpreadDialog()
    {
        // Comes first because the widgets of the tests need an application object.
        uiTestApplication();
        previous_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.text(), box.informativeText()});
            return int(QMessageBox::Ok);
        });
    }
    ~SpreadDialog() override { setCloudBoxRunner(previous_); }

    // A loaded page whose guide fits the project (outer width in cm given).
    SpreadSourcePage& page(int type, int width, double outerWidthCm = 0.8)
    {
        Kesv::ComicItem item;
        item.setComicItemType(type);
        item.setTitle(QStringLiteral("T%1").arg(type));
        // Held by unique_ptr, so the returned reference and the pointers from list() stay valid
        // when the vector grows.
        pages.push_back(std::make_unique<SpreadSourcePage>(&item, false));
        SpreadSourcePage& record = *pages.back();
        const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
        record.document = std::make_unique<tolv::CMangaDocument>(engine.snap(), engine.settings());
        // The height is that of the project, 50 + 2 x 10 = 70. Callers pass 80 + 2 x 10 = 100 as
        // the width of a cover and 20 + 2 x 10 = 40 for a spine.
        EXPECT_TRUE(record.document->reset(width, 70, tolv::CMangaLayer::kind32));
        tolv::TComicGuide& guide = record.document->comicGuide;
        guide.present = 1;
        // A spine page is measured against the project's spine of 20 px, which is 0.2 cm, and not
        // against the cover width.
        guide.outerWidth = type == spreadDialogTestSpine ? 0.2 : outerWidthCm;
        guide.outerHeight = 0.5;
        guide.innerWidth = 0.6;
        guide.innerHeight = 0.4;
        guide.bleed = 0.1;
        // Set by hand, since the document is built here and not loaded.
        record.loaded = true;
        return record;
    }

    // The pointers are borrowed from pages, in the order of the page() calls, and end when pages
    // is cleared.
    std::vector<SpreadSourcePage*> list() const
    {
        std::vector<SpreadSourcePage*> out;
        for (const auto& p : pages)
            out.push_back(p.get());
        return out;
    }

    static QStringList items(const QComboBox& combo)
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }

    struct TBox {
        QMessageBox::Icon icon;
        QString text;
        QString informative;
    };
    std::vector<TBox> boxes;
    std::vector<std::unique_ptr<SpreadSourcePage>> pages;

private:
    TCloudBoxRunner previous_;
};

TEST_F(SpreadDialog, FormOffersTheChoicesThePagesAllow)
{
    const QString keep = QStringLiteral("Don’t merge");
    const QString keepText = QStringLiteral("Preserve text layers");
    const QString all = QStringLiteral("Merge All");
    // merge lists the expected entries in order. Two backgrounds take away "Don’t merge", and a
    // spine page switches off the bleed box.
    struct TCase {
        const char* what;
        bool spineGiven;
        bool differentBackground;
        QStringList merge;
        bool keepBleed;
    };
    const TCase cases[] = {
        {"one background, no spine", false, false, {keep, keepText, all}, true},
        {"two backgrounds", false, true, {keepText, all}, true},
        {"a spine page among them", true, false, {keep, keepText, all}, false},
    };
    const SpreadDialogProject project;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog of the previous case has already been destroyed, so nothing still points at
        // these pages.
        pages.clear();
        page(spreadDialogTestCover1, 100);
        if (c.spineGiven)
            page(spreadDialogTestSpine, 40);
        // Only this page's checkerBG is set; the first cover keeps the value it was built with,
        // which 1 is meant to equal and 0 to differ from.
        page(spreadDialogTestCover4, 100).document->checkerBG = c.differentBackground ? 0 : 1;
        DialogKesvCreateSpreadComicItem dialog(list());
        ASSERT_TRUE(dialog.setup(&project.comic, 254, 2, spreadDialogTestCover14));
        EXPECT_EQ(items(*dialog.comboRasterize), c.merge);
        // The first entry left is preselected, so with two backgrounds that is "Preserve text
        // layers".
        EXPECT_EQ(dialog.comboRasterize->currentIndex(), 0);
        EXPECT_EQ(dialog.checkBoxKeepBleed->isEnabled(), c.keepBleed);
        EXPECT_EQ(dialog.checkBoxKeepBleed->isChecked(), c.keepBleed);
        // A left-to-right book preselects the second order.
        EXPECT_EQ(dialog.comboPageProgDir->currentText(), QStringLiteral("Left to Right（From left to right）"));
        EXPECT_EQ(dialog.lineEditDpi->text(), QStringLiteral("254dpi"));
        EXPECT_EQ(dialog.lineEditColorMode->text(), QStringLiteral("Grayscale (8bit)"));
        EXPECT_EQ(dialog.lineEditComicItemType->text(), QStringLiteral("Spread Cover (Outside: 1+spine+4)"));
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(SpreadDialog, AMismatchingGuideIsToldAndTheDialogIsNotShown)
{
    const SpreadDialogProject project;
    // 0.9 cm against the project's 80 px, which is 0.8 cm at 254 dpi. The second page fits, so a
    // single box is expected, and its "T4" is the title page() gives to type 4.
    page(spreadDialogTestCover1, 100, 0.9);
    page(spreadDialogTestCover4, 100);
    DialogKesvCreateSpreadComicItem dialog(list());
    EXPECT_FALSE(dialog.setup(&project.comic, 254, 1, spreadDialogTestCover14));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("\"1st Cover (T4)\"’s Comic Guide Lines Settings cannot be set to "
                             "(Finish Line (Bookbinding)(0.8x0.5cm), Safe Line(0.6x0.4cm))’s "
                             "settings"));
}

// Left to right, the 4th cover comes first: 90 + 20 (the blank spine) + 90 pixels with the box unchecked.
TEST_F(SpreadDialog, OkHandsOverTheSpreadWithItsGuide)
{
    const SpreadDialogProject project;
    page(spreadDialogTestCover1, 100);
    page(spreadDialogTestCover4, 100);
    DialogKesvCreateSpreadComicItem dialog(list());
    ASSERT_TRUE(dialog.setup(&project.comic, 254, 1, spreadDialogTestCover14));
    // Unchecked, each 100 px cover gives up one of its two 10 px bleeds and counts 90.
    dialog.checkBoxKeepBleed->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Ownership passes to the caller, so the joined document no longer depends on the dialog.
    std::unique_ptr<tolv::CMangaDocument> joined = dialog.takeJoinedDocument();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->width, 200);
    EXPECT_EQ(joined->height, 70);
    EXPECT_EQ(joined->comicGuide.present, 1);
    EXPECT_EQ(joined->comicGuide.spread, 1);
    // No spine page was given, so the width comes from the project: 20 px, or 0.2 cm.
    EXPECT_DOUBLE_EQ(joined->comicGuide.spineWidth, 0.2);
    EXPECT_EQ(joined->getLayer(joined->layers.count() - 1)->attributes.name, u"4th Cover (Outside Back)");
    EXPECT_TRUE(boxes.empty());
}

// Covers of 10000 + 2 x 10 pixels: two of them pass the 20000-pixel limit. The box says so, the dialog
// stays open, and a second OK meets the same pages.
TEST_F(SpreadDialog, AFailedJoinKeepsTheDialogAndThePages)
{
    // 10000 px are 100 cm at 254 dpi, so the guides of 100.0 below match and setup succeeds. Two
    // covers of 10020 px make 20040, which is over the limit before any spine is added. The
    // documents themselves stay 100 px wide, which keeps the test small.
    const SpreadDialogProject project(10000);
    page(spreadDialogTestCover1, 100, 100.0);
    page(spreadDialogTestCover4, 100, 100.0);
    DialogKesvCreateSpreadComicItem dialog(list());
    ASSERT_TRUE(dialog.setup(&project.comic, 254, 1, spreadDialogTestCover14));
    dialog.comboRasterize->setCurrentIndex(0);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Each attempt adds exactly one box, so the second OK has really tried the join again.
        ASSERT_EQ(boxes.size(), size_t(attempt));
        EXPECT_EQ(boxes.back().icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.back().text, QStringLiteral("File merge failed."));
        EXPECT_FALSE(dialog.takeJoinedDocument());
        // The source page keeps its size and type after the failure, which is what lets the next
        // attempt start from the same input.
        EXPECT_EQ(pages[0]->document->width, 100);
        EXPECT_EQ(pages[0]->comicItemType(), spreadDialogTestCover1);
    }
}

} // namespace
