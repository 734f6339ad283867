/*
 * Carries out the colour commands by changing the engine's shared colour state, or the selector
 * and palette panels, and then asking the window to refresh. The table from formCommands pairs
 * each action with its handler, and the four layout handlers share one routine. The transparent
 * switch lives in the engine state and is mirrored in its action's check, so the two have to be
 * kept in step. When the menu state is refreshed, the checks are set again from the engine and the
 * panels.
 */
#include "ui/commandgroups/colour_commands.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commands/colour_window.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_palette.h"

namespace {

// The shape brush's tool index, and its shapes drawn in the brush colour while they are entered
// (polyline, polygon, curve), as places among the shape bar's actions.
constexpr int colourCommandShapeBrush = 17;
// These index OptionBars::shapeActions, an array of six, so each must stay below 6 and follow any
// reordering of that bar.
constexpr size_t colourCommandShapes[] = {1, 2, 5};
// The selector layouts' actions in the order of their modes.
constexpr ActionId colourLayoutActions[] = {ActionId::ColorBar, ActionId::ColorWheel, ActionId::ColorBar_Triangle,
                                            ActionId::ColorWheel_Triangle};

// Looked up at each use, so no reference to the engine's state is kept between commands. The
// pointer is dereferenced unchecked: the engine must already hold its state.
tolv::CMangaRedudState& colourState()
{
    return *tolv::CMangaEngine::instance().redudState();
}

} // namespace

// Built at the first call and kept for the rest of the program, so callers may hold the reference.
const std::vector<TGroupCommand<ColourCommands>>& ColourCommands::formCommands()
{
    static const std::vector<TGroupCommand<ColourCommands>> commands = {
        {ActionId::ColorTrans, "onColorTrans", &ColourCommands::onColorTrans},
        {ActionId::ColorSwap, "onColorSwap", &ColourCommands::onColorSwap},
        {ActionId::ColorInitialize, "onColorInitialize", &ColourCommands::onColorInitialize},
        {ActionId::ColorLockPalette, "onColorLockPalette", &ColourCommands::onColorLockPalette},
        {ActionId::ColorBar, "onColorBar", &ColourCommands::onColorBar},
        {ActionId::ColorWheel, "onColorWheel", &ColourCommands::onColorWheel},
        {ActionId::ColorBar_Triangle, "onColorBarTriangle", &ColourCommands::onColorBarTriangle},
        {ActionId::ColorWheel_Triangle, "onColorWheelTriangle", &ColourCommands::onColorWheelTriangle},
    };
    return commands;
}

bool ColourCommands::commandAllowed(ActionId action)
{
    return window_.commandAllowed(action, {}) && !isMenuForbidden(window_);
}

void ColourCommands::onColorMenu()
{
    const bool transparent = colourState().transparentColorSelected != 0;
    window_.action(ActionId::ColorTrans)->setChecked(transparent);
    window_.action(ActionId::ColorSwap)->setEnabled(!transparent);
    // Without a selector the mode counts as 0, which checks ColorBar. Otherwise the mode is the
    // index into colourLayoutActions: mode 2 checks ColorBar_Triangle and unchecks the other
    // three.
    const WidgetColor* selector = panels_.colourSelector();
    const int mode = selector ? selector->selectorMode() : 0;
    for (int i = 0; i < int(std::size(colourLayoutActions)); ++i)
        window_.action(colourLayoutActions[i])->setChecked(i == mode);
    const WidgetPalette* palette = panels_.colourPalette();
    // With no palette the entry is shown unchecked.
    window_.action(ActionId::ColorLockPalette)->setChecked(palette && palette->list->isLocked());
}

void ColourCommands::onColorTrans()
{
    if (!commandAllowed(ActionId::ColorTrans))
        return;
    // Takes the value from the action's check instead of flipping the state, so the check must
    // already show the new choice when this runs.
    colourState().transparentColorSelected = window_.action(ActionId::ColorTrans)->isChecked() ? 1 : 0;
    window_.refreshEditorState(tolv::RefreshFlag::afterColourChange);
}

// Both sides are written because onColorSwap reads the action's check while onColorMenu reads the
// engine's state.
void ColourCommands::setTransparentColor(bool on)
{
    colourState().transparentColorSelected = on ? 1 : 0;
    window_.action(ActionId::ColorTrans)->setChecked(on);
}

// The mode must equal the action's place in colourLayoutActions, or onColorMenu would check a
// different entry from the one chosen.
void ColourCommands::runSelectorLayout(ActionId action, int mode)
{
    if (!commandAllowed(action))
        return;
    panels_.colourSelector()->setSelectorMode(mode);
    window_.refreshEditorState(tolv::RefreshFlag::afterColourChange);
    refreshAfterColorChange();
}

void ColourCommands::onColorBar()
{
    runSelectorLayout(ActionId::ColorBar, 0);
}

void ColourCommands::onColorWheel()
{
    runSelectorLayout(ActionId::ColorWheel, 1);
}

void ColourCommands::onColorBarTriangle()
{
    runSelectorLayout(ActionId::ColorBar_Triangle, 2);
}

void ColourCommands::onColorWheelTriangle()
{
    runSelectorLayout(ActionId::ColorWheel_Triangle, 3);
}

void ColourCommands::onColorSwap()
{
    if (!commandAllowed(ActionId::ColorSwap))
        return;
    // The transparent colour is no colour to swap with.
    if (!window_.action(ActionId::ColorTrans)->isChecked()) {
        colourState().swapColors();
        // The palette is synced after the swap so that it picks up the exchanged colours; without
        // a palette the swap still stands.
        if (WidgetPalette* palette = panels_.colourPalette())
            palette->syncPalette();
    }
    window_.refreshEditorState(tolv::RefreshFlag::afterColourChange);
    refreshAfterColorChange();
}

void ColourCommands::onColorLockPalette()
{
    // The list holds the lock itself, and the menu's check is derived from it in onColorMenu.
    if (WidgetPalette* palette = panels_.colourPalette())
        palette->list->setLocked(!palette->list->isLocked());
    refreshAfterColorChange();
}

void ColourCommands::refreshAfterColorChange()
{
    WidgetChild* child = window_.currentChild();
    // With no canvas open or another tool current there is no entered shape to redraw.
    if (!child || tools_.currentToolIndex() != colourCommandShapeBrush)
        return;
    const std::array<QAction*, 6>& shapes = bars_.shapeActions;
    // A bar action may be null and then counts as not chosen. With only place 5 checked the
    // repaint goes ahead; with only place 0 checked it stops below.
    const bool colourShape = std::any_of(std::begin(colourCommandShapes), std::end(colourCommandShapes),
                                         [&shapes](size_t i) { return shapes[i] && shapes[i]->isChecked(); });
    if (!colourShape)
        return;
    child->showEditorState(WidgetChild::TEditorStateShown::overlay);
    if (WidgetBrushPreview* preview = panels_.colourBrushPreview())
        preview->updatePreview();
}

void ColourCommands::onColorInitialize()
{
    if (!commandAllowed(ActionId::ColorInitialize))
        return;
    colourState().resetColors();
    // The reset comes first, so the palette syncs to the colours it leaves.
    if (WidgetPalette* palette = panels_.colourPalette())
        palette->syncPalette();
    window_.refreshEditorState(tolv::RefreshFlag::afterColourChange);
}
