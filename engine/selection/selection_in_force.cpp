/*
 * Judges a selection by its mask alone, ignoring outline and state; fullness is tested only once
 * content is certain.
 */
#include "engine/selection/selection_in_force.h"

#include "engine/selection/manga_selection.h"

namespace tolv {

bool isSelectionInForce(const CMangaSelection* selection)
{
    return selection && selection->mask.hasContent();
}

bool isSelectionLimiting(const CMangaSelection* selection)
{
    return isSelectionInForce(selection) && !isMaskFull(selection->mask);
}

} // namespace tolv
