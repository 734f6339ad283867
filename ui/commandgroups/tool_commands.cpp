#include "ui/commandgroups/tool_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolBar>

#include <initializer_list>
#include <iterator>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commands/command_window.h"
#include "ui/commands/tool_window.h"
#include "ui/common/debug_log.h"

namespace {

// The panel editor's tool: leaving it lays the canvas out again.
constexpr int toolSelectionPathTool = 13;

// Tool indices whose tools have no options of their own yet shown by a bar: panel editor, hand.
bool barToolHasNoOptions(int toolIndex)
{
    return toolIndex == 13 || toolIndex == 16;
}

// The selection pen's mode in the engine settings: 0 draws the selection, 1 erases it.
uint32_t& toolSelectionPenMode()
{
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
         return t.isSelectRectTool() || t.isSelectEllipseTool() || t.isSelectPolygonTool();
     }},
    {ActionId::ToolLasso, [](tolv::CMangaTool& t) { t.setLassoTool(); },
     [](const tolv::CMangaTool& t) { return t.isLassoTool(); }},
    {ActionId::ToolWand, [](tolv::CMangaTool& t) { t.setWandTool(); },
     [](const tolv::CMangaTool& t) { return t.isWandTool(); }},
    {ActionId::ToolSelectPen,
     [](tolv::CMangaTool& t) {
         t.setSelectPenTool();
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
         t.setShapeBrush(1);
     },
     [](const tolv::CMangaTool& t) { return t.isBrushTool() && t.isShapeBrush(); }},
    {ActionId::ToolLassoEraser, [](tolv::CMangaTool& t) { t.setLassoEraserTool(); },
     [](const tolv::CMangaTool& t) { return t.isLassoEraserTool(); }},
};

static_assert(std::size(toolCommands) == ToolCommands::toolCount);

// Brush, dot, eraser, selection pen, selection eraser and shape brush.
bool toolAppliesActiveBrush(int index)
{
    return index == 0 || index == 1 || index == 2 || index == 10 || index == 11 || index == 17;
}

} // namespace

void ToolCommands::onToolMenu()
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    for (const TToolCommand& command : toolCommands)
        window_.action(command.action)->setChecked(command.isCurrent(tool));
}

int ToolCommands::currentToolIndex() const
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    for (int i = 0; i < toolCount; ++i)
        if (toolCommands[i].isCurrent(tool))
            return i;
    return 0;
}

void ToolCommands::setTool(int index)
{
    if (index < 0 || index >= toolCount)
        return;
    const TToolCommand& command = toolCommands[index];
    if (!window_.commandAllowed(command.action, [this] { onToolMenu(); }) || !command.select)
        return;
    WidgetChild* child = window_.currentChild();
    if (tolv::isEditBusy() || (child && child->isDocumentBusy()))
        return;
    const int previous = currentToolIndex();
    switching_ = true;
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    tool.setShapeBrush(0);
    command.select(tool);
    applyShapeChoice(index, tool);
    // The brush bar serves the brush and the eraser; only the eraser has a soft edge.
    if ((index == 0 || index == 2) && bars_.brushSoftEdge)
        bars_.brushSoftEdge->setEnabled(index == 2);
    applyToolChange(toolPaintsSelection(index), previous, toolRelaysCanvas(index));
    if (QAction* own = tools_.toolActionOf(index))
        own->setChecked(true);
    onToolMenu();
    showOptionBarOf(index);
    // The brush-like tools draw with the brush they take from the list (the eraser with its own).
    if (toolAppliesActiveBrush(index))
        tools_.applyActiveBrush();
    if (child)
        child->updateCursor();
    switching_ = false;
}

void ToolCommands::applyShapeChoice(int index, tolv::CMangaTool& tool) const
{
    if (index == 6 && bars_.fillShape) {
        const int shape = bars_.fillShape->currentIndex();
        if (shape == 1)
            tool.setFillEllipseTool();
        else if (shape == 2)
            tool.setFillPolygonTool();
    } else if (index == 7 && bars_.selectShape) {
        const int shape = bars_.selectShape->currentIndex();
        if (shape == 1)
            tool.setSelectEllipseTool();
        else if (shape == 2)
            tool.setSelectPolygonTool();
    }
}

void ToolCommands::applyToolChange(bool selectionPainting, int previousIndex, bool relayout)
{
    window_.cancelMaterialPaste();
    WidgetChild* child = window_.currentChild();
    if (child) {
        child->transform().finishTransform(false);
        window_.updateStatusBar();
        if (tolv::CMangaEngine::instance().snap()->getMode() != tolv::CMangaSnap::modeOff
            || previousIndex == toolSelectionPathTool || relayout)
            child->showEditorState(WidgetChild::TEditorStateShown::layout);
    }
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    const bool wasPainting = settings.selectionPenMode != 0;
    settings.selectionPenMode = selectionPainting ? 1 : 0;
    if (wasPainting != selectionPainting && child) {
        if (!selectionPainting)
            child->selection().settlePaintedSelection();
        else
            child->showEditorState(WidgetChild::TEditorStateShown::display);
    }
    for (int index = 0; index < toolCount; ++index)
        if (QAction* action = tools_.toolActionOf(index))
            action->setChecked(false);
    showOptionBarOf(-1);
    tools_.toolSelected(previousIndex);
}

void ToolCommands::showOptionBarOf(int toolIndex)
{
    const OptionBars& b = bars_;
    b.brushBar->setVisible(toolIndex == 0 || toolIndex == 2);
    b.shapeBrushBar->setVisible(toolIndex == 17);
    b.dotBar->setVisible(toolIndex == 1);
    b.divideBar->setVisible(toolIndex == 14);
    b.selectPenBar->setVisible(toolIndex == 10 || toolIndex == 11);
    b.fillBar->setVisible(toolIndex == 6);
    b.bucketBar->setVisible(toolIndex == 4);
    b.wandBar->setVisible(toolIndex == 9);
    // The lasso shares the select bar, without the controls of the drawn shapes.
    b.selectBar->setVisible(toolIndex == 7 || toolIndex == 8);
    for (QWidget* shapeControl : std::initializer_list<QWidget*>{
             b.selectShape, b.selectRoundCorners, b.selectCornerRadius, b.selectFromCentre, b.selectConstrain})
        shapeControl->setEnabled(toolIndex != 8);
    b.lassoEraserBar->setVisible(toolIndex == 18);
    b.gradBar->setVisible(toolIndex == 5);
    b.moveBar->setVisible(toolIndex == 3);
    b.textBar->setVisible(toolIndex == 12);
    b.spoitBar->setVisible(toolIndex == 15);
    b.nullBar->setVisible(barToolHasNoOptions(toolIndex));
}

void ToolCommands::applyShapeKind()
{
    const OptionBars& b = bars_;
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    WidgetChild* child = window_.currentChild();
    // Points of a shape under way belong to the kind they were placed for.
    const auto dropPendingShape = [child] {
        if (!child)
            return;
        child->input().dropEnteredShape();
    };
    if (currentToolIndex() == 17) {
        int32_t kind = 0;
        for (size_t i = 0; i < b.shapeActions.size(); ++i)
            if (b.shapeActions[i]->isChecked())
                kind = int32_t(i) + 1;
        s.shapeMode = kind;
        if (kind != lastShapeKind_) {
            b.shapeConstrain->setEnabled(kind == 4 || kind == 5);
            b.shapeConnectEnds->setEnabled(kind == 6);
            dropPendingShape();
        }
        lastShapeKind_ = kind;
        return;
    }
    // Leaving a multi-click shape (polyline, polygon, curve) gives Delete, undo and redo back.
    if (lastShapeKind_ == 2 || lastShapeKind_ == 3 || lastShapeKind_ == 6) {
        b.shapeConnectEnds->setEnabled(lastShapeKind_ == 6);
        dropPendingShape();
        if (child) {
            window_.blockDeleteShortcut(false);
            window_.blockUndoRedoSignals(false);
        }
    }
    lastShapeKind_ = -1;
    s.shapeMode = 0;
}

void ToolCommands::penEraserSwitch(bool eraser, bool ignored)
{
    constexpr int eraserTool = 2;
    constexpr int selectPenTool = 10;
    constexpr int selectEraserTool = 11;
    if (ignored)
        return;
    const int before = currentToolIndex();
    if (eraser) {
        if (penTailActive_ || before == eraserTool || before == selectEraserTool)
            return;
        if (before == selectPenTool)
            setTool(selectEraserTool);
        else
            setTool(eraserTool);
        // A tool that refused to switch leaves the tail inactive, so the next sample tries again.
        if (currentToolIndex() != before) {
            penTailActive_ = true;
            toolBeforePenTail_ = before;
        }
        debugLog(QStringLiteral("Begin Tail"));
        return;
    }
    if (!penTailActive_)
        return;
    setTool(toolBeforePenTail_);
    if (currentToolIndex() != before)
        penTailActive_ = false;
    debugLog(QStringLiteral("End Tail"));
}
