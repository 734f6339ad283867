/*
 * Serves the Select menu: it works out which entries are enabled and carries the commands out on
 * the current canvas's selection. Commands that change the selection or draw its border get their
 * canvas from selectCommandCanvas, which runs the guard and yields null when the command must not
 * go on. The shared run methods then apply a member function, a layer source or a dialog's values
 * to that canvas's selection object. The highlight command takes another path, because it changes
 * a display setting of the engine and needs no canvas.
 */
#include "ui/commandgroups/select_commands.h"

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/dialogs/dialog_border.h"
#include "ui/dialogs/dialog_expand.h"

#include <QAction>

namespace {

// The selection display's bit that tints what lies outside the selection.
constexpr uint32_t selectHighlightBit = 0x2;

} // namespace

const std::vector<TGroupCommand<SelectCommands>>& SelectCommands::formCommands()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. SelectTransform and SelectMesh have no entry here, although onSelectMenu sets
    // their enabled state.
    static const std::vector<TGroupCommand<SelectCommands>> commands = {
        {ActionId::SelectAll, "onSelectAll", &SelectCommands::onSelectAll},
        {ActionId::SelectDeselect, "onSelectDeselect", &SelectCommands::onSelectDeselect},
        {ActionId::SelectInverse, "onSelectInverse", &SelectCommands::onSelectInverse},
        {ActionId::SelectExpand, "onSelectExpand", &SelectCommands::onSelectExpand},
        {ActionId::SelectContract, "onSelectContract", &SelectCommands::onSelectContract},
        {ActionId::SelectFromOpacity, "onSelectFromLayerOpacity", &SelectCommands::onSelectFromLayerOpacity},
        {ActionId::SelectFromBrightness, "onSelectFromLayerBrightness", &SelectCommands::onSelectFromLayerBrightness},
        {ActionId::SelectHighlight, "onSelectHighlight", &SelectCommands::onSelectHighlight},
        {ActionId::SelectBorder, "onSelectBorder", &SelectCommands::onSelectBorder},
    };
    return commands;
}

WidgetChild* SelectCommands::selectCommandCanvas(ActionId action)
{
    // The guard's pre-step is the Select menu's state handler. A floating edit is finished first; a
    // floating bar or a busy canvas stops the command.
    if (!window_.commandAllowed(action, [this] { onSelectMenu(); }))
        return nullptr;
    // editTargetCanvas reports through its result and fills child by reference; a false result
    // gives null whatever child holds then.
    WidgetChild* child = nullptr;
    return editTargetCanvas(window_, child) ? child : nullptr;
}

// Also runs as the guard's pre-step, so it must depend only on the present state and be repeatable
// at any time.
void SelectCommands::onSelectMenu()
{
    // Everything that needs a canvas is switched off first, so the early return without a canvas
    // leaves no entry enabled from an earlier one.
    for (ActionId name :
         {ActionId::SelectAll, ActionId::SelectDeselect, ActionId::SelectInverse, ActionId::SelectExpand,
          ActionId::SelectContract, ActionId::SelectFromOpacity, ActionId::SelectFromBrightness,
          ActionId::SelectTransform, ActionId::SelectMesh, ActionId::SelectBorder})
        window_.action(name)->setEnabled(false);
    // The highlight is an engine setting and not a canvas's, so its entry stays enabled with no
    // canvas open. A selectionDisplay of 0x3 shows it checked, 0x1 unchecked.
    QAction* highlight = window_.action(ActionId::SelectHighlight);
    highlight->setEnabled(true);
    highlight->setChecked((tolv::CMangaEngine::instance().settings()->selectionDisplay & selectHighlightBit) != 0);
    const WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    // A whole-canvas selection is held as fill values without tiles: any tile or fill counts.
    const bool selected = document.activeSelectionMask()->mask.hasContent();
    window_.action(ActionId::SelectAll)->setEnabled(true);
    for (ActionId name :
         {ActionId::SelectDeselect, ActionId::SelectInverse, ActionId::SelectExpand, ActionId::SelectContract})
        window_.action(name)->setEnabled(selected);
    const tolv::CMangaLayer* active = document.getActiveLayer();
    // With no active layer, pixel and fromLayer both end up false. An empty pixel layer offers
    // nothing to select from, while a folder is accepted without a look at its content.
    const bool pixel = active && active->isPixelKind();
    // A selection is taken from pixels there are, or from a folder's merged content.
    const bool fromLayer = pixel ? active->hasContent() : active && active->isFolder();
    window_.action(ActionId::SelectFromOpacity)->setEnabled(fromLayer);
    window_.action(ActionId::SelectFromBrightness)->setEnabled(fromLayer);
    // The border is painted, so it needs a pixel layer to take the colour as well as a selection
    // to follow.
    window_.action(ActionId::SelectBorder)->setEnabled(pixel && selected);
    const bool transformable = document.canTransformActive();
    window_.action(ActionId::SelectTransform)->setEnabled(transformable);
    window_.action(ActionId::SelectMesh)->setEnabled(transformable);
}

// Carries the commands that need no values from the user; command is the member of
// CanvasSelectionCommands to call on the canvas's selection.
void SelectCommands::runSelectCommand(ActionId action, void (CanvasSelectionCommands::*command)())
{
    WidgetChild* child = selectCommandCanvas(action);
    if (!child)
        return;
    {
        // The block bounds the wait cursor's scope: it lasts for the command and ends with it.
        const tolv::CWaitCursorScope wait;
        (child->selection().*command)();
    }
}

void SelectCommands::onSelectAll()
{
    runSelectCommand(ActionId::SelectAll, &CanvasSelectionCommands::selectAll);
}

void SelectCommands::onSelectDeselect()
{
    runSelectCommand(ActionId::SelectDeselect, &CanvasSelectionCommands::selectClear);
}

void SelectCommands::onSelectInverse()
{
    runSelectCommand(ActionId::SelectInverse, &CanvasSelectionCommands::selectInverse);
}

void SelectCommands::runSelectFromLayer(ActionId action, int source)
{
    WidgetChild* child = selectCommandCanvas(action);
    if (!child)
        return;
    child->selection().selectFromActiveLayer(source);
}

void SelectCommands::onSelectFromLayerOpacity()
{
    runSelectFromLayer(ActionId::SelectFromOpacity, 0);
}

void SelectCommands::onSelectFromLayerBrightness()
{
    runSelectFromLayer(ActionId::SelectFromBrightness, 1);
}

void SelectCommands::onSelectExpand()
{
    runSelectExpand(ActionId::SelectExpand, 0);
}

void SelectCommands::onSelectContract()
{
    runSelectExpand(ActionId::SelectContract, 1);
}

// The canvas is settled before the dialog opens, so a refused command asks the user nothing. The
// mode picks both the window title and the operation, and the two choices must agree.
void SelectCommands::runSelectExpand(ActionId action, int mode)
{
    WidgetChild* child = selectCommandCanvas(action);
    if (!child)
        return;
    DialogExpand dialog;
    dialog.setWindowTitle(AppContext::instance().uiText(mode == 0 ? 60 : 61));
    // A cancelled dialog leaves the selection as it was.
    if (!window_.runCommandDialog(dialog))
        return;
    if (mode == 0)
        child->selection().growSelection(dialog.width(), dialog.roundCorners());
    else
        child->selection().shrinkSelection(dialog.width(), dialog.roundCorners());
}

void SelectCommands::onSelectBorder()
{
    WidgetChild* child = selectCommandCanvas(ActionId::SelectBorder);
    if (!child)
        return;
    DialogBorder dialog;
    if (!window_.runCommandDialog(dialog))
        return;
    // The top eight bits are forced on whatever the foreground colour holds there: 0x00123456
    // becomes 0xff123456.
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor() | 0xff000000u;
    child->selection().fillSelectionBorder(colour, dialog.position(), dialog.width(), dialog.roundCorners());
    // Reached only after an accepted dialog, so cancelled values are not stored.
    dialog.storeValues();
}

void SelectCommands::onSelectHighlight()
{
    // A checkable QAction flips its mark before it triggers, so the mark read below is already the
    // state the user wants. That is also why a refusal has to put it back from the setting.
    QAction* highlight = window_.action(ActionId::SelectHighlight);
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    // Under a stroke the display stays as it is, and so does the entry's mark.
    if (isMenuForbidden(window_)) {
        highlight->setChecked((settings.selectionDisplay & selectHighlightBit) != 0);
        return;
    }
    // Only the one bit changes: 0x1 becomes 0x3 when checked, and 0x3 becomes 0x1 when unchecked.
    if (highlight->isChecked())
        settings.selectionDisplay |= selectHighlightBit;
    else
        settings.selectionDisplay &= ~selectHighlightBit;
    // The setting is changed even without a canvas; there is then just nothing to refresh.
    if (WidgetChild* child = window_.currentChild())
        child->showEditorState(WidgetChild::TEditorStateShown::display);
}
