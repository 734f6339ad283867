#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/scene3d_xml.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/panels/dialog_layer_prop.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/perspective3d/dialog_3d.h"
#include "ui/perspective3d/edit_scene3d_layer.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel.h"

namespace {

// The picture the dialog's preview shows.
QImage shownPreview(const DialogLayerProp& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    return QImage();
}

// A 200 x 150 canvas at 350 dpi: 32-bit layer 0, then a 1-bit, an 8-bit, an 8-bit mask and a folder.
class LayerPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.hand(list);
        canvas = std::make_unique<WidgetChild>(&window);
        ASSERT_TRUE(canvas->initDocument(200, 150, 350, 2));
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        int32_t index = 0;
        ASSERT_NE(document.addLayer1(index, false), nullptr);
        ASSERT_NE(document.addLayer8(index, false, 0), nullptr);
        ASSERT_NE(document.addLayer8(index, false, 1), nullptr);
        ASSERT_NE(document.addFolder(index, false), nullptr);
        window.current = canvas.get();
    }

    tolv::CMangaLayer& layer(int index) { return *canvasEngine(*canvas).document->getLayer(index); }
    int entries() const { return canvasEngine(*canvas).history->getUndoCount(); }

    // Opens the layer's properties the way the list does; `act` runs on the open dialog and closes it.
    void openWith(int index, const std::function<void(DialogLayerProp&)>& act)
    {
        canvasEngine(*canvas).document->setActiveLayer(index);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DialogLayerProp*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        list.openLayerProperties(index);
        EXPECT_TRUE(ran);
    }

    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    std::unique_ptr<WidgetChild> canvas;
    WidgetLayerList list;
};

TEST_F(LayerPropertiesTest, RowsFollowTheLayerKind)
{
    struct TCase {
        int32_t kind;
        bool masking;
        bool colour;
        bool halftone;
        bool effect;
    };
    const TCase cases[] = {
        {tolv::CMangaLayer::kind1, false, true, false, false},
        {tolv::CMangaLayer::kind8, false, true, true, false},
        {tolv::CMangaLayer::kind8, true, false, true, false},
        {tolv::CMangaLayer::kind32, false, false, false, true},
        {tolv::CMangaLayer::kindFolder, false, false, false, false},
    };
    const tolv::CImage32 thumbnail(20, 10);
    for (const TCase& c : cases) {
        DialogLayerProp dialog(thumbnail, c.kind, c.masking);
        window.hand(dialog);
        EXPECT_EQ(dialog.colorWidget != nullptr, c.colour) << c.kind;
        EXPECT_EQ(dialog.halftone != nullptr, c.halftone) << c.kind;
        EXPECT_EQ(dialog.effectBox != nullptr, c.effect) << c.kind;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Layer Property"));
        EXPECT_EQ(dialog.draftBox->text(), QStringLiteral("Draft Layer\n(Submit\u30FBHide when rasterizing)"));
        // Without a colour row the colour is opaque black.
        if (!c.colour) {
            EXPECT_EQ(dialog.layerColor(), 0xFF000000u);
        }
    }
}

TEST_F(LayerPropertiesTest, AcceptingIsOneEntryAndAnUntouchedStrengthStaysExact)
{
    struct TCase {
        int32_t stored;
        const char* shown;
    };
    // 128 shows as ceil(128 / 2.55) = 51 and 255 as 100; neither comes back through the percent.
    for (const TCase& c : {TCase{128, "51"}, TCase{255, "100"}}) {
        tolv::CMangaLayer& base = layer(0);
        base.attributes.effect = 1;
        base.attributes.wcEdgeAlpha = c.stored;
        base.attributes.color = 0xff123456u;
        base.attributes.name = u"paper";
        base.attributes.draft = 0;
        const int before = entries();
        openWith(0, [&](DialogLayerProp& dialog) {
            EXPECT_EQ(dialog.strengthEdit->text(), QLatin1String(c.shown));
            EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("paper"));
            EXPECT_EQ(dialog.nameEdit->selectedText(), QStringLiteral("paper"));
            dialog.nameEdit->setText(QStringLiteral("ink"));
            dialog.draftBox->setChecked(true);
            dialog.accept();
        });
        EXPECT_EQ(entries(), before + 1);
        EXPECT_EQ(base.attributes.wcEdgeAlpha, c.stored);
        EXPECT_EQ(base.attributes.name, u"ink");
        EXPECT_EQ(base.attributes.draft, 1);
        EXPECT_EQ(base.attributes.color, 0xFF000000u);
        ASSERT_TRUE(canvas->undo());
        EXPECT_EQ(base.attributes.name, u"paper");
        EXPECT_EQ(base.attributes.color, 0xff123456u);
        EXPECT_EQ(base.attributes.draft, 0);
        ASSERT_TRUE(canvas->redo());
        EXPECT_EQ(base.attributes.name, u"ink");
    }
}

TEST_F(LayerPropertiesTest, AMovedStrengthPreviewsRoundedUpAndStoresCutDown)
{
    tolv::CMangaLayer& base = layer(0);
    base.attributes.effect = 2;
    openWith(0, [&](DialogLayerProp& dialog) {
        dialog.strengthEdit->clear();
        QTest::keyClicks(dialog.strengthEdit, QStringLiteral("50"));
        // 50 x 2.55 is just under 127.5: the preview rounds up, the result is cut.
        EXPECT_EQ(base.attributes.wcEdgeAlpha, 128);
        EXPECT_EQ(dialog.edgeAlpha(), 127);
        dialog.accept();
    });
    EXPECT_EQ(base.attributes.wcEdgeAlpha, 127);
    EXPECT_EQ(base.attributes.effect, 2);
}

TEST_F(LayerPropertiesTest, EffectNoneDisablesTheEdgeRowsAndCancelTakesThePreviewsBack)
{
    tolv::CMangaLayer& base = layer(0);
    base.attributes.effect = 0;
    base.attributes.wcEdgePx = 3;
    openWith(0, [&](DialogLayerProp& dialog) {
        EXPECT_EQ(dialog.widthValueLabel->text(), QStringLiteral("---"));
        EXPECT_EQ(dialog.strengthEdit->text(), QStringLiteral("---"));
        EXPECT_FALSE(dialog.widthBar->isEnabled());
        EXPECT_FALSE(dialog.strengthEdit->isEnabled());
        dialog.effectBox->setCurrentIndex(1);
        emit dialog.effectBox->activated(1);
        EXPECT_EQ(base.attributes.effect, 1);
        EXPECT_TRUE(dialog.widthBar->isEnabled());
        EXPECT_EQ(dialog.widthValueLabel->text(), QStringLiteral("3 px"));
        // A click at the bar's right end takes the widest edge on release.
        QTest::mouseClick(dialog.widthBar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(dialog.widthBar->width() - 1, dialog.widthBar->height() / 2));
        EXPECT_EQ(base.attributes.wcEdgePx, 10);
        EXPECT_EQ(dialog.widthValueLabel->text(), QStringLiteral("10 px"));
        dialog.reject();
    });
    EXPECT_EQ(base.attributes.effect, 0);
    EXPECT_EQ(base.attributes.wcEdgePx, 3);
    EXPECT_EQ(entries(), 0);
}

TEST_F(LayerPropertiesTest, HalftoneIsPreviewedAndATooSmallLineCountIsRaised)
{
    tolv::CMangaLayer& tone = layer(2);
    ASSERT_EQ(tone.kind, tolv::CMangaLayer::kind8);
    openWith(2, [&](DialogLayerProp& dialog) {
        ASSERT_NE(dialog.halftone, nullptr);
        EXPECT_EQ(dialog.halftone->typeBox->currentText(), QStringLiteral("Don't halftone"));
        EXPECT_FALSE(dialog.halftone->linesBox->isEnabled());
        dialog.halftone->typeBox->setCurrentIndex(1);
        EXPECT_EQ(tone.attributes.halftoneType, 1);
        dialog.halftone->linesBox->setEditText(QStringLiteral("3"));
        dialog.accept();
    });
    EXPECT_EQ(tone.attributes.halftoneType, 1);
    EXPECT_EQ(tone.attributes.halftoneLine, 5);
    // Undo brings the unscreened layer back.
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(tone.attributes.halftoneType, 0);
    EXPECT_EQ(tone.attributes.halftoneLine, 60);
}

// A 1-bit or 8-bit layer's preview is its coverage in black over the checkerboard, whatever the memory
// under the picture held: the left half painted full, the right half empty.
TEST_F(LayerPropertiesTest, ACoverageLayerPreviewsBlackOverTheCheckerboard)
{
    const tolv::TMangaSettings* settings = canvasEngine(*canvas).document->settings;
    ASSERT_NE(settings, nullptr);
    const uint32_t checker[] = {settings->checkerColor1, settings->checkerColor2};
    layer(1).image1.fillRect(0, 0, 100, 150, 1);
    layer(2).image8.fillRect(0, 0, 100, 150, 255);
    for (const int index : {1, 2}) {
        openWith(index, [&](DialogLayerProp& dialog) {
            const QImage image = shownPreview(dialog);
            ASSERT_EQ(image.size(), QSize(200, 150));
            int black = 0;
            int light = 0;
            int dark = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const uint32_t p = image.pixel(x, y);
                    black += x < 100 && p == 0xff000000u;
                    light += x >= 100 && p == checker[0];
                    dark += x >= 100 && p == checker[1];
                }
            }
            EXPECT_EQ(black, 100 * 150) << index;
            EXPECT_EQ(light + dark, 100 * 150) << index;
            EXPECT_GT(light, 0) << index;
            EXPECT_GT(dark, 0) << index;
        });
    }
}

// A halftone layer's preview is the layer as the canvas shows it: the screen's dots in the layer's
// colour, not a grey of the tone, and it follows the tone depth and the colour set in the dialog as
// the canvas does. The page is 200 x 150 times 1, 4 and 8, so that the 200 x 150 preview is the page
// at a zoom the canvas draws straight from a display level (the 1-bit dots themselves, then their
// reduced levels).
TEST_F(LayerPropertiesTest, AHalftoneLayerPreviewsItsDotsAsTheCanvasShowsThemAndFollowsTheDialog)
{
    // A light stroke on an 8-bit layer is a tone of about 16 %.
    constexpr uint8_t lightTone = 41;
    constexpr uint32_t blue = 0xff1e5aa0u;
    for (const int factor : {1, 4, 8}) {
        const int width = 200 * factor;
        const int height = 150 * factor;
        const int level = factor == 1 ? 0 : factor == 4 ? 2 : 3;
        ASSERT_TRUE(canvas->initDocument(width, height, 350, 2));
        tolv::CMangaCanvas& engine = canvasEngine(*canvas);
        tolv::CMangaDocument& document = *engine.document;
        engine.event->addHalftoneLayer(1, 60, 0, 10);
        const int index = document.getActiveIndex();
        tolv::CMangaLayer& tone = layer(index);
        ASSERT_EQ(tone.kind, tolv::CMangaLayer::kind8);
        tone.image8.fillRect(width / 8, height / 4, width / 2, height / 2, lightTone);
        tone.updatePyramidRect(0, 0, width, height);
        // Only the halftone layer over the page's background.
        layer(0).attributes.visible = 0;
        const tolv::TMangaSettings* settings = document.settings;
        ASSERT_NE(settings, nullptr);

        // The canvas's picture of the page at the preview's zoom, compared pixel by pixel: ink
        // exactly where the canvas shows a dot, the checkerboard everywhere else.
        const auto expectAsTheCanvas = [&](const DialogLayerProp& dialog, uint32_t ink, int& dots) {
            const QImage preview = shownPreview(dialog);
            ASSERT_EQ(preview.size(), QSize(200, 150)) << factor;
            tolv::CImage32 shown(200, 150);
            engine.view->compositor.composite(shown, tolv::TRect(0, 0, width, height), level, 1.0 / factor, false, -1,
                                              0);
            int mismatched = 0;
            int neither = 0;
            dots = 0;
            for (int y = 0; y < 150; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const uint32_t p = preview.pixel(x, y);
                    const bool dot = shown.getPixel(x, y) == ink;
                    dots += dot;
                    mismatched += dot != (p == ink);
                    neither += p != ink && p != settings->checkerColor1 && p != settings->checkerColor2;
                }
            }
            EXPECT_GT(dots, 0) << factor;
            EXPECT_EQ(mismatched, 0) << factor;
            EXPECT_EQ(neither, 0) << factor;
        };
        openWith(index, [&](DialogLayerProp& dialog) {
            ASSERT_NE(dialog.halftone, nullptr);
            ASSERT_NE(dialog.colorWidget, nullptr);
            int painted = 0;
            expectAsTheCanvas(dialog, tone.attributes.color, painted);
            EXPECT_EQ(tone.attributes.color, 0xff000000u);
            // A fixed depth of 50 % screens every painted pixel at half: many more dots.
            dialog.halftone->densityBox->setChecked(true);
            dialog.halftone->densityValueBox->setCurrentIndex(dialog.halftone->densityValueBox->findText("50"));
            ASSERT_EQ(tone.attributes.halftoneDensityType, 1);
            ASSERT_EQ(tone.attributes.halftoneDensityValue, 50);
            int fixed = 0;
            expectAsTheCanvas(dialog, tone.attributes.color, fixed);
            EXPECT_GT(fixed, 2 * painted) << factor;
            // A colour picked in the dialog: the canvas draws the same dots in it.
            WidgetColorGradLayer& grad = *dialog.colorWidget->grad;
            grad.selector.locateColor(blue);
            grad.onSelectorPressed();
            ASSERT_EQ(tone.attributes.color, grad.selector.pickedColor());
            ASSERT_NE(tone.attributes.color, 0xff000000u);
            int coloured = 0;
            expectAsTheCanvas(dialog, tone.attributes.color, coloured);
            EXPECT_EQ(coloured, fixed) << factor;
        });
    }
}

TEST_F(LayerPropertiesTest, WithoutACanvasOrOutsideTheLayersNothingOpens)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<DialogLayerProp*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    list.openLayerProperties(9);
    list.openLayerProperties(-1);
    window.current = nullptr;
    list.openLayerProperties(0);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(entries(), 0);
}

// A 3D layer opens the scene editor; OK writes the scene back as one entry that undo takes back exactly.
TEST_F(LayerPropertiesTest, AThreeDLayerOpensTheSceneEditor)
{
    canvasEngine(*canvas).document->setActiveLayer(0);
    canvasEngine(*canvas).event->addLayer(-3);
    const int index = canvasEngine(*canvas).document->getActiveIndex();
    tolv::CMangaVector& content = *layer(index).vectors.at(0);
    const auto sceneXml = [](const tolv::CMangaVector& object) {
        TiXmlElement element("Object");
        tolv::writeScene3DXml(&element, object);
        TiXmlPrinter printer;
        element.Accept(&printer);
        return std::string(printer.Str());
    };
    const std::string before = sceneXml(content);
    const int added = entries();
    setDialog3DRunner([](Dialog3D& editor) {
        editor.panel->actionAddBox->trigger();
        editor.view->camera.distance = 420;
        return int(QDialog::Accepted);
    });
    list.openLayerProperties(index);
    setDialog3DRunner({});
    EXPECT_EQ(entries(), added + 1);
    ASSERT_EQ(content.scene->objectCount(), 3);
    EXPECT_EQ(content.scene->objectAt(2)->name, u"Box1");
    EXPECT_EQ(content.camera3D.distance, 420);
    EXPECT_NE(sceneXml(content), before);
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(sceneXml(*layer(index).vectors.at(0)), before);
}

} // namespace
