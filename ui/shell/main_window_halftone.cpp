/*
 * Adds a halftone layer to the current canvas from the settings chosen in a dialog, then warns if
 * the document's resolution is low for a screen. The permission check, the layer check and the
 * edit preamble run in that order before the dialog opens. The warning follows the adding of the
 * layer and can lead on to the resolution command.
 */
#include "ui/shell/main_window.h"

#include "ui/commands/command_guard.h"

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_halftone.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/shell/window_groups.h"

namespace {

// Halftone screens below this resolution print coarsely: the user is told once per open canvas.
constexpr uint32_t halftoneMinimumDpi = 300;
constexpr int halftoneLowDpiTitle = 117;
constexpr int halftoneLowDpiText = 118;
constexpr int grayscaleColorKind = 1;
// Kept on the canvas window, which lives exactly as long as "once per open canvas".
constexpr const char* halftoneWarnedProperty = "halftoneResolutionWarned";

} // namespace

void MainWindow::onLayerAddHalftone()
{
    if (!isCommandAllowed(ActionId::LayerAddHalftone, &MainWindow::onLayerMenu))
        return;
    WidgetChild* child = currentChild();
    // runEditPreamble stands last so that it runs just for a canvas that can take another layer.
    if (!child || !child->document().canAddLayer() || !::runEditPreamble(groups_->commandHost))
        return;
    DialogHalftone dialog(this);
    const tolv::CMangaDocument& document = child->document();
    // Set before the dialog is shown, so it opens with fixed density if the comic guide is visible
    // or the canvas is greyscale.
    if (document.comicGuide.visible || child->colorKind() == grayscaleColorKind)
        dialog.halftone->setDensityFixed(true);
    if (!groups_->commandHost.runCommandDialog(dialog))
        return;
    const WidgetHalftone& halftone = *dialog.halftone;
    child->layers().addHalftoneLayer(halftone.halftoneType(), halftone.lineCount(), halftone.isDensityFixed() ? 1 : 0,
                                     halftone.density());
    // At 300 dpi there is no warning; at 299 there is one, unless this canvas already carries the
    // mark.
    if (document.getDpi() >= halftoneMinimumDpi || child->property(halftoneWarnedProperty).toBool())
        return;
    // Marked before the box appears, so Cancel counts as told too.
    child->setProperty(halftoneWarnedProperty, true);
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = context.uiText(halftoneLowDpiTitle);
    request.text = context.uiText(halftoneLowDpiText).arg(halftoneMinimumDpi);
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // The layer is already in place here; Cancel does not remove it.
    if (showCanvasBox(request) == QMessageBox::Ok)
        onEditResolution();
}
