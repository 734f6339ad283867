#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/panels/dialog_material_prop.h"
#include "ui/panels/dialog_palette.h"
#include "ui/panels/list_settings.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_color_selector.h"
#include "ui/panels/widget_palette.h"

namespace {

// The background and layer editors over a canvas of one 32-bit layer, with a saved palette of
// red, green and blue.
class ColourEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.dataPath = folder.path() + QLatin1Char('/');
        {
            QSettings file(window.dataPath + QStringLiteral("Palette.ini"), QSettings::IniFormat);
            writePaletteSettings(file, {{0xffff0000u, u"red"}, {0xff00ff00u, u"green"}, {0xff0000ffu, u"blue"}});
        }
        canvas = std::make_unique<WidgetChild>(&window);
        ASSERT_TRUE(canvas->initDocument(64, 48, 72, 2));
        window.current = canvas.get();
        state.setForeColor(0xff000000u);
    }
    void TearDown() override { state.setForeColor(foreBefore); }

    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    // Runs the palette dialog that the next press opens: clicks the rows, then Ok or Cancel.
    void answerPalette(const QList<int>& rows, bool accept)
    {
        QTimer::singleShot(0, [rows, accept] {
            auto* dialog = qobject_cast<DialogPalette*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->paletteList->count(), 3);
            for (int row : rows)
                dialog->paletteList->select(row);
            accept ? dialog->accept() : dialog->reject();
        });
    }

    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
    PanelTestWindow window;
    std::unique_ptr<WidgetChild> canvas;
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    const uint32_t foreBefore = state.getForeColor();
};

// The selector finds a colour on its own grid: each channel within a few steps.
bool nearColour(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 4)
            return false;
    return true;
}

// The background editor keeps what it picks: the document's colour changes only through the dialog's
// command, so a cancelled dialog leaves nothing behind.
TEST_F(ColourEditorsTest, TheBackgroundEditorKeepsItsPickAndLeavesTheDocumentAlone)
{
    WidgetColorBG editor;
    window.hand(editor);
    editor.resize(160, 140);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const int before = canvasEngine(*canvas).history->getUndoCount();
    state.setForeColor(0xff204060u);
    editor.onApplyFGClicked();
    EXPECT_TRUE(nearColour(editor.grad->selector.pickedColor(), 0xff204060u))
        << std::hex << editor.grad->selector.pickedColor();
    answerPalette({0}, true);
    editor.onShowPaletteClicked();
    EXPECT_TRUE(nearColour(editor.grad->selector.pickedColor(), 0xffff0000u))
        << std::hex << editor.grad->selector.pickedColor();
    EXPECT_EQ(document().background.value(), 0xffffffffu);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
}

// The dialog opens on the colour it was given, in the place it last stood, and hands back the pick
// opaque; the new-illustration swatch asks through it once it is installed.
TEST_F(ColourEditorsTest, TheBackgroundDialogStartsOnItsColourAndAnswersTheSwatch)
{
    DialogBgColor::resetMemory();
    QPoint stood;
    {
        DialogBgColor dialog(canvas.get());
        window.hand(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Background Color"));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog.sizeHint(), QSize(100, 1));
        EXPECT_EQ(dialog.colorBG->parentWidget(), &dialog);
        dialog.set(int(0x80ff0000u));
        dialog.show();
        EXPECT_EQ(dialog.pickedColour(), 0xffff0000u);
        dialog.move(dialog.pos() + QPoint(37, 23));
        stood = dialog.pos();
        dialog.hide();
    }
    DialogBgColor again;
    window.hand(again);
    again.set(int(0xff000000u));
    again.show();
    EXPECT_EQ(again.pos(), stood);
    EXPECT_EQ(again.pickedColour(), 0xff000000u);
    again.hide();
    DialogBgColor::resetMemory();

    // Green lies off the editor's grid; left alone, the dialog still answers it exactly.
    const TBackgroundColourQuestion kept = setBackgroundColourQuestion({});
    installBackgroundColourDialog();
    WidgetBG swatch;
    swatch.resize(60, 20);
    swatch.setBackground(WidgetBG::kindTransparent, 0xff00ff00u);
    for (bool accept : {false, true}) {
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<DialogBgColor*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->pickedColour(), 0xff00ff00u);
            accept ? dialog->accept() : dialog->reject();
        });
        QTest::mouseClick(&swatch, Qt::LeftButton);
        EXPECT_EQ(swatch.kind, accept ? WidgetBG::kindColor : WidgetBG::kindTransparent) << accept;
        EXPECT_EQ(swatch.colour, 0xff00ff00u) << accept;
    }
    setBackgroundColourQuestion(kept);
}

TEST_F(ColourEditorsTest, ThePaletteDialogPreviewsCancelGoesBackAndOkWithoutAClickKeepsTheColour)
{
    WidgetColorLayer editor;
    window.hand(editor);
    editor.resize(160, 140);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    tolv::CMangaLayer& layer = *document().getActiveLayer();
    state.setForeColor(0xff123456u);
    editor.onApplyFGClicked();
    // The selector's own grid gives the colour it found.
    const uint32_t start = layer.attributes.color;
    ASSERT_EQ(start & 0xfff0f0f0u, 0xff103050u);

    // Each click shows on the layer at once; Cancel puts back the colour from before.
    answerPalette({0, 2}, false);
    editor.onShowPaletteClicked();
    EXPECT_EQ(layer.attributes.color, start);
    EXPECT_EQ(editor.paletteDialog, nullptr);

    answerPalette({1}, true);
    editor.onShowPaletteClicked();
    EXPECT_TRUE(nearColour(layer.attributes.color, 0xff00ff00u)) << std::hex << layer.attributes.color;
    const uint32_t green = layer.attributes.color;

    // Ok before any click is no choice of black.
    answerPalette({}, true);
    editor.onShowPaletteClicked();
    EXPECT_EQ(layer.attributes.color, green);
    // The dialog never touched the foreground colour.
    EXPECT_EQ(state.getForeColor(), 0xff123456u);
}

TEST_F(ColourEditorsTest, APressOffTheStripAndTheFieldChangesNothing)
{
    WidgetColorGradImage grad;
    window.hand(grad);
    grad.resize(200, 120);
    grad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grad));
    state.setForeColor(0xff336699u);
    grad.reloadColor();
    QSignalSpy pressed(&grad, &WidgetColorGradImage::mousePressed);
    QSignalSpy changed(&grad, &WidgetColorGradImage::colorChanged);
    // A point of the widget outside the square and the strip (the widget is at ratio 1 here).
    ASSERT_EQ(grad.devicePixelRatioF(), 1.0);
    const auto inside = [](const tolv::TRect& r, int x, int y) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    };
    QPoint off(-1, -1);
    for (int y = 0; y < grad.height() && off.x() < 0; ++y)
        for (int x = 0; x < grad.width() && off.x() < 0; ++x)
            if (!inside(grad.selector.svRect(), x, y) && !inside(grad.selector.hueRect(), x, y))
                off = QPoint(x, y);
    ASSERT_GE(off.x(), 0);
    QTest::mousePress(&grad, Qt::LeftButton, Qt::NoModifier, off);
    QTest::mouseMove(&grad, QPoint(10, 10));
    QTest::mouseRelease(&grad, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.getForeColor(), 0xff336699u);
}

TEST_F(ColourEditorsTest, AFullyTransparentSwatchShowsTheCheckerboardInsideItsOutline)
{
    WidgetColorSelector swatch;
    swatch.resize(18, 18);
    swatch.color = 0x00336699u;
    const QImage shown = swatch.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(shown.pixel(17, 9), 0xffff0000u);
    // The first cell dark, the next one light.
    EXPECT_EQ(shown.pixel(2, 2), 0xffc0c0c0u);
    EXPECT_EQ(shown.pixel(8, 2), 0xffffffffu);
    swatch.color = 0xff336699u;
    EXPECT_EQ(swatch.grab().toImage().pixel(8, 2), 0xff336699u);
}

// The frame properties dialog's editor picks the frame's colour: the layer keeps its own, and an
// untouched selector gives back the frame's exact colour, not the nearest the picker can show.
TEST_F(ColourEditorsTest, TheFrameDialogsEditorLeavesTheLayerColourAlone)
{
    DialogMaterialProp dialog;
    window.hand(dialog);
    dialog.setColor(0xff123456u);
    dialog.setLineWidth(4);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.color(), 0xff123456u);
    tolv::CMangaLayer& layer = *document().getActiveLayer();
    const uint32_t layerColour = layer.attributes.color;
    state.setForeColor(0xff00ff00u);
    dialog.colorWidget->onApplyFGClicked();
    EXPECT_TRUE(nearColour(dialog.color(), 0xff00ff00u)) << std::hex << dialog.color();
    EXPECT_EQ(layer.attributes.color, layerColour);
    EXPECT_EQ(dialog.lineWidth(), 4);
}

} // namespace
