/*
 * Runs the text dialog on a copy of a style, for a whole text layer or for one text object in a
 * vector layer. In both, an accepted edit first brings back the old state, then records it in the
 * history, and only then applies the new style. The canvas and the views are refreshed after a
 * rejection too, because the dialog's previews may still be on screen.
 */
#include "ui/panels/widget_layer_list.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/text/font_charset.h"
#include "engine/text/text_style.h"
#include "engine/vector/manga_vector_list.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

constexpr const char* textUndoName = "Text";
// After a text edit the navigator's picture is drawn again.
constexpr tolv::RefreshFlags textEditRefresh = tolv::RefreshFlag::NAVI_R;

// A stored style takes the charset the native engine lists its font under again.
void refreshCharset(tolv::TTextStyle& style)
{
    style.setFontName(style.fontName, tolv::fontCharsetForName(style.fontName));
}

} // namespace

void WidgetLayerList::editTextLayer(int layerIndex)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    tolv::CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer || layer->kind != tolv::CMangaLayer::kindText)
        return;
    // Done before the snapshot, so the snapshot and the dialog's style both hold the refreshed
    // charset and a rejected edit keeps it.
    refreshCharset(layer->textStyle);
    // The dialog previews into the layer while it is open; the snapshot puts it back.
    tolv::CMangaLayer backup;
    tolv::CMangaLayer::shareFrom(backup, *layer, &document);
    tolv::TTextStyle style = layer->textStyle;
    const bool accepted = runTextEditDialog(style, false) != TTextEditResult::rejected;
    tolv::CMangaLayer::shareFrom(*layer, backup, &document);
    if (accepted) {
        // The history must get the layer while it holds the old text; pushed after the new style,
        // undo would have nothing older to return to.
        child->canvas.history->pushLayerImage(*layer, layerIndex, textUndoName);
        layer->textStyle = style;
        layer->renderText(layer->textStyle);
        // The layer's name follows the text: an accepted edit replaces it with the first line,
        // even if the user had named the layer.
        layer->setName(layer->textStyle.firstLine());
        document.setModifiedFlag();
        layer->setModified();
    }
    child->clearCacheAndRepaint();
    update();
    panelRefreshViews(textEditRefresh);
}

void WidgetLayerList::editVectorText(int layerIndex, int objectIndex)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    tolv::CMangaLayer* layer = child->canvas.document->getLayer(layerIndex);
    // Stays null for a missing layer or one that is no vector layer, so the single check below
    // covers these along with a missing object.
    tolv::CMangaVector* object = layer && layer->isVectorLayer() ? layer->vectors.at(objectIndex) : nullptr;
    if (!object || object->prop.kind != tolv::CMangaVector::kindText)
        return;
    refreshCharset(object->textStyle);
    const tolv::TTextStyle before = object->textStyle;
    tolv::TTextStyle style = before;
    if (runTextEditDialog(style, false) != TTextEditResult::rejected) {
        object->textStyle = before;
        // Rendered with the old style before the push, so the recorded object has the picture of
        // its old text and not that of the last preview.
        object->renderText(object->textStyle);
        child->canvas.history->pushVectorObject(*object, layerIndex, objectIndex, textUndoName);
        object->textStyle = style;
    } else {
        object->textStyle = before;
    }
    // One rendering serves both outcomes: the accepted style or the restored one.
    object->renderText(object->textStyle);
    child->clearCacheAndRepaint();
    update();
    panelRefreshViews(textEditRefresh);
}
