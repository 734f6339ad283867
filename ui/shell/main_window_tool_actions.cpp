#include "ui/shell/main_window.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

#include <iterator>
#include <vector>

#include "app/app_context.h"

namespace {

// The main UI catalog's status tips of the tool actions.
enum class ToolTipText {
    brush = 1,         // "Brush Tool"
    dot = 2,           // "Dot Tool"
    eraser = 3,        // "Eraser Tool"
    move = 4,          // "Move Tool"
    bucket = 5,        // "Bucket Tool"
    gradient = 6,      // "Gradient Tool"
    fill = 7,          // "Fill Tool"
    select = 8,        // "Select Tool"
    wand = 9,          // "Auto-select Tool"
    selectPen = 10,    // "Select Pen"
    selectEraser = 11, // "Select Eraser"
    text = 12,         // "Text Tool"
    eyedropper = 13,   // "Eyedropper Tool"
    hand = 14,         // "Hand Tool"
    lasso = 39,        // "Lasso Tool"
    panelEditor = 80,  // "Panel Editor"
    divide = 81,       // "Divide Tool"
    shapeBrush = 119,  // "Shape Brush Tool"
    lassoEraser = 231, // "Lasso Eraser"
};

// The tool bar's tool actions in their array order: the tool index each selects, its icon and the main UI
// text of its status tip.
struct TToolActionRow {
    int toolIndex;
    const char* icon;
    ToolTipText tip;
};

const TToolActionRow toolActionRows[] = {
    {0, ":/images/tool_brush.png", ToolTipText::brush},
    {1, ":/images/tool_dot.png", ToolTipText::dot},
    {2, ":/images/tool_erase.png", ToolTipText::eraser},
    {18, ":/images/tool_lasso_eraser.png", ToolTipText::lassoEraser},
    {3, ":/images/tool_move.png", ToolTipText::move},
    {4, ":/images/tool_bucket.png", ToolTipText::bucket},
    {5, ":/images/tool_grad.png", ToolTipText::gradient},
    {6, ":/images/tool_fill.png", ToolTipText::fill},
    {7, ":/images/tool_select.png", ToolTipText::select},
    {8, ":/images/tool_select_rope.png", ToolTipText::lasso},
    {9, ":/images/tool_wand.png", ToolTipText::wand},
    {10, ":/images/tool_selectpen.png", ToolTipText::selectPen},
    {11, ":/images/tool_selecterase.png", ToolTipText::selectEraser},
    {12, ":/images/tool_text.png", ToolTipText::text},
    {13, ":/images/tool_path.png", ToolTipText::panelEditor},
    {14, ":/images/tool_div.png", ToolTipText::divide},
    {15, ":/images/tool_spoit.png", ToolTipText::eyedropper},
    {16, ":/images/tool_hand.png", ToolTipText::hand},
    {17, ":/images/tool_shape.png", ToolTipText::shapeBrush},
};

static_assert(std::size(toolActionRows) == ToolCommands::toolCount);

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
    for (size_t i = 0; i < toolActions_.size(); ++i) {
        const TToolActionRow& row = toolActionRows[i];
        auto* action = new QAction(QIcon(QString::fromLatin1(row.icon)), QString(), this);
        toolActions_[i] = action;
        action->setCheckable(true);
        action->setChecked(i == 0);
        connect(action, &QAction::triggered, this,
                commandSlot(toolSlots[row.toolIndex].name, toolSlots[row.toolIndex].slot));
    }
    for (size_t i = 0; i < toolActions_.size(); ++i)
        toolActions_[i]->setStatusTip(AppContext::instance().uiText(int(toolActionRows[i].tip)));
}

QAction* MainWindow::toolActionOf(int toolIndex) const
{
    for (size_t i = 0; i < toolActions_.size(); ++i)
        if (toolActionRows[i].toolIndex == toolIndex)
            return toolActions_[i];
    return nullptr;
}

void MainWindow::buildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(20, 20));
    toolBar_->setFocusPolicy(Qt::NoFocus);
    addToolBar(Qt::LeftToolBarArea, toolBar_);
    for (size_t g = 0; g < std::size(toolBarGroups); ++g) {
        if (g > 0)
            toolBar_->addSeparator();
        for (int index : toolBarGroups[g])
            toolBar_->addAction(toolActionOf(index));
    }
}
