/*
 * Draws the annotations onto the screen image, after bringing clusters and then layout up to date.
 */
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

void CMangaViewOverlay::drawAnnotations()
{
    annotations->clusterForViewIfZoomChanged(*view);
    annotations->layoutForViewIfMoved(*view);
    annotations->draw(view->screenImage);
}

} // namespace tolv
