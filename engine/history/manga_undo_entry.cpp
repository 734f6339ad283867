/*
 * Empties a history slot for reuse, freeing its copies; rectangle, numbers and lists keep stale
 * values, so readers go by kind.
 */
#include "engine/history/manga_undo_entry.h"

#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

// Defined here, where the includes complete the types that the header only declares.
TMangaUndoEntry::TMangaUndoEntry() = default;

TMangaUndoEntry::~TMangaUndoEntry()
{
    reset();
}

void TMangaUndoEntry::reset()
{
    kind = UndoKind::none;
    pixels32.reset();
    pixels8.reset();
    maskCopy.reset();
    pixels1.reset();
    tiles32.reset();
    tiles8.reset();
    tiles1.reset();
    layerList.reset();
    layer.reset();
    layer2.reset();
    vectorObject.reset();
    name.clear();
}

} // namespace tolv
