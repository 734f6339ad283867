/*
 * Captures several layers into a list of snapshots and puts them back by position. Each capture
 * goes through beginCapture(), which empties the list and builds the private document, and then
 * captureLayer() once per position; any failure after that releases everything. Only capture()
 * fills selectionTiles, and restore() and memorySize() use that block to recognise a whole-list
 * snapshot. Lists from captureIndices() and captureRange() go back through restoreIndices() and
 * restoreRange(), which rely on the caller to name the same positions again.
 */
#include "engine/history/manga_undo_layer_list.h"

#include <new>

#include "engine/base/parallel_for_each.h"
#include "engine/base/parallel_func_param.h"
#include "engine/document/manga_document.h"

namespace tolv {

namespace {

// One shared snapshot, packed on a worker; the job touches that snapshot alone.
struct TUndoPackJob {
    CMangaUndoLayer* snapshot = nullptr;
    bool packed = false;
};

void undoPackJob(TParallelFuncParam* param)
{
    // Each worker writes only its own job's flag, so the flags need no lock.
    auto* job = static_cast<TUndoPackJob*>(param->item);
    job->packed = job->snapshot->pack();
}

} // namespace

CMangaUndoLayerList::~CMangaUndoLayerList()
{
    release();
}

void CMangaUndoLayerList::release()
{
    // The layer copies were made against the private document, so they go before it does.
    layers.clear();
    selectionTiles.reset();
    privateDocument.reset();
    count = 0;
    activeIndex = -1;
}

bool CMangaUndoLayerList::beginCapture(CMangaDocument& document)
{
    release();
    privateDocument.reset(new (std::nothrow) CMangaDocument(document.snapState, document.settings));
    if (!privateDocument)
        return false;
    return privateDocument->copyStructureFrom(document);
}

bool CMangaUndoLayerList::captureLayer(CMangaLayer* layer)
{
    std::unique_ptr<CMangaUndoLayer> snapshot(new (std::nothrow) CMangaUndoLayer());
    if (!snapshot)
        return false;
    snapshot->tileStoreMethod = tileStoreMethod;
    // Both settings have to be in place before capture(), which reads them to choose how the
    // pixels are kept.
    snapshot->pixelStore = pixelStore;
    // A position without a layer keeps an empty snapshot, which restores nothing.
    if (layer && !snapshot->capture(*layer, privateDocument.get()))
        return false;
    // Added only when complete. Entry i of layers always stands for the i-th position asked for,
    // which is why a missing layer still takes up an entry.
    layers.push_back(std::move(snapshot));
    return true;
}

bool CMangaUndoLayerList::capture(CMangaDocument& document)
{
    bool ok = beginCapture(document);
    const int32_t n = document.layers.count();
    for (int32_t i = 0; ok && i < n; ++i)
        ok = captureLayer(document.layers.at(i));
    if (ok) {
        selectionTiles.reset(new (std::nothrow) CMangaUndoTiles(tileStoreMethod));
        ok = selectionTiles != nullptr;
    }
    if (ok) {
        const CMangaSelection* selection = document.selections.at(document.selections.currentIndex());
        const CImageTile<CImage8> none;
        // With no current selection the empty local mask stands in, so selectionTiles still gets
        // made and the snapshot still counts as a whole-list one. The reference binds to either
        // mask without copying it.
        const CImageTile<CImage8>& mask = selection ? selection->mask : none;
        const TRect bounds = mask.getTileBounds();
        ok = selectionTiles->copyTiles8(mask, &bounds);
        selectionWidth = mask.width();
        selectionHeight = mask.height();
        selectionState = selection ? selection->selectState : CMangaSelection::stateNone;
    }
    if (!ok) {
        release();
        return false;
    }
    // Set only after everything has succeeded; after a failure release() has left 0 and -1 here.
    count = n;
    activeIndex = document.layers.currentIndex();
    return true;
}

bool CMangaUndoLayerList::captureIndices(CMangaDocument& document, const std::vector<int32_t>& indices)
{
    bool ok = beginCapture(document);
    // The order of indices is kept and duplicates are not merged: {5, 2} gives snapshot 0 for
    // layer 5 and snapshot 1 for layer 2.
    for (size_t i = 0; ok && i < indices.size(); ++i)
        ok = captureLayer(document.layers.at(indices[i]));
    if (!ok) {
        release();
        return false;
    }
    count = int32_t(layers.size());
    return true;
}

bool CMangaUndoLayerList::captureRange(CMangaDocument& document, int32_t first, int32_t last)
{
    // No list holds more layers than its capacity; a longer range is not one of its ranges.
    if (int64_t(last) - first + 1 > document.layers.objects.capacity())
        return false;
    bool ok = beginCapture(document);
    // The 64-bit counter lets the loop end when last is 2147483647, where a 32-bit one would
    // overflow on the final step. A range with last below first captures no layers and still
    // succeeds.
    for (int64_t i = first; ok && i <= last; ++i)
        ok = captureLayer(document.layers.at(int32_t(i)));
    if (!ok) {
        release();
        return false;
    }
    count = int32_t(layers.size());
    return true;
}

bool CMangaUndoLayerList::restore(CMangaDocument& document)
{
    if (!privateDocument || !selectionTiles)
        return false;
    // The structure comes first: the layers fetched by index below are the ones this call has put
    // in place, and each then receives its pixels.
    bool ok = document.copyStructureFrom(*privateDocument);
    for (int32_t i = 0; i < count; ++i)
        if (CMangaLayer* layer = document.layers.at(i))
            ok = layers[size_t(i)]->restore(*layer, &document) && ok;
    if (CMangaSelection* selection = document.selections.at(document.selections.currentIndex())) {
        // The mask takes its captured size before the tiles are written into it. The thumbnail,
        // pyramid and outline are then rebuilt from the restored mask.
        ok = selection->mask.resize(selectionWidth, selectionHeight) && selectionTiles->restoreTiles8(selection->mask)
            && ok;
        selection->sizeThumbnail();
        selection->rebuildPyramid();
        selection->outline.build(selection->mask);
        selection->selectState = selectionState;
    }
    document.setActiveLayer(activeIndex);
    return ok;
}

bool CMangaUndoLayerList::restoreIndices(CMangaDocument& document, const std::vector<int32_t>& indices)
{
    bool ok = true;
    // Snapshots and indices are paired by position and the shorter of the two ends the loop, so
    // indices must come in the order used for the capture.
    for (size_t i = 0; i < indices.size() && i < layers.size(); ++i)
        if (CMangaLayer* layer = document.layers.at(indices[i]))
            ok = layers[i]->restore(*layer, &document) && ok;
    return ok;
}

bool CMangaUndoLayerList::restoreRange(CMangaDocument& document, int32_t first)
{
    bool ok = true;
    // With first 3 and three snapshots, layers 3, 4 and 5 are written. The sum is formed in 64
    // bits so that it cannot overflow.
    for (size_t i = 0; i < layers.size(); ++i)
        if (CMangaLayer* layer = document.layers.at(int32_t(int64_t(first) + int64_t(i))))
            ok = layers[i]->restore(*layer, &document) && ok;
    return ok;
}

bool CMangaUndoLayerList::pack()
{
    std::vector<TUndoPackJob> jobs;
    for (const auto& layer : layers)
        if (layer->pixelStore == UndoPixelStore::shared)
            jobs.push_back({layer.get(), false});
    // Pointers are taken in a second loop, once jobs has stopped growing; a push_back that
    // reallocates would leave earlier ones dangling.
    std::vector<void*> items;
    for (TUndoPackJob& job : jobs)
        items.push_back(&job);
    // The jobs live in this call's own vector and their flags are read right after, so this relies
    // on runParallelForEach returning only when all of them have finished.
    runParallelForEach(&undoPackJob, items, nullptr);
    bool any = false;
    for (const TUndoPackJob& job : jobs)
        any = any || job.packed;
    return any;
}

uint64_t CMangaUndoLayerList::memorySize() const
{
    if (!privateDocument || !selectionTiles)
        return 0;
    // The private document holds only empty layers and masks besides its page attributes.
    uint64_t size = selectionTiles->memorySize();
    for (int32_t i = 0; i < privateDocument->layers.count(); ++i)
        size += uint64_t(privateDocument->layers.at(i)->memorySize());
    for (int32_t i = 0; i < privateDocument->selections.count(); ++i)
        size += uint64_t(privateDocument->selections.at(i)->memoryUsage());
    for (const auto& layer : layers)
        size += layer->memorySize();
    return size;
}

} // namespace tolv
