/*
 * Drives a shown canvas with synthetic mouse and key events and checks when a text-tool click
 * makes a text layer, and what remains for each answer of the text editor. A test installs a
 * lambda as the editor through setTextEditDialog, clicks at canvas coordinates that the current
 * view maps to widget pixels, then compares layer count, undo count and the host's records with
 * values read beforehand. The editor callback, the engine's tool and colour and the table of held
 * keys live outside the fixture, so whatever a test changes there must be put back or set again.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <memory>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_style.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/shown_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/canvas/virtual_key.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// A 400 x 300 canvas shown at its own size with the text tool; the text editor answers as a test
// says.
class CanvasTextToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = showCanvas(host);
        ASSERT_TRUE(canvas);
        tolv::CMangaEngine::instance().tool()->setTextTool();
        tolv::CMangaEngine::instance().redudState()->setForeColor(0xFF123456u);
    }
    void TearDown() override
    {
        // The lambdas capture locals of the test body by reference, such as `calls`, so none may
        // stay installed once that body has returned.
        setTextEditDialog(nullptr);
        tolv::CMangaEngine::instance().tool()->setBrushTool();
    }

    // The mapping goes through the view, so the result changes when the view is panned. int() cuts
    // the fraction off, which can put the point up to a pixel away from the exact one; the layer
    // offsets are therefore compared with a tolerance of 1.
    QPoint widgetPoint(double cx, double cy) const
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(cx, cy, vx, vy);
        return QPoint(int(vx), int(vy));
    }
    void click(double cx, double cy)
    {
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(cx, cy));
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(cx, cy));
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    // A key as the application sees it: held in the key table and handed to the canvas.
    void key(Qt::Key qtKey, bool down)
    {
        // The table is changed before the event is delivered, so a handler that looks the key up
        // already finds its new state.
        tolv::setPhysicalKeyHeld(virtualKeyOfQtKey(qtKey), down);
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier);
        if (down)
            canvas->input().keyPress(&event);
        else
            canvas->input().keyRelease(&event);
    }

    // Members are destroyed in reverse order, so the canvas goes before the host it was shown
    // with.
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(CanvasTextToolTest, AnAcceptedTextBecomesANamedLayerWithOneUndoEntry)
{
    int calls = 0;
    uint32_t editedColour = 0;
    setTextEditDialog([&](tolv::TTextStyle& style, bool newText) {
        ++calls;
        EXPECT_TRUE(newText);
        editedColour = style.color;
        style.lines = {u"Hello", u"there"};
        return TTextEditResult::accepted;
    });
    // Both counts are read before the click because the checks are on differences, not on how many
    // layers a new canvas starts with.
    const int32_t layersBefore = document().layers.count();
    const int32_t undoBefore = canvasEngine(*canvas).history->getUndoCount();
    click(120, 80);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(editedColour, 0xFF123456u);
    ASSERT_EQ(document().layers.count(), layersBefore + 1);
    const tolv::CMangaLayer& layer = *document().getActiveLayer();
    EXPECT_EQ(layer.kind, tolv::CMangaLayer::kindText);
    // The layer is named after the first of the two lines only, while its style keeps both.
    EXPECT_EQ(layer.attributes.name, u"Hello");
    EXPECT_EQ(layer.textStyle.lines.size(), 2u);
    EXPECT_NEAR(layer.tofsx, 120, 1);
    EXPECT_NEAR(layer.tofsy, 80, 1);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore + 1);
    EXPECT_EQ(host.refreshes.back(), 0xA20u);

    // Undo takes the whole text layer away again.
    canvas->undo();
    EXPECT_EQ(document().layers.count(), layersBefore);
}

TEST_F(CanvasTextToolTest, ACancelledTextLeavesNoLayerAndAnEmptyOneStays)
{
    const int32_t layersBefore = document().layers.count();
    // The count alone would not show that a cancelled text handed the active place to another
    // layer.
    const int32_t activeBefore = document().getActiveIndex();
    setTextEditDialog([](tolv::TTextStyle&, bool) { return TTextEditResult::rejected; });
    click(50, 50);
    EXPECT_EQ(document().layers.count(), layersBefore);
    EXPECT_EQ(document().getActiveIndex(), activeBefore);

    setTextEditDialog([](tolv::TTextStyle&, bool) { return TTextEditResult::acceptedEmpty; });
    // Read after the rejected click, so the comparison covers the empty text alone: its layer
    // stays, yet no undo entry is added.
    const int32_t undoBefore = canvasEngine(*canvas).history->getUndoCount();
    click(50, 50);
    EXPECT_EQ(document().layers.count(), layersBefore + 1);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore);
}

TEST_F(CanvasTextToolTest, OnlyAClickInsideTheDocumentWithTheTextToolStartsAText)
{
    int calls = 0;
    setTextEditDialog([&](tolv::TTextStyle&, bool) {
        ++calls;
        return TTextEditResult::rejected;
    });
    // The canvas is 400 wide, so x = -5 lies left of it and x = 410 right of it, while y = 40 is
    // within its height.
    click(-5, 40);
    click(410, 40);
    EXPECT_EQ(calls, 0);
    tolv::CMangaEngine::instance().tool()->setBrushTool();
    click(100, 100);
    EXPECT_EQ(calls, 0);
    tolv::CMangaEngine::instance().tool()->setTextTool();
    host.materialPaste = true;
    click(100, 100);
    EXPECT_EQ(calls, 0);
    host.materialPaste = false;
    // The same point opens the editor once nothing stands in the way, which shows that the zero
    // counts above come from the tool and the host's paste state.
    click(100, 100);
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// The canvas's double click on a text asks the host to open it, and its closing release starts
// no new text.
TEST_F(CanvasTextToolTest, ADoubleClickOnTheActiveTextLayerOpensItInsteadOfANewText)
{
    setTextEditDialog([](tolv::TTextStyle& style, bool) {
        style.lines = {u"Hello"};
        return TTextEditResult::accepted;
    });
    click(120, 80);
    const int32_t layers = document().layers.count();
    tolv::CMangaLayer& layer = *document().getActiveLayer();
    ASSERT_EQ(layer.kind, tolv::CMangaLayer::kindText);
    // Half the image size is added to the offset so that the click hits the middle of the text,
    // whatever size the font gives it.
    const double x = layer.tofsx + layer.image32.width() / 2.0;
    const double y = layer.tofsy + layer.image32.height() / 2.0;

    int newTexts = 0;
    setTextEditDialog([&](tolv::TTextStyle&, bool newText) {
        newTexts += newText ? 1 : 0;
        return TTextEditResult::rejected;
    });
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, widgetPoint(x, y));
    EXPECT_EQ(newTexts, 0);
    // Comparing the whole vector also requires that the host was asked exactly once.
    EXPECT_EQ(host.textEdits, (std::vector<std::pair<int, int>>{{document().getActiveIndex(), -1}}));
    EXPECT_EQ(document().layers.count(), layers);
}

// A drag with Space held pans the view and ends there, also when Space is let go before the button; the
// input-method key held while a text is composed keeps the click from starting one too.
TEST_F(CanvasTextToolTest, ASpacePanStartsNoText)
{
    int calls = 0;
    setTextEditDialog([&](tolv::TTextStyle&, bool) {
        ++calls;
        return TTextEditResult::rejected;
    });
    const int32_t layers = document().layers.count();
    QWindow* window = canvas->windowHandle();
    const struct {
        const char* name;
        Qt::Key held;
        bool letGoFirst;
    } cases[] = {
        {"Space held to the release", Qt::Key_Space, false},
        {"Space let go before the button", Qt::Key_Space, true},
        {"the input-method key", Qt::Key_Muhenkan, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the canvas origin shows now. It is read anew for each case because the pan of the
        // case before has already shifted it.
        const QPoint corner = widgetPoint(0, 0);
        key(c.held, true);
        QTest::mousePress(window, Qt::LeftButton, {}, widgetPoint(100, 100));
        QTest::mouseMove(window, widgetPoint(130, 120));
        QTest::mouseMove(window, widgetPoint(160, 140));
        if (c.letGoFirst)
            key(c.held, false);
        QTest::mouseRelease(window, Qt::LeftButton, {}, widgetPoint(160, 140));
        // When the key was let go early this is a second release; it leaves the key not held, so
        // nothing carries over into the next case.
        key(c.held, false);
        if (c.held == Qt::Key_Space) {
            EXPECT_NE(widgetPoint(0, 0), corner);
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(document().layers.count(), layers);
    }
    // With no key held a plain click reaches the editor, so the zeros in the loop are due to the
    // keys.
    click(100, 100);
    EXPECT_EQ(calls, 1);
}

} // namespace
