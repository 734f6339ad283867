#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_view.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/widget_new_comic.h"

namespace {

// Selects the template row as a user picks it from the box.
void chooseTemplate(WidgetNewComic& pane, int row)
{
    const int index = pane.templateBox->findData(row);
    ASSERT_GE(index, 0) << row;
    pane.templateBox->setCurrentIndex(index);
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->textEdited(text);
}

class WidgetNewComicTest : public ::testing::Test {
protected:
    void SetUp() override { uiTestApplication(); }
};

TEST_F(WidgetNewComicTest, ANewPaneDescribesAnA4PageWithBleed)
{
    WidgetNewComic pane(nullptr, 0);
    // 20 x 30 cm and 3 mm bleed on each side at 600 dpi: round(4724.41 + 2 x 70.87) = 4866,
    // round(7086.61 + 2 x 70.87) = 7228.
    EXPECT_EQ(pane.canvasWidth(), 4866);
    EXPECT_EQ(pane.canvasHeight(), 7228);
    EXPECT_EQ(pane.dpi(), 600);
    EXPECT_EQ(pane.templateBox->currentData().toInt(), -1);
    EXPECT_EQ(pane.backgroundIndex(), 0);
    EXPECT_FALSE(pane.frameWidthBox->isEnabled());
    EXPECT_EQ(pane.spine->text(), QStringLiteral("0"));
    EXPECT_FALSE(pane.spine->isEnabled());
    // 16 px at 600 dpi = 0.0677 cm.
    EXPECT_EQ(pane.frameWidthCaption->text(), QStringLiteral("0.68 mm"));
    pane.dpiBox->setEditText(QStringLiteral("350"));
    EXPECT_EQ(pane.frameWidthCaption->text(), QStringLiteral("1.16 mm"));
    // Above 2400 the text itself becomes 2400: 16 x 2.54 / 2400 = 0.0169 cm.
    pane.dpiBox->setEditText(QStringLiteral("3000"));
    EXPECT_EQ(pane.dpiBox->currentText(), QStringLiteral("2400"));
    EXPECT_EQ(pane.frameWidthCaption->text(), QStringLiteral("0.17 mm"));
    // The group-0 box offers the twelve general rows and the empty item.
    EXPECT_EQ(pane.templateBox->count(), 13);
    EXPECT_EQ(pane.templateBox->itemText(1), QStringLiteral("Doujinshi (A5 finished): 350dpi"));
}

TEST_F(WidgetNewComicTest, TemplatesFillThePageAndTheManuscriptDecidesTheCanvas)
{
    struct TCase {
        const char* what;
        int row;
        bool spread;
        const char* spineMm;
        int width;
        int height;
        const char* bleed;
        const char* safeWidth;
        const char* safeHeight;
    };
    const TCase cases[] = {
        // B4 paper at 350 dpi: round(350 x 25.7 / 2.54) = 3541, int(350 x 36.4 / 2.54) = 5015.
        {"B4 manga", 6, false, "0", 3541, 5015, "7", "18.0", "27.0"},
        // A5 finish 14.8 x 21 cm with 3 mm bleed at 350 dpi: round(2039.37 + 82.68) = 2122, 2976.
        {"A5 doujinshi", 0, false, "0", 2122, 2976, "3", "12.2", "18.0"},
        // As a spread with a 10 mm spine: round(2 x 2039.37 + 137.80 + 82.68) = 4299.
        {"A5 spread", 0, true, "10", 4299, 2976, "3", "12.2", "18.0"},
        // A spread on B4 paper: the page and bleed are narrower than the paper, so the paper's
        // margin is shared: round(3541.34 + 3031.50 + 137.80) = 6711.
        {"B4 spread", 6, true, "10", 6711, 5015, "7", "18.0", "27.0"},
    };
    for (const TCase& c : cases) {
        WidgetNewComic pane(nullptr, 0);
        chooseTemplate(pane, c.row);
        if (c.spread) {
            pane.spreadBox->click();
            typeInto(pane.spine, QString::fromLatin1(c.spineMm));
        }
        EXPECT_EQ(pane.canvasWidth(), c.width) << c.what;
        EXPECT_EQ(pane.canvasHeight(), c.height) << c.what;
        EXPECT_EQ(pane.bleed->text(), QString::fromLatin1(c.bleed)) << c.what;
        EXPECT_EQ(pane.safeWidth->text(), QString::fromLatin1(c.safeWidth)) << c.what;
        EXPECT_EQ(pane.safeHeight->text(), QString::fromLatin1(c.safeHeight)) << c.what;
    }
}

TEST_F(WidgetNewComicTest, EditsOfTheFieldsAreHeldAndUnparsableSizesGiveAThousand)
{
    WidgetNewComic pane(nullptr, 0);
    // A finish width beyond 20000 px at 600 dpi is rewritten as 20000 px: 84.6667 cm.
    typeInto(pane.finishWidth, QStringLiteral("100"));
    EXPECT_EQ(pane.finishWidth->text(), QStringLiteral("84.6667"));
    typeInto(pane.finishWidth, QStringLiteral("20,5"));
    EXPECT_EQ(pane.canvasWidth(), WidgetNewComic::unparsableSide);
    typeInto(pane.finishWidth, QStringLiteral("20"));
    // Spread off: the spine is empty and ignored; on: "0" again.
    pane.spreadBox->click();
    EXPECT_EQ(pane.spine->text(), QStringLiteral("0"));
    EXPECT_TRUE(pane.spine->isEnabled());
    pane.spreadBox->click();
    EXPECT_TRUE(pane.spine->text().isEmpty());
    EXPECT_FALSE(pane.spine->isEnabled());
    EXPECT_EQ(pane.canvasWidth(), 4866);
    // Without manuscript paper an unparsable height counts as 0.
    typeInto(pane.finishHeight, QString());
    EXPECT_EQ(pane.canvasHeight(), 142);
    // Typing away from the chosen template leaves no template chosen.
    chooseTemplate(pane, 3);
    typeInto(pane.finishWidth, QStringLiteral("18.2"));
    EXPECT_EQ(pane.templateBox->currentData().toInt(), 3);
    typeInto(pane.finishWidth, QStringLiteral("19"));
    EXPECT_EQ(pane.templateBox->currentData().toInt(), -1);
}

TEST_F(WidgetNewComicTest, TheGuideAndTheFourPanelFramesGoIntoTheNewDocument)
{
    FakeCanvasHost host;
    {
        // The publisher's online size: no safe line, no bleed, white.
        WidgetNewComic pane(nullptr, 1);
        chooseTemplate(pane, 12);
        EXPECT_TRUE(pane.safeWidth->text().isEmpty());
        EXPECT_EQ(pane.bleed->text(), QStringLiteral("0"));
        EXPECT_EQ(pane.backgroundIndex(), 1);
        WidgetChild canvas(&host);
        ASSERT_TRUE(canvas.initDocument(pane.canvasWidth(), pane.canvasHeight(), pane.dpi(), 2));
        pane.applyToCanvas(*canvasEngine(canvas).document);
        const tolv::CMangaDocument& document = *canvasEngine(canvas).document;
        EXPECT_EQ(document.checkerBG, 0);
        EXPECT_EQ(document.comicGuide.present, 1);
        EXPECT_EQ(document.comicGuide.visible, 1);
        EXPECT_EQ(document.comicGuide.innerWidth, 0.0);
        EXPECT_EQ(document.comicGuide.innerHeight, 0.0);
        EXPECT_EQ(document.comicGuide.outerWidth, 8.7);
        EXPECT_EQ(document.comicGuide.bleed, 0.0);
        EXPECT_EQ(document.layers.count(), 1);
    }
    struct TCase {
        int group;
        int row;
    };
    for (const TCase& c : {TCase{0, 8}, TCase{0, 9}, TCase{1, 21}}) {
        WidgetNewComic pane(nullptr, c.group);
        chooseTemplate(pane, c.row);
        EXPECT_TRUE(pane.frameWidthBox->isEnabled()) << c.row;
        pane.spreadBox->click();
        typeInto(pane.spine, QStringLiteral("5"));
        WidgetChild canvas(&host);
        ASSERT_TRUE(canvas.initDocument(pane.canvasWidth(), pane.canvasHeight(), pane.dpi(), 2));
        pane.applyToCanvas(*canvasEngine(canvas).document);
        const tolv::CMangaDocument& document = *canvasEngine(canvas).document;
        EXPECT_EQ(document.comicGuide.spread, 1) << c.row;
        EXPECT_EQ(document.comicGuide.innerWidth, 18.0) << c.row;
        EXPECT_EQ(document.comicGuide.spineWidth, 0.5) << c.row;
        // The frames on the first layer, named "Panels", and an empty layer above to draw on.
        ASSERT_EQ(document.layers.count(), 2) << c.row;
        const tolv::CMangaLayer* frames = document.getLayer(0);
        EXPECT_EQ(frames->attributes.name, u"Panels") << c.row;
        EXPECT_TRUE(frames->materials.hasMaterials() || frames->image32.hasTiles()) << c.row;
        EXPECT_FALSE(document.getActiveLayer()->image32.hasTiles()) << c.row;
        EXPECT_NE(document.getActiveLayer(), frames) << c.row;
    }
}

} // namespace
