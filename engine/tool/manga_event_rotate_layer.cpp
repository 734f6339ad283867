#include <cmath>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

// "Rotate Layer": closes a turn of the active vector layer's selected path objects about the
// centre, which the gesture already applied, by recording it and snapping the objects
// (whole pixels without a snap mode); every object recorded has its pending turn cleared.
// 0x123, or 0 for a hidden or locked layer, no turn or no selected path object.
RefreshFlags CMangaEvent::rotateLayer(double centreX, double centreY)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !impl->undo)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    if (!document->isLayerShown(index) || document->isLayerLocked(index))
        return RefreshFlag::NONE;
    if (!layer->isVectorLayer())
        return RefreshFlag::afterContentEdit;
    CMangaVectorList& objects = layer->vectors;
    CMangaVector* active = objects.at(objects.currentIndex());
    if (!active)
        return RefreshFlag::afterContentEdit;
    const double angle = active->pendingRotation;
    active->pendingRotation = 0.0;
    if (angle == 0.0)
        return RefreshFlag::NONE;
    if (objects.countSelected() == 0) {
        refreshVectorLayer(*layer, active);
        return RefreshFlag::afterContentEdit;
    }
    bool anyPath = false;
    for (int32_t k = 0; k < objects.count(); ++k)
        if (objects.isSelected(k) && objects.at(k) && objects.at(k)->isPathKind())
            anyPath = true;
    if (!anyPath)
        return RefreshFlag::NONE;
    impl->undo->pushVectorRotate(*layer, index, angle, centreX, centreY, "Rotate Layer");
    for (int32_t k = 0; k < objects.count(); ++k) {
        CMangaVector* object = objects.at(k);
        if (!object || !objects.isSelected(k))
            continue;
        // The entry holds the whole turn: nothing of it stays pending on the objects it lists.
        object->pendingRotation = 0.0;
        impl->snapVectorObject(*document, *object);
        object->renderThumbnail();
    }
    refreshVectorLayer(*layer, active);
    return RefreshFlag::afterContentEdit;
}

} // namespace tolv
