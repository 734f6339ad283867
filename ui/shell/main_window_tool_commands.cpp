#include "ui/shell/main_window.h"

#include <QAction>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// LAYER, CHILD and the navigator: what a selection or pixel command changes.
constexpr uint32_t toolCommandSelectionRefresh = 0x131;
// COLOR and COLOR_R.
constexpr uint32_t toolCommandColourRefresh = 0x1008;

// The tool actions with the engine tool each selects and the test that finds it current again.
struct TToolCommand {
    const char* action;
    void (tolv::CMangaTool::*select)();
    bool (tolv::CMangaTool::*isCurrent)() const;
};

const TToolCommand toolCommands[] = {
    {"action_ToolBrush", &tolv::CMangaTool::setBrushTool, &tolv::CMangaTool::isBrushTool},
    {"action_ToolDotBrush", &tolv::CMangaTool::setDotTool, &tolv::CMangaTool::isDotTool},
    {"action_ToolEraser", &tolv::CMangaTool::setEraserTool, &tolv::CMangaTool::isEraserTool},
    {"action_ToolMove", &tolv::CMangaTool::setMoveTool, &tolv::CMangaTool::isMoveTool},
    {"action_ToolBucket", &tolv::CMangaTool::setBucketTool, &tolv::CMangaTool::isBucketTool},
    {"action_ToolGradient", &tolv::CMangaTool::setGradationTool, &tolv::CMangaTool::isGradationTool},
    {"action_ToolFill", &tolv::CMangaTool::setFillRectTool, &tolv::CMangaTool::isFillRectTool},
    {"action_ToolSelect", &tolv::CMangaTool::setSelectRectTool, &tolv::CMangaTool::isSelectRectTool},
    {"action_ToolLasso", &tolv::CMangaTool::setLassoTool, &tolv::CMangaTool::isLassoTool},
    {"action_ToolWand", &tolv::CMangaTool::setWandTool, &tolv::CMangaTool::isWandTool},
    {"action_ToolSelectPen", &tolv::CMangaTool::setSelectPenTool, &tolv::CMangaTool::isSelectPenTool},
    {"action_ToolText", &tolv::CMangaTool::setTextTool, &tolv::CMangaTool::isTextTool},
    {"action_ToolObject", &tolv::CMangaTool::setPathTool, &tolv::CMangaTool::isPathTool},
    {"action_toolDivide", &tolv::CMangaTool::setDivTool, &tolv::CMangaTool::isDivTool},
    {"action_ToolSpoit", &tolv::CMangaTool::setSpoitTool, &tolv::CMangaTool::isSpoitTool},
    {"action_ToolHand", &tolv::CMangaTool::setHandTool, &tolv::CMangaTool::isHandTool},
    {"action_ToolLassoEraser", &tolv::CMangaTool::setLassoEraserTool, &tolv::CMangaTool::isLassoEraserTool},
};

} // namespace

void MainWindow::onToolMenu()
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    for (const TToolCommand& command : toolCommands)
        ui->action(QString::fromLatin1(command.action))->setChecked((tool.*command.isCurrent)());
}

void MainWindow::runToolCommand(const char* action, void (tolv::CMangaTool::*select)())
{
    if (!isCommandAllowed(action, &MainWindow::onToolMenu))
        return;
    WidgetChild* child = currentChild();
    if (tolv::isEditBusy() || (child && child->canvas.document->isBusy()))
        return;
    switchingTool = true;
    if (child)
        child->finishTransform(false);
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    tool.setShapeBrush(0);
    (tool.*select)();
    onToolMenu();
    if (child)
        child->updateCursor();
    switchingTool = false;
    updateStatusBar();
}

void MainWindow::setBrushTool() { runToolCommand("action_ToolBrush", &tolv::CMangaTool::setBrushTool); }
void MainWindow::setDotTool() { runToolCommand("action_ToolDotBrush", &tolv::CMangaTool::setDotTool); }
void MainWindow::setEraserTool() { runToolCommand("action_ToolEraser", &tolv::CMangaTool::setEraserTool); }
void MainWindow::setMoveTool() { runToolCommand("action_ToolMove", &tolv::CMangaTool::setMoveTool); }
void MainWindow::setBucketTool() { runToolCommand("action_ToolBucket", &tolv::CMangaTool::setBucketTool); }
void MainWindow::setGradTool() { runToolCommand("action_ToolGradient", &tolv::CMangaTool::setGradationTool); }
void MainWindow::setFillTool() { runToolCommand("action_ToolFill", &tolv::CMangaTool::setFillRectTool); }
void MainWindow::setSelectTool() { runToolCommand("action_ToolSelect", &tolv::CMangaTool::setSelectRectTool); }
void MainWindow::setLassoTool() { runToolCommand("action_ToolLasso", &tolv::CMangaTool::setLassoTool); }
void MainWindow::setWandTool() { runToolCommand("action_ToolWand", &tolv::CMangaTool::setWandTool); }
void MainWindow::setSelectPenTool() { runToolCommand("action_ToolSelectPen", &tolv::CMangaTool::setSelectPenTool); }
void MainWindow::setTextTool() { runToolCommand("action_ToolText", &tolv::CMangaTool::setTextTool); }
void MainWindow::setPathTool() { runToolCommand("action_ToolObject", &tolv::CMangaTool::setPathTool); }
void MainWindow::setDivTool() { runToolCommand("action_toolDivide", &tolv::CMangaTool::setDivTool); }
void MainWindow::setSpoitTool() { runToolCommand("action_ToolSpoit", &tolv::CMangaTool::setSpoitTool); }
void MainWindow::setHandTool() { runToolCommand("action_ToolHand", &tolv::CMangaTool::setHandTool); }
void MainWindow::setLassoEraserTool()
{
    runToolCommand("action_ToolLassoEraser", &tolv::CMangaTool::setLassoEraserTool);
}

void MainWindow::onSelectMenu()
{
    const WidgetChild* child = currentChild();
    const tolv::CMangaLayer* active = child ? child->canvas.document->getActiveLayer() : nullptr;
    for (const char* name : {"action_SelectAll", "action_SelectDeselect", "action_SelectInverse"})
        ui->action(QString::fromLatin1(name))->setEnabled(child != nullptr);
    for (const char* name : {"action_SelectFromOpacity", "action_SelectFromBrightness"})
        ui->action(QString::fromLatin1(name))->setEnabled(active && (active->isPixelKind() || active->isFolder()));
}

void MainWindow::runSelectCommand(const char* action, const std::function<void(tolv::CMangaEvent&)>& command)
{
    if (!isCommandAllowed(action, &MainWindow::onSelectMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    child->finishTransform(true);
    command(*child->canvas.event);
    child->repaintAll();
    refreshViews(toolCommandSelectionRefresh);
    updateStatusBar();
}

void MainWindow::onSelectAll()
{
    runSelectCommand("action_SelectAll", [](tolv::CMangaEvent& e) { e.selectAll(); });
}

void MainWindow::onSelectDeselect()
{
    runSelectCommand("action_SelectDeselect", [](tolv::CMangaEvent& e) { e.selectClear(); });
}

void MainWindow::onSelectInverse()
{
    runSelectCommand("action_SelectInverse", [](tolv::CMangaEvent& e) { e.selectInverse(); });
}

void MainWindow::onSelectFromLayerOpacity()
{
    runSelectCommand("action_SelectFromOpacity",
                     [](tolv::CMangaEvent& e) { e.selectPixels(e.getDocument()->getActiveIndex(), 0, false); });
}

void MainWindow::onSelectFromLayerBrightness()
{
    runSelectCommand("action_SelectFromBrightness",
                     [](tolv::CMangaEvent& e) { e.selectPixels(e.getDocument()->getActiveIndex(), 1, false); });
}

void MainWindow::onLayerFill()
{
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor();
    runLayerCommand("action_LayerFill", [colour](tolv::CMangaEvent& e) { e.fillSelected(colour); });
}

void MainWindow::onLayerRotateV()
{
    runLayerCommand("action_LayerVertically", [](tolv::CMangaEvent& e) { e.upsideDownLayer(); });
}

void MainWindow::onLayerRotateH()
{
    runLayerCommand("action_LayerHorizontally", [](tolv::CMangaEvent& e) { e.mirrorLayer(); });
}

void MainWindow::onLayerMaterialRasterize()
{
    runLayerCommand("action_LayerRasterizeMaterial", [](tolv::CMangaEvent& e) { e.mergeMaterials("Merge Material"); });
}

void MainWindow::onColorSwap()
{
    tolv::CMangaEngine::instance().redudState()->swapColors();
    refreshViews(toolCommandColourRefresh);
}

void MainWindow::onColorInitialize()
{
    tolv::CMangaEngine::instance().redudState()->resetColors();
    refreshViews(toolCommandColourRefresh);
}
