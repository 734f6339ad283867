/*
 * Runs the selection commands of one canvas and has the owning widget refresh what they changed.
 * Most of them pass the engine's flags straight to documentChanged(), while the border fill does
 * so only when a flag is set. settlePaintedSelection() edits the mask directly and has no flags to
 * pass on, so it clears the cache and repaints instead.
 */
#include "ui/canvas/canvas_command_families.h"

#include <QImage>
#include <QPainter>

#include "engine/base/wait_cursor.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/document/manga_document.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"

namespace {

// The engine's selection source that takes a layer's opacity.
constexpr int32_t selectFromOpacityMode = 0;

} // namespace

void CanvasSelectionCommands::selectAll()
{
    owner_.documentChanged(canvas_.event->selectAll());
}
void CanvasSelectionCommands::selectClear()
{
    owner_.documentChanged(canvas_.event->selectClear());
}
void CanvasSelectionCommands::selectInverse()
{
    owner_.documentChanged(canvas_.event->selectInverse());
}
void CanvasSelectionCommands::selectFromActiveLayer(int32_t source)
{
    owner_.documentChanged(tolv::selectFromActiveLayer(canvas_, source));
}
void CanvasSelectionCommands::growSelection(int32_t width, bool round)
{
    owner_.documentChanged(tolv::growSelection(canvas_, width, round));
}
void CanvasSelectionCommands::shrinkSelection(int32_t width, bool round)
{
    owner_.documentChanged(tolv::shrinkSelection(canvas_, width, round));
}
void CanvasSelectionCommands::fillSelectionBorder(uint32_t colour, int32_t position, int32_t width, bool round)
{
    // A border the engine refused leaves the views as they are.
    if (const tolv::RefreshFlags flags = tolv::fillSelectionBorder(canvas_, colour, position, width, round);
        flags.any())
        owner_.documentChanged(flags);
}
void CanvasSelectionCommands::selectFromLayer(int32_t layerIndex, bool add)
{
    // The wait cursor lasts to the end of the function and so covers the refresh as well as the
    // selection.
    const tolv::CWaitCursorScope wait;
    owner_.documentChanged(canvas_.event->selectPixels(layerIndex, selectFromOpacityMode, add));
}
void CanvasSelectionCommands::settlePaintedSelection()
{
    {
        // The inner block restores the cursor before the repaint starts.
        const tolv::CWaitCursorScope wait;
        tolv::CMangaSelection* selection = canvas_.document->activeSelectionMask();
        // The tiles are collapsed first so that the outline is built from the mask in its final
        // form.
        selection->mask.collapseUniformTiles();
        selection->outline.build(selection->mask);
    }
    owner_.clearCacheAndRepaint();
}
bool CanvasSelectionCommands::stepSelectionOutline(int phase)
{
    // The outline's points are what the timer asks for; the painter only gives the call a target.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    return canvas_.view->control.drawSelectionOutline(painter, phase, 0.0, 0.0, false);
}
