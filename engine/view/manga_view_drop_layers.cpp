#include <algorithm>
#include <vector>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The parent id of the layer at the index; -1 when there is none.
int32_t dropParentIdAt(const CMangaDocument& document, int32_t index)
{
    const CMangaLayer* layer = document.getLayer(index);
    return layer ? layer->parentId : -1;
}

bool dropIdAmong(const CMangaDocument& document, const std::vector<int32_t>& indices, int32_t id)
{
    return std::any_of(indices.begin(), indices.end(), [&](int32_t i) {
        const CMangaLayer* layer = document.getLayer(i);
        return layer && layer->id == id;
    });
}

} // namespace

RefreshFlags CMangaView::dropLayers(CMangaUndo& history, int32_t k, int32_t dragged, int32_t folder)
{
    const TCursorHandle cursor = setWaitCursor();
    if (document && document->layers.countSelected() == 1)
        insertLayer(history, k, dragged, folder);
    else
        insertSelectedLayers(history, k, folder);
    restoreCursor(cursor);
    return RefreshFlag::LAYER_R | RefreshFlag::CHILD | RefreshFlag::NAVI_R;
}

void CMangaView::insertLayer(CMangaUndo& history, int32_t k, int32_t dragged, int32_t folder)
{
    CMangaDocument* doc = document;
    CMangaLayer* moved = doc ? doc->getLayer(dragged) : nullptr;
    if (!moved)
        return;
    // The neighbours the moved layer will have: upper at k, lower below the drop position (past
    // the moved layer itself).
    const CMangaLayer* upper = doc->getLayer(k);
    const CMangaLayer* lower = doc->getLayer(k - 1 == dragged ? k - 2 : k - 1);
    const int32_t target = folder != -1 ? folder : (lower ? lower->parentId : -1);
    const bool upperCounts = upper && upper->parentId == target;
    const bool lowerCounts = lower && lower->parentId == target;
    const uint8_t clipped = moved->attributes.clipping;
    bool change = clipped != 0;
    if (!moved->isPassThroughFolder() && lowerCounts)
        change = clipped != (upperCounts ? upper->attributes.clipping : lower->attributes.clipping);

    if (!moved->isFolder()) {
        const int32_t to = dragged < k ? k - 1 : k;
        if (change)
            history.pushLayerMoveClip(*doc, to, dragged, "Layer (Insert and clipping change)");
        else
            history.pushLayerMove(*doc, to, dragged, "Layer (Insert)");
        const int32_t at = doc->layers.moveLayer(to, dragged) ? to : dragged;
        moved->parentId = folder != -1 ? folder : dropParentIdAt(*doc, at - 1);
        if (change)
            moved->attributes.clipping = clipped ? 0 : 1;
        doc->addDirtyAll();
        doc->setActiveLayer(doc->getActiveIndex());
        return;
    }

    // Dropped onto its own place, directly above its topmost content.
    const CMangaLayer* belowDrop = doc->getLayer(k - 1);
    if (belowDrop && belowDrop->parentId == moved->id)
        return;
    const std::vector<int32_t> contents = doc->getFolderContents(dragged);
    const int32_t inside = int32_t(contents.size());
    const int32_t newParent = folder != -1 ? folder : (belowDrop ? belowDrop->parentId : -1);
    // A drop among its own contents would insert the run before its own start, and one into
    // itself or a folder it holds would make the folder its own ancestor: both are refused.
    if ((k > dragged - inside && k <= dragged) || newParent == moved->id || dropIdAmong(*doc, contents, newParent))
        return;
    if (change)
        history.pushLayerOrderClip(*doc, k, dragged, "Layer (Inserts and clipping change)");
    else
        history.pushLayerOrder(*doc, "Layer (Inserts)");
    doc->layers.moveBlock(k, dragged - inside, inside + 1);
    moved->parentId = newParent;
    doc->addDirtyAll();
    doc->setActiveLayer(doc->getActiveIndex());
    if (change)
        if (CMangaLayer* active = doc->getActiveLayer())
            active->attributes.clipping = active->attributes.clipping ? 0 : 1;
}

void CMangaView::insertSelectedLayers(CMangaUndo& history, int32_t k, int32_t folder)
{
    CMangaDocument* doc = document;
    if (!doc)
        return;
    const std::vector<int32_t> moving = doc->getSelectedLayerIndices();
    const int32_t target = folder != -1 ? folder : dropParentIdAt(*doc, k - 1);
    // Into a folder that moves along, the folder would become its own ancestor: refused.
    if (dropIdAmong(*doc, moving, target))
        return;
    history.pushLayerOrder(*doc, "Layer (Inserts)");
    if (moving.empty())
        return;
    const CMangaLayer* active = doc->getActiveLayer();
    const int32_t activeId = active ? active->id : -1;
    const int32_t topDepth = doc->getLayerDepth(moving.back());
    // Decided for all before any parent changes: a layer inside a moving folder, below the
    // topmost layer's depth, moves along inside it; every other joins the target folder.
    std::vector<int32_t> ids;
    std::vector<uint8_t> keeps;
    for (const int32_t index : moving) {
        const CMangaLayer* layer = doc->getLayer(index);
        ids.push_back(layer->id);
        keeps.push_back(dropIdAmong(*doc, moving, layer->parentId) && doc->getLayerDepth(index) > topDepth ? 1 : 0);
    }
    for (size_t i = 0; i < moving.size(); ++i)
        if (!keeps[i])
            doc->getLayer(moving[i])->parentId = target;
    doc->layers.gatherAt(std::max(k, 0), moving);
    doc->setActiveLayerById(activeId);
    // The moved layers stay selected; flagged all before the list checks its selection, which
    // would otherwise make the first flagged layer active in place of the remembered one.
    doc->layers.clearSelection();
    for (const int32_t id : ids)
        doc->layers.setSelected(doc->indexOfLayerId(id), true);
    doc->layers.ensureSelection();
}

} // namespace tolv
