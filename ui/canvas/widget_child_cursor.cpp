/*
 * Chooses the cursor shown over the canvas. The first case that holds wins: adding an annotation,
 * a material paste on this canvas, the gradation-map bar, and last the tool's own cursor kind.
 */
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"

bool WidgetChild::isViewToolCursor() const
{
    using tolv::CursorKind;
    const CursorKind code = canvas.event->getCursorKind();
    return code == CursorKind::scroll || code == CursorKind::zoomIn || code == CursorKind::zoomOut
        || code == CursorKind::rotateView;
}

void WidgetChild::updateCursor()
{
    if (families_->annotations.isAddingAnnotation()) {
        setCursor(cursors.image(CanvasCursors::annotationAdd));
        return;
    }
    // A scroll, zoom or rotate tool keeps its own cursor during a paste, just as
    // WidgetChildInput::barTakesPointer leaves it the pointer.
    if (host_->surroundings().materialPasteOwns(this) && !isViewToolCursor()) {
        setCursor(cursors.image(CanvasCursors::materialMove));
        return;
    }
    if (host_->isGradMapBarVisible()) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    const bool dragged = canvas.view->control.handDragging != 0;
    setCursor(cursors.forCode(canvas.event->getCursorKind(), dragged, canvas.event->toolState().handleIndex));
}
