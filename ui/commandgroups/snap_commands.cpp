/*
 * Switches the engine's shared snap state and keeps the Snap menu, the bars' actions and the
 * canvas overlay in step with it. The mode slots funnel into runSnapCommand by row number, the
 * saved-guide slots into runLoadSnapCommand by list index, and both pass through allowed() first.
 * No snap state is held here: methods fetch the one CMangaSnap from the engine singleton, so a
 * change made in one shows in the next. Widgets are refreshed after the state is written, because
 * the refreshing methods read the engine and take no arguments.
 */
#include "ui/commandgroups/snap_commands.h"

#include <QAction>
#include <QToolBar>

#include <iterator>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/page/snap_ruler.h"
#include "engine/paint/manga_snap.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/dialogs/dialog_snap.h"

namespace {

// The Snap menu's mode entries, the engine snap mode each selects and, for the curve mode, the form.
struct TSnapCommand {
    ActionId action;
    int32_t mode;
    uint8_t form;
};

// The row order is a contract. The mode slots pass literal row numbers, and applySnapButton uses
// the row as the index into the bars' actions. A row inserted after the grid, say, would make
// onSnapCurve, which passes 6, select the circle.
const TSnapCommand snapCommands[] = {
    {ActionId::SnapOff, tolv::CMangaSnap::modeOff, 0},
    {ActionId::SnapParallel, tolv::CMangaSnap::modeParallel, 0},
    {ActionId::SnapCrisscross, tolv::CMangaSnap::modeVerticalHorizontal, 0},
    {ActionId::SnapFour, tolv::CMangaSnap::modeFourPoint, 0},
    {ActionId::SnapRadial, tolv::CMangaSnap::modeRadial, 0},
    {ActionId::SnapCircle, tolv::CMangaSnap::modeConcentric, 0},
    {ActionId::SnapCurve, tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formCurve},
    {ActionId::SnapEllipse, tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formEllipse},
    {ActionId::Snap3D, tolv::CMangaSnap::mode3D, 0},
};

// The row of the engine's snap state: its mode, and for the curve mode its form.
bool snapCommandIsCurrent(const TSnapCommand& command, const tolv::CMangaSnap& snap)
{
    // Curve and ellipse share one mode, so there the form decides: with modeCurve and formEllipse,
    // row 6 is false and row 7 true. In other modes the form left over from an earlier curve is
    // ignored.
    return command.mode == snap.getMode()
        && (command.mode != tolv::CMangaSnap::modeCurve || command.form == snap.curveForm);
}

// The values are text numbers handed to AppContext::uiText, so they can't be renumbered freely.
enum class SnapMainText { untitled = 72, parallel = 75, radial = 76, circle = 77, curve = 78, vanishingPoint = 79 };

// "Kind: name" of a saved guide as its Snap menu entry. The name comes from the document: its "&" are
// letters, not mnemonics.
QString savedSnapMenuText(const tolv::TSnapRuler& saved)
{
    // Indexed by the saved guide's type: 0 parallel, 1 radial, 2 circle, 3 curve, 4 vanishing
    // point. This is not the row order of snapCommands, where the vanishing point comes before
    // radial.
    static const SnapMainText kindTexts[] = {SnapMainText::parallel, SnapMainText::radial, SnapMainText::circle,
                                             SnapMainText::curve, SnapMainText::vanishingPoint};
    // A type outside the table, such as -1 or 5, is labelled as parallel instead of indexing past
    // the array.
    const SnapMainText kind =
        saved.type >= 0 && saved.type < int(std::size(kindTexts)) ? kindTexts[saved.type] : kindTexts[0];
    QString name = QString::fromStdU16String(saved.name);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return AppContext::instance().uiText(int(kind)) + QStringLiteral(": ") + name;
}

} // namespace

const std::vector<TGroupCommand<SnapCommands>>& SnapCommands::formCommands()
{
    static const std::vector<TGroupCommand<SnapCommands>> commands = {
        {ActionId::SnapOff, "onSnapOff", &SnapCommands::onSnapOff},
        {ActionId::SnapParallel, "onSnapParaShortcut", &SnapCommands::onSnapParaShortcut},
        {ActionId::SnapCrisscross, "onSnapXY", &SnapCommands::onSnapXY},
        {ActionId::SnapFour, "onSnapFour", &SnapCommands::onSnapFour},
        {ActionId::SnapRadial, "onSnapRadial", &SnapCommands::onSnapRadial},
        {ActionId::SnapCircle, "onSnapCircle", &SnapCommands::onSnapCircle},
        {ActionId::SnapCurve, "onSnapCurve", &SnapCommands::onSnapCurve},
        {ActionId::SnapEllipse, "onSnapEllipse", &SnapCommands::onSnapEllipse},
        {ActionId::Snap3D, "onSnap3D", &SnapCommands::onSnap3D},
        {ActionId::SnapDraw, "onSnapDraw", &SnapCommands::onSnapDraw},
        {ActionId::SnapDrawFade, "onSnapDrawFade", &SnapCommands::onSnapDrawFade},
        {ActionId::SnapSave, "onSnapSave", &SnapCommands::onSnapSave},
        {ActionId::Snap0, "onSnap0", &SnapCommands::onSnap0},
        {ActionId::Snap1, "onSnap1", &SnapCommands::onSnap1},
        {ActionId::Snap2, "onSnap2", &SnapCommands::onSnap2},
        {ActionId::Snap3, "onSnap3", &SnapCommands::onSnap3},
        {ActionId::Snap4, "onSnap4", &SnapCommands::onSnap4},
        {ActionId::Snap5, "onSnap5", &SnapCommands::onSnap5},
        {ActionId::Snap6, "onSnap6", &SnapCommands::onSnap6},
        {ActionId::Snap7, "onSnap7", &SnapCommands::onSnap7},
        {ActionId::Snap8, "onSnap8", &SnapCommands::onSnap8},
        {ActionId::Snap9, "onSnap9", &SnapCommands::onSnap9},
    };
    return commands;
}

// The position ties each slot to the action at the same index of SnapBars::snapActions, so both
// orders must change together.
const std::array<TGroupSlot<SnapCommands>, SnapBars::snapActionCount>& SnapCommands::barCommands()
{
    // In bar order, the settings action last: it has no form action of its own.
    static const std::array<TGroupSlot<SnapCommands>, SnapBars::snapActionCount> commands = {{
        {"onSnapOff", &SnapCommands::onSnapOff},
        {"onSnapParaButton", &SnapCommands::onSnapParaButton},
        {"onSnapXY", &SnapCommands::onSnapXY},
        {"onSnapFour", &SnapCommands::onSnapFour},
        {"onSnapRadial", &SnapCommands::onSnapRadial},
        {"onSnapCircle", &SnapCommands::onSnapCircle},
        {"onSnapCurve", &SnapCommands::onSnapCurve},
        {"onSnapEllipse", &SnapCommands::onSnapEllipse},
        {"onSnap3D", &SnapCommands::onSnap3D},
        {"onSnapSettingButton", &SnapCommands::onSnapSettingButton},
    }};
    return commands;
}

// The pre-step brings the actions' state up to date for a command that comes by shortcut or bar,
// without the menu having been opened. It also means that a guarded command has onSnapMenu's side
// effects, including the moved handle.
bool SnapCommands::allowed(ActionId action)
{
    return window_.commandAllowed(action, [this] { onSnapMenu(); });
}

void SnapCommands::onSnapMenu()
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    for (const TSnapCommand& command : snapCommands)
        window_.action(command.action)->setChecked(snapCommandIsCurrent(command, snap));
    WidgetChild* child = window_.currentChild();
    window_.action(ActionId::SnapAdd3D)->setEnabled(child != nullptr);
    // Only a curve of placed points can be stroked.
    const bool curveDrawable = child && snap.getMode() == tolv::CMangaSnap::modeCurve && !snap.controlPoints.empty();
    window_.action(ActionId::SnapDraw)->setEnabled(curveDrawable);
    window_.action(ActionId::SnapDrawFade)->setEnabled(curveDrawable);
    QAction* save = window_.action(ActionId::SnapSave);
    // Save and the saved-guide entries go back to their state without a canvas before the early
    // return, so nothing of a previous document stays. After a document with eight guides, one
    // with three shows entries 0 to 2 and leaves 3 to 7 hidden.
    save->setEnabled(false);
    for (size_t i = 0; i < tolv::TSnapRuler::maxSaved; ++i)
        window_.action(actionAfter(ActionId::Snap0, int(i)))->setVisible(false);
    if (!child)
        return;
    // A guide of its own points can be kept, once it is placed.
    const int32_t mode = snap.getMode();
    save->setEnabled(!snap.editing
                     && (mode == tolv::CMangaSnap::modeParallel || mode == tolv::CMangaSnap::modeFourPoint
                         || mode == tolv::CMangaSnap::modeRadial || mode == tolv::CMangaSnap::modeConcentric
                         || mode == tolv::CMangaSnap::modeCurve));
    const std::vector<tolv::TSnapRuler>& saved = child->document().snaps;
    // Bounded by both counts: there are no menu entries beyond maxSaved, even if the document's
    // list is longer.
    for (size_t i = 0; i < tolv::TSnapRuler::maxSaved && i < saved.size(); ++i) {
        QAction* entry = window_.action(actionAfter(ActionId::Snap0, int(i)));
        entry->setText(savedSnapMenuText(saved[i]));
        entry->setVisible(true);
    }
    // Refreshing the menu also writes engine state: the handle moves to the view's centre, cut to
    // whole numbers, so 10.9 becomes 10.
    const QPointF centre = child->viewCommands().viewCentre();
    snap.handleX = int32_t(centre.x());
    snap.handleY = int32_t(centre.y());
}

// The row must be a valid index of snapCommands; it isn't checked. The tests up to isMenuForbidden
// come before the first change to the mode or guide, so a refused command leaves both alone.
void SnapCommands::runSnapCommand(int row)
{
    const TSnapCommand& command = snapCommands[row];
    if (!allowed(command.action))
        return;
    WidgetChild* child = window_.currentChild();
    // A guide belongs to a canvas; only switching snapping off needs none.
    if (!child && command.mode != tolv::CMangaSnap::modeOff)
        return;
    // Snapping guides the drawing tools: the mode changes only while one of their bars shows, and never
    // in the middle of a stroke.
    const auto shown = [](const QToolBar* bar) { return bar && bar->isVisible(); };
    if (!shown(bars_.brushBar) && !shown(bars_.dotBar) && !shown(bars_.selectPenBar))
        return;
    if (isMenuForbidden(window_))
        return;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // Off, the grid and 3D have no guide to bring back or place here, so they skip both the
    // restore and the placing below.
    const bool guided = command.mode != tolv::CMangaSnap::modeOff
        && command.mode != tolv::CMangaSnap::modeVerticalHorizontal && command.mode != tolv::CMangaSnap::mode3D;
    // A guide being placed is given up for the new choice.
    if (command.mode != tolv::CMangaSnap::mode3D)
        snap.editing = 0;
    // Only the mode is passed to restoreSnapMode, and it is the same for curve and ellipse, so
    // curveForm is what tells the two apart.
    if (command.mode == tolv::CMangaSnap::modeCurve)
        snap.curveForm = command.form;
    // The guide last used in this mode comes back; without one, or while it lacks the points it is drawn
    // through (four vanishing points, three curve points), the user places it now.
    const bool restored = guided && restoreSnapMode(command.mode);
    snap.setMode(command.mode);
    // Tested after the restore, on the points now in the engine. A restored curve with two control
    // points still counts as unplaced, since 2 < 3, and goes on to placing.
    const bool unplaced = (command.mode == tolv::CMangaSnap::modeFourPoint && snap.pointCount < 4)
        || (command.mode == tolv::CMangaSnap::modeCurve && snap.controlPoints.size() < 3);
    applySnapButton();
    onSnapMenu();
    window_.updateSnapButton();
    // Has to follow setMode, because onSnapSettingButton chooses what to reset by the engine's
    // current mode. Radial with no kept guide starts placing here; switching off never does.
    if (guided && (!restored || unplaced))
        onSnapSettingButton();
    // The child can be null here only when snapping is switched off.
    if (child) {
        child->showEditorState(WidgetChild::TEditorStateShown::overlay);
        child->updateCursor();
    }
}

void SnapCommands::onSnapOff()
{
    runSnapCommand(0);
}
void SnapCommands::onSnapParaShortcut()
{
    runSnapCommand(1);
}
void SnapCommands::onSnapParaButton()
{
    runSnapCommand(1);
}
void SnapCommands::onSnapXY()
{
    runSnapCommand(2);
}
void SnapCommands::onSnapFour()
{
    runSnapCommand(3);
}
void SnapCommands::onSnapRadial()
{
    runSnapCommand(4);
}
void SnapCommands::onSnapCircle()
{
    runSnapCommand(5);
}
void SnapCommands::onSnapCurve()
{
    runSnapCommand(6);
}
void SnapCommands::onSnapEllipse()
{
    runSnapCommand(7);
}
void SnapCommands::onSnap3D()
{
    runSnapCommand(8);
}

void SnapCommands::onSnapSave()
{
    if (!allowed(ActionId::SnapSave))
        return;
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    DialogSnap dialog(window_.commandParent());
    dialog.setName(AppContext::instance().uiText(int(SnapMainText::untitled)));
    if (!window_.runCommandDialog(dialog))
        return;
    // The guide is captured only after the dialog is accepted, so cancelling keeps nothing.
    tolv::TSnapRuler saved = tolv::saveRuler(*tolv::CMangaEngine::instance().snap());
    saved.name = dialog.name().toStdU16String();
    child->page().keepSnapRuler(std::move(saved));
}

// Does no command check of its own; the menu slots get theirs from runLoadSnapCommand. The
// negative test must precede the cast to size_t, which would turn -1 into a huge index.
void SnapCommands::loadSnap(int index)
{
    WidgetChild* child = window_.currentChild();
    if (!child || index < 0)
        return;
    // On failure the buttons are left as they were. On success the loaded guide may bring another
    // mode, so the bars and the window's button are refreshed.
    if (!child->page().loadSnapRuler(size_t(index)))
        return;
    applySnapButton();
    window_.updateSnapButton();
}

// The index serves twice, as the offset from the Snap0 action and as the position in the
// document's list. They agree because onSnapMenu gives entry i the text of saved guide i.
void SnapCommands::runLoadSnapCommand(int index)
{
    if (allowed(actionAfter(ActionId::Snap0, index)))
        loadSnap(index);
}

void SnapCommands::onSnap0()
{
    runLoadSnapCommand(0);
}
void SnapCommands::onSnap1()
{
    runLoadSnapCommand(1);
}
void SnapCommands::onSnap2()
{
    runLoadSnapCommand(2);
}
void SnapCommands::onSnap3()
{
    runLoadSnapCommand(3);
}
void SnapCommands::onSnap4()
{
    runLoadSnapCommand(4);
}
void SnapCommands::onSnap5()
{
    runLoadSnapCommand(5);
}
void SnapCommands::onSnap6()
{
    runLoadSnapCommand(6);
}
void SnapCommands::onSnap7()
{
    runLoadSnapCommand(7);
}
void SnapCommands::onSnap8()
{
    runLoadSnapCommand(8);
}
void SnapCommands::onSnap9()
{
    runLoadSnapCommand(9);
}

// Tests only for a canvas. The two draw commands check the action and isMenuForbidden before
// calling; a direct caller gets neither check.
void SnapCommands::strokeSnapGuide(bool fade)
{
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    child->page().strokeSnapCurve(fade);
}

void SnapCommands::onSnapDraw()
{
    if (allowed(ActionId::SnapDraw) && !isMenuForbidden(window_))
        strokeSnapGuide(false);
}

void SnapCommands::onSnapDrawFade()
{
    if (allowed(ActionId::SnapDrawFade) && !isMenuForbidden(window_))
        strokeSnapGuide(true);
}

void SnapCommands::applySnapButton()
{
    // Nine mode rows against ten bar actions: indices 0 to 8 are set here, and index 9, the
    // settings action, is left to updateSettingsAction.
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // The bar's actions follow the menu's mode rows one to one; the settings action is no mode.
    for (size_t i = 0; i < std::size(snapCommands); ++i)
        bars_.snapActions[i]->setChecked(snapCommandIsCurrent(snapCommands[i], snap));
}

void SnapCommands::reapplySnapGuide()
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // A guide being placed is the user's work in progress, not to be replaced.
    if (!snap.editing)
        snap.restoreGuide();
}

bool SnapCommands::updateSettingsAction()
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    const int32_t mode = snap.getMode();
    // Every mode but off and the grid has settings, which wait while its guide is being placed.
    const bool enabled = window_.currentChild() && !snap.editing && mode != tolv::CMangaSnap::modeOff
        && mode != tolv::CMangaSnap::modeVerticalHorizontal;
    bars_.snapActions[SnapBars::snapSettingsAction]->setEnabled(enabled);
    return enabled;
}

// Starting over discards the placed points of the vanishing-point and curve guides, while radial
// and circle only enter the editing state. Until editing is cleared, Save and the settings action
// are disabled and reapplySnapGuide does nothing.
void SnapCommands::onSnapSettingButton()
{
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    snap.editing = 1;
    switch (snap.getMode()) {
    case tolv::CMangaSnap::modeParallel: {
        const QPointF centre = child->viewCommands().viewCentre();
        snap.handleX = int32_t(centre.x());
        snap.handleY = int32_t(centre.y());
        break;
    }
    case tolv::CMangaSnap::modeFourPoint:
        // A count of zero is also below the four that runSnapCommand asks for, so choosing the
        // mode again before the points are placed restarts the placing, unless a complete guide is
        // restored.
        snap.pointCount = 0;
        break;
    case tolv::CMangaSnap::modeCurve:
        // Points and cache are emptied together, so no cached curve outlasts the points it belongs
        // to. The empty list also disables the draw commands at the next menu refresh.
        snap.controlPoints.clear();
        snap.curveCache.clear();
        break;
    default:
        break;
    }
    child->showEditorState(WidgetChild::TEditorStateShown::overlay);
    window_.updateSnapButton();
}

// With nothing kept, restoreSnapMode returns false, so the next choice of a guided mode begins
// with placing.
void SnapCommands::resetSnapPoints()
{
    tolv::CMangaEngine::instance().snap()->forgetRulers();
}

bool SnapCommands::restoreSnapMode(int mode)
{
    return tolv::CMangaEngine::instance().snap()->restoreRuler(mode);
}

// Looser than updateSettingsAction: with a canvas and no placing under way, snapping off gives
// true here but a disabled settings action there.
bool SnapCommands::canChangeSnapSetting() const
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    return window_.currentChild() && snap.getMode() != tolv::CMangaSnap::modeVerticalHorizontal && !snap.editing;
}
