/*
 * Runs the layer commands for fill, flips and material rasterizing, and the colour commands. Layer
 * commands go through layer_.runLayerCommand with a small function that acts on the event object.
 * Colour commands change the engine's redud state or a panel, and most then refresh the views and
 * call refreshAfterColorChange, which redraws a shape being entered in the brush colour.
 */
#include "ui/shell/main_window.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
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
// These are indices into optionBars.shapeActions in creation order, not in the order the bar
// shows.
constexpr size_t toolCommandColourShapes[] = {1, 2, 5};

} // namespace

void MainWindow::onLayerFill()
{
    // The colour is read before the command starts and captured by value, so the fill uses the
    // colour that was current at the call.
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

// Sets the engine's flag and the action's check mark together. They must not drift apart, because
// onColorSwap goes by the check mark alone.
void MainWindow::setTransparentColor(bool on)
{
    tolv::CMangaEngine::instance().redudState()->transparentColorSelected = on ? 1 : 0;
    ui->action(ActionId::ColorTrans)->setChecked(on);
}

// Colour commands pass no menu routine as a pre-step, and are refused as well while menus are
// forbidden.
bool MainWindow::colorCommandAllowed(ActionId action)
{
    return isCommandAllowed(action, nullptr) && !isMenuForbidden();
}

// Shared body of the four selector commands, whose modes run from 0 for the bar to 3 for the wheel
// with triangle.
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
        // The palette is synced only after a real swap; the refresh below runs even when the
        // transparent colour prevented one.
        state.swapColors();
        if (palettePanel)
            palettePanel->syncPalette();
    }
    refreshViews(toolCommandColourRefresh);
    refreshAfterColorChange();
}

void MainWindow::onColorLockPalette()
{
    if (palettePanel)
        palettePanel->list->setLocked(!palettePanel->list->isLocked());
    refreshAfterColorChange();
}

// Does nothing unless a canvas is open, the shape brush is the tool and polyline, polygon or curve
// is checked. With the rectangle, index 3, it returns without a repaint.
void MainWindow::refreshAfterColorChange()
{
    WidgetChild* child = currentChild();
    if (!child || currentToolIndex() != toolCommandShapeBrush)
        return;
    const std::array<QAction*, 6>& shapes = optionBars.shapeActions;
    // The null test covers shape actions that have not been built yet.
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
    if (palettePanel)
        palettePanel->syncPalette();
    refreshViews(toolCommandColourRefresh);
}
