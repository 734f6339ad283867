/*
 * Runs edits on the active layer and judges by the undo history's change counter whether they left
 * a step behind. runLayerFilter sets the work between the event object's begin and finish, then
 * lets takeBackUnchangedStep withdraw an entry that changed nothing; fillLayerFromMask picks the
 * fill by the layer's kind and compares the counter before and after. runFilterGroup gathers what
 * its work records into one group. The flags returned tell the caller what to refresh.
 */
#include "engine/canvascmd/filter_commands.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/geometry/rect.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

bool takeBackUnchangedStep(CMangaCanvas& canvas, uint64_t before, const CMangaLayer& layer)
{
    CMangaUndo& history = *canvas.history;
    // The counter test short-circuits: with before at 7, only a count of 8 lets the withdrawal
    // run, so an entry older than the step is left alone.
    return history.getChangeCounter() == before + 1 && history.withdrawUnchangedRegion(layer);
}

RefreshFlags runLayerFilter(CMangaCanvas& canvas, const std::string& name,
                            const std::function<void(CMangaLayer&)>& work)
{
    CMangaLayer* layer = canvas.document ? canvas.document->getActiveLayer() : nullptr;
    if (!layer)
        return RefreshFlag::NONE;
    const uint64_t before = canvas.history->getChangeCounter();
    const RefreshFlags flags = canvas.event->beginLayerFilter(name);
    if (!flags.any())
        return flags;
    // A failed, refused or empty filter leaves no step to undo; the filter's entry is the only one taken back.
    const bool filterEntryAlone = canvas.history->getChangeCounter() == before + 1;
    work(*layer);
    canvas.event->finishLayerFilter();
    // The counter is read again after the work. If begin took it from 7 to 8 and the work made it
    // 9, both entries stay.
    if (filterEntryAlone && takeBackUnchangedStep(canvas, before, *layer))
        return RefreshFlag::NONE;
    return flags;
}

RefreshFlags fillLayerFromMask(CMangaCanvas& canvas, uint32_t colour, CImageTile<CImage8>& mask)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer || !layer->isPixelKind())
        return RefreshFlag::NONE;
    CMangaUndo& history = *canvas.history;
    const uint64_t before = history.getChangeCounter();
    TRect changed;
    if (layer->kind == CMangaLayer::kind32)
        fillMaskIntoLayer32(changed, colour, mask, document, history, std::string());
    else if (layer->kind == CMangaLayer::kind8)
        fillMaskIntoLayer8(changed, colour, mask, document, history, std::string());
    else
        fillMaskIntoLayer1(changed, colour, mask, document, history, std::string());
    canvas.view->notifyLayerRect(*layer, changed.x, changed.y, changed.w, changed.h);
    return history.getChangeCounter() == before ? RefreshFlag::NONE : RefreshFlag::afterContentEdit;
}

RefreshFlags runFilterGroup(CMangaCanvas& canvas, const std::string& group, const TLayerAttributes* attributesBefore,
                            const std::function<void()>& work)
{
    CMangaUndo& history = *canvas.history;
    RefreshFlags flags;
    history.pushGroupBegin(group);
    if (attributesBefore) {
        history.pushLayerAttributes(canvas.document->getActiveIndex(), *attributesBefore, std::string());
        // The attributes change the composite without a dirty rectangle.
        canvas.view->clearCache();
        flags |= RefreshFlag::NAVI_R;
    }
    // The work returns no flags, so a caller that needs those of the steps inside has to collect
    // them in the closure.
    work();
    history.pushGroupEnd(group);
    return flags;
}

} // namespace tolv
