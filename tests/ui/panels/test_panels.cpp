/*
 * Drives the dockable panels (layers, colours, palette, brushes, navigator, materials) through
 * real or synthesized Qt events and compares the result with the engine's document, view and
 * drawing state. A fixture builds one canvas in a recording test window; panels are handed that
 * window and look up its current canvas whenever they need it, so setting that pointer to null
 * stands for having no document. Dialogs and message boxes run through replaceable hooks that
 * record the request and return a prepared answer. The engine is one shared instance and the hooks
 * outlive a test, so whatever a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <memory>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/common/clickable_label.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/widget_combo_slider.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"
#include "ui/materialbrowser/dialog_kesv_material_list2.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/panels/dialog_palette.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_color_info.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_navi_panel.h"
#include "ui/panels/widget_navi_rot.h"
#include "ui/panels/widget_palette.h"
#include "ui/smalldialogs/dialog_palette_name.h"

// Panels over a window that hosts one canvas of 400 x 300 with three 32-bit layers.
class PanelsTest : public ::testing::Test {
protected:
    // Builds the document bottom first: initDocument leaves one layer and two more are added, so
    // index 0 is the lowest and 2 the highest. The middle layer is made active with alpha 64,
    // which the opacity and navigator tests depend on. Brush and foreground colour are saved last,
    // from the engine instance that all tests share.
    void SetUp() override
    {
        canvas = std::make_unique<WidgetChild>(&window);
        window.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(400, 300, 600, 2));
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        int32_t index = 0;
        ASSERT_NE(document.addLayer32(index, false, false), nullptr);
        ASSERT_NE(document.addLayer32(index, false, false), nullptr);
        document.getLayer(0)->setName(u"bottom");
        document.getLayer(1)->setName(u"middle");
        document.getLayer(2)->setName(u"top");
        document.getLayer(1)->attributes.alpha = 64;
        document.setActiveLayer(1);
        window.current = canvas.get();
        state = tolv::CMangaEngine::instance().redudState();
        savedBrush = *state->getBrush();
        savedFore = state->getForeColor();
    }
    // Undoes what a test did to the shared engine, so that the next one starts with the same brush
    // and colour. The brush is written back by value into whichever brush the engine points to at
    // this moment, so a test that switches that pointer must restore it before it ends.
    void TearDown() override
    {
        *state->getBrush() = savedBrush;
        state->setForeColor(savedFore);
        window.services.brushPreview = nullptr;
    }

    // Declaration order matters. The application reference is initialised first because Qt widgets
    // need a QApplication, and the window comes before the canvas built on it. Destruction runs in
    // reverse, so the canvas goes before its window.
    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    std::unique_ptr<WidgetChild> canvas;
    tolv::CMangaRedudState* state = nullptr;
    tolv::TBrushInfo savedBrush;
    uint32_t savedFore = 0;
};

namespace {

// Delivers one mouse event synchronously, so its effects can be checked on the next line. A press
// reports its own button as held, while releases and moves report none; a move sent this way is
// therefore a hover and cannot stand in for a drag.
void sendLayerListMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A move, then a press and a release of the button at the point of a 280 x 400 list.
void clickLayerList(WidgetLayerList* list, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // The list's view is told the pointer position by moves, and rowAtPointer takes no
    // coordinates. Without this move a press could act on the row of an earlier position.
    sendLayerListMouse(list, QEvent::MouseMove, at, Qt::NoButton);
    sendLayerListMouse(list, QEvent::MouseButtonPress, at, button);
    if (button == Qt::LeftButton)
        sendLayerListMouse(list, QEvent::MouseButtonRelease, at, button);
}

} // namespace

TEST_F(PanelsTest, APartReadsWhatItsMakerWasHandedAndADialogKeepsTheCanvasItWasOpenedOn)
{
    WidgetColor panel;
    // Nothing handed yet: no services and no canvas, for the panel and its parts alike.
    EXPECT_EQ(panel.gradImage->panelServices().window, nullptr);
    EXPECT_EQ(panel.colorInfo->panelCanvas(), nullptr);
    window.hand(panel);
    EXPECT_EQ(panel.gradImage->panelServices().window, &window);
    EXPECT_EQ(panel.colorInfo->panelCanvas(), canvas.get());
    // A dialog handed the canvas it was opened on, and the selector part inside it, stay with that canvas
    // while the panels follow the current one.
    DialogBgColor dialog;
    dialog.setPanelServices(&window.services);
    dialog.setPanelCanvas(canvas.get());
    // Changing the window's current canvas sends no notification here. The panel's part returns
    // null on the very next call, which shows that the lookup is made on demand and not cached,
    // while the dialog still answers with the canvas it was given.
    window.current = nullptr;
    EXPECT_EQ(dialog.colorBG->grad->panelCanvas(), canvas.get());
    EXPECT_EQ(panel.gradImage->panelCanvas(), nullptr);
    window.current = canvas.get();
}

TEST_F(PanelsTest, LayerListShowsTheLayersTopFirstWithTheActiveOneCurrent)
{
    WidgetLayer panel;
    window.hand(panel);
    panel.refreshAll();
    EXPECT_EQ(panel.list->rowCount(), 3);
    tolv::CMangaView* view = canvasEngine(*canvas).view.get();
    // Rows from the top of the list: top (y 0..39), middle, bottom.
    panel.list->resize(280, 400);
    // The panel is never shown in this test, and Qt holds back resize events for hidden widgets,
    // so the layout has to be recomputed by hand before rows are looked up by position.
    panel.list->relayout();
    panel.list->view().mouseMove(view, 100, 5);
    // Rows count downwards and layers upwards. With rows 40 pixels high, y 5 is row 0 and so layer
    // 2, while y 85 is row 2 and so layer 0.
    EXPECT_EQ(panel.list->view().layerOfRow(view, panel.list->view().rowAtPointer(view)), 2);
    panel.list->view().mouseMove(view, 100, 85);
    EXPECT_EQ(panel.list->view().layerOfRow(view, panel.list->view().rowAtPointer(view)), 0);
    // 64 of 255 is 25 %.
    EXPECT_EQ(panel.propertyBar->opacityLabel->text(), QStringLiteral("25 %"));
    EXPECT_TRUE(panel.bottom->addAction->isEnabled());
    // Filling the panel from the document must not itself ask the window for a refresh; only user
    // actions such as a pressed row do.
    EXPECT_TRUE(window.refreshes.empty());
}

TEST_F(PanelsTest, PressingARowMakesItsLayerActive)
{
    WidgetLayer panel;
    window.hand(panel);
    panel.refreshAll();
    panel.list->resize(280, 400);
    panel.list->relayout();
    // y 5 lies in row 0, the topmost layer, which has document index 2. The fixture made layer 1
    // active, so the check below cannot pass without the press taking effect.
    clickLayerList(panel.list, QPoint(120, 5));
    EXPECT_EQ(canvasEngine(*canvas).document->getActiveIndex(), 2);
    ASSERT_FALSE(window.refreshes.empty());
    EXPECT_EQ(window.refreshes.front(), 0x820u);
    // The engine drew the active row in the accent colour.
    EXPECT_EQ(panel.list->view().image().getPixel(25, 2), 0xff559cd1u);
}

// Real drags with the mouse: the top row onto the one below it goes down one row, showing where it
// goes, and a row released below the list goes to the bottom.
TEST_F(PanelsTest, DraggingARowDownMovesItsLayerOneRowOrToTheBottom)
{
    WidgetLayer panel;
    window.hand(panel);
    panel.resize(300, 700);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.refreshAll();
    // The second drag ends at y 300. The three rows end at 120, so the list must be tall enough
    // for that point to lie inside the widget and yet below its last row.
    ASSERT_GE(panel.list->height(), 320);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // Collects the names in document order, which is the reverse of what the list shows from top
    // to bottom. The expected values below have to be read from the bottom layer up.
    const auto names = [&document] {
        std::vector<std::u16string> bottomFirst;
        for (int32_t i = 0; i < document.layers.count(); ++i)
            bottomFirst.push_back(document.getLayer(i)->attributes.name);
        return bottomFirst;
    };
    // The moves go to the list as the window system hands them on, the button held.
    const auto move = [&panel](int y) {
        const QPointF at(120, y);
        QMouseEvent event(QEvent::MouseMove, at, panel.list->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(panel.list, &event);
    };
    // Performs a whole drag and returns whether the drop indicator was showing just before the
    // release. The loop steps 5 pixels at a time until y equals the target, so the two positions
    // must differ by a multiple of 5 or it would never end; 5 to 60 and 5 to 300 both do.
    const auto drag = [&panel, &move](int fromY, int toY) {
        QWidget* list = panel.list;
        move(fromY);
        QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, QPoint(120, fromY));
        for (int y = fromY; y != toY; y += toY > fromY ? 5 : -5)
            move(y);
        move(toY);
        // What the list shows under the pointer before the button goes up.
        list->repaint();
        // Has to be read between the forced repaint and the release, since the indicator belongs
        // to a drag still in progress.
        const bool shown = panel.list->view().isDropIndicatorShown();
        QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, QPoint(120, toY));
        return shown;
    };
    // Rows from the top: top (0..39), middle (40..79), bottom (80..119).
    EXPECT_TRUE(drag(5, 60));
    // The document began as bottom, middle, top. Row 0 released at y 60, inside row 1, goes one
    // place down, so top now sits between the other two.
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"bottom", u"top", u"middle"}));
    EXPECT_TRUE(drag(5, 300));
    // Row 0 is now the middle layer. Released below the last row it becomes the lowest layer,
    // index 0, and the remaining two keep their order.
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"middle", u"bottom", u"top"}));
    EXPECT_TRUE(canvas->canUndo());
}

TEST_F(PanelsTest, LayerListRightClicksAndTheWheel)
{
    WidgetLayer panel;
    window.hand(panel);
    panel.refreshAll();
    panel.list->resize(280, 100);
    panel.list->relayout();
    // y 45 falls in row 1, which is layer 1. The press alone records the right-clicked layer, so
    // no release is sent.
    sendLayerListMouse(panel.list, QEvent::MouseMove, QPoint(120, 45), Qt::NoButton);
    sendLayerListMouse(panel.list, QEvent::MouseButtonPress, QPoint(120, 45), Qt::RightButton);
    EXPECT_EQ(panel.list->rightClickedLayer(), 1);
    // Below the last row nothing is right-clicked, and the colour commands do nothing.
    panel.list->resize(280, 400);
    panel.list->relayout();
    sendLayerListMouse(panel.list, QEvent::MouseMove, QPoint(120, 300), Qt::NoButton);
    sendLayerListMouse(panel.list, QEvent::MouseButtonPress, QPoint(120, 300), Qt::RightButton);
    EXPECT_EQ(panel.list->rightClickedLayer(), -1);
    // The undo count serves as the witness: a colour command that ran on any layer would be
    // expected to leave an entry, and with -1 as the right-clicked layer the count must stay as it
    // was.
    const int32_t undoBefore = canvasEngine(*canvas).history->getUndoCount();
    panel.list->onMenuFore2Lc();
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore);

    // Three rows of 40 in a page of 100: the wheel moves 25 at a time within 0..20.
    panel.list->resize(280, 100);
    panel.list->relayout();
    // One wheel notch is 120 units of angle delta, and a negative value scrolls down. From 0 the
    // step of 25 would pass the end of the range, so the bar stops at 20; the notch up then stops
    // at 0 instead of reaching -5.
    QWheelEvent down(QPointF(50, 50), panel.list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.list, &down);
    EXPECT_EQ(panel.list->scrollBar()->value(), 20);
    QWheelEvent up(QPointF(50, 50), panel.list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.list, &up);
    EXPECT_EQ(panel.list->scrollBar()->value(), 0);
    // Scrolling to the active layer brings its row to the top as far as the range allows.
    canvasEngine(*canvas).document->setActiveLayer(0);
    // Layer 0 is shown in row 2, whose top is at 80. Bringing it to the top of the page would need
    // a scroll value of 80, which is held to the maximum of 20.
    panel.list->scrollToActiveLayer();
    EXPECT_EQ(panel.list->scrollBar()->value(), 20);
    // A moved slider is the document's to keep.
    panel.list->onSliderMoved(10);
    EXPECT_EQ(canvasEngine(*canvas).document->layerListScroll, 10);
    // Setting the bar from code does not count as the user moving the slider, so the document
    // still holds 10 and restoring brings the bar back from 0 to that value.
    panel.list->scrollBar()->setValue(0);
    panel.list->restoreScrollPosition();
    EXPECT_EQ(panel.list->scrollBar()->value(), 10);
}

TEST_F(PanelsTest, LayerPanelsWithoutACanvasAreEmptyAndDisabled)
{
    // Cleared before the panel is handed its window, so the panel never sees a canvas and has to
    // build its empty state from nothing.
    window.current = nullptr;
    WidgetLayer panel;
    window.hand(panel);
    panel.refreshAll();
    EXPECT_EQ(panel.list->rowCount(), 0);
    EXPECT_FALSE(panel.propertyBar->blendCombo->isEnabled());
    EXPECT_FALSE(panel.propertyBar->lockCheck->isEnabled());
    EXPECT_EQ(panel.propertyBar->opacityLabel->text(), QStringLiteral("---"));
    EXPECT_FALSE(panel.bottom->addAction->isEnabled());
    // Nothing is asserted on this call itself: it must simply accept a null argument while there
    // is no canvas. The click after it goes to a list without rows and must not request a refresh.
    panel.list->updateKeyState(nullptr);
    clickLayerList(panel.list, QPoint(120, 5));
    EXPECT_TRUE(window.refreshes.empty());
}

TEST_F(PanelsTest, LayerButtonsFollowWhatTheDocumentAllows)
{
    WidgetLayerBottom bottom;
    window.hand(bottom);
    // The bit-depth buttons start hidden (a hidden action is never enabled); they show together.
    EXPECT_FALSE(bottom.add8Action->isVisible() || bottom.add1Action->isVisible());
    bottom.setBitDepthButtonsVisible(true);
    EXPECT_TRUE(bottom.add8Action->isVisible() && bottom.add1Action->isVisible());
    // Reads the eight add buttons in a fixed order into one vector, so a single comparison covers
    // them all. The order is irrelevant to the checks, because the expected vectors hold the same
    // value throughout.
    const auto adds = [&bottom] {
        return std::vector<bool>{bottom.addAction->isEnabled(),         bottom.add8Action->isEnabled(),
                                 bottom.add1Action->isEnabled(),        bottom.addOtherButton->isEnabled(),
                                 bottom.addHalftoneAction->isEnabled(), bottom.addMaskAction->isEnabled(),
                                 bottom.addStencilAction->isEnabled(),  bottom.addFolderAction->isEnabled()};
    };
    // Three layers: everything can be done.
    bottom.updatePanel();
    EXPECT_EQ(adds(), std::vector<bool>(8, true));
    EXPECT_TRUE(bottom.duplicateAction->isEnabled());
    EXPECT_TRUE(bottom.mergeAction->isEnabled());
    EXPECT_TRUE(bottom.removeAction->isEnabled());
    // At the limit of 1024 layers nothing more can be added; merging and deleting still can.
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // Starts from the highest of the three layers and adds 1021 more. The ASSERT in the loop also
    // ends it: should an addition fail, the test returns at once where the count would otherwise
    // stop rising.
    int32_t index = document.layers.count() - 1;
    while (document.layers.count() < 1024)
        ASSERT_NE(document.addLayer32(index, false, false), nullptr);
    // Layers were added directly to the document, which does not reach this bar, so its buttons
    // show the old state until updatePanel is called.
    bottom.updatePanel();
    EXPECT_EQ(adds(), std::vector<bool>(8, false));
    // Compared with the document's own answer and not with a fixed value, because whether a merge
    // is possible depends on the active layer and the one beneath it, not on the layer limit.
    EXPECT_EQ(bottom.mergeAction->isEnabled(), document.canMergeDown());
    EXPECT_TRUE(bottom.removeAction->isEnabled());
    // Without a canvas every button is off, the add-other menu button too.
    window.current = nullptr;
    bottom.updatePanel();
    EXPECT_EQ(adds(), std::vector<bool>(8, false));
    EXPECT_FALSE(bottom.duplicateAction->isEnabled());
    EXPECT_FALSE(bottom.mergeAction->isEnabled());
    EXPECT_FALSE(bottom.removeAction->isEnabled());
    // The tool bar's items show icons and carry their texts as tips; the menu's entries show them.
    EXPECT_TRUE(bottom.addAction->text().isEmpty());
    EXPECT_EQ(bottom.addAction->statusTip(), QStringLiteral("Add Layer"));
    EXPECT_EQ(bottom.addMaskAction->text(), QStringLiteral("Add Layer (Mask)"));
    EXPECT_FALSE(bottom.addAction->icon().isNull());
}

TEST_F(PanelsTest, TextEditsAreOneUndoEntryAndACancelPutsTheTextBack)
{
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    int32_t textIndex = 0;
    tolv::CMangaLayer* text = document.addTextLayer(textIndex, false);
    ASSERT_NE(text, nullptr);
    text->textStyle.lines = {u"old"};
    int32_t vectorIndex = 0;
    tolv::CMangaLayer* vector = document.addVectorLayer(vectorIndex, false);
    ASSERT_NE(vector, nullptr);
    // Puts one object at position 0 of the vector layer. Its kind is set to text below, since only
    // text objects can be opened by editVectorText.
    tolv::CMangaVector* object = vector->vectors.insertNewSelected(0);
    ASSERT_NE(object, nullptr);
    object->prop.kind = tolv::CMangaVector::kindText;
    object->textStyle.lines = {u"object"};

    // The editor previews into the layer while it runs, then answers.
    TTextEditResult answer = TTextEditResult::rejected;
    int runs = 0;
    // Stands in for the modal editor. It captures by reference, so changing answer later changes
    // how the same hook replies. Writing into the layer while it runs imitates the live preview,
    // which is exactly what a cancelled edit has to undo; the result itself is handed back through
    // style.
    setTextEditDialog([&](tolv::TTextStyle& style, bool newText) {
        ++runs;
        EXPECT_FALSE(newText);
        text->textStyle.lines = {u"preview"};
        style.lines = {u"new", u"lines"};
        return answer;
    });
    WidgetLayerList list;
    window.hand(list);
    const int32_t undoBefore = canvasEngine(*canvas).history->getUndoCount();
    // The first run is rejected: the preview text must be gone, the old line back, and no undo
    // entry left behind.
    list.editTextLayer(textIndex);
    EXPECT_EQ(text->textStyle.lines, std::vector<std::u16string>({u"old"}));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore);

    answer = TTextEditResult::accepted;
    list.editTextLayer(textIndex);
    EXPECT_EQ(text->textStyle.lines, std::vector<std::u16string>({u"new", u"lines"}));
    // An accepted edit also renames the layer after its first line, here "new", and text and name
    // together cost one undo step.
    EXPECT_EQ(text->attributes.name, u"new");
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore + 1);

    list.editVectorText(vectorIndex, 0);
    EXPECT_EQ(object->textStyle.lines, std::vector<std::u16string>({u"new", u"lines"}));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), undoBefore + 2);

    // Other layers and objects open nothing.
    list.editTextLayer(0);
    // The object index 1 is past the only object, and the call below names a text layer where a
    // vector layer is needed. The run count therefore stays at 3: one rejected, one accepted and
    // one vector edit.
    list.editVectorText(vectorIndex, 1);
    list.editVectorText(textIndex, 0);
    EXPECT_EQ(runs, 3);
    // The hook is global and refers to locals of this test, so it must be removed before they go
    // out of scope.
    setTextEditDialog(nullptr);
}

TEST_F(PanelsTest, PalettePickSetsTheOpaqueForegroundAndTellsTheColourPanel)
{
    WidgetPalette palette;
    window.hand(palette);
    WidgetColor colour;
    window.hand(colour);
    // The palette only announces the picked colour. The colour panel on the receiving end passes
    // it on to the engine and updates its own label, so without this connection the foreground
    // would not follow a click.
    QObject::connect(palette.list, &WidgetPaletteList::activeColorChanged, &colour, &WidgetColor::onColorChanged);
    // Stored with alpha 0x80 on purpose. Picking it must give 0xff112233, because a foreground
    // colour is always made opaque here.
    palette.list->addColor(0x80112233);
    palette.list->addColor(0xff0000ff);
    palette.show();
    // Created after both colours were added, so signals from filling the list, if there are any,
    // are not counted and one click has to produce exactly one.
    QSignalSpy picked(palette.list, &WidgetPaletteList::activeColorChanged);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    palette.list->repaint();
    // Cell positions depend on the layout of the shown list. With more than one column the two
    // cells lie side by side, and the clicks also test the horizontal part of the hit test.
    ASSERT_GT(palette.list->view().columns(), 1);
    const auto clickCell = [&palette](int row) {
        QTest::mouseClick(palette.list, Qt::LeftButton, Qt::NoModifier, palette.list->cellCentre(row));
    };
    clickCell(0);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(state->getForeColor(), 0xff112233u);
    EXPECT_EQ(colour.colorInfo->labelForeColorHex->text(), QStringLiteral("#112233"));
    clickCell(1);
    EXPECT_EQ(state->getForeColor(), 0xff0000ffu);
}

// The tool bar adds the foreground colour under a typed name, a double click edits an entry and
// Delete asks first; the label names the selected entry.
TEST_F(PanelsTest, PaletteEntriesAreAddedEditedAndDeletedThroughTheirDialogs)
{
    WidgetPalette palette;
    window.hand(palette);
    // As the colour panel does in the main window: a picked entry becomes the foreground colour.
    QObject::connect(palette.list, &WidgetPaletteList::activeColorChanged, &palette,
                     [&] { state->setForeColor(palette.list->activeColor); });
    palette.list->addColor(0xff102030u, QStringLiteral("Navy"));
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    palette.list->repaint();
    // An entry exists but none is selected, so there is nothing to delete and the label shows its
    // placeholder.
    EXPECT_FALSE(palette.removeAction->isEnabled());
    EXPECT_EQ(palette.nameLabel->text(), QStringLiteral("---"));

    state->setForeColor(0xffff8000u);
    QString title;
    QStringList fields;
    bool accept = false;
    // Replaces running the dialog. The reference cast throws if the palette opens any other kind
    // of dialog, and the captured accept flag lets one runner play both Cancel and OK. The name is
    // typed in either case, so a cancelled dialog also proves that typing alone changes nothing.
    palette.dialogRunner = [&](QDialog& shown) {
        auto& dialog = dynamic_cast<DialogPaletteName&>(shown);
        title = dialog.windowTitle();
        fields = {dialog.name->text(), dialog.red->text(), dialog.green->text(), dialog.blue->text()};
        dialog.name->setText(QStringLiteral("Orange"));
        return accept;
    };
    palette.addAction->trigger();
    EXPECT_EQ(title, QStringLiteral("Add Color"));
    // The foreground 0xffff8000 is split into channels: ff is 255, 80 is 128 and 00 is 0. The name
    // field starts with the label's placeholder, as no entry is selected.
    EXPECT_EQ(fields,
              (QStringList{QStringLiteral("---"), QStringLiteral("255"), QStringLiteral("128"), QStringLiteral("0")}));
    EXPECT_EQ(palette.list->count(), 1);
    accept = true;
    // Once accepted, the colour is appended as row 1 and becomes the selected entry, which is why
    // the label then reads "Orange" and the delete action turns on.
    palette.addAction->trigger();
    ASSERT_EQ(palette.list->count(), 2);
    EXPECT_EQ(palette.list->colorAt(1), 0xffff8000u);
    EXPECT_EQ(palette.list->nameAt(1), QStringLiteral("Orange"));
    EXPECT_EQ(palette.nameLabel->text(), QStringLiteral("Orange"));
    EXPECT_TRUE(palette.removeAction->isEnabled());

    // A double click on the first entry edits it; the typed channels decide its colour.
    palette.list->select(0);
    // This runner always accepts. The "x" typed for blue is no number and counts as 0, so
    // 0xff102030 becomes 0xff102000 while red and green keep their values.
    palette.dialogRunner = [&](QDialog& shown) {
        auto& dialog = dynamic_cast<DialogPaletteName&>(shown);
        title = dialog.windowTitle();
        fields = {dialog.name->text(), dialog.red->text(), dialog.green->text(), dialog.blue->text()};
        dialog.name->setText(QStringLiteral("Teal"));
        dialog.blue->setText(QStringLiteral("x"));
        return true;
    };
    QTest::mouseDClick(palette.list, Qt::LeftButton, Qt::NoModifier, palette.list->cellCentre(0));
    EXPECT_EQ(title, QStringLiteral("Edit Color"));
    EXPECT_EQ(fields,
              (QStringList{QStringLiteral("Navy"), QStringLiteral("16"), QStringLiteral("32"), QStringLiteral("48")}));
    EXPECT_EQ(palette.list->colorAt(0), 0xff102000u);
    EXPECT_EQ(palette.list->nameAt(0), QStringLiteral("Teal"));
    // The foreground ends as the edited colour, not as the 0xff102030 the entry still had when the
    // double click began.
    EXPECT_EQ(state->getForeColor(), 0xff102000u);

    // Delete asks with the entry's name; Cancel keeps it, OK removes it.
    std::vector<TCanvasBoxRequest> asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        asked.push_back(request);
        return answer;
    });
    palette.removeAction->trigger();
    EXPECT_EQ(palette.list->count(), 2);
    answer = QMessageBox::Ok;
    palette.removeAction->trigger();
    // Reset before the next ASSERT, which may leave the test early: the hook refers to asked and
    // answer and must not outlive them.
    setCanvasBox({});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Delete this color?\n\nTeal"));
    ASSERT_EQ(palette.list->count(), 1);
    EXPECT_EQ(palette.list->nameAt(0), QStringLiteral("Orange"));
    // Orange has moved up to row 0, but the deletion leaves no entry selected, so a second
    // deletion needs a fresh selection.
    EXPECT_FALSE(palette.removeAction->isEnabled());
}

TEST_F(PanelsTest, ThePaletteDialogsListIsNotEdited)
{
    DialogPalette dialog(window.services);
    dialog.paletteList->addColor(0xff102030u, QStringLiteral("Navy"));
    // In the palette panel this same double click opens the edit dialog. Here the list must not
    // even raise the request, so the signal is watched and no dialog hook is needed.
    QSignalSpy asked(dialog.paletteList, &WidgetPaletteList::editRequested);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.paletteList->repaint();
    dialog.paletteList->select(0);
    QTest::mouseDClick(dialog.paletteList, Qt::LeftButton, Qt::NoModifier, dialog.paletteList->cellCentre(0));
    EXPECT_EQ(asked.count(), 0);
}

TEST_F(PanelsTest, BrushListAppliesItsActiveBrushAndGivesItBackWhenGone)
{
    // Keeps the pointer, not a copy, because the list replaces which brush the engine points to.
    // It is put back at the very end, before TearDown writes the saved brush through that pointer.
    tolv::TBrushInfo* engineBrush = state->getBrush();
    {
        WidgetBrushList list{[this] { return WidgetBrushList::THost(&window); }};
        window.follow(list, &WidgetBrushList::brushStateChanged);
        EXPECT_TRUE(list.brushes.empty());
        // With no brushes in the list there is no active one to apply, and the engine falls back
        // to its built-in default brush.
        list.applyActiveBrush();
        EXPECT_EQ(state->getBrush(), &state->defaultBrush);
        tolv::TBrushInfo pen;
        pen.name = u"Pen";
        tolv::TBrushInfo thick;
        thick.name = u"Thick";
        thick.setSize(40);
        // Both brushes go in before one is selected. The engine is given the address of an element
        // in this vector, as the checks below show, and a later push_back could move the elements
        // and leave that address dangling.
        list.brushes.push_back(pen);
        list.brushes.push_back(thick);
        list.selectBrush(1);
        EXPECT_EQ(state->getBrush(), list.currentBrush());
        EXPECT_EQ(state->getBrush(), &list.brushes[1]);
        EXPECT_DOUBLE_EQ(state->getBrush()->size, 40.0);
        EXPECT_EQ(window.refreshes.back(), 0x800000u);
    }
    EXPECT_EQ(state->getBrush(), &state->defaultBrush);
    // The stroke input holds a brush pointer of its own. The list and its brushes have just been
    // destroyed, so both pointers have to be back on the default brush.
    EXPECT_EQ(state->strokeInput.getBrush(), &state->defaultBrush);
    state->setBrush(engineBrush);
}

TEST_F(PanelsTest, NavigatorFollowsTheCanvasAndItsRotation)
{
    WidgetNavi navi;
    window.hand(navi);
    tolv::CMangaViewTransform& view = canvasEngine(*canvas).view->transform;
    // A plain view turned by 90 degrees reads -90; mirrored (the angle kept) +90.
    view.setRotation(M_PI / 2.0);
    navi.syncWithCanvas();
    EXPECT_EQ(navi.rotation->value(), -90);
    EXPECT_EQ(navi.rotation->angleLabel->text(), QStringLiteral(" -90 Degree"));
    EXPECT_TRUE(navi.rotation->slider->isEnabled());
    EXPECT_TRUE(navi.toolBar->zoomInAction->isEnabled());
    EXPECT_TRUE(navi.toolBar->clearRotationAction->isEnabled());
    EXPECT_FALSE(navi.toolBar->flipAction->isChecked());
    // A missing image resource raises no error in Qt and merely gives a null pixmap, which would
    // leave a button blank. Loading each icon by name catches that.
    for (const char* icon : {"navi_zoom_in", "navi_zoom_out", "navi_zoom_init", "navi_actual_pixels", "navi_left",
                             "navi_right", "navi_norot", "navi_flip"})
        EXPECT_FALSE(QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(icon))).isNull()) << icon;
    canvasEngine(*canvas).view->control.toggleMirror();
    // Confirms that mirroring left the angle alone, so the change from -90 to 90 comes from the
    // mirror flag and not from a new rotation.
    ASSERT_DOUBLE_EQ(view.angle, M_PI / 2.0);
    navi.syncWithCanvas();
    EXPECT_EQ(navi.rotation->value(), 90);
    EXPECT_TRUE(navi.toolBar->flipAction->isChecked());
    navi.view->resize(100, 100);
    navi.view->rebuild(true);
    // 400 x 300 fitted into 100 x 100.
    EXPECT_EQ(navi.view->pageRect(), QRectF(0, 12.5, 100, 75));
    // Without a document every action is off, the slider reads 0 and the label the bare "0".
    window.current = nullptr;
    navi.syncWithCanvas();
    navi.view->rebuild(true);
    EXPECT_EQ(navi.rotation->value(), 0);
    EXPECT_FALSE(navi.rotation->slider->isEnabled());
    EXPECT_FALSE(navi.rotation->angleLabel->isEnabled());
    EXPECT_EQ(navi.rotation->angleLabel->text(), QStringLiteral("0 Degree"));
    // The bar's action list also contains its separators. They are skipped, since only real
    // commands are expected to be off.
    for (QAction* action : navi.toolBar->toolBar->actions())
        EXPECT_TRUE(action->isSeparator() || !action->isEnabled());
    EXPECT_FALSE(navi.toolBar->flipAction->isChecked());
    EXPECT_TRUE(navi.view->pageRect().isEmpty());
}

// A stroke shows its parts on the canvas as it goes and leaves the document's dirty rectangle empty; the
// history still records it. The navigator's idle check shows that edit, not only the one after it.
TEST_F(PanelsTest, NavigatorShowsAnEditThatLeftNoDirtyRectangle)
{
    WidgetNavi navi;
    window.hand(navi);
    navi.view->resize(100, 100);
    navi.view->rebuild(true);
    // 400 x 300 fitted into 100 x 100: a page image of 100 x 75.
    ASSERT_EQ(navi.view->image().size(), QSize(100, 75));
    // A position in the page image, which is 100 x 75 and has no margin, unlike the widget, where
    // the page begins 12.5 pixels lower.
    const QPoint centre(50, 37);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    tolv::CMangaLayer& top = *document.getLayer(2);
    // Makes sure the pixel is not red beforehand. The mask drops alpha, so only the colour is
    // compared.
    ASSERT_NE(navi.view->image().pixel(centre) & 0xFFFFFFu, 0xFF0000u);
    // Taken before the pixels change, as an undo step needs the old image. This history entry is
    // the only sign of the edit left once the dirty rectangle is cleared below.
    canvasEngine(*canvas).history->pushLayerImage(top, 2, "Stroke");
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 400; ++x)
            top.image32.setPixel(x, y, 0xFFFF0000u);
    // The pixels were set one at a time, so the layer's reduced copies are rebuilt before the page
    // is drawn at a quarter of its size.
    top.rebuildPyramid();
    document.getDirtyRect().clear();
    navi.view->checkDirty();
    EXPECT_EQ(navi.view->image().pixel(centre) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(PanelsTest, NavigatorRotationRoundsTheViewToWholeDegrees)
{
    WidgetNavi navi;
    window.hand(navi);
    tolv::CMangaViewTransform& view = canvasEngine(*canvas).view->transform;
    view.setRotation(10.4 * M_PI / 180.0);
    // Synchronising also writes back to the view: 10.4 degrees is rounded, shown as -10, and the
    // view itself is turned to exactly 10 degrees. The angle is compared without tolerance because
    // it is computed by the same expression.
    navi.syncWithCanvas();
    EXPECT_EQ(navi.rotation->value(), -10);
    EXPECT_EQ(view.angle, 10.0 * M_PI / 180.0);
    // Dragging the slider turns the plain view the other way round.
    navi.rotation->setValue(-200);
    EXPECT_EQ(navi.rotation->value(), 160);
    EXPECT_DOUBLE_EQ(view.angle, 2.0 * M_PI - 160.0 * M_PI / 180.0);
    EXPECT_EQ(navi.rotation->angleLabel->text(), QStringLiteral(" 160 Degree"));
    // Back to 0: clear rotation goes off with it.
    navi.rotation->setValue(0);
    // Zero is stored as exactly 0.0 and not as a full turn, which is what lets the clear-rotation
    // button see that nothing is left to clear.
    EXPECT_EQ(view.angle, 0.0);
    EXPECT_FALSE(navi.toolBar->clearRotationAction->isEnabled());
}

TEST(NaviRotText, KeepsFourCharactersForTheNumber)
{
    uiTestApplication();
    // The number is right-aligned in four characters with its sign included. So -45 gets one
    // leading space and -180 fills the field, which keeps the text the same length over the whole
    // range.
    const std::pair<int, const char*> cases[] = {
        {0, "   0 Degree"}, {45, "  45 Degree"}, {-45, " -45 Degree"}, {180, " 180 Degree"}, {-180, "-180 Degree"}};
    for (const auto& [degrees, text] : cases)
        EXPECT_EQ(WidgetNaviRot::angleText(degrees), QLatin1String(text)) << degrees;
}

// The material panel over a library in the test's data folder, shown so that it loads.
class MaterialPanelTest : public PanelsTest {
protected:
    // The order counts. The data folder is set and created before the panel exists, because the
    // panel loads its library from there once shown. The trailing slash belongs to the path, since
    // names are appended to it directly. From the last step on, message boxes are recorded and
    // answered with boxAnswer.
    void SetUp() override
    {
        PanelsTest::SetUp();
        window.dataPath = library.path() + QLatin1Char('/');
        MaterialItem::setDataFolder(window.dataPath);
        QDir().mkpath(window.dataPath + QStringLiteral("material2"));
        panel = std::make_unique<WidgetMaterial>();
        window.hand(*panel);
        panel->show();
        previousBox = setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return boxAnswer;
        });
    }
    // The message hook goes first, because a test may have installed one that refers to its own
    // locals, which are gone by now. The panel follows while the window and canvas it uses still
    // exist, and the base clean-up comes last.
    void TearDown() override
    {
        setCanvasBox(previousBox);
        panel.reset();
        PanelsTest::TearDown();
    }
    // Saves a plain picture outside the library and adds it to the category as a user's file would
    // be. Returns the new entry, or null if the model refused it, so callers check the result
    // before using it.
    MaterialItem* addPng(int category, const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        const QString path = sources.filePath(name);
        image.save(path, "PNG");
        return panel->model()->addMaterialFile(panel->model()->categoryIndex(category), path, QString());
    }

    // Two separate folders: pictures made by a test lie outside the library, so what is found
    // inside the library was put there by the panel.
    QTemporaryDir library;
    QTemporaryDir sources;
    std::unique_ptr<WidgetMaterial> panel;
    TCanvasBox previousBox;
    std::vector<TCanvasBoxRequest> boxes;
    // Cancel unless a test says otherwise, so an unexpected question does not let an operation
    // through.
    QMessageBox::StandardButton boxAnswer = QMessageBox::Cancel;
};

TEST_F(MaterialPanelTest, ActionsFollowTheTabTheEntryAndTheCanvas)
{
    EXPECT_EQ(panel->tabBar()->currentIndex(), int(MaterialItem::Tile));
    EXPECT_FALSE(panel->tabBar()->isTabEnabled(MaterialItem::ZuvoItem));
    MaterialItem* tile = addPng(MaterialItem::Tile, QStringLiteral("t.png"), QSize(8, 8));
    ASSERT_NE(tile, nullptr);
    panel->view()->setCurrentIndex(panel->model()->indexFromItem(tile));
    EXPECT_TRUE(panel->mActPaste->isEnabled());
    EXPECT_TRUE(panel->mActAddFromCanvas->isEnabled());
    EXPECT_TRUE(panel->mActRemove->isEnabled());

    window.current = nullptr;
    // Called by hand because replacing the window's current canvas does not notify the panel.
    // Pasting and adding from the canvas both need a canvas, so both go off although the tile is
    // still selected.
    panel->activateActions();
    EXPECT_FALSE(panel->mActPaste->isEnabled());
    EXPECT_FALSE(panel->mActAddFromCanvas->isEnabled());

    window.current = canvas.get();
    // The canvas is back, so what is off now is due to the category alone: this one takes no
    // pictures from a file or from the canvas, but still lets folders be added.
    panel->on_mTabBar_currentChanged(MaterialItem::OrletItem);
    EXPECT_FALSE(panel->mActAddFromLocal->isEnabled());
    EXPECT_FALSE(panel->mActAddFromCanvas->isEnabled());
    EXPECT_TRUE(panel->mActAddFolder->isEnabled());
    EXPECT_FALSE(panel->mActRemove->isEnabled());
}

TEST_F(MaterialPanelTest, AddingFromTheCanvasWarnsAboveTheCategoryLimit)
{
    // Without a selection the whole 400 x 300 page, within the tone limit, asks nothing.
    panel->on_mTabBar_currentChanged(MaterialItem::Tone);
    panel->on_mActAddFromCanvas_triggered();
    EXPECT_TRUE(boxes.empty());
    const QStandardItem* tones = panel->model()->item(MaterialItem::Tone);
    ASSERT_EQ(tones->rowCount(), 1);
    EXPECT_EQ(tones->child(0)->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(tones->child(0)->data(MaterialItem::ImageSizeRole).toSize(), QSize(400, 300));

    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // The arguments are x, y, width and height. The selection's size, 300 x 200, becomes the size
    // of the material, and its offset of (10, 20) plays no part.
    document.activeSelectionMask()->mask.fillRect(10, 20, 300, 200, 255);
    panel->on_mTabBar_currentChanged(MaterialItem::Tile);
    panel->on_mActAddFromCanvas_triggered();
    EXPECT_TRUE(boxes.empty()) << "300 x 200 is within the tile limit";
    const QStandardItem* tiles = panel->model()->item(MaterialItem::Tile);
    ASSERT_EQ(tiles->rowCount(), 1);
    EXPECT_EQ(tiles->child(0)->data(MaterialItem::ImageSizeRole).toSize(), QSize(300, 200));

    // A 600 x 400 selection of a larger page is above the tile limit.
    WidgetChild large(&window);
    ASSERT_TRUE(large.initDocument(800, 600, 600, 2));
    canvasEngine(large).document->activeSelectionMask()->mask.fillRect(100, 100, 600, 400, 255);
    window.current = &large;
    panel->on_mActAddFromCanvas_triggered();
    // One side above the limit is enough: 600 exceeds 512 although 400 does not. The question
    // comes before anything is added, so Cancel leaves the single existing tile.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("The image is above the recommended (512pixel) size."));
    EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(tiles->rowCount(), 1) << "cancelled";
    boxAnswer = QMessageBox::Ok;
    panel->on_mActAddFromCanvas_triggered();
    ASSERT_EQ(tiles->rowCount(), 2);
    EXPECT_EQ(tiles->child(1)->data(MaterialItem::ImageSizeRole).toSize(), QSize(600, 400));
    // Points back to the fixture's canvas, because the larger one is a local that is destroyed at
    // the end of this test while the panel lives on until TearDown.
    window.current = canvas.get();
}

TEST_F(MaterialPanelTest, RemovingAGroupNamesItsItemCount)
{
    panel->on_mTabBar_currentChanged(MaterialItem::Item);
    panel->on_mActAddFolder_triggered();
    // Adding a folder also makes it the current entry, so it can be found through the view without
    // knowing its generated name.
    MaterialItem* group = panel->model()->folderItemOf(panel->view()->currentIndex());
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < 3; ++i) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(0xFF000000u);
        const QString path = sources.filePath(QStringLiteral("m%1.png").arg(i));
        image.save(path, "PNG");
        ASSERT_TRUE(panel->model()->addMaterialFile(panel->model()->indexFromItem(group), path, QString()));
    }
    // Makes the group itself current, not one of the pictures inside it. Removal acts on the
    // current entry and only a group brings up the item count.
    panel->view()->setCurrentIndex(panel->model()->indexFromItem(group));
    panel->on_mActRemove_triggered();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].informativeText, QStringLiteral("A group is selected.\nThis group has 3 items."));
    EXPECT_EQ(panel->model()->item(MaterialItem::Item)->rowCount(), 1) << "cancelled";
    boxAnswer = QMessageBox::Ok;
    panel->on_mActRemove_triggered();
    // Confirming removes the group together with its three pictures; none of them is moved up into
    // the category.
    EXPECT_EQ(panel->model()->item(MaterialItem::Item)->rowCount(), 0);
}

// The library's files are written behind the panel; one that cannot be written is named to the
// user, once, whether it fails while the panel stands or is still owed when the panel goes.
TEST_F(MaterialPanelTest, AFileTheLibraryCouldNotWriteIsNamedToTheUser)
{
    const QString tiles = MaterialItem::libraryFolder(window.dataPath) + MaterialItem::categoryName(MaterialItem::Tile)
        + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(tiles));
    // A plain file with the folder's name makes creating the icons folder impossible. This works
    // whatever rights the test runs with, which removing write permission would not.
    QFile blocker(tiles + QStringLiteral("icons"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the icons folder belongs";
    blocker.close();
    // The entry is still added, because the write happens later in the background and its failure
    // is reported separately.
    MaterialItem* tile = addPng(MaterialItem::Tile, QStringLiteral("t.png"), QSize(8, 8));
    ASSERT_NE(tile, nullptr);
    const QString icon = QDir::toNativeSeparators(tiles + QStringLiteral("icons/") + tile->fileName());
    (void)QTest::qWaitFor([this] { return !boxes.empty(); }, 5000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text, icon + QStringLiteral(" could not be written."));

    boxes.clear();
    ASSERT_NE(addPng(MaterialItem::Tile, QStringLiteral("u.png"), QSize(8, 8)), nullptr);
    // No event loop runs between adding and closing, so the panel's own destruction has to deliver
    // the pending failure. TearDown resets the same pointer again, which does nothing once it is
    // empty.
    panel.reset();
    ASSERT_EQ(boxes.size(), 1u) << "a failure owed when the panel closes";
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" could not be written.")));
}

// Pictures dropped on the library, and one picked by the add command: the good one is added (current,
// its name edited as the one added), and once it is in, one warning names each refused file with why, in
// the words File > Open uses; nothing of a refused file stays in the library's folder.
TEST_F(MaterialPanelTest, RefusedPicturesAreNamedWithWhyAfterTheGoodOnesAreAdded)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(0xFF336699u);
    const QString good = sources.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(picture.save(good, "PNG"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    const auto write = [this](const char* name, const QByteArray& bytes) {
        const QString path = sources.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    // Its header and half its image data.
    const QString damaged = write("damaged.png", goodBytes.left(goodBytes.size() - 20));
    // Only the name says PNG. That gets it past the check by file name during the drag, so the
    // refusal has to come from reading its contents.
    const QString notPng = write("notes.png", QByteArray("a note, no picture"));
    const QString tall = sources.filePath(QStringLiteral("tall.png"));
    // One pixel wide, which keeps the file tiny while its height of 32761 is just above the limit
    // of 32760.
    QImage strip(1, 32761, QImage::Format_ARGB32);
    strip.fill(0xFF000000u);
    ASSERT_TRUE(strip.save(tall, "PNG")) << "one pixel above the largest canvas";

    const QStandardItem* tiles = panel->model()->item(MaterialItem::Tile);
    int rowsWhenTold = -1;
    // Replaces the fixture's hook so that the number of tiles can be noted at the moment the
    // warning appears. It starts at -1, so a warning that never came cannot be mistaken for an
    // empty category.
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        rowsWhenTold = tiles->rowCount();
        return QMessageBox::Ok;
    });
    QMimeData files;
    // A bad file comes first and two follow the good one, so the test shows that a refusal does
    // not stop the remaining files from being tried.
    files.setUrls({QUrl::fromLocalFile(damaged), QUrl::fromLocalFile(good), QUrl::fromLocalFile(notPng),
                   QUrl::fromLocalFile(tall)});
    QWidget* viewport = panel->view()->viewport();
    // A drop is only delivered to a widget that accepted the drag, so the enter event is sent
    // first and its answer checked before dropping.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "every file is named .png";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    ASSERT_EQ(tiles->rowCount(), 1);
    EXPECT_EQ(tiles->child(0)->text(), QStringLiteral("good"));
    EXPECT_EQ(panel->view()->currentIndex(), tiles->child(0)->index());
    EXPECT_FALSE(panel->view()->findChildren<QLineEdit*>().isEmpty()) << "the one added has its name edited";
    const QString unreadable = QStringLiteral("The file is damaged or is not a picture that can be read.");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(rowsWhenTold, 1) << "told once the good one is in";
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    // One heading, then a path and reason for each refused file in the order they were dropped,
    // all separated by blank lines. The good file is left out.
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Failed to open\n\n") + damaged + QStringLiteral("\n\n") + unreadable
                  + QStringLiteral("\n\n") + notPng + QStringLiteral("\n\n") + unreadable + QStringLiteral("\n\n")
                  + tall + QStringLiteral("\n\nThe image is larger than can be opened."));

    // The add command's file picker names its refusal the same way.
    const TFileDialogHook previousDialog =
        setOpenFileDialog([&damaged](QWidget*, const QString&, const QString&, const QString&) { return damaged; });
    panel->on_mActAddFromLocal_triggered();
    setOpenFileDialog(previousDialog);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Failed to open\n\n") + damaged + QStringLiteral("\n\n") + unreadable);
    EXPECT_EQ(tiles->rowCount(), 1);

    // Only the good one's picture, icon and preview are in the library.
    panel->model()->flushLists();
    const QString folder =
        MaterialItem::libraryFolder(window.dataPath) + MaterialItem::categoryName(MaterialItem::Tile);
    const QString name = static_cast<const MaterialItem*>(tiles->child(0))->fileName();
    for (const QString& where : {folder, folder + QStringLiteral("/icons"), folder + QStringLiteral("/previews")})
        EXPECT_EQ(QDir(where).entryList({QStringLiteral("*.png*")}, QDir::Files), QStringList{name})
            << where.toStdString();
}

TEST_F(MaterialPanelTest, APastedToneFloatsAtTheSelectionCentreOrTheCanvasCentre)
{
    MaterialItem* tone = addPng(MaterialItem::Tone, QStringLiteral("dots.png"), QSize(8, 8));
    ASSERT_NE(tone, nullptr);
    // Slightly larger than the 400 x 300 page, so the whole page is in view and the canvas centre
    // is the page centre, (200, 150).
    canvas->resize(420, 320);
    canvas->rebuildView();
    panel->pasteMaterial(tone);
    ASSERT_EQ(window.materialPastes.size(), 1u);
    EXPECT_FALSE(window.materialPastes[0].tile);
    EXPECT_NEAR(window.materialPastes[0].x, 200.0, 1.0);
    EXPECT_NEAR(window.materialPastes[0].y, 150.0, 1.0);

    // The selection starts at (20, 40) and is 60 x 20, so its centre is (20 + 30, 40 + 10) = (50,
    // 50), far enough from the page centre for the two cases to be told apart.
    canvasEngine(*canvas).document->activeSelectionMask()->mask.fillRect(20, 40, 60, 20, 255);
    panel->pasteMaterial(tone);
    ASSERT_EQ(window.materialPastes.size(), 2u);
    EXPECT_NEAR(window.materialPastes[1].x, 50.0, 1.0);
    EXPECT_NEAR(window.materialPastes[1].y, 50.0, 1.0);
}

namespace {

// A published material as the browser hands it over: its id, title and file uuid.
std::unique_ptr<Kesv::Material> cloudMaterial(int type, qint64 id, const char* title)
{
    // The id is given twice, to the constructor and in the JSON. There it is a double, as JSON
    // numbers are in Qt, which holds the small ids used here exactly.
    auto material = std::make_unique<Kesv::Material>(type, id);
    material->importFromJson(
        QJsonObject{{QStringLiteral("id"), double(id)},
                    {QStringLiteral("title"), QLatin1String(title)},
                    {QStringLiteral("file"),
                     QJsonObject{{QStringLiteral("uuid"), QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}")},
                                 {QStringLiteral("url"), QStringLiteral("https://files.example/f.png")}}}});
    return material;
}

} // namespace

TEST(MaterialPanelCloud, ACloudMaterialGoesToThePartnerSetOrItsTypesCategory)
{
    using Zuvo = Kesv::MaterialList::ZuvoCategory;
    // A partner set takes precedence over the type: type 2 goes to the partner's category when one
    // is named and to Item otherwise, and type 6 likewise to the partner or to Tone. Types 5, 1
    // and 0 all end in Tile.
    struct TCase {
        int type;
        Zuvo partner;
        MaterialItem::Category category;
    } cases[] = {
        {2, Kesv::MaterialList::zuvo, MaterialItem::ZuvoItem}, {6, Kesv::MaterialList::orlet, MaterialItem::OrletItem},
        {2, Kesv::MaterialList::none, MaterialItem::Item},     {6, Kesv::MaterialList::none, MaterialItem::Tone},
        {5, Kesv::MaterialList::none, MaterialItem::Tile},     {1, Kesv::MaterialList::none, MaterialItem::Tile},
        {0, Kesv::MaterialList::none, MaterialItem::Tile},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WidgetMaterial::categoryForCloud(c.type, c.partner), c.category) << c.type << " " << int(c.partner);
}

TEST_F(MaterialPanelTest, CloudMaterialsAreStoredWithTheirCloudMarksOrPlacedWithoutStaying)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(0xFF112233u);
    const QString download = sources.filePath(QStringLiteral("aaaa.png"));
    ASSERT_TRUE(image.save(download, "PNG"));

    // The browser's type buttons move the tab; storing lands where the current entry is.
    panel->changeCategoryFromCloud(6, Kesv::MaterialList::none);
    EXPECT_EQ(panel->tabBar()->currentIndex(), int(MaterialItem::Tone));
    const std::unique_ptr<Kesv::Material> tone = cloudMaterial(6, 42, "Dots");
    panel->storeFromCloud(download, 6, tone.get());
    const QStandardItem* tones = panel->model()->item(MaterialItem::Tone);
    ASSERT_EQ(tones->rowCount(), 1);
    auto* stored = static_cast<MaterialItem*>(tones->child(0));
    // The title comes from the published material, not from the downloaded file, whose base name
    // is "aaaa".
    EXPECT_EQ(stored->text(), QStringLiteral("Dots"));
    EXPECT_EQ(stored->cloudId(), 42);
    EXPECT_EQ(stored->cloudUuid(), QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    EXPECT_EQ(panel->view()->currentIndex(), panel->model()->indexFromItem(stored));
    // The library keeps its own copy: the download may go.
    EXPECT_NE(stored->filePath(), download);
    EXPECT_TRUE(QFile::exists(stored->filePath()));
    // Without a material there is no title or id to store, so the call adds nothing and the count
    // stays at 1.
    panel->storeFromCloud(download, 6, nullptr);
    EXPECT_EQ(tones->rowCount(), 1);

    // A material link's file goes to the end of its category, whose tab is shown.
    const std::unique_ptr<Kesv::Material> item = cloudMaterial(2, 43, "Cat");
    panel->addMaterial(download, item.get(), MaterialItem::Item);
    const QStandardItem* items = panel->model()->item(MaterialItem::Item);
    ASSERT_EQ(items->rowCount(), 1);
    // The model hands out plain QStandardItem pointers. The cast relies on the category's children
    // being MaterialItem objects.
    EXPECT_EQ(static_cast<MaterialItem*>(items->child(0))->cloudId(), 43);
    EXPECT_EQ(panel->tabBar()->currentIndex(), int(MaterialItem::Item));

    // A pasted tone goes to the paste bar from the download itself and leaves the library alone.
    canvas->resize(420, 320);
    canvas->rebuildView();
    panel->pasteFromCloud(download, 6, tone.get(), Kesv::MaterialList::none);
    ASSERT_EQ(window.materialPastes.size(), 1u);
    // The paste bar gets the path of the download itself, so that file has to remain in place for
    // the paste, unlike after storing, which made a copy.
    EXPECT_EQ(window.materialPastes[0].path, download);
    EXPECT_FALSE(window.materialPastes[0].tile);
    EXPECT_EQ(tones->rowCount(), 1);
    EXPECT_FALSE(panel->mActPreview->isChecked());
    // The type passed in decides, not the material: the same tone object given as type 5 is pasted
    // as a tile.
    panel->pasteFromCloud(download, 5, tone.get(), Kesv::MaterialList::none);
    ASSERT_EQ(window.materialPastes.size(), 2u);
    EXPECT_TRUE(window.materialPastes[1].tile);
    // A dragged entry naming the same outside file is refused: only the panel's own paste trusts it.
    QMap<int, QVariant> dragged = {{MaterialItem::CategoryRole, int(MaterialItem::Tone)},
                                   {MaterialItem::PathRole, download}};
    canvas->edit().dropMaterial(dragged, QPointF(10, 10));
    EXPECT_EQ(window.materialPastes.size(), 2u);
}

TEST_F(MaterialPanelTest, TheCloudCommandRunsOneKeptBrowserOnTheTabsType)
{
    EXPECT_TRUE(panel->mActAddFromCloud->isEnabled());
    std::vector<DialogKesvMaterialList2*> runs;
    std::vector<bool> toneChecked;
    // Runs in place of the modal browser and closes it at once as rejected. The tone button is
    // sampled here, while the dialog is open, because one dialog serves both runs and would
    // afterwards show only its latest state.
    const TCloudDialogRunner previous = setCloudDialogRunner([&](QDialog& dialog) {
        auto* browser = qobject_cast<DialogKesvMaterialList2*>(&dialog);
        runs.push_back(browser);
        toneChecked.push_back(browser && browser->button_tone->isChecked());
        return int(QDialog::Rejected);
    });
    // The first run follows the Tone tab and the second the Item tab, so the kept browser has to
    // be set to the tab's type each time it opens, not only when it is created.
    panel->on_mTabBar_currentChanged(MaterialItem::Tone);
    panel->tabBar()->setCurrentIndex(MaterialItem::Tone);
    panel->mActAddFromCloud->trigger();
    panel->tabBar()->setCurrentIndex(MaterialItem::Item);
    panel->mActAddFromCloud->trigger();
    // Restored before the assertions, because the runner refers to the local vectors and an ASSERT
    // may end the test early.
    setCloudDialogRunner(previous);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_NE(runs[0], nullptr);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], panel->cloudDialog());
    EXPECT_EQ(toneChecked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(panel->cloudDialog()->button_item->isChecked());
    // The browser's type change follows into the panel.
    emit panel->cloudDialog()->typeFilterButtonClicked(5, Kesv::MaterialList::none);
    EXPECT_EQ(panel->tabBar()->currentIndex(), int(MaterialItem::Tile));
}

TEST_F(PanelsTest, NavigatorDragsMoveAndZoomTheCanvasView)
{
    // Smaller than the page at zoom 1, so only a part is visible and the centre of the view has
    // room to move.
    canvas->resize(220, 170);
    canvas->rebuildView();
    WidgetNavi navi;
    window.hand(navi);
    navi.view->resize(100, 100);
    navi.view->rebuild(true);
    tolv::CMangaView& view = *canvasEngine(*canvas).view;
    view.transform.setZoom(1.0);
    // The page lies at (0, 12.5) at a quarter of its size: navigator (25, 50) is document (100, 150).
    QTest::mousePress(navi.view, Qt::LeftButton, Qt::NoModifier, QPoint(25, 50));
    double cx = 0.0;
    double cy = 0.0;
    view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 100.0, 0.5);
    EXPECT_NEAR(cy, 150.0, 0.5);
    // Navigator (50, 62) is document (50 x 4, (62 - 12.5) x 4) = (200, 198). A left drag keeps
    // placing the view's centre under the pointer.
    QTest::mouseMove(navi.view, QPoint(50, 62));
    view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 200.0, 0.5);
    EXPECT_NEAR(cy, 198.0, 0.5);
    QTest::mouseRelease(navi.view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 62));
    EXPECT_EQ(navi.view->viewFrame().size(), 4);

    // Ten pixels down with the right button: 10 % closer, about the centre of the press.
    QTest::mousePress(navi.view, Qt::RightButton, Qt::NoModifier, QPoint(80, 50));
    QTest::mouseMove(navi.view, QPoint(80, 60));
    EXPECT_NEAR(view.transform.zoom, 1.1, 1e-9);
    view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 200.0, 0.5);
    EXPECT_NEAR(cy, 198.0, 0.5);
    QTest::mouseRelease(navi.view, Qt::RightButton, Qt::NoModifier, QPoint(80, 60));
    // Moves without a drag change nothing.
    QTest::mouseMove(navi.view, QPoint(10, 10));
    EXPECT_NEAR(view.transform.zoom, 1.1, 1e-9);
}

namespace {

// Sends one wheel event at the middle of the 100 x 100 navigator. Pixel and angle deltas are
// separate arguments, because a mouse wheel fills the angle and a touchpad may fill the pixels.
void naviWheel(QWidget* view, QPoint pixels, QPoint angle)
{
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

} // namespace

TEST_F(PanelsTest, NavigatorWheelZoomsByTheCanvasStepsAndTheReverseSwitch)
{
    canvas->resize(220, 170);
    canvas->rebuildView();
    WidgetNavi navi;
    window.hand(navi);
    navi.view->resize(100, 100);
    navi.view->rebuild(true);
    tolv::CMangaView& view = *canvasEngine(*canvas).view;
    // A reference into the shared engine's settings, so each case writes straight to the live
    // switch. The value is saved here and restored at the end for the tests that follow.
    uint8_t& invert = tolv::CMangaEngine::instance().settings()->invertWheelZoom;
    const uint8_t savedInvert = invert;
    struct {
        bool reversed;
        QPoint pixels;
        QPoint angle;
        bool closer;
    } const cases[] = {
        {false, QPoint(), QPoint(0, -120), true},
        {false, QPoint(), QPoint(0, 120), false},
        {true, QPoint(), QPoint(0, -120), false},
        // A touchpad's pixel delta alone zooms out.
        {false, QPoint(0, 5), QPoint(), false},
    };
    for (const auto& c : cases) {
        invert = c.reversed ? 1 : 0;
        // Every case starts from zoom 1, so one step is judged alone and not on top of the
        // previous one.
        view.transform.setZoom(1.0);
        naviWheel(navi.view, c.pixels, c.angle);
        EXPECT_EQ(view.transform.zoom > 1.0, c.closer) << c.angle.y() << " " << c.reversed;
        // The comparison above is also false when the zoom stays at 1, so this line makes sure
        // that the cases expected to zoom out really did.
        EXPECT_NE(view.transform.zoom, 1.0);
    }
    // An empty event and an event without a canvas change nothing.
    view.transform.setZoom(1.0);
    // Both deltas are zero, so there is no direction to zoom in. The second event carries a normal
    // delta but finds no canvas, and the view, still alive, keeps its zoom.
    naviWheel(navi.view, QPoint(), QPoint());
    window.current = nullptr;
    naviWheel(navi.view, QPoint(), QPoint(0, -120));
    EXPECT_EQ(view.transform.zoom, 1.0);
    invert = savedInvert;
}

TEST_F(PanelsTest, NavigatorShowsTheDocumentAndFollowsItsChanges)
{
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 400, 300, 0xFF0000FFu));
    // The fixture left this layer at alpha 64, which would blend it with what lies below. Fully
    // opaque, the navigator pixel can be compared exactly.
    layer->attributes.alpha = 255;
    layer->rebuildPyramid();
    WidgetNavi navi;
    window.hand(navi);
    navi.view->resize(100, 100);
    navi.view->rebuild(true);
    ASSERT_FALSE(navi.view->image().isNull());
    EXPECT_EQ(navi.view->image().pixel(50, 37), 0xFF0000FFu);

    // A later change shows once the navigator is told the pixels changed.
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 400, 300, 0xFF00FF00u));
    layer->rebuildPyramid();
    navi.view->checkDirty();
    // The pixels changed, but neither a dirty rectangle nor a history entry says so, so the
    // navigator keeps its old picture. It relies on being told and does not compare images.
    EXPECT_EQ(navi.view->image().pixel(50, 37), 0xFF0000FFu);
    // Opened before the next check, so that the line the redraw writes to the log can be found in
    // it. The test deletes the dialog itself once it has read the text.
    DialogDebug* debug = showDebugLog();
    document.addDirtyRect(0, 0, 400, 300);
    navi.view->checkDirty();
    EXPECT_EQ(navi.view->image().pixel(50, 37), 0xFF00FF00u);
    // The check consumes the dirty rectangle: it is empty afterwards, so the next idle check does
    // not redraw the same area again.
    EXPECT_TRUE(document.getDirtyRect().isNull());
    EXPECT_TRUE(debug->log->toPlainText().contains(QStringLiteral("CheckDirty: ")));
    delete debug;

    // Without a canvas the navigator paints its background only.
    window.current = nullptr;
    navi.view->rebuild(true);
    EXPECT_TRUE(navi.view->pageRect().isEmpty());
    QImage painted(100, 100, QImage::Format_ARGB32);
    navi.view->render(&painted);
    // The centre would belong to the page if one were drawn and the corner would not. Equal
    // colours mean that only the background was painted.
    EXPECT_EQ(painted.pixel(50, 50), painted.pixel(1, 1));
}

TEST_F(PanelsTest, PaletteDragMovesTheEntryAndSelectsItsNewPlace)
{
    WidgetPalette palette;
    window.hand(palette);
    // Four colours that differ only in their last digit, so each entry can be recognised by its
    // value after the move.
    for (QRgb c : {0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u})
        palette.list->addColor(c);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    palette.list->repaint();
    WidgetPaletteList& list = *palette.list;
    QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, list.cellCentre(0));
    // Built by hand so that the left button is reported as held, which marks the move as part of a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(list.cellCentre(3)), list.mapToGlobal(QPointF(list.cellCentre(3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &move);
    QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, list.cellCentre(3));
    // The entry is taken out and inserted again, not swapped: the order 1, 2, 3, 4 becomes 2, 3,
    // 4, 1.
    EXPECT_EQ(list.colorAt(0), 0xff000002u);
    EXPECT_EQ(list.colorAt(3), 0xff000001u);
    // The selection travels with the dragged entry, so row 3 is current and the active colour
    // remains the one that was pressed.
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.activeColor, 0xff000001u);
}
