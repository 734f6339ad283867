#include "ui/shell/main_window.h"

#include "ui/commands/command_guard.h"

#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_layer_rotate.h"
#include "ui/shell/window_groups.h"

namespace {

constexpr double layerRotateFullTurn = 360.0;
constexpr int32_t layerRotateSmooth = 1;

} // namespace

void MainWindow::onLayerRotateDegree()
{
    if (!isCommandAllowed(ActionId::LayerRotateDeg, &MainWindow::onLayerMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child || !::runEditPreamble(groups_->commandHost))
        return;
    tolv::CMangaLayer* layer = child->document().getActiveLayer();
    DialogLayerRotate dialog(layer);
    if (!groups_->commandHost.runCommandDialog(dialog) || dialog.angle() == 0.0 || !layer)
        return;
    // Clockwise on screen is the engine's negative turn.
    child->layers().rotateActiveLayer(-(dialog.angle() / layerRotateFullTurn * 2.0 * std::numbers::pi),
                                      layerRotateSmooth);
}
