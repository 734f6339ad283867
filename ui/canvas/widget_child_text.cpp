#include "ui/canvas/widget_child.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_style.h"
#include "engine/view/manga_view.h"
#include "engine/view/overlay_button.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/text_edit_dialog.h"

namespace {

constexpr const char* addTextUndoName = "Layer (Add Text)";
constexpr tolv::RefreshFlags newTextRefresh = tolv::RefreshFlag::LAYER_R | tolv::RefreshFlag::CHILD_R |
                                              tolv::RefreshFlag::NAVI_R;

} // namespace

bool WidgetChild::textToolMayStart(const QPointF& releasePos) const
{
    const tolv::CMangaTool* tool = tolv::CMangaEngine::instance().tool();
    if (!tool || !tool->isTextTool() || canvas.view->floatingTransform.isActive() || isMaterialPasteTarget() ||
        !canvas.event->toolState().isIdle())
        return false;
    const double r = viewRatio();
    for (const QPointF& point : {releasePos, lastPressPos}) {
        const tolv::TOverlayButton* button = canvas.view->findOverlayButtonAt(int32_t(point.x() * r), int32_t(point.y() * r));
        if (button && button->enabled)
            return false;
        double x = 0.0;
        double y = 0.0;
        canvas.view->screenToCanvas(point.x() * r, point.y() * r, x, y);
        if (x < 0.0 || y < 0.0 || x >= canvas.document->width || y >= canvas.document->height)
            return false;
    }
    return true;
}

void WidgetChild::startNewText(const QPointF& releasePos)
{
    tolv::CMangaDocument& document = *canvas.document;
    int32_t index = 0;
    tolv::CMangaLayer* layer = document.addTextLayer(index, true);
    if (!layer)
        return;
    const double r = viewRatio();
    double x = 0.0;
    double y = 0.0;
    canvas.view->screenToCanvas(releasePos.x() * r, releasePos.y() * r, x, y);
    layer->tofsx = int32_t(x);
    layer->tofsy = int32_t(y);
    layer->textStyle.color = tolv::CMangaEngine::instance().redudState()->getForeColor();

    tolv::TTextStyle style = layer->textStyle;
    const TTextEditResult result = runTextEditDialog(style, true);
    if (result == TTextEditResult::rejected) {
        document.layers.removeAt(index);
        document.setActiveLayer(index - 1);
    } else if (result == TTextEditResult::accepted) {
        canvas.history->pushLayerAdded(index, addTextUndoName);
        layer->textStyle = style;
        layer->renderText(layer->textStyle);
        layer->setName(layer->textStyle.firstLine());
        document.setModified();
        layer->updateThumbnail();
    }
    host_->refreshViews(newTextRefresh);
}

bool WidgetChild::openTextUnderPointer()
{
    int32_t layerIndex = -1;
    int32_t objectIndex = -1;
    const tolv::CMangaDocument& document = *canvas.document;
    if (canvas.event->findImageObjectAt(layerIndex, objectIndex, false)) {
        const tolv::CMangaLayer* layer = document.getLayer(layerIndex);
        const tolv::CMangaVector* object = layer ? layer->vectors.at(objectIndex) : nullptr;
        if (object && object->prop.kind == tolv::CMangaVector::kindText) {
            host_->editLayerText(layerIndex, objectIndex);
            return true;
        }
    }
    if (canvas.event->findTextLayerAt(layerIndex) && layerIndex == document.getActiveIndex()) {
        host_->editLayerText(layerIndex, -1);
        return true;
    }
    return false;
}
