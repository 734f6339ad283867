/*
 * Drives the layer property bar with simulated mouse and key input and checks three things after
 * each step: the layer's attributes, the widgets' state and the undo history. The fixture builds
 * the document by writing to it directly, calls updatePanel so the bar reads that state, and then
 * notes the undo count. Each test therefore starts from a known layer and counts just its own
 * entries. Wherever a test changes the document directly, it must call updatePanel again before it
 * looks at the widgets. One table test needs no fixture, because the blend code conversions are
 * called on the class itself.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

// The opacity bar at 256 x 16 pixels: 3 at its left edge, 255 at its right, 252 / 256 a pixel.
constexpr int layerBarOpacityWidth = 256;
constexpr int layerBarOpacityHeight = 16;
// The middle of the 16 pixel height, so clicks and drags stay on the bar whatever their x.
constexpr int layerBarOpacityRow = 8;

} // namespace

// The bar over a canvas of three 32-bit layers and a folder on top, the middle layer active at
// opacity 64.
class LayerPropertyBarTest : public ::testing::Test {
protected:
    // The order matters: the document and its layers come first, then the window learns its
    // current canvas, then the bar is created, sized and shown, and last of all it is refreshed.
    void SetUp() override
    {
        canvas = std::make_unique<WidgetChild>(&window);
        ASSERT_TRUE(canvas->initDocument(64, 48, 72, 2));
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        int32_t index = 0;
        ASSERT_NE(document.addLayer32(index, false, false), nullptr);
        ASSERT_NE(document.addLayer32(index, false, false), nullptr);
        index = 2;
        ASSERT_NE(document.addFolder(index, false), nullptr);
        // The position is read back from index after the call; the folder tests activate the
        // folder through it.
        folderIndex = index;
        // Written straight to the attributes, so it leaves no undo entry. 64 is the value the drag
        // test expects back after its undo.
        document.getLayer(1)->attributes.alpha = 64;
        document.setActiveLayer(1);
        window.current = canvas.get();
        bar = std::make_unique<WidgetLayerPanel>();
        window.hand(*bar);
        bar->resize(400, 120);
        bar->show();
        // The clicks rely on this exact width: at 256 pixels one pixel is 252 / 256 of an opacity
        // step, and any other width would shift every expected value.
        bar->opacityBar->setFixedSize(layerBarOpacityWidth, layerBarOpacityHeight);
        // Lets the pending show, resize and layout events run, so that the widgets have their
        // final geometry before a click is aimed at them.
        QApplication::processEvents();
        bar->updatePanel();
        // Taken last, so that entries made while the fixture was set up do not count in
        // newUndoEntries.
        undoBefore = history().getUndoCount();
    }

    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    tolv::CMangaUndo& history() { return *canvasEngine(*canvas).history; }
    const tolv::CMangaLayer& active() { return *document().getActiveLayer(); }
    int newUndoEntries() { return history().getUndoCount() - undoBefore; }
    // The head stands one past the newest entry, hence the - 1. Call this after an edit has been
    // recorded; with a head of 0 the index would be -1.
    const tolv::TMangaUndoEntry& newestEntry() { return history().entryAt(history().getHead() - 1); }
    void clickOpacity(int x)
    {
        QTest::mouseClick(bar->opacityBar, Qt::LeftButton, Qt::NoModifier, QPoint(x, layerBarOpacityRow));
    }

    // First among the members, because Qt needs its application object before any widget is
    // constructed.
    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    // Declared after window and so destroyed before it; the window must outlive the canvas that
    // was given its address.
    std::unique_ptr<WidgetChild> canvas;
    std::unique_ptr<WidgetLayerPanel> bar;
    int32_t folderIndex = 0;
    int undoBefore = 0;
};

TEST_F(LayerPropertyBarTest, AClickOnTheOpacityBarSetsTheActiveLayersOpacityWithOneUndoEntry)
{
    struct Case {
        int x;
        int alpha;
        const char* label;
    };
    // 3 + 252 x / 256, truncated; the label is the rounded percentage of 255.
    const Case cases[] = {
        {127, 128, "50 %"},
        {1, 3, "1 %"},
        {255, 254, "100 %"},
    };
    for (const Case& c : cases) {
        const int before = history().getUndoCount();
        // For x = 127 the value is 3 + 252 * 127 / 256 = 128.01, stored as 128; 128 / 255 is 50.2
        // percent, shown as 50 %. For x = 255 it is 254.02, stored as 254 and shown as 100 %.
        clickOpacity(c.x);
        EXPECT_EQ(active().attributes.alpha, c.alpha) << c.x;
        EXPECT_EQ(bar->opacityLabel->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(history().getUndoCount() - before, 1);
        EXPECT_EQ(newestEntry().name, "Opacity");
    }
    // Takes back the last click alone, so the opacity returns from 254 to the 3 that the second
    // click set.
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(active().attributes.alpha, 3);
}

TEST_F(LayerPropertyBarTest, DraggingTheOpacityRecordsOneEntryAtTheRelease)
{
    // Press, moves and release are sent separately, so the state in the middle of the drag can be
    // checked.
    QTest::mousePress(bar->opacityBar, Qt::LeftButton, Qt::NoModifier, QPoint(10, layerBarOpacityRow));
    QTest::mouseMove(bar->opacityBar, QPoint(100, layerBarOpacityRow));
    QTest::mouseMove(bar->opacityBar, QPoint(900, layerBarOpacityRow));
    // While the button is down the layer keeps its 64. Writing each move to the layer would give
    // an entry per move, or an undo that stops halfway.
    EXPECT_EQ(active().attributes.alpha, 64);
    EXPECT_EQ(newUndoEntries(), 0);
    // Past the right end the bar holds at its upper limit.
    QTest::mouseRelease(bar->opacityBar, Qt::LeftButton, Qt::NoModifier, QPoint(900, layerBarOpacityRow));
    // 255 needs x = 256 or more, since the last pixel inside the bar, 255, gives 254.
    EXPECT_EQ(active().attributes.alpha, 255);
    EXPECT_EQ(newUndoEntries(), 1);
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(active().attributes.alpha, 64);
}

TEST_F(LayerPropertyBarTest, TheBlendComboSetsTheModeByTheListOfTheLayersKind)
{
    // Codes 1 to 18 without 4 make 17 entries. Pass Through, code 0, is missing because the active
    // layer is not a folder.
    ASSERT_EQ(bar->blendCombo->count(), 17);
    EXPECT_EQ(bar->blendCombo->currentText(), QStringLiteral("Normal"));
    struct Case {
        Qt::Key key;
        int code;
        const char* text;
    };
    // The rows run in sequence, each key starting from the mode the row before left. The third
    // Down goes from 3 to 5, as code 4 has no entry.
    const Case cases[] = {
        {Qt::Key_Down, 2, "Multiply"},   {Qt::Key_Down, 3, "Add"},    {Qt::Key_Down, 5, "Divide"},
        {Qt::Key_End, 18, "Brightness"}, {Qt::Key_Home, 1, "Normal"},
    };
    for (const Case& c : cases) {
        const int before = history().getUndoCount();
        QTest::keyClick(bar->blendCombo, c.key);
        EXPECT_EQ(active().attributes.mode, c.code) << c.text;
        EXPECT_EQ(bar->blendCombo->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(history().getUndoCount() - before, 1);
        // A mode change is recorded with an empty name, unlike the opacity and the switches.
        EXPECT_EQ(newestEntry().name, std::string());
    }
    // The last key was Home, which went from 18 to 1, so one undo brings 18 back.
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(active().attributes.mode, 18);
}

TEST_F(LayerPropertyBarTest, AFolderListsPassThroughFirst)
{
    document().setActiveLayer(folderIndex);
    document().getActiveLayer()->attributes.mode = 0;
    bar->updatePanel();
    // The 17 modes of an ordinary layer plus Pass Through at the top.
    ASSERT_EQ(bar->blendCombo->count(), 18);
    EXPECT_EQ(bar->blendCombo->currentText(), QStringLiteral("Pass Through"));
    // One step down from Pass Through, code 0, is Normal, code 1.
    QTest::keyClick(bar->blendCombo, Qt::Key_Down);
    EXPECT_EQ(active().attributes.mode, 1);
    // The alpha lock is for 32-bit layers only.
    EXPECT_FALSE(bar->protectCheck->isEnabled());
}

TEST_F(LayerPropertyBarTest, ClippingAPassThroughFolderWarnsAndThenClips)
{
    std::vector<QString> shown;
    // Takes the place of the message box, which would otherwise wait for a user. The handler holds
    // a reference to shown, so the previous one is put back before shown goes out of scope.
    const TCanvasBox previous = setCanvasBox([&shown](const TCanvasBoxRequest& request) {
        shown.push_back(request.text);
        return QMessageBox::Ok;
    });
    document().setActiveLayer(folderIndex);
    document().getActiveLayer()->attributes.mode = 0;
    bar->updatePanel();
    ASSERT_TRUE(bar->clipCheck->isEnabled());
    // Four pixels from the left and halfway down hits the check mark itself; the middle of a wide
    // box could lie beyond its text, where a click does nothing.
    QTest::mouseClick(bar->clipCheck, Qt::LeftButton, Qt::NoModifier, QPoint(4, bar->clipCheck->height() / 2));
    setCanvasBox(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("If the Blending Filter is set to Pass Through")));
    // The warning does not block the change: after Ok the folder is clipped.
    EXPECT_EQ(active().attributes.clipping, 1);
}

TEST(LayerPropertyBarTable, BlendCodesAndComboIndicesFollowTheTwoLists)
{
    struct Case {
        int code;
        int folderIndex;
        int otherIndex;
    };
    // Code 4 has no entry and shows at the top; Pass Through only in the folder's list.
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {4, 0, 0}, {5, 4, 3}, {6, 5, 4}, {12, 11, 10}, {18, 17, 16},
    };
    // In the folder's list codes below 4 sit at their own index and codes above 4 one lower, as 4
    // is left out: 18 is at 17. The other list also lacks Pass Through, so each entry moves up one
    // more: 18 is at 16.
    for (const Case& c : cases) {
        EXPECT_EQ(WidgetLayerPanel::blendIndexOf(c.code, true), c.folderIndex) << c.code;
        EXPECT_EQ(WidgetLayerPanel::blendIndexOf(c.code, false), c.otherIndex) << c.code;
        // Code 4 falls back to index 0, which belongs to another code, so the way back cannot
        // return 4.
        if (c.code != 4) {
            EXPECT_EQ(WidgetLayerPanel::blendCodeAt(c.folderIndex, true), c.code);
            // Code 0 is not in the other list either; its index 0 stands for code 1.
            if (c.code != 0) {
                EXPECT_EQ(WidgetLayerPanel::blendCodeAt(c.otherIndex, false), c.code);
            }
        }
    }
}

TEST_F(LayerPropertyBarTest, TheSwitchesToggleTheActiveLayerWithAnEntryEach)
{
    struct Case {
        // Pointers to members let one loop cover all three switches: box picks the check box in
        // the panel, flag the matching byte in the layer's attributes.
        QCheckBox* WidgetLayerPanel::*box;
        uint8_t tolv::TLayerAttributes::*flag;
        const char* name;
    };
    const Case cases[] = {
        {&WidgetLayerPanel::clipCheck, &tolv::TLayerAttributes::clipping, "Clipping"},
        {&WidgetLayerPanel::protectCheck, &tolv::TLayerAttributes::protectAlpha, "ProtectAlpha"},
        {&WidgetLayerPanel::lockCheck, &tolv::TLayerAttributes::locked, "Locked"},
    };
    for (const Case& c : cases) {
        QCheckBox* box = (*bar).*(c.box);
        ASSERT_TRUE(box->isEnabled()) << c.name;
        const int before = history().getUndoCount();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        EXPECT_EQ(active().attributes.*(c.flag), 1) << c.name;
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(history().getUndoCount() - before, 1);
        EXPECT_EQ(newestEntry().name, c.name);
        // A second click must clear the flag again, which shows that the handler follows the box
        // and does not just set the flag.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        EXPECT_EQ(active().attributes.*(c.flag), 0) << c.name;
        EXPECT_FALSE(box->isChecked());
    }
}

TEST_F(LayerPropertyBarTest, WithSeveralLayersSelectedTheModeIsFixedAndTheOpacityGoesToAll)
{
    // Adds layer 0 to the selection while layer 1 stays active. The selection is changed on the
    // document, so the bar has to be refreshed to notice it.
    document().layers.setSelected(0, true);
    bar->updatePanel();
    EXPECT_FALSE(bar->blendCombo->isEnabled());
    clickOpacity(127);
    EXPECT_EQ(document().getLayer(0)->attributes.alpha, 128);
    EXPECT_EQ(document().getLayer(1)->attributes.alpha, 128);
    // Layer 2 is not selected and keeps full opacity.
    EXPECT_EQ(document().getLayer(2)->attributes.alpha, 255);
    // Both layers share a single entry, so one undo takes back the whole change. Its name differs
    // from that of a single layer's change.
    EXPECT_EQ(newUndoEntries(), 1);
    EXPECT_EQ(newestEntry().name, "Opacity2");
}

TEST_F(LayerPropertyBarTest, ALowOpacityShowsTheBarAtItsFloorAndTheLabelAtItsTruePercentage)
{
    document().getActiveLayer()->attributes.alpha = 1;
    bar->updatePanel();
    // The bar's range starts at 3, so an alpha of 1 is shown there, while the label works from the
    // real value: 1 / 255 is 0.4 percent, rounded to 0.
    EXPECT_DOUBLE_EQ(bar->opacityBar->view.value(0), 3.0);
    EXPECT_EQ(bar->opacityLabel->text(), QStringLiteral("0 %"));
}

TEST_F(LayerPropertyBarTest, WhileTheGradationMapBarIsOpenChangesAreRefused)
{
    // Set after the bar was refreshed, so the widgets are still enabled and the input does reach
    // their handlers.
    window.gradMapBar = true;
    clickOpacity(127);
    QTest::keyClick(bar->blendCombo, Qt::Key_Down);
    EXPECT_EQ(active().attributes.alpha, 64);
    EXPECT_EQ(active().attributes.mode, 1);
    // The key moves the combo before the handler can refuse. Unless the panel set it back, it
    // would read Multiply for a layer still in mode 1.
    EXPECT_EQ(bar->blendCombo->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(newUndoEntries(), 0);
}

namespace {

// Counts the paint events a widget receives.
class LayerBarPaintCounter : public QObject {
public:
    explicit LayerBarPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Sees the events of the one widget it is installed on; paints of child widgets are not
    // counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

} // namespace

TEST_F(LayerPropertyBarTest, EveryRefreshShowsChangesAndDrawsNothingWhenNothingChanged)
{
    LayerBarPaintCounter counter(bar.get());
    bar->updatePanel();
    bar->updatePanel();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(bar->opacityLabel->text(), AppContext::opacityPercentText(64));

    // Changed behind the bar's back: the next refresh shows it, drawn at once.
    document().getLayer(1)->attributes.alpha = 200;
    document().getLayer(1)->attributes.locked = 1;
    bar->updatePanel();
    // No events are processed since the change, so this paint must have happened inside
    // updatePanel; a repaint that was merely queued would not be counted yet.
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(bar->opacityLabel->text(), AppContext::opacityPercentText(200));
    EXPECT_EQ(bar->opacityBar->view.value(0), 200.0);
    EXPECT_TRUE(bar->lockCheck->isChecked());

    // Another kind of layer brings its own blend list.
    const int plainCount = bar->blendCombo->count();
    document().setActiveLayer(folderIndex);
    bar->updatePanel();
    // The extra entry is the folder's Pass Through.
    EXPECT_EQ(bar->blendCombo->count(), plainCount + 1);
    document().setActiveLayer(1);
    bar->updatePanel();
    EXPECT_EQ(bar->blendCombo->count(), plainCount);
}

TEST_F(LayerPropertyBarTest, ADocumentWithoutLayersShowsTheBarAsWithoutACanvas)
{
    // Deletes from the top down until the count is 0, so the index passed is in range each time.
    while (document().layers.count() > 0)
        document().deleteLayer(document().layers.count() - 1);
    ASSERT_EQ(document().getActiveLayer(), nullptr);
    bar->updatePanel();
    EXPECT_FALSE(bar->blendCombo->isEnabled());
    EXPECT_EQ(bar->blendCombo->currentIndex(), 0);
    for (const QCheckBox* box : {bar->protectCheck, bar->clipCheck, bar->lockCheck}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_FALSE(bar->opacityLabel->isEnabled());
    EXPECT_EQ(bar->opacityLabel->text(), QStringLiteral("---"));
    // The handlers find no layer and record nothing.
    bar->modeChange(2);
    // Called directly, because disabled widgets would not pass a click on.
    bar->toggleClip(true);
    EXPECT_EQ(newUndoEntries(), 0);
}
