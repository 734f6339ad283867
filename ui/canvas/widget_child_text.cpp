#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include <utility>

#include "engine/base/key_state.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/text/font_charset.h"
#include "engine/text/text_style.h"
#include "engine/tool/manga_event.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_view.h"
#include "engine/view/overlay_button.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/canvas/virtual_key.h"

namespace {

// A stored style takes the charset the native engine lists its font under again.
void refreshCharset(tolv::TTextStyle& style)
{
    style.setFontName(style.fontName, tolv::fontCharsetForName(style.fontName));
}

} // namespace

// The editor previews into the layer or object while it is open: whatever it answers, the text is
// put back as it was before the entry is recorded, and the canvas is drawn again.
void CanvasTextCommands::editLayerText(int32_t layerIndex)
{
    tolv::CMangaDocument& document = *canvas_.document;
    tolv::CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer || layer->kind != tolv::CMangaLayer::kindText)
        return;
    refreshCharset(layer->textStyle);
    tolv::CMangaLayer backup;
    tolv::CMangaLayer::shareFrom(backup, *layer, &document);
    tolv::TTextStyle style = layer->textStyle;
    const bool accepted = runTextEditDialog(style, false) != TTextEditResult::rejected;
    tolv::CMangaLayer::shareFrom(*layer, backup, &document);
    owner_.documentChanged(tolv::finishLayerTextEdit(canvas_, layerIndex, accepted ? &style : nullptr));
}

void CanvasTextCommands::editVectorText(int32_t layerIndex, int32_t objectIndex)
{
    tolv::CMangaLayer* layer = canvas_.document->getLayer(layerIndex);
    tolv::CMangaVector* object = layer && layer->isVectorLayer() ? layer->vectors.at(objectIndex) : nullptr;
    if (!object || object->prop.kind != tolv::CMangaVector::kindText)
        return;
    refreshCharset(object->textStyle);
    const tolv::TTextStyle before = object->textStyle;
    tolv::TTextStyle style = before;
    const bool accepted = runTextEditDialog(style, false) != TTextEditResult::rejected;
    owner_.documentChanged(
        tolv::finishVectorTextEdit(canvas_, layerIndex, objectIndex, before, accepted ? &style : nullptr));
}

void CanvasTextCommands::onRelease(const QPointF& pos)
{
    // The release that ends a double click which opened a text starts no new one.
    if (std::exchange(textEditTookClick_, false))
        return;
    if (textToolMayStart(pos))
        startNewText(pos);
}

bool CanvasTextCommands::textToolMayStart(const QPointF& releasePos) const
{
    const tolv::CMangaTool* tool = tolv::CMangaEngine::instance().tool();
    if (!tool || !tool->isTextTool() || canvas_.view->floatingTransform.isActive()
        || owner_.edit().isMaterialPasteTarget() || !canvas_.event->toolState().isIdle())
        return false;
    // A drag with Space held pans the view, and the input-method key is held while a text is composed:
    // neither is a click of the text tool, as for its double click. Space let go before the button
    // still ends a pan.
    if (tolv::isKeyDown(virtualKeyOfQtKey(Qt::Key_Space)) || tolv::isKeyDown(virtualKeyOfQtKey(Qt::Key_Muhenkan))
        || canvas_.event->toolState().spaceAtPress)
        return false;
    const double r = owner_.viewRatio();
    for (const QPointF& point : {releasePos, input_.lastPressPos}) {
        const tolv::TOverlayButton* button =
            canvas_.view->findOverlayButtonAt(int32_t(point.x() * r), int32_t(point.y() * r));
        if (button && button->enabled)
            return false;
        double x = 0.0;
        double y = 0.0;
        canvas_.view->screenToCanvas(point.x() * r, point.y() * r, x, y);
        if (x < 0.0 || y < 0.0 || x >= canvas_.document->width || y >= canvas_.document->height)
            return false;
    }
    return true;
}

void CanvasTextCommands::startNewText(const QPointF& releasePos)
{
    tolv::CMangaDocument& document = *canvas_.document;
    int32_t index = 0;
    tolv::CMangaLayer* layer = document.addTextLayer(index, true);
    if (!layer)
        return;
    const double r = owner_.viewRatio();
    double x = 0.0;
    double y = 0.0;
    canvas_.view->screenToCanvas(releasePos.x() * r, releasePos.y() * r, x, y);
    layer->tofsx = int32_t(x);
    layer->tofsy = int32_t(y);
    layer->textStyle.color = tolv::CMangaEngine::instance().redudState()->getForeColor();

    tolv::TTextStyle style = layer->textStyle;
    const TTextEditResult result = runTextEditDialog(style, true);
    if (result == TTextEditResult::rejected)
        owner_.documentChanged(tolv::finishNewText(canvas_, index, nullptr));
    else if (result == TTextEditResult::accepted)
        owner_.documentChanged(tolv::finishNewText(canvas_, index, &style));
    else
        owner_.documentChanged(tolv::LayerRefresh::newText);
}

bool CanvasTextCommands::openTextUnderPointer()
{
    int32_t layerIndex = -1;
    int32_t objectIndex = -1;
    const tolv::CMangaDocument& document = *canvas_.document;
    if (canvas_.event->findImageObjectAt(layerIndex, objectIndex, false)) {
        const tolv::CMangaLayer* layer = document.getLayer(layerIndex);
        const tolv::CMangaVector* object = layer ? layer->vectors.at(objectIndex) : nullptr;
        if (object && object->prop.kind == tolv::CMangaVector::kindText) {
            host_->editLayerText(layerIndex, objectIndex);
            textEditTookClick_ = true;
            return true;
        }
    }
    if (canvas_.event->findTextLayerAt(layerIndex) && layerIndex == document.getActiveIndex()) {
        host_->editLayerText(layerIndex, -1);
        textEditTookClick_ = true;
        return true;
    }
    return false;
}

// Text commands.
void CanvasTextCommands::takeRenderedText(tolv::CImage32 image)
{
    const tolv::RefreshFlags flags = tolv::takeRenderedText(canvas_, std::move(image));
    if (!flags.any())
        return;
    owner_.repaintAll();
    owner_.documentChanged(flags);
}

bool CanvasTextCommands::restyleActiveText(const std::function<void(tolv::TTextStyle&)>& restyle, uint32_t objectColour)
{
    const tolv::RefreshFlags flags = tolv::restyleActiveText(canvas_, restyle, objectColour);
    if (!flags.any())
        return false;
    owner_.repaintAll();
    owner_.documentChanged(flags);
    return true;
}

const tolv::TTextStyle* CanvasTextCommands::restyleTextForCloud(const std::function<void(tolv::TTextStyle&)>& restyle)
{
    tolv::CMangaLayer* layer = canvas_.document->getActiveLayer();
    if (!layer || layer->kind != tolv::CMangaLayer::kindText)
        return nullptr;
    restyle(layer->textStyle);
    if (layer->textStyle.lineCount() < 1)
        return nullptr;
    layer->textStyle.dpi = canvas_.document->getDpi();
    return &layer->textStyle;
}
