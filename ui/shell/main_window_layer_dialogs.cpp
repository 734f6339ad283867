#include "ui/shell/main_window.h"

#include "ui/commands/command_guard.h"

#include <numbers>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_view.h"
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
    tolv::CMangaDocument& document = *child->canvas.document;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    DialogLayerRotate dialog(layer);
    if (!groups_->commandHost.runCommandDialog(dialog) || dialog.angle() == 0.0 || !layer)
        return;
    const tolv::CWaitCursorScope wait;
    child->canvas.history->pushLayerImage(*layer, document.getActiveIndex(), std::string());
    // Clockwise on screen is the engine's negative turn.
    layer->rotate(-(dialog.angle() / layerRotateFullTurn * 2.0 * std::numbers::pi), layerRotateSmooth, nullptr);
    document.snapshotActiveLayer();
    child->canvas.view->updateVectorLayers(-1);
    child->clearCacheAndRepaint();
    document.setModified();
    refreshViews(tolv::RefreshFlag::LAYER_R | tolv::RefreshFlag::CHILD_R);
}
