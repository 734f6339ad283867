#include "ui/canvas/canvas_command_families.h"

#include "ui/canvas/widget_child.h"

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/document/manga_document.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"

namespace {

void hideCentralTransformBars(const IHostInput* host)
{
    if (WidgetCentral* central = host ? host->surroundings().documentArea : nullptr)
        central->hideFloatingBars();
}

enum class TransformEndText { applyQuestion = 7 };
enum class TransformEndButtonText { apply = 9704, dontApply = 9705, cancel = 9710 };

} // namespace

int CanvasTransformCommands::transformInterpolation() const
{
    const WidgetCentral* central = host_ ? host_->surroundings().documentArea : nullptr;
    if (!central)
        return 0;
    if (!central->meshBar->isHidden())
        return central->meshBar->interpolation();
    if (!central->transformBar->isHidden())
        return central->transformBar->interpolation();
    return 0;
}

void CanvasTransformCommands::finishTransform(bool ask)
{
    tolv::CMangaTransform& transform = canvas_.view->floatingTransform;
    if (!transform.isActive())
        return;
    if (ask && transform.isChanged()) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest request;
        request.parent = &owner_;
        request.icon = QMessageBox::Question;
        request.text = context.saveCloseText(int(TransformEndText::applyQuestion));
        request.buttons = QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        request.buttonTexts = {{QMessageBox::Apply, context.messageText(int(TransformEndButtonText::apply))},
                               {QMessageBox::Discard, context.messageText(int(TransformEndButtonText::dontApply))},
                               {QMessageBox::Cancel, context.messageText(int(TransformEndButtonText::cancel))}};
        const QMessageBox::StandardButton answer = showCanvasBox(request);
        if (answer == QMessageBox::Apply) {
            applyTransform();
            return;
        }
        if (answer == QMessageBox::Cancel)
            return;
    }
    const tolv::RefreshFlags flags = tolv::discardFloatingTransform(canvas_);
    owner_.rebuildView();
    owner_.documentChanged(flags);
    hideCentralTransformBars(host_);
}

void CanvasTransformCommands::applyTransform()
{
    if (!canvas_.view->floatingTransform.isActive())
        return;
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags = canvas_.event->transformLayer(transformInterpolation());
    }
    owner_.documentChanged(flags);
    owner_.rebuildView();
    hideCentralTransformBars(host_);
}

void CanvasTransformCommands::beginFreeTransform()
{
    canvas_.view->floatingTransform.beginTransform();
}

void CanvasTransformCommands::beginMeshTransform(int32_t columns, int32_t rows)
{
    tolv::CMangaTransform& transform = canvas_.view->floatingTransform;
    transform.beginMesh();
    transform.setMeshSize(columns, rows);
}

bool CanvasTransformCommands::isTransformPerspective() const
{
    return canvas_.view->floatingTransform.perspective != 0;
}

void CanvasTransformCommands::setTransformCentreScaling(bool centre)
{
    canvas_.view->floatingTransform.setCentreScaling(centre);
}

void CanvasTransformCommands::setTransformSampling(int32_t mode)
{
    canvas_.view->compositor.samplingMode = mode;
    owner_.rebuildView();
}

bool CanvasTransformCommands::isTransformFloating() const
{
    return canvas_.view->floatingTransform.isActive();
}

bool CanvasTransformCommands::isFloatingTransformChanged() const
{
    return canvas_.view->floatingTransform.isChanged();
}
