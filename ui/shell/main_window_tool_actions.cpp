#include "ui/shell/main_window.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

#include <iterator>
#include <vector>

#include "app/app_context.h"

namespace {

// The tool bar's tool actions in their array order: the tool index each selects, its icon and the main UI
// text of its status tip.
struct TToolActionRow {
    int toolIndex;
    const char* icon;
    int tipId;
};

const TToolActionRow toolActionRows[] = {
    {0, ":/images/tool_brush.png", 1},          {1, ":/images/tool_dot.png", 2},
    {2, ":/images/tool_erase.png", 3},          {18, ":/images/tool_lasso_eraser.png", 231},
    {3, ":/images/tool_move.png", 4},           {4, ":/images/tool_bucket.png", 5},
    {5, ":/images/tool_grad.png", 6},           {6, ":/images/tool_fill.png", 7},
    {7, ":/images/tool_select.png", 8},         {8, ":/images/tool_select_rope.png", 39},
    {9, ":/images/tool_wand.png", 9},           {10, ":/images/tool_selectpen.png", 10},
    {11, ":/images/tool_selecterase.png", 11},  {12, ":/images/tool_text.png", 12},
    {13, ":/images/tool_path.png", 80},         {14, ":/images/tool_div.png", 81},
    {15, ":/images/tool_spoit.png", 13},        {16, ":/images/tool_hand.png", 14},
    {17, ":/images/tool_shape.png", 119},
};

static_assert(std::size(toolActionRows) == MainWindow::toolCount);

// The tool bar's groups by tool index, a separator between groups: the brushes, move, the fills, the
// selections, text and panels, the view tools.
const std::vector<int> toolBarGroups[] = {{0, 2, 18, 17, 1}, {3}, {6, 4, 5}, {7, 8, 9, 10, 11}, {12, 13, 14}, {15, 16}};

// The slot of each tool index.
const TMainWindowSlot toolSlots[] = {
    {"setBrushTool", &MainWindow::setBrushTool},
    {"setDotTool", &MainWindow::setDotTool},
    {"setEraserTool", &MainWindow::setEraserTool},
    {"setMoveTool", &MainWindow::setMoveTool},
    {"setBucketTool", &MainWindow::setBucketTool},
    {"setGradTool", &MainWindow::setGradTool},
    {"setFillTool", &MainWindow::setFillTool},
    {"setSelectTool", &MainWindow::setSelectTool},
    {"setLassoTool", &MainWindow::setLassoTool},
    {"setWandTool", &MainWindow::setWandTool},
    {"setSelectPenTool", &MainWindow::setSelectPenTool},
    {"setSelectEraseTool", &MainWindow::setSelectEraseTool},
    {"setTextTool", &MainWindow::setTextTool},
    {"setPathTool", &MainWindow::setPathTool},
    {"setDivTool", &MainWindow::setDivTool},
    {"setSpoitTool", &MainWindow::setSpoitTool},
    {"setHandTool", &MainWindow::setHandTool},
    {"setShapeBrushTool", &MainWindow::setShapeBrushTool},
    {"setLassoEraserTool", &MainWindow::setLassoEraserTool},
};

} // namespace

void MainWindow::buildToolActions()
{
    for (size_t i = 0; i < toolActions.size(); ++i) {
        const TToolActionRow& row = toolActionRows[i];
        auto* action = new QAction(QIcon(QString::fromLatin1(row.icon)), QString(), this);
        toolActions[i] = action;
        action->setCheckable(true);
        action->setChecked(i == 0);
        connect(action, &QAction::triggered, this, commandSlot(toolSlots[row.toolIndex].name, toolSlots[row.toolIndex].slot));
    }
    for (size_t i = 0; i < toolActions.size(); ++i)
        toolActions[i]->setStatusTip(AppContext::instance().uiText(toolActionRows[i].tipId));
}

QAction* MainWindow::toolActionOf(int toolIndex) const
{
    for (size_t i = 0; i < toolActions.size(); ++i)
        if (toolActionRows[i].toolIndex == toolIndex)
            return toolActions[i];
    return nullptr;
}

void MainWindow::buildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(20, 20));
    toolBar->setFocusPolicy(Qt::NoFocus);
    addToolBar(Qt::LeftToolBarArea, toolBar);
    for (size_t g = 0; g < std::size(toolBarGroups); ++g) {
        if (g > 0)
            toolBar->addSeparator();
        for (int index : toolBarGroups[g])
            toolBar->addAction(toolActionOf(index));
    }
}
