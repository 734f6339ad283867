/*
 * Follows up a change to a selection by refreshing the selection's own data first, then the
 * document's snapshot if there is a document, and touching the selection last in either case.
 */
#include "engine/document/manga_document.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"

namespace tolv {

void CMangaView::notifySelectionChanged(CMangaSelection& selection, int32_t x, int32_t y, int32_t w, int32_t h)
{
    selection.mask.collapseUniformTiles();
    selection.updateRect(x, y, w, h);
    if (document)
        document->snapshotSelectionRect(x, y, w, h);
    selection.touch();
}

// The rectangle bounds only the rebuild: the snapshot call takes no rectangle, unlike the one
// after a partial change.
void CMangaView::notifySelectionReplaced(CMangaSelection& selection, int32_t x, int32_t y, int32_t w, int32_t h)
{
    selection.mask.collapseUniformTiles();
    selection.rebuildRect(x, y, w, h);
    if (document)
        document->snapshotSelection();
    selection.touch();
}

void CMangaView::notifySelectionCleared(CMangaSelection& selection)
{
    selection.clearDisplay();
    if (document)
        document->snapshotSelection();
    selection.touch();
}

// As with clearing, no rectangle is needed and the tile collapse step is not run here.
void CMangaView::notifySelectionFull(CMangaSelection& selection)
{
    selection.selectAllDisplay();
    if (document)
        document->snapshotSelection();
    selection.touch();
}

} // namespace tolv
