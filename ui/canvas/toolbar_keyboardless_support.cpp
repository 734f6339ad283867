/*
 * A tool bar whose checkable buttons stand in for holding Ctrl or Shift. A button's toggle handler
 * marks the key in the shared virtual key state, posts marked key events to a target widget, or
 * does both, so unchecking a button is what lets its key go. The constructor builds the buttons
 * hidden and disabled; start must follow to connect the host and run the timer that enables them
 * while a canvas is open. Tool, brush and snap changes decide which buttons show. Straight line
 * and set base also handle the canvas's mouse events themselves, sharing one drag state.
 */
#include "ui/canvas/toolbar_keyboardless_support.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/posted_key.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// Virtual key codes, used both for the key state and as the native key of the posted events.
constexpr int keyboardlessShift = 16;
constexpr int keyboardlessCtrl = 17;
constexpr int keyboardlessTickMsec = 500;
constexpr int keyboardlessIconSide = 16;
// The cursor code of a pointer where nothing can be drawn.
constexpr tolv::CursorKind keyboardlessNoDrawCursor = tolv::CursorKind::brushRefused;

// Tool indices of the main window whose tools follow the bar's keys.
enum class KeyboardlessTool {
    brush = 0,
    dot = 1,
    eraser = 2,
    move = 3,
    gradient = 5,
    select = 7,
    lasso = 8,
    wand = 9,
    path = 13,
    divide = 14,
    hand = 16,
};

// The buttons a tool shows whatever the brush and the canvas; the brush tool's brush-dependent
// buttons and the path tool's polygon button are decided in updateForTool.
struct TKeyboardlessToolButton {
    KeyboardlessTool tool;
    QAction* ToolBarKeyboardlessSupport::*action;
};

// One row per pair of tool and button, so a tool with two buttons has two rows. A tool index
// without a row shows none of these buttons.
constexpr TKeyboardlessToolButton keyboardlessToolButtons[] = {
    {KeyboardlessTool::brush, &ToolBarKeyboardlessSupport::straightLineAction},
    {KeyboardlessTool::dot, &ToolBarKeyboardlessSupport::straightLineAction},
    {KeyboardlessTool::eraser, &ToolBarKeyboardlessSupport::straightLineAction},
    {KeyboardlessTool::move, &ToolBarKeyboardlessSupport::vhParaMoveAction},
    {KeyboardlessTool::gradient, &ToolBarKeyboardlessSupport::gradVHAction},
    {KeyboardlessTool::select, &ToolBarKeyboardlessSupport::addSelectAction},
    {KeyboardlessTool::select, &ToolBarKeyboardlessSupport::removeSelectAction},
    {KeyboardlessTool::lasso, &ToolBarKeyboardlessSupport::addSelectAction},
    {KeyboardlessTool::lasso, &ToolBarKeyboardlessSupport::removeSelectAction},
    {KeyboardlessTool::wand, &ToolBarKeyboardlessSupport::addSelectAction},
    {KeyboardlessTool::wand, &ToolBarKeyboardlessSupport::removeSelectAction},
    {KeyboardlessTool::divide, &ToolBarKeyboardlessSupport::slantDivideAction},
    {KeyboardlessTool::hand, &ToolBarKeyboardlessSupport::handRotateAction},
};

// Each button with its icon, text and tip ids and toggle handler, in bar order.
struct TKeyboardlessButton {
    QAction* ToolBarKeyboardlessSupport::*member;
    const char* icon;
    int textId;
    int tipId;
    void (ToolBarKeyboardlessSupport::*handler)();
};

using Bar = ToolBarKeyboardlessSupport;
// The constructor creates, adds and connects one action per row, and onUiPixelRatioChanged reads
// icons and texts from the same rows. An action without a row would never be created.
constexpr TKeyboardlessButton keyboardlessButtons[] = {
    {&Bar::straightLineAction, ":/images/tool_keyboardless_sup_straight_line.png", 9635, 9622,
     &Bar::onStraightLineToggled},
    {&Bar::setBaseAction, ":/images/tool_keyboardless_sup_set_base.png", 9636, 9623, &Bar::onSetBaseToggled},
    {&Bar::keepEdgeAction, ":/images/tool_keyboardless_sup_keep_edge.png", 9637, 9624, &Bar::onKeepEdgeToggled},
    {&Bar::gradVHAction, ":/images/tool_keyboardless_sup_grad_vh.png", 9638, 9625, &Bar::onGradVHToggled},
    {&Bar::snapPointMoveAction, ":/images/tool_keyboardless_sup_snap_pt_mv.png", 9639, 9626,
     &Bar::onSnapPointMoveToggled},
    {&Bar::snapLockDegreeAction, ":/images/tool_keyboardless_sup_snap_lock_deg.png", 9640, 9627,
     &Bar::onSnapLockDegreeToggled},
    {&Bar::addSelectAction, ":/images/tool_keyboardless_sup_select_add.png", 9641, 9628, &Bar::onAddSelectToggled},
    {&Bar::removeSelectAction, ":/images/tool_keyboardless_sup_select_sub.png", 9642, 9629,
     &Bar::onRemoveSelectToggled},
    {&Bar::vhParaMoveAction, ":/images/tool_keyboardless_sup_vh_move.png", 9643, 9630, &Bar::onVHParaMoveToggled},
    {&Bar::keepPolygonSideAction, ":/images/tool_keyboardless_sup_keep_side.png", 9647, 9646,
     &Bar::onKeepPolygonSideToggled},
    {&Bar::slantDivideAction, ":/images/tool_keyboardless_sup_slant_div.png", 9644, 9631, &Bar::onSlantDivideToggled},
    {&Bar::handRotateAction, ":/images/tool_keyboardless_sup_hand_rotate.png", 9645, 9632, &Bar::onHandRotateToggled},
};
constexpr char keyboardlessResetIcon[] = ":/images/tool_keyboardless_sup_reset.png";
constexpr int keyboardlessLabelText = 9633;
constexpr int keyboardlessResetText = 9634;
constexpr int keyboardlessResetTip = 9621;

// Changes the virtual key state only; no key event goes out, unlike with holdEmulatedKey.
void keyboardlessMarkKey(int key, bool held)
{
    held ? tolv::setVirtualKeyDown(key) : tolv::setVirtualKeyUp(key);
}

// The path tool's polygon button applies to the current object of the active layer.
bool keyboardlessPolygonCurrent(const WidgetChild* canvas)
{
    const tolv::CMangaDocument* document = canvas ? canvasEngine(*canvas).document.get() : nullptr;
    const tolv::CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return false;
    // A null object counts as no polygon.
    const tolv::CMangaVector* object = layer->vectors.at(layer->vectors.currentIndex());
    return object && object->prop.kind == tolv::CMangaVector::kindPolygon;
}

// The pointer lies on the canvas, its edges included.
bool keyboardlessOverCanvas(const QMouseEvent* event, const WidgetChild& canvas)
{
    // The position and the widget's size are both in logical pixels, so no device pixel ratio is
    // applied here. On a canvas 800 wide, x = 800.0 still counts as inside.
    const QPointF p = event->position();
    return p.x() >= 0.0 && p.y() >= 0.0 && p.x() <= canvas.width() && p.y() <= canvas.height();
}

} // namespace

// Carried as the text of the posted events and compared in onKeyPress and onKeyRelease, so they
// must differ from any text a real key can produce.
const QString ToolBarKeyboardlessSupport::pressMarker = QStringLiteral("keyPressEmulate");
const QString ToolBarKeyboardlessSupport::releaseMarker = QStringLiteral("keyReleaseEmulate");

// Creates all actions before anything else uses them, then adds them to the bar, and connects the
// toggle handlers last.
ToolBarKeyboardlessSupport::ToolBarKeyboardlessSupport(QWidget* parent) : QToolBar(parent)
{
    resetButton = new QToolButton(this);
    for (const TKeyboardlessButton& button : keyboardlessButtons) {
        this->*button.member = new QAction(this);
        allActions.push_back(this->*button.member);
    }
    // One-shot buttons go off by themselves at the next mouse release; snap buttons are shown and
    // hidden by the snap mode in onSnapButtonUpdated.
    oneShotActions = {setBaseAction, snapLockDegreeAction};
    snapActions = {snapPointMoveAction, snapLockDegreeAction};
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(keyboardlessIconSide, keyboardlessIconSide));
    addWidget(new QLabel(AppContext::instance().messageText(keyboardlessLabelText), this));
    resetButton->setCheckable(false);
    resetButton->setEnabled(true);
    resetButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addWidget(resetButton);
    for (QAction* action : allActions) {
        addAction(action);
        // Buttons start disabled and hidden: updateForTool decides which ones show, and the timer
        // enables them once a canvas is open.
        action->setCheckable(true);
        action->setEnabled(false);
        action->setVisible(false);
    }
    // Starts with both keys up, whatever the key state held before the bar existed.
    onResetClicked();
    disableAll();
    connect(resetButton, &QToolButton::clicked, this, &ToolBarKeyboardlessSupport::onResetClicked);
    // From here on every change of a check state runs its handler, including changes made in code,
    // unless a QSignalBlocker is in place.
    for (const TKeyboardlessButton& button : keyboardlessButtons)
        connect(this->*button.member, &QAction::toggled, this, button.handler);
}

ToolBarKeyboardlessSupport::~ToolBarKeyboardlessSupport()
{
    // An id of 0 stands for no running timer, which is also what startTimer returns when it fails.
    if (timerId)
        killTimer(timerId);
}

void ToolBarKeyboardlessSupport::setButtonTextVisible(bool visible)
{
    const Qt::ToolButtonStyle style = visible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    setToolButtonStyle(style);
    // A QToolBar passes its button style only to the buttons it makes for actions. The reset
    // button was added as a widget and needs the style set separately.
    resetButton->setToolButtonStyle(style);
}

// Loads every icon, text and tip again from the button table. start calls it too, which gives the
// buttons their first icons and texts.
void ToolBarKeyboardlessSupport::onUiPixelRatioChanged()
{
    const AppContext& context = AppContext::instance();
    setButtonIconText(resetButton, this, QLatin1String(keyboardlessResetIcon),
                      context.messageText(keyboardlessResetTip), context.messageText(keyboardlessResetText),
                      keyboardlessIconSide);
    resetButton->setStatusTip(context.messageText(keyboardlessResetTip));
    for (const TKeyboardlessButton& button : keyboardlessButtons) {
        QAction* action = this->*button.member;
        setButtonIconText(action, this, QLatin1String(button.icon), context.messageText(button.tipId),
                          context.messageText(button.textId), keyboardlessIconSide);
        action->setStatusTip(context.messageText(button.tipId));
    }
}

// Call it once, after construction: a second call would connect the callbacks again and lose the
// id of the first timer.
void ToolBarKeyboardlessSupport::start(const TKeyboardlessHost& host, QWidget* keyTarget)
{
    // Stored first, because the role lookups below, and those in updateForTool and currentCanvas,
    // go through it.
    host_ = host;
    keyTarget_ = keyTarget;
    // Through the host: the window that holds the canvases lives above this library.
    IHostTools* tools = host_.role<IHostTools>();
    if (tools) {
        tools->connectToolChanges(
            this, [this](int previous) { onToolChanged(previous); }, [this] { onSnapButtonUpdated(); });
        tools->connectBrushChanges(this, [this] { onBrushChanged(); });
    }
    onUiPixelRatioChanged();
    const IHostSettings* settings = host_.role<IHostSettings>();
    // The button texts are shown when the setting is absent or the host offers no settings.
    setButtonTextVisible(
        settings ? settings->settingsStore().value(QStringLiteral("env/keyboardSupportButtonText"), true).toBool()
                 : true);
    // These values are the baseline for onBrushChanged, which ignores a signal that changes
    // neither the brush index nor the plain opacity. Without tools the index is -1.
    const tolv::TBrushInfo* brush = tools ? tools->currentBrush() : nullptr;
    lastBrushIndex = tools ? tools->currentBrushIndex() : -1;
    lastBrushPlainOpacity = brush && brush->isPlainOpacity();
    lastSnapMode = tolv::CMangaEngine::instance().snap()->getMode();
    updateForTool();
    // updateForTool has already unchecked the buttons; this also puts the drag state back to idle.
    uncheckAll();
    // Each tick compares whether a canvas is open with the last known state, so the buttons follow
    // an opened or closed canvas after about half a second at most.
    timerId = startTimer(keyboardlessTickMsec, Qt::CoarseTimer);
}

void ToolBarKeyboardlessSupport::pressEmulatedKey(int qtKey, int virtualKey)
{
    // Only posts the event and leaves the key state alone; a caller that needs the key marked as
    // down uses holdEmulatedKey.
    postKeyEvent(keyTarget_, QEvent::KeyPress, qtKey, virtualKey, pressMarker);
}

void ToolBarKeyboardlessSupport::releaseEmulatedKey(int qtKey, int virtualKey)
{
    QWidget* window = keyTarget_;
    if (!window)
        return;
    // The state changes at once while the event waits in the queue, so the receiver already finds
    // the key up when the release arrives.
    tolv::setVirtualKeyUp(virtualKey);
    postKeyEvent(window, QEvent::KeyRelease, qtKey, virtualKey, releaseMarker);
}

// Posts the press or release and then marks the key. The event is delivered later from the event
// loop, so the receiver sees the new state although the marking comes second.
void ToolBarKeyboardlessSupport::holdEmulatedKey(int qtKey, int virtualKey, bool held)
{
    held ? pressEmulatedKey(qtKey, virtualKey) : releaseEmulatedKey(qtKey, virtualKey);
    // Marked here too: a release without a main window posts nothing and marks nothing.
    keyboardlessMarkKey(virtualKey, held);
}

void ToolBarKeyboardlessSupport::onKeyPress(QKeyEvent* event)
{
    // A key pressed on a real keyboard takes over and lets all buttons go. Without the marker test
    // the Shift press posted by the add button would uncheck that same button on arrival.
    if (event->text() != pressMarker)
        uncheckAll();
}

void ToolBarKeyboardlessSupport::onKeyRelease(QKeyEvent* event)
{
    // Clicking remove while add is checked posts a Shift release for add. The marker keeps that
    // release from unchecking the remove button when it arrives.
    if (event->text() != releaseMarker)
        uncheckAll();
}

// Asked anew at each call and never kept, since the current canvas can change or close between two
// events. Callers must expect null.
WidgetChild* ToolBarKeyboardlessSupport::currentCanvas() const
{
    const IHostCanvases* canvases = host_.role<IHostCanvases>();
    return canvases ? canvases->currentChild() : nullptr;
}

// Mouse events come in logical pixels, while the view is given device pixels: at a ratio of 2 the
// position (100, 50) is converted from (200, 100).
tolv::TPoint2 ToolBarKeyboardlessSupport::documentPosition(const QMouseEvent* event, const WidgetChild& canvas)
{
    const tolv::CMangaView& view = *canvasEngine(canvas).view;
    const double ratio = view.getDevicePixelRatio();
    tolv::TPoint2 point;
    view.screenToCanvas(event->position().x() * ratio, event->position().y() * ratio, point.x, point.y);
    return point;
}

// Set base gives the pointer up while a floating transform is active, matching handleSetBase,
// which ignores the event then. Straight line has no such exception.
bool ToolBarKeyboardlessSupport::ownsPointer() const
{
    const WidgetChild* canvas = currentCanvas();
    if (!canvas)
        return false;
    return straightLineAction->isChecked()
        || (setBaseAction->isChecked() && !canvasEngine(*canvas).view->floatingTransform.isActive());
}

bool ToolBarKeyboardlessSupport::onCanvasMouseEvent(QMouseEvent* event)
{
    WidgetChild* canvas = currentCanvas();
    if (!canvas)
        return false;
    // Decided before the event is handled: a release unchecks set base further down, and asking
    // afterwards would report that release as not taken.
    const bool taken = ownsPointer();
    if (straightLineAction->isChecked())
        handleStraightLine(event, *canvas);
    if (setBaseAction->isChecked())
        handleSetBase(event, *canvas);
    if (event->type() == QEvent::MouseButtonRelease) {
        // The current object may have become another one by the end of the click, so the polygon
        // button is decided again.
        if (host_.role<IHostTools>()->currentToolIndex() == int(KeyboardlessTool::path))
            keepPolygonSideAction->setVisible(keyboardlessPolygonCurrent(canvas));
        // Unchecking runs the toggle handler, which lets the button's Ctrl go. Both buttons thus
        // last for a single click or drag.
        for (QAction* action : oneShotActions)
            if (action->isChecked())
                action->setChecked(false);
    }
    return taken;
}

// Steps from idle to pressed to dragged and draws the line only on a release that follows a real
// drag. Any event that does not fit the current step ends in the last branch and cancels the drag.
void ToolBarKeyboardlessSupport::handleStraightLine(QMouseEvent* event, WidgetChild& canvas)
{
    tolv::CMangaEvent& controller = *canvasEngine(canvas).event;
    // Where drawing is refused, a drag under way is dropped. Later moves cannot revive it, because
    // a move needs a state other than idle.
    if (controller.getCursorKind() == keyboardlessNoDrawCursor) {
        dragState = DragState::idle;
        controller.endStroke(nullptr);
        canvasEngine(canvas).view->update(nullptr);
        return;
    }
    const bool over = keyboardlessOverCanvas(event, canvas);
    const QEvent::Type type = event->type();
    // A second press during a drag fails the idle test and so reaches the last branch, which
    // cancels the line.
    if (type == QEvent::MouseButtonPress && over && dragState == DragState::idle) {
        dragState = DragState::pressed;
        startPoint = documentPosition(event, canvas);
        controller.endStroke(nullptr);
    } else if (type == QEvent::MouseMove && over && dragState != DragState::idle) {
        // A move that has not left the press point (the system reports one around a click) is no
        // drag: a click draws nothing.
        const tolv::TPoint2 point = documentPosition(event, canvas);
        // Returning leaves the state as it is: still pressed before the first real move, still
        // dragged when the pointer merely comes back to its start.
        if (point.x == startPoint.x && point.y == startPoint.y)
            return;
        dragState = DragState::dragged;
        controller.drawStraightLinePreview(nullptr, startPoint, point);
        controller.endStroke(nullptr);
        canvas.update();
    } else if (type == QEvent::MouseButtonRelease && over && dragState == DragState::dragged) {
        dragState = DragState::idle;
        // Shows the wait cursor until the end of this branch, through the stroke and the refreshes
        // after it.
        const tolv::CWaitCursorScope wait;
        const tolv::TPoint2 end = documentPosition(event, canvas);
        // The line fades only when a redud state exists and its taper is on.
        const bool fade = controller.getRedudState() && controller.getRedudState()->isTaperOn();
        const tolv::RefreshFlags changed = controller.strokePath({startPoint, end}, fade, false, false);
        controller.endStroke(nullptr);
        canvasEngine(canvas).view->update(nullptr);
        canvas.update();
        // The layer list's thumbnail and the navigator follow the line like any stroke.
        canvas.documentChanged(changed);
    } else {
        // Reached by a move or release outside the canvas, by a release without a drag and by a
        // double click. Coming back onto the canvas does not resume the line.
        dragState = DragState::idle;
    }
}

// Follows the pointer during moves and fixes the script origin on release. Unlike the straight
// line it does not check the canvas bounds, so the origin may lie outside the canvas.
void ToolBarKeyboardlessSupport::handleSetBase(QMouseEvent* event, WidgetChild& canvas)
{
    tolv::CMangaView& view = *canvasEngine(canvas).view;
    if (view.floatingTransform.isActive())
        return;
    tolv::CMangaEvent& controller = *canvasEngine(canvas).event;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    const double ratio = view.getDevicePixelRatio();
    // The crosshair is drawn at these device pixel positions, while the snap fields below take
    // document coordinates.
    const double viewX = event->position().x() * ratio;
    const double viewY = event->position().y() * ratio;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        dragState = DragState::pressed;
        controller.endStroke(nullptr);
    } else if (type == QEvent::MouseMove) {
        // A move needs no press before it. The first one after idle marks the snap as being
        // edited, and the release clears the mark.
        if (dragState == DragState::idle)
            snap.editing = 1;
        dragState = DragState::dragged;
        const tolv::TPoint2 point = documentPosition(event, canvas);
        // Moves write only the pointer position; the origin stays as it was until the release.
        snap.scriptPointerX = point.x;
        snap.scriptPointerY = point.y;
        controller.drawCrosshair(nullptr, viewX, viewY);
        canvas.documentChanged(tolv::RefreshFlag::NONE);
        controller.endStroke(nullptr);
        canvas.update();
    } else if (type == QEvent::MouseButtonRelease) {
        dragState = DragState::idle;
        const tolv::TPoint2 point = documentPosition(event, canvas);
        // The release position becomes the new origin, even when no move came before it.
        snap.scriptOriginX = point.x;
        snap.scriptOriginY = point.y;
        snap.editing = 0;
        controller.drawCrosshair(nullptr, viewX, viewY);
        view.update(nullptr);
        controller.endStroke(nullptr);
        canvas.update();
    } else {
        dragState = DragState::idle;
    }
}

// Fits the buttons to the snap mode and to whether a guide is being edited. It changes check
// states with signals blocked, so it must let Ctrl go itself.
void ToolBarKeyboardlessSupport::onSnapButtonUpdated()
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    lastSnapMode = snap.getMode();
    // Both are hidden first; the branch for the current mode shows the one that applies, and with
    // snap off neither returns.
    snapPointMoveAction->setVisible(false);
    snapLockDegreeAction->setVisible(false);
    // Every button this unchecks holds Ctrl; with its button gone nothing else would let it go.
    bool ctrlLeft = false;
    if (lastSnapMode != tolv::CMangaSnap::modeOff) {
        // Read before the call below, which unchecks the button without running its handler and
        // would lose the fact that Ctrl was held.
        ctrlLeft = keepEdgeAction->isChecked();
        disableAndUncheck(keepEdgeAction);
        if (lastSnapMode == tolv::CMangaSnap::modeParallel) {
            // In parallel mode the two buttons take turns: straight line is enabled while the
            // guide rests, and lock degree shows while it is edited.
            straightLineAction->setEnabled(snap.editing == 0);
            snapLockDegreeAction->setVisible(snap.editing != 0);
        } else if (lastSnapMode == tolv::CMangaSnap::modeCurve) {
            // A curve or ellipse guide draws a line only once it has its three points.
            constexpr size_t guidePointsForLine = 3;
            straightLineAction->setEnabled(snap.editing == 0 && snap.controlPoints.size() >= guidePointsForLine);
            // Generated (closed) guides have no points of their own to drag.
            snapPointMoveAction->setVisible(snap.closed == 0);
        }
    } else if (keepEdgeAction->isVisible()) {
        keepEdgeAction->setEnabled(true);
    }
    for (QAction* action : snapActions)
        if (!action->isVisible() && action->isChecked()) {
            const QSignalBlocker blocker(action);
            action->setChecked(false);
            ctrlLeft = true;
        }
    // Ctrl is let go only when a button unchecked here was holding it, so that a Ctrl held for set
    // base or remove stays down.
    if (ctrlLeft)
        tolv::setVirtualKeyUp(keyboardlessCtrl);
    // The set of visible buttons may have changed, so the bar is fitted to them again.
    adjustSize();
}

// The blocked signal keeps the toggle handler from running, so a key held by the button stays
// down. The caller has to let it go.
void ToolBarKeyboardlessSupport::disableAndUncheck(QAction* action)
{
    action->setEnabled(false);
    const QSignalBlocker blocker(action);
    action->setChecked(false);
}

// Each checked button runs its handler and lets its key go that way; buttons already unchecked
// emit nothing. Any drag under way is forgotten as well.
void ToolBarKeyboardlessSupport::uncheckAll()
{
    for (QAction* action : allActions)
        action->setChecked(false);
    dragState = DragState::idle;
}

// Hides everything and then shows the buttons that fit the current tool, brush and object. Whether
// a button is enabled is not changed directly, only through toggle handlers.
void ToolBarKeyboardlessSupport::updateForTool()
{
    const IHostTools* tools = host_.role<IHostTools>();
    // Without tools the index is -1, which matches no row and no test below, so all buttons stay
    // hidden.
    const int tool = tools ? tools->currentToolIndex() : -1;
    const tolv::TBrushInfo* brush = tools ? tools->currentBrush() : nullptr;
    WidgetChild* canvas = currentCanvas();
    // Unchecking runs the handler that lets the key go. A button hidden while still checked could
    // no longer be clicked to do that.
    for (QAction* action : allActions) {
        action->setChecked(false);
        action->setVisible(false);
    }
    for (const TKeyboardlessToolButton& entry : keyboardlessToolButtons)
        if (int(entry.tool) == tool)
            (this->*entry.action)->setVisible(true);
    // At most one of the two shows: keep edge for an edge brush of plain opacity, set base for a
    // script brush that uses a base.
    if (tool == int(KeyboardlessTool::brush) && brush) {
        if (brush->kind == tolv::kBrushEdge && brush->isPlainOpacity())
            keepEdgeAction->setVisible(true);
        else if (brush->kind == tolv::kBrushScript && brush->useBase)
            setBaseAction->setVisible(true);
    }
    if (tool == int(KeyboardlessTool::path))
        keepPolygonSideAction->setVisible(keyboardlessPolygonCurrent(canvas));
    adjustSize();
}

// Enables hidden buttons too, so that one which updateForTool shows later can be used at once.
void ToolBarKeyboardlessSupport::enableAll()
{
    resetButton->setEnabled(true);
    for (QAction* action : allActions)
        action->setEnabled(true);
}

// Leaves check states and held keys as they are, so callers reset first; otherwise a disabled
// button could keep its key down.
void ToolBarKeyboardlessSupport::disableAll()
{
    resetButton->setEnabled(false);
    for (QAction* action : allActions)
        action->setEnabled(false);
}

void ToolBarKeyboardlessSupport::onResetClicked()
{
    uncheckAll();
    // Unchecking alone is not enough: the handlers of keep edge and set base return early without
    // a canvas, and releaseEmulatedKey does nothing without a key target. Setting both keys up
    // directly covers these cases.
    tolv::setVirtualKeyUp(keyboardlessCtrl);
    tolv::setVirtualKeyUp(keyboardlessShift);
    // Posted even when no button was checked, so that the target gets a release for both keys in
    // any case.
    releaseEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
    releaseEmulatedKey(Qt::Key_Shift, keyboardlessShift);
}

// Puts the held key down again from the check states alone. The first matching group wins, so at
// most one key is set. Straight line is absent because it holds no key.
void ToolBarKeyboardlessSupport::reapplyHeldKeys()
{
    const auto anyChecked = [](std::initializer_list<QAction*> actions) {
        for (QAction* action : actions)
            if (action->isChecked())
                return true;
        return false;
    };
    // The groups mirror the toggle handlers: buttons of the first two only mark their key, while
    // those of the last two also get a press event posted.
    if (anyChecked({keepEdgeAction, snapPointMoveAction, snapLockDegreeAction, keepPolygonSideAction})) {
        tolv::setVirtualKeyDown(keyboardlessCtrl);
    } else if (anyChecked({gradVHAction, slantDivideAction, handRotateAction})) {
        tolv::setVirtualKeyDown(keyboardlessShift);
    } else if (anyChecked({setBaseAction, removeSelectAction})) {
        holdEmulatedKey(Qt::Key_Control, keyboardlessCtrl, true);
    } else if (anyChecked({addSelectAction, vhParaMoveAction})) {
        holdEmulatedKey(Qt::Key_Shift, keyboardlessShift, true);
    }
}

void ToolBarKeyboardlessSupport::onToolChanged(int previous)
{
    // Choosing the same tool again keeps the checked buttons and their keys. Without tools the
    // update goes ahead and hides all buttons.
    if (const IHostTools* tools = host_.role<IHostTools>(); tools && previous == tools->currentToolIndex())
        return;
    updateForTool();
    onResetClicked();
}

// Compares the brush with the one seen last, so that a signal which changes neither its index nor
// its plain opacity does not let go a button the user has just checked.
void ToolBarKeyboardlessSupport::onBrushChanged()
{
    const IHostTools* tools = host_.role<IHostTools>();
    const tolv::TBrushInfo* brush = tools ? tools->currentBrush() : nullptr;
    const int index = tools ? tools->currentBrushIndex() : -1;
    const bool plain = brush && brush->isPlainOpacity();
    if (index == lastBrushIndex && plain == lastBrushPlainOpacity)
        return;
    // Stored before the update, so that the next signal is compared with this brush.
    lastBrushIndex = index;
    lastBrushPlainOpacity = plain;
    updateForTool();
    onResetClicked();
}

void ToolBarKeyboardlessSupport::onStraightLineToggled()
{
    if (straightLineAction->isChecked()) {
        // Unchecked before it is disabled, so that onKeepEdgeToggled runs, lets Ctrl go and clears
        // the kept edge. The two modes exclude each other, and turning this one off frees keep
        // edge again.
        keepEdgeAction->setChecked(false);
        keepEdgeAction->setEnabled(false);
    } else {
        keepEdgeAction->setEnabled(true);
    }
}

// Excludes straight line while it is on. Without a canvas it does nothing and leaves Ctrl as it
// is, which is why onResetClicked lets the keys go itself.
void ToolBarKeyboardlessSupport::onKeepEdgeToggled()
{
    WidgetChild* canvas = currentCanvas();
    if (!canvas)
        return;
    if (keepEdgeAction->isChecked()) {
        // Runs onStraightLineToggled, which enables keep edge again; that does no harm, as this
        // button is to stay enabled.
        straightLineAction->setChecked(false);
        straightLineAction->setEnabled(false);
        tolv::setVirtualKeyDown(keyboardlessCtrl);
        return;
    }
    straightLineAction->setEnabled(true);
    // Posts a release as well as marking the key up, although checking the button only marked it
    // down.
    holdEmulatedKey(Qt::Key_Control, keyboardlessCtrl, false);
    // The edge kept between strokes goes with the key that kept it.
    if (canvasEngine(*canvas).document)
        canvasEngine(*canvas).document->strokeBuffers.clearMasks();
    // The canvas may have no tool at this moment.
    if (tolv::CMangaTool* tool = canvasEngine(*canvas).event->getTool())
        tool->setKeepStrokeMask(0);
}

// Keeps the view's script cursor in step with the button. While a floating transform is active
// neither the key nor the cursor changes.
void ToolBarKeyboardlessSupport::onSetBaseToggled()
{
    WidgetChild* canvas = currentCanvas();
    if (!canvas || canvasEngine(*canvas).view->floatingTransform.isActive())
        return;
    if (setBaseAction->isChecked()) {
        pressEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
        canvasEngine(*canvas).view->scriptCursor = 1;
    } else {
        releaseEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
        canvasEngine(*canvas).view->scriptCursor = 0;
    }
}

void ToolBarKeyboardlessSupport::onAddSelectToggled()
{
    const bool held = addSelectAction->isChecked();
    // Adding and removing exclude each other: the other button lets its Ctrl go first.
    if (held && removeSelectAction->isChecked())
        removeSelectAction->setChecked(false);
    // With remove checked, clicking add queues the Ctrl release first and the Shift press after
    // it, so the target never gets the two presses overlapping.
    holdEmulatedKey(Qt::Key_Shift, keyboardlessShift, held);
}

void ToolBarKeyboardlessSupport::onRemoveSelectToggled()
{
    const bool held = removeSelectAction->isChecked();
    // The nested handler sees its own button unchecked and only lets Shift go, so the two handlers
    // cannot keep calling each other.
    if (held && addSelectAction->isChecked())
        addSelectAction->setChecked(false);
    holdEmulatedKey(Qt::Key_Control, keyboardlessCtrl, held);
}

void ToolBarKeyboardlessSupport::onVHParaMoveToggled()
{
    // Posts key events besides marking Shift, unlike the gradient, divide and hand buttons.
    holdEmulatedKey(Qt::Key_Shift, keyboardlessShift, vhParaMoveAction->isChecked());
}

void ToolBarKeyboardlessSupport::onGradVHToggled()
{
    // This handler and the toggle handlers after it only mark the key state; the key target
    // receives no event from them.
    keyboardlessMarkKey(keyboardlessShift, gradVHAction->isChecked());
}

void ToolBarKeyboardlessSupport::onSlantDivideToggled()
{
    keyboardlessMarkKey(keyboardlessShift, slantDivideAction->isChecked());
}

void ToolBarKeyboardlessSupport::onHandRotateToggled()
{
    keyboardlessMarkKey(keyboardlessShift, handRotateAction->isChecked());
}

void ToolBarKeyboardlessSupport::onSnapPointMoveToggled()
{
    // When the snap mode hides this button, onSnapButtonUpdated unchecks it with signals blocked
    // and lets Ctrl go in place of this handler.
    keyboardlessMarkKey(keyboardlessCtrl, snapPointMoveAction->isChecked());
}

void ToolBarKeyboardlessSupport::onSnapLockDegreeToggled()
{
    // Usually called twice in a row: by the click that checks the button, and by the next mouse
    // release on the canvas, which unchecks it.
    keyboardlessMarkKey(keyboardlessCtrl, snapLockDegreeAction->isChecked());
}

void ToolBarKeyboardlessSupport::onKeepPolygonSideToggled()
{
    keyboardlessMarkKey(keyboardlessCtrl, keepPolygonSideAction->isChecked());
}

// Acts only when a canvas appears or the last one goes. Enabling at every tick would undo what the
// handlers disable, such as keep edge while straight line is checked.
void ToolBarKeyboardlessSupport::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId)
        return;
    const bool canvasOpen = currentCanvas() != nullptr;
    if (canvasOpen && !canvasEnabled) {
        enableAll();
        canvasEnabled = true;
    } else if (!canvasOpen && canvasEnabled) {
        // Resets before disabling, so that no key stays down behind a button that can no longer be
        // clicked.
        onResetClicked();
        disableAll();
        canvasEnabled = false;
    }
}
