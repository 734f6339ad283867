#include "ui/canvas/widget_child.h"

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"

namespace {

// LAYER and NAVI_R: the layer panel and the navigator show the pixels put back.
constexpr uint32_t transformDiscardFlags = 0x21;

} // namespace

void WidgetChild::finishTransform(bool ask)
{
    tolv::CMangaTransform& transform = canvas.view->floatingTransform;
    if (!transform.isActive())
        return;
    if (ask && transform.isChanged()) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.text = context.saveCloseText(7);
        request.buttons = QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        request.buttonTexts = {{QMessageBox::Apply, context.messageText(9704)},
                               {QMessageBox::Discard, context.messageText(9705)},
                               {QMessageBox::Cancel, context.messageText(9710)}};
        const QMessageBox::StandardButton answer = showCanvasBox(request);
        if (answer == QMessageBox::Apply) {
            applyTransform();
            return;
        }
        if (answer == QMessageBox::Cancel)
            return;
    }
    {
        tolv::CWaitCursorScope wait;
        transform.restoreOriginal(canvas.document->getActiveLayer());
        transform.clear();
    }
    rebuildView();
    host_->refreshViews(transformDiscardFlags);
}

void WidgetChild::applyTransform()
{
    if (!canvas.view->floatingTransform.isActive())
        return;
    uint32_t flags = 0;
    {
        tolv::CWaitCursorScope wait;
        // No transform bar offers another interpolation yet: nearest neighbour.
        flags = canvas.event->transformLayer(0);
    }
    host_->refreshViews(flags);
    rebuildView();
}
