/*
 * Turns tool, layer and colour commands into changes of the engine's state and then brings the
 * window back in line with it. The tool slots meet in runToolCommand, which takes a row of
 * toolCommands by tool index, selects the engine tool and updates the menu, buttons, option bar,
 * brush and cursor. The same rows also work in the other direction: currentToolIndex and
 * onToolMenu run their tests to learn which tool the engine holds. Layer commands pass an engine
 * call to layer_, and colour commands end by refreshing the views.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_brush.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"

namespace {

// COLOR and COLOR_R.
constexpr tolv::RefreshFlags toolCommandColourRefresh = tolv::RefreshFlag::COLOR | tolv::RefreshFlag::COLOR_R;
// The shape brush's tool index, and its shapes drawn in the brush colour while they are entered
// (polyline, polygon, curve), as places among the shape bar's actions.
constexpr int toolCommandShapeBrush = 17;
constexpr size_t toolCommandColourShapes[] = {1, 2, 5};

// The selection pen's mode in the engine settings: 0 draws the selection, 1 erases it.
uint32_t& toolSelectionPenMode()
{
    // Returned by reference, so the pen and eraser rows below write and test the same engine
    // field.
    return tolv::CMangaEngine::instance().settings()->selectionPenErase;
}

// The selection pen and eraser paint the selection mask; the panel editor and the frame divider
// lay the canvas out again.
bool toolPaintsSelection(int index)
{
    return index == 10 || index == 11;
}
bool toolRelaysCanvas(int index)
{
    return index == 13 || index == 14;
}

// The tools by the main window's tool index (0 brush, 1 dot, 2 eraser, 3 move, 4 bucket, 5 gradient, 6 fill,
// 7 select, 8 lasso, 9 wand, 10 selection pen, 11 selection eraser, 12 text, 13 panel editor, 14 divide,
// 15 eyedropper, 16 hand, 17 shape brush, 18 lasso eraser): the Tool menu entry, the engine tool it selects
// (null: the engine has no such tool yet) and the test that finds it current.
struct TToolCommand {
    ActionId action;
    void (*select)(tolv::CMangaTool&);
    bool (*isCurrent)(const tolv::CMangaTool&);
};

// A row's position is its tool index. The slots, setTool and currentToolIndex all rely on that, so
// a row inserted in the middle would shift each tool after it. The lambdas capture nothing, which
// is what lets them convert to plain function pointers.
const TToolCommand toolCommands[] = {
    {ActionId::ToolBrush, [](tolv::CMangaTool& t) { t.setBrushTool(); },
     [](const tolv::CMangaTool& t) { return t.isBrushTool() && !t.isShapeBrush(); }},
    {ActionId::ToolDotBrush, [](tolv::CMangaTool& t) { t.setDotTool(); },
     [](const tolv::CMangaTool& t) { return t.isDotTool(); }},
    {ActionId::ToolEraser, [](tolv::CMangaTool& t) { t.setEraserTool(); },
     [](const tolv::CMangaTool& t) { return t.isEraserTool(); }},
    {ActionId::ToolMove, [](tolv::CMangaTool& t) { t.setMoveTool(); },
     [](const tolv::CMangaTool& t) { return t.isMoveTool(); }},
    {ActionId::ToolBucket, [](tolv::CMangaTool& t) { t.setBucketTool(); },
     [](const tolv::CMangaTool& t) { return t.isBucketTool(); }},
    {ActionId::ToolGradient, [](tolv::CMangaTool& t) { t.setGradationTool(); },
     [](const tolv::CMangaTool& t) { return t.isGradationTool(); }},
    {ActionId::ToolFill, [](tolv::CMangaTool& t) { t.setFillRectTool(); },
     [](const tolv::CMangaTool& t) { return t.isFillRectTool() || t.isFillEllipseTool() || t.isFillPolygonTool(); }},
    {ActionId::ToolSelect, [](tolv::CMangaTool& t) { t.setSelectRectTool(); },
     [](const tolv::CMangaTool& t) {
         // Any of the three shapes counts as the select tool, because applyShapeChoice may replace
         // the rectangle chosen by this row.
         return t.isSelectRectTool() || t.isSelectEllipseTool() || t.isSelectPolygonTool();
     }},
    {ActionId::ToolLasso, [](tolv::CMangaTool& t) { t.setLassoTool(); },
     [](const tolv::CMangaTool& t) { return t.isLassoTool(); }},
    {ActionId::ToolWand, [](tolv::CMangaTool& t) { t.setWandTool(); },
     [](const tolv::CMangaTool& t) { return t.isWandTool(); }},
    {ActionId::ToolSelectPen,
     [](tolv::CMangaTool& t) {
         t.setSelectPenTool();
         // The selection pen and eraser are one engine tool told apart by this setting alone, so
         // both rows must write it.
         toolSelectionPenMode() = 0;
     },
     [](const tolv::CMangaTool& t) { return t.isSelectPenTool() && toolSelectionPenMode() == 0; }},
    {ActionId::ToolSelectErase,
     [](tolv::CMangaTool& t) {
         t.setSelectPenTool();
         toolSelectionPenMode() = 1;
     },
     [](const tolv::CMangaTool& t) { return t.isSelectPenTool() && toolSelectionPenMode() == 1; }},
    {ActionId::ToolText, [](tolv::CMangaTool& t) { t.setTextTool(); },
     [](const tolv::CMangaTool& t) { return t.isTextTool(); }},
    {ActionId::ToolObject, [](tolv::CMangaTool& t) { t.setPathTool(); },
     [](const tolv::CMangaTool& t) { return t.isPathTool(); }},
    {ActionId::toolDivide, [](tolv::CMangaTool& t) { t.setDivTool(); },
     [](const tolv::CMangaTool& t) { return t.isDivTool(); }},
    {ActionId::ToolSpoit, [](tolv::CMangaTool& t) { t.setSpoitTool(); },
     [](const tolv::CMangaTool& t) { return t.isSpoitTool(); }},
    {ActionId::ToolHand, [](tolv::CMangaTool& t) { t.setHandTool(); },
     [](const tolv::CMangaTool& t) { return t.isHandTool(); }},
    {ActionId::ToolShapeBrush,
     [](tolv::CMangaTool& t) {
         t.setBrushTool();
         // The shape brush is the brush tool with this flag raised. The plain brush row asks for
         // the flag to be down, so the two are never current together.
         t.setShapeBrush(1);
     },
     [](const tolv::CMangaTool& t) { return t.isBrushTool() && t.isShapeBrush(); }},
    {ActionId::ToolLassoEraser, [](tolv::CMangaTool& t) { t.setLassoEraserTool(); },
     [](const tolv::CMangaTool& t) { return t.isLassoEraserTool(); }},
};

// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(toolCommands) == MainWindow::toolCount);

// Brush, dot, eraser, selection pen, selection eraser and shape brush.
bool toolAppliesActiveBrush(int index)
{
    return index == 0 || index == 1 || index == 2 || index == 10 || index == 11 || index == 17;
}

} // namespace

void MainWindow::onToolMenu()
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // Each entry is set on or off, so the mark on the previous tool goes away.
    for (const TToolCommand& command : toolCommands)
        ui->action(command.action)->setChecked(command.isCurrent(tool));
}

int MainWindow::currentToolIndex() const
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // The first matching row wins, in index order.
    for (int i = 0; i < toolCount; ++i)
        if (toolCommands[i].isCurrent(tool))
            return i;
    // An engine tool that no row recognises is reported as the brush, so callers always get a
    // valid index but cannot tell this case from a real brush.
    return 0;
}

void MainWindow::setTool(int index)
{
    // The range is tested here because runToolCommand indexes the table unchecked. An index
    // outside 0 to 18 is ignored.
    if (index >= 0 && index < toolCount)
        runToolCommand(index);
}

void MainWindow::runToolCommand(int index)
{
    const TToolCommand& command = toolCommands[index];
    if (!isCommandAllowed(command.action, &MainWindow::onToolMenu) || !command.select)
        return;
    WidgetChild* child = currentChild();
    // These refusals come before switchingTool is raised, so they cannot leave it set.
    if (tolv::isEditBusy() || (child && child->canvas.document->isBusy()))
        return;
    // Read before the row's select call, after which the engine would report the new tool.
    const int previous = currentToolIndex();
    // Stays raised until the last line of the method. A return added in between would leave it up.
    switchingTool = true;
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // Lowered for whichever tool comes next, since only row 17 raises it again. Going from 17 to
    // 0, the brush row would not test as current with the flag still up.
    tool.setShapeBrush(0);
    command.select(tool);
    // Has to follow select, which starts the fill and select tools as a rectangle and would undo
    // the shape chosen here.
    applyShapeChoice(index, tool);
    // The brush bar serves the brush and the eraser; only the eraser has a soft edge.
    if ((index == 0 || index == 2) && optionBars.brushSoftEdge)
        optionBars.brushSoftEdge->setEnabled(index == 2);
    // Index 10 passes true and false around the previous tool, index 13 passes false and true, and
    // the plain brush passes false for both.
    applyToolChange(toolPaintsSelection(index), previous, toolRelaysCanvas(index));
    if (QAction* own = toolActionOf(index))
        own->setChecked(true);
    // The check marks are read from the engine, so this must come after the tool and its shape are
    // set.
    onToolMenu();
    showOptionBarOf(index);
    // The brush-like tools draw with the brush they take from the list (the eraser with its own).
    if (toolAppliesActiveBrush(index) && brushPanel)
        brushPanel->list->applyActiveBrush();
    if (child)
        child->updateCursor();
    switchingTool = false;
}

void MainWindow::applyShapeChoice(int index, tolv::CMangaTool& tool) const
{
    // The fill and select tools take their shape from their bar: rectangle, ellipse or polygon.
    if (index == 6 && optionBars.fillShape) {
        // Shape 0 needs no branch, as the row has already chosen the rectangle. With shape 2 the
        // engine gets setFillRectTool and then setFillPolygonTool. Without a bar the rectangle
        // stays.
        const int shape = optionBars.fillShape->currentIndex();
        if (shape == 1)
            tool.setFillEllipseTool();
        else if (shape == 2)
            tool.setFillPolygonTool();
    } else if (index == 7 && optionBars.selectShape) {
        const int shape = optionBars.selectShape->currentIndex();
        if (shape == 1)
            tool.setSelectEllipseTool();
        else if (shape == 2)
            tool.setSelectPolygonTool();
    }
}

// Slots take no argument, so each of these names its row by a fixed number that must keep matching
// the order of toolCommands.
void MainWindow::setBrushTool()
{
    runToolCommand(0);
}
void MainWindow::setDotTool()
{
    runToolCommand(1);
}
void MainWindow::setEraserTool()
{
    runToolCommand(2);
}
void MainWindow::setMoveTool()
{
    runToolCommand(3);
}
void MainWindow::setBucketTool()
{
    runToolCommand(4);
}
void MainWindow::setGradTool()
{
    runToolCommand(5);
}
void MainWindow::setFillTool()
{
    runToolCommand(6);
}
void MainWindow::setSelectTool()
{
    runToolCommand(7);
}
void MainWindow::setLassoTool()
{
    runToolCommand(8);
}
void MainWindow::setWandTool()
{
    runToolCommand(9);
}
void MainWindow::setSelectPenTool()
{
    runToolCommand(10);
}
void MainWindow::setSelectEraseTool()
{
    runToolCommand(11);
}
void MainWindow::setTextTool()
{
    runToolCommand(12);
}
void MainWindow::setPathTool()
{
    runToolCommand(13);
}
void MainWindow::setDivTool()
{
    runToolCommand(14);
}
void MainWindow::setSpoitTool()
{
    runToolCommand(15);
}
void MainWindow::setHandTool()
{
    runToolCommand(16);
}
void MainWindow::setShapeBrushTool()
{
    runToolCommand(17);
}
void MainWindow::setLassoEraserTool()
{
    runToolCommand(18);
}

void MainWindow::onLayerFill()
{
    // Read up front and captured by value, so the fill uses the foreground colour as it was when
    // the command was called.
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor();
    layer_.runLayerCommand(ActionId::LayerFill, [colour](tolv::CMangaEvent& e) { e.fillSelected(colour); });
}

void MainWindow::onLayerRotateV()
{
    layer_.runLayerCommand(ActionId::LayerVertically, [](tolv::CMangaEvent& e) { e.upsideDownLayer(); });
}

void MainWindow::onLayerRotateH()
{
    layer_.runLayerCommand(ActionId::LayerHorizontally, [](tolv::CMangaEvent& e) { e.mirrorLayer(); });
}

void MainWindow::onLayerMaterialRasterize()
{
    layer_.runLayerCommand(ActionId::LayerRasterizeMaterial, [](tolv::CMangaEvent& e) { e.mergeMaterials("Merge Material"); });
}

bool MainWindow::colorCommandAllowed(ActionId action)
{
    // No menu handler is passed here, whereas the tool commands pass onToolMenu. The
    // isMenuForbidden test is shared by the colour commands that go through this method.
    return isCommandAllowed(action, nullptr) && !isMenuForbidden();
}

// The callers pair each menu entry with a selector mode: 0 bar, 1 wheel, 2 bar with triangle, 3
// wheel with triangle.
void MainWindow::runColorStyle(ActionId action, int mode)
{
    if (!colorCommandAllowed(action))
        return;
    colorPanel->setSelectorMode(mode);
    refreshViews(toolCommandColourRefresh);
    refreshAfterColorChange();
}

void MainWindow::onColorBar()
{
    runColorStyle(ActionId::ColorBar, 0);
}

void MainWindow::onColorWheel()
{
    runColorStyle(ActionId::ColorWheel, 1);
}

void MainWindow::onColorBarTriangle()
{
    runColorStyle(ActionId::ColorBar_Triangle, 2);
}

void MainWindow::onColorWheelTriangle()
{
    runColorStyle(ActionId::ColorWheel_Triangle, 3);
}

void MainWindow::onColorSwap()
{
    if (!colorCommandAllowed(ActionId::ColorSwap))
        return;
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // The transparent colour is no colour to swap with.
    if (!ui->action(ActionId::ColorTrans)->isChecked()) {
        state.swapColors();
        if (palettePanel)
            palettePanel->syncPalette();
    }
    // Runs even when the transparent colour kept the swap from happening.
    refreshViews(toolCommandColourRefresh);
    refreshAfterColorChange();
}

void MainWindow::onColorLockPalette()
{
    // The new state is derived from the list's own lock, so this method needs no flag of its own.
    if (palettePanel)
        palettePanel->list->setLocked(!palettePanel->list->isLocked());
    refreshAfterColorChange();
}

// Repaints the canvas only when the shape brush is current and the checked shape is one being
// entered in the brush colour. For other tools and shapes it returns early, so callers may use it
// after any colour change.
void MainWindow::refreshAfterColorChange()
{
    WidgetChild* child = currentChild();
    if (!child || currentToolIndex() != toolCommandShapeBrush)
        return;
    // There are six actions, so the places in toolCommandColourShapes must stay between 0 and 5.
    const std::array<QAction*, 6>& shapes = optionBars.shapeActions;
    // Empty places are skipped. A checked curve, place 5, gives true, while a checked shape at
    // place 0, 3 or 4 gives false.
    const bool colourShape = std::any_of(std::begin(toolCommandColourShapes), std::end(toolCommandColourShapes),
                                         [&shapes](size_t i) { return shapes[i] && shapes[i]->isChecked(); });
    if (!colourShape)
        return;
    child->repaintAll();
    if (brushPreviewPanel)
        brushPreviewPanel->updatePreview();
}

void MainWindow::onColorInitialize()
{
    if (!colorCommandAllowed(ActionId::ColorInitialize))
        return;
    tolv::CMangaEngine::instance().redudState()->resetColors();
    // Synced after the reset, so the palette follows the new colours and not the old ones.
    if (palettePanel)
        palettePanel->syncPalette();
    refreshViews(toolCommandColourRefresh);
}
