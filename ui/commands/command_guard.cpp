/*
 * Decides whether a command may act now, and on which canvas. The checks are layered:
 * filterTargetCanvas() calls editTargetCanvas(), which calls runEditPreamble(), which ends with
 * isMenuForbidden(), so a refusal lower down stops those above.
 */
#include "ui/commands/command_guard.h"

#include <QAction>

#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_window.h"

bool isCommandAllowed(const QObject* sender, const QAction* expected, const std::function<void()>& preStep)
{
    if (!qobject_cast<const QAction*>(sender))
        return true;
    if (!expected)
        return false;
    // The pre-step may change the action's enabled state, so it has to run before that state is
    // read.
    if (preStep)
        preStep();
    return expected->isEnabled();
}

bool isMenuForbidden(const ICommandWindow& window)
{
    const WidgetChild* child = window.currentChild();
    if (!child)
        return false;
    return child->input().isStrokeActive() || child->input().isPointerDown() || child->isDocumentBusy()
        || tolv::isEditBusy() || window.isGradMapBarVisible();
}

bool runEditPreamble(ICommandWindow& window)
{
    // Committing comes first: a bar still showing afterwards means the edit was not finished.
    window.commitCurrentCanvasEdit();
    if (window.hasFloatingBar())
        return false;
    window.cancelMaterialPaste();
    return !isMenuForbidden(window);
}

bool editTargetCanvas(ICommandWindow& window, WidgetChild*& canvas)
{
    canvas = nullptr;
    if (!runEditPreamble(window))
        return false;
    // isMenuForbidden() lets a missing canvas through, so the null test here is what refuses it.
    canvas = window.currentChild();
    return canvas != nullptr;
}

bool filterTargetCanvas(ICommandWindow& window, WidgetChild*& canvas)
{
    if (!editTargetCanvas(window, canvas))
        return false;
    const tolv::CMangaLayer* active = canvas->document().getActiveLayer();
    // Without an active layer the command still goes ahead.
    if (active && active->attributes.locked) {
        canvas = nullptr;
        return false;
    }
    return true;
}

void endFilterPreview(WidgetChild* canvas)
{
    if (canvas) {
        canvas->filters().endFilterPreview();
    }
    tolv::clearVirtualKeys();
}
