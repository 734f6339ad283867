/*
 * Builds the main window's tool actions and its bars, and carries option values between the brush
 * bars and the engine's paint state. buildToolActions has to run before buildToolBar, which looks
 * the finished actions up by tool index. followTurnsInTheme connects the bars it finds at that
 * moment, so it belongs after the bars have been added. A click on a tool goes from its action to
 * ToolCommands::setTool, while the command bars' buttons are only created here and stored in
 * CommandBars for others to connect. The brush and gradient methods at the end read the option
 * bars' widgets, and two of them write the paint state.
 */
#include "ui/commandgroups/window_bars.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <iterator>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/option_bars.h"

namespace {

// The main UI catalog's status tips of the tool actions.
enum class ToolTipText {
    // These are text numbers and not tool indexes: the brush is text 1 but tool 0, and the lasso
    // is text 39 but tool 8.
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
    // Differs from the row's own place in the table: the lasso eraser stands in row 3 and selects
    // tool 18.
    int toolIndex;
    const char* icon;
    ToolTipText tip;
};

// Row i describes toolActions_[i], so the order here is the order of that array. The brush has to
// stay first, because buildToolActions checks the action of row 0.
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

// Checks the number of rows but not their content. An index entered twice would still compile and
// leave another tool without a row, for which toolActionOf returns null.
static_assert(std::size(toolActionRows) == ToolCommands::toolCount);

// The tool bar's groups by tool index, a separator between groups: the brushes, move, the fills, the
// selections, text and panels, the view tools.
const std::vector<int> toolBarGroups[] = {{0, 2, 18, 17, 1}, {3}, {6, 4, 5}, {7, 8, 9, 10, 11}, {12, 13, 14}, {15, 16}};

// The command log's name of each tool index's command.
const char* const toolCommandNames[] = {
    "setBrushTool",     "setDotTool",         "setEraserTool",     "setMoveTool",        "setBucketTool",
    "setGradTool",      "setFillTool",        "setSelectTool",     "setLassoTool",       "setWandTool",
    "setSelectPenTool", "setSelectEraseTool", "setTextTool",       "setPathTool",        "setDivTool",
    "setSpoitTool",     "setHandTool",        "setShapeBrushTool", "setLassoEraserTool",
};

// This list is read by tool index and not by table row, so its order must follow the indexes:
// entry 18 is "setLassoEraserTool", although that tool's action stands in row 3.
static_assert(std::size(toolCommandNames) == ToolCommands::toolCount);

// The command bar buttons' tips in the main catalog.
enum class CommandBarText {
    undo = 63,        // "Undo"
    redo = 64,        // "Redo"
    clearLayer = 240, // "Clear"
};

// Texts of the undo bar come from the UI text catalog; the cloud and annotation tips use the
// message catalog. Having an enum for each keeps a number from being looked up in the wrong one.
QString commandBarText(CommandBarText id)
{
    return AppContext::instance().uiText(int(id));
}

// The cloud and annotation bars' texts in the general messages.
enum class CloudBarText {
    cloudService = 9100,
    openVersions = 9101,
    openGroupProjects = 9102,
    submitToSite = 9103,
    openMaterials = 9105,
    annotationMode = 9107,
    annotation = 9108,
    reloadAnnotations = 9109,
    addAnnotation = 9110,
    hideAllAnnotations = 9111,
    onlyUnreadAnnotations = 9112,
    onlyActiveAnnotations = 9113,
    allAnnotations = 9114,
    showDetails = 9116,
    markAllRead = 9117,
};

// A button of the cloud, undo or annotation bar: its object name, built-in icon and tool tip.
QToolButton* commandBarButton(QToolBar* bar, const char* name, const char* icon, const QString& tip, bool checkable)
{
    // The bar is the parent and deletes the button, so the returned pointer is valid only as long
    // as the bar is.
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    button->setCheckable(checkable);
    // A click must not take the keyboard focus from the widget that has it. buildCommandBars
    // loosens this afterwards for some buttons, so the order of the calls matters there.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

QToolBar* commandBarMake(QMainWindow& window, const char* name, QSize icons)
{
    auto* bar = new QToolBar(&window);
    // QMainWindow saves and restores its tool bars' places by object name, so the names must be
    // unique and a renamed bar loses its saved place.
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(icons);
    window.addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

// Creates one checkable action per row, owned by the window. No action group makes them exclusive
// here; unchecking the old tool is left to the tool change.
void WindowBars::buildToolActions()
{
    for (size_t i = 0; i < toolActions_.size(); ++i) {
        const TToolActionRow& row = toolActionRows[i];
        auto* action = new QAction(QIcon(QString::fromLatin1(row.icon)), QString(), &window_);
        toolActions_[i] = action;
        action->setCheckable(true);
        action->setChecked(i == 0);
        // Copied into a local so that the lambda can hold it by value: the lambda runs long after
        // the loop has ended.
        const int tool = row.toolIndex;
        // Connected to triggered and not toggled, so setting an action's mark from code does not
        // choose the tool again.
        QObject::connect(action, &QAction::triggered, &window_,
                         bind_(toolCommandNames[tool], [this, tool] { tools_.setTool(tool); }));
    }
    for (size_t i = 0; i < toolActions_.size(); ++i)
        toolActions_[i]->setStatusTip(AppContext::instance().uiText(int(toolActionRows[i].tip)));
}

// Searches the rows because an action's place is not its tool index: 18 is found in row 3 and
// gives toolActions_[3]. An index without a row, such as -1, gives null.
QAction* WindowBars::toolActionOf(int toolIndex) const
{
    for (size_t i = 0; i < toolActions_.size(); ++i)
        if (toolActionRows[i].toolIndex == toolIndex)
            return toolActions_[i];
    return nullptr;
}

void WindowBars::buildToolBar()
{
    auto* toolBar = new QToolBar(&window_);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(20, 20));
    toolBar->setFocusPolicy(Qt::NoFocus);
    window_.addToolBar(Qt::LeftToolBarArea, toolBar);
    // The groups set the order on the bar, which differs from the rows' order. A separator goes
    // before each group but the first, so six groups get five.
    for (size_t g = 0; g < std::size(toolBarGroups); ++g) {
        if (g > 0)
            toolBar->addSeparator();
        // The bar shows the window's own actions and makes no copies, so a button follows its
        // action's mark. Every index in the groups needs a row, since the lookup's result is not
        // tested for null.
        for (int index : toolBarGroups[g])
            toolBar->addAction(toolActionOf(index));
    }
}

ToolBarKeyboardlessSupport* WindowBars::buildKeyboardSupportBar()
{
    // Created without a parent; adding it to the main window makes it the window's child. The
    // caller gets the pointer to use and must not delete it.
    auto* bar = new ToolBarKeyboardlessSupport(nullptr);
    bar->setObjectName(QStringLiteral("KeyboardlessSupportBar"));
    window_.addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    return bar;
}

void WindowBars::followTurnsInTheme()
{
    // Finds only bars that are direct children of the window when this runs, so a bar added later
    // is not followed. Each bar is also the connection's context, which ends the connection with
    // the bar. A second call would connect them all twice.
    for (QToolBar* bar : window_.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        QObject::connect(bar, &QToolBar::orientationChanged, bar, [bar] {
            // A turn gives that button the style's own mark, and the theme matches rules by the bar's
            // orientation only when a widget is polished.
            auto* more =
                bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
            for (QWidget* part : {static_cast<QWidget*>(bar), static_cast<QWidget*>(more)}) {
                // The overflow button is looked up anew on each turn and may be missing, in which
                // case only the bar itself is polished again.
                if (!part)
                    continue;
                // Taking the style off and putting it on again makes the style sheet's rules be
                // matched afresh; a plain repaint would keep the old match.
                part->style()->unpolish(part);
                part->style()->polish(part);
            }
        });
}

void WindowBars::buildCommandBars()
{
    const AppContext& context = AppContext::instance();
    const auto message = [&context](CloudBarText id) { return context.messageText(int(id)); };
    CommandBars& c = commandBars_;

    c.networkBar = commandBarMake(window_, "NetworkBar", QSize(16, 16));
    c.network = commandBarButton(c.networkBar, "NetworkNetwork", ":/images/network_offline.png",
                                 message(CloudBarText::cloudService), false);
    // Starts in step with the offline icon. Style sheet rules that test such a property are
    // matched on polishing, so code that changes the value later has to polish the button again to
    // see them applied. The same goes for ProjectStatus below.
    c.network->setProperty("LoginStatus", QStringLiteral("offline"));
    c.publish = commandBarButton(c.networkBar, "NetworkPublish", ":/images/network_publish.png",
                                 message(CloudBarText::submitToSite), false);
    c.material = commandBarButton(c.networkBar, "CloudMaterial", ":/images/network_material.png",
                                  message(CloudBarText::openMaterials), true);
    c.annotations = commandBarButton(c.networkBar, "NetworkAnnotations", ":/images/network_annotation.png",
                                     message(CloudBarText::annotationMode), true);
    c.artworkDetail = commandBarButton(c.networkBar, "ArtworkDetail", ":/images/network_artwork_detail.png",
                                       message(CloudBarText::showDetails), false);
    c.versions = commandBarButton(c.networkBar, "NetworkVersions", ":/images/network_versions.png",
                                  message(CloudBarText::openVersions), false);
    c.project = commandBarButton(c.networkBar, "CloudProject", ":/images/network_project.png",
                                 message(CloudBarText::openGroupProjects), true);
    c.project->setProperty("ProjectStatus", QStringLiteral("closed"));
    // The checkable buttons keep the toolkit's focus; so do all buttons of the annotation bar.
    for (QToolButton* button : {c.material, c.annotations, c.project})
        button->setFocusPolicy(Qt::TabFocus);

    c.undoBar = commandBarMake(window_, "UndoBar", QSize(24, 16));
    c.undo = commandBarButton(c.undoBar, "UndoUndo", ":/images/button_undo.png", commandBarText(CommandBarText::undo),
                              false);
    c.redo = commandBarButton(c.undoBar, "UndoRedo", ":/images/button_redo.png", commandBarText(CommandBarText::redo),
                              false);
    c.undoBar->addSeparator();
    c.clearLayer = commandBarButton(c.undoBar, "ClearLayer", ":/images/button_clear_layer.png",
                                    commandBarText(CommandBarText::clearLayer), false);

    c.annotationBar = commandBarMake(window_, "AnnotationBar", QSize(16, 16));
    c.annotationBar->hide();
    auto* title = new QLabel(message(CloudBarText::annotation), c.annotationBar);
    title->setMargin(4);
    c.annotationBar->addWidget(title);
    c.annotationReload = commandBarButton(c.annotationBar, "AnnotationReload", ":/images/annotation_reload.png",
                                          message(CloudBarText::reloadAnnotations), false);
    c.annotationMarkBulk = commandBarButton(c.annotationBar, "AnnotationMarkBulk", ":/images/annotation_mark_bulk.png",
                                            message(CloudBarText::markAllRead), false);
    c.annotationAdd = commandBarButton(c.annotationBar, "AnnotationAdd", ":/images/annotation_add.png",
                                       message(CloudBarText::addAnnotation), true);
    // Set after the buttons are made, because commandBarButton has given them no focus at all. Tab
    // focus lets the keyboard reach them, while a click still leaves the focus where it was.
    for (QToolButton* button : {c.annotationReload, c.annotationMarkBulk, c.annotationAdd})
        button->setFocusPolicy(Qt::TabFocus);
    c.annotationBar->addSeparator();
    struct TFilterButton {
        const char* name;
        const char* icon;
        CloudBarText tipId;
    };
    // The object names say what is filtered out and the tips say what is left: filtering all hides
    // all annotations, filtering the read ones leaves the unread, and filtering none shows all.
    const TFilterButton filters[] = {
        {"AnnotationFilterAll", ":/images/annotation_filter_all.png", CloudBarText::hideAllAnnotations},
        {"AnnotationFilterRead", ":/images/annotation_filter_read.png", CloudBarText::onlyUnreadAnnotations},
        {"AnnotationFilterInactive", ":/images/annotation_filter_inactive.png", CloudBarText::onlyActiveAnnotations},
        {"AnnotationFilterNone", ":/images/annotation_filter_none.png", CloudBarText::allAnnotations},
    };
    c.annotationFilters = new QButtonGroup(&window_);
    // Checking one filter unchecks the others, and a click on the checked one does not clear it.
    // Once the first is checked below, exactly one stays in force.
    c.annotationFilters->setExclusive(true);
    // The group's ids run from 1 to 4 and the array from 0 to 3, so id 3 is filters[2], the active
    // annotations. The ids follow the array's order, so moving an entry changes what an id stands
    // for.
    for (int id = 1; id <= 4; ++id) {
        const TFilterButton& f = filters[id - 1];
        QToolButton* button = commandBarButton(c.annotationBar, f.name, f.icon, message(f.tipId), true);
        button->setFocusPolicy(Qt::TabFocus);
        c.annotationFilters->addButton(button, id);
    }
    // A fresh window shows the active annotations only.
    c.annotationFilters->button(3)->setChecked(true);
}

// Copies the two options both bars share from the brush bar to the shape brush's. Signals are
// blocked so that the copy does not set off the shape bar's handlers, and the paint state is not
// touched.
void WindowBars::brushToShapeBrush()
{
    OptionBars& b = bars_;
    const QSignalBlocker blockAntiAlias(b.shapeAntiAlias);
    const QSignalBlocker blockStabilization(b.shapeStabilization);
    b.shapeAntiAlias->setChecked(b.brushAntiAlias->isChecked());
    b.shapeStabilization->setCurrentIndex(b.brushStabilization->currentIndex());
}

// The way back does more than brushToShapeBrush: after the brush bar's widgets it also writes the
// paint state, because the blocked signals will not do so. Both parts read the shape bar, which
// must still hold the values to keep.
void WindowBars::shapeBrushToBrush()
{
    OptionBars& b = bars_;
    {
        // The blockers end with this inner block, so the brush bar's widgets send signals again
        // before the paint state is written.
        const QSignalBlocker blockAntiAlias(b.brushAntiAlias);
        const QSignalBlocker blockStabilization(b.brushStabilization);
        b.brushAntiAlias->setChecked(b.shapeAntiAlias->isChecked());
        b.brushStabilization->setCurrentIndex(b.shapeStabilization->currentIndex());
    }
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    s.brushAntialias = b.shapeAntiAlias->isChecked() ? 1 : 0;
    // The entry's place is stored as it is, so the order of the combo box's entries is part of the
    // value's meaning. A box with nothing selected gives -1.
    s.strokeCorrection = b.shapeStabilization->currentIndex();
    s.closedCurve = b.shapeConnectEnds->isChecked() ? 1 : 0;
    s.shapeAspect = b.shapeConstrain->isChecked() ? 1 : 0;
}

// Puts the three gradient choices into the paint state by their combo box places. Reordering or
// inserting entries in those boxes would change what a stored number selects.
void WindowBars::updateGradPreview()
{
    const OptionBars& b = bars_;
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    s.gradientColorMode = b.gradColours->currentIndex();
    s.gradientShape = b.gradShape->currentIndex();
    s.gradientEdgeMode = b.gradEdge->currentIndex();
}
