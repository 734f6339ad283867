/*
 * Applies layer, text and selection operations to the canvas and answers with the refresh flags
 * the window has to act on. The usual path is to find the layer, refuse with NONE if it is missing
 * or of the wrong kind, record the old state in the history, change the layer, and then drop the
 * view's cached levels or notify the view. Recording comes before the change because the entry has
 * to hold what undo brings back. Operations that go through the event object leave the recording
 * to it and only add cache clearing and flags. Previews and reverts write to the layer without an
 * entry.
 */
#include "engine/canvascmd/layer_commands.h"

#include <string>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/material/manga_material.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

const char* const rasterizeUndoName = "Layer Rasterize";
const char* const textUndoName = "Text";
const char* const addTextUndoName = "Layer (Add Text)";
// ORed into a colour to force its alpha: 0x00336699 becomes 0xff336699.
constexpr uint32_t opaque = 0xff000000u;
// The controller's add kinds of an 8-bit mask and stencil layer.
constexpr int32_t addMaskLayerKind = -4;
constexpr int32_t addStencilLayerKind = -5;

// An attribute change shows in the composite without a dirty rectangle: the view's cached levels go.
RefreshFlags attributesChanged(CMangaCanvas& canvas)
{
    canvas.view->clearCache();
    return RefreshFlag::afterLayerAttributes;
}

// A selection the canvas draws again from scratch: the view's cached levels go when it changed.
RefreshFlags selectionRedrawn(CMangaCanvas& canvas, RefreshFlags flags)
{
    if (flags.any())
        canvas.view->clearCache();
    return flags;
}

} // namespace

RefreshFlags runLayerMenuCommand(CMangaCanvas& canvas, const std::function<RefreshFlags(CMangaEvent&)>& command,
                                 RefreshFlags extra, bool clearsCache)
{
    const RefreshFlags reported = command(*canvas.event);
    // A refused command returns before the extra flags are added, so extra alone can never cause a
    // refresh.
    if (!reported.any())
        return RefreshFlag::NONE;
    if (clearsCache)
        canvas.view->clearCache();
    return reported | LayerRefresh::layerMenu | extra;
}

RefreshFlags addNamedLayer(CMangaCanvas& canvas, int32_t kind, const std::u16string& name)
{
    RefreshFlags flags = canvas.event->addLayer(kind);
    if (!flags.any())
        return flags;
    // The new layer is reached as the active one, so this has to run before anything else changes
    // the active layer. An empty name leaves the name that addLayer gave.
    if (!name.empty())
        canvas.document->getActiveLayer()->attributes.name = name;
    canvas.view->clearCache();
    if (kind == addMaskLayerKind || kind == addStencilLayerKind)
        flags |= RefreshFlag::CHILD_R;
    return flags;
}

RefreshFlags addHalftoneLayer(CMangaCanvas& canvas, int32_t type, int32_t lines, int32_t densityType, int32_t density)
{
    const RefreshFlags flags = canvas.event->addHalftoneLayer(type, lines, densityType, density);
    if (flags.any())
        canvas.view->clearCache();
    return flags;
}

RefreshFlags setLayerColour(CMangaCanvas& canvas, int32_t layerIndex, uint32_t colour)
{
    CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return RefreshFlag::NONE;
    // The entry takes the attributes while they still hold the old colour; pushed after the
    // assignment, it would record the new one and undo would change nothing.
    canvas.history->pushLayerAttributes(layerIndex, layer->attributes, std::string());
    layer->attributes.color = colour | opaque;
    return RefreshFlag::afterLayerAttributes;
}

RefreshFlags entrenchLayerHalftone(CMangaCanvas& canvas, int32_t layerIndex)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getLayer(layerIndex);
    // A halftoneType of 0 means there is no screen to turn into pixels, so the call is refused
    // before an entry is made.
    if (!layer || layer->kind != CMangaLayer::kind8 || layer->attributes.halftoneType == 0)
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    // The whole image is recorded, not just the attributes, because applyHalftone rewrites the
    // pixels.
    canvas.history->pushLayerImage(*layer, layerIndex, rasterizeUndoName);
    layer->applyHalftone();
    // The reduced levels are derived from the pixels, so they are rebuilt only after the halftone
    // is in them.
    layer->rebuildPyramid();
    // The document's snapshot belongs to the active layer; changing another layer leaves it valid.
    if (layerIndex == document.getActiveIndex())
        document.snapshotActiveLayer();
    canvas.view->notifyLayerRebuilt(*layer, true);
    return RefreshFlag::afterLayerAttributes;
}

RefreshFlags changeLayerAttributes(CMangaCanvas& canvas, int32_t layerIndex, const TLayerAttributes& before,
                                   const std::function<void(CMangaLayer&)>& change)
{
    CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return RefreshFlag::NONE;
    // The previews go first, so that the entry holds the attributes from before the dialog.
    layer->attributes = before;
    canvas.history->pushLayerAttributes(layerIndex, before, std::string());
    // The change starts from the attributes in before, not from the previewed ones, so a value it
    // doesn't write falls back to what it was before the dialog.
    change(*layer);
    return attributesChanged(canvas);
}

RefreshFlags revertLayerAttributes(CMangaCanvas& canvas, int32_t layerIndex, const TLayerAttributes& before)
{
    CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    if (!layer)
        return RefreshFlag::NONE;
    {
        // The inner block ends the wait cursor before the cache is cleared. Nothing is recorded
        // here, since the layer only returns to a state the history already knows.
        const CWaitCursorScope wait;
        layer->attributes = before;
        layer->rebuildHalftone(true);
        layer->rebuildPyramid();
    }
    return attributesChanged(canvas);
}

RefreshFlags layerEditedInPlace(CMangaCanvas& canvas)
{
    return attributesChanged(canvas);
}

RefreshFlags toggleMaskType(CMangaCanvas& canvas, int32_t type)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer || layer->kind != CMangaLayer::kind8)
        return RefreshFlag::NONE;
    TLayerAttributes& attributes = layer->attributes;
    canvas.history->pushLayerAttributes(document.getActiveIndex(), attributes, std::string());
    // The same kind again ends the mask; the other kind only changes it.
    attributes.masking = attributes.masking && attributes.maskingType == type ? 0 : 1;
    // Written after the masking test, which needs the old type. With masking on and type 1, a call
    // with 1 switches masking off, while a call with 2 keeps it on and stores 2.
    attributes.maskingType = type;
    document.setModified();
    return LayerRefresh::masked;
}

RefreshFlags rotateActiveLayer(CMangaCanvas& canvas, double radians, int32_t smoothing)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer)
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    // Turning resamples the pixels, and turning back would not restore them exactly, so the entry
    // keeps the image itself.
    canvas.history->pushLayerImage(*layer, document.getActiveIndex(), std::string());
    layer->rotate(radians, smoothing, nullptr);
    // Taken after the rotation, so that the snapshot matches the turned pixels.
    document.snapshotActiveLayer();
    canvas.view->updateVectorLayers(-1);
    canvas.view->clearCache();
    document.setModified();
    return LayerRefresh::turned;
}

RefreshFlags setMaterialLine(CMangaCanvas& canvas, int32_t lineWidth, uint32_t colour)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getActiveLayer();
    CMangaMaterial* material = layer ? layer->materials.list.at(layer->materials.list.currentIndex()) : nullptr;
    // Covers both a missing layer and a list without a current material, before anything is
    // recorded or the document is marked as modified.
    if (!material)
        return RefreshFlag::NONE;
    canvas.history->pushMaterialChange(*layer, document.getActiveIndex(), std::string());
    document.setModified();
    material->placement.width = lineWidth;
    material->placement.colour = colour;
    // Rendering follows both placement writes, so one pass shows the new width and colour
    // together.
    layer->materials.render();
    canvas.view->clearCache();
    return LayerRefresh::materialLine;
}

RefreshFlags finishLayerTextEdit(CMangaCanvas& canvas, int32_t layerIndex, const TTextStyle* accepted)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer || layer->kind != CMangaLayer::kindText)
        return RefreshFlag::NONE;
    if (accepted) {
        // The picture is recorded before the accepted style replaces the old one and renderText
        // draws over it.
        canvas.history->pushLayerImage(*layer, layerIndex, textUndoName);
        layer->textStyle = *accepted;
        layer->renderText(layer->textStyle);
        // The layer is named after the first line of its text, so an accepted edit also replaces a
        // name given by hand.
        layer->setName(layer->textStyle.firstLine());
        document.setModifiedFlag();
        layer->setModified();
    }
    return attributesChanged(canvas);
}

RefreshFlags finishVectorTextEdit(CMangaCanvas& canvas, int32_t layerIndex, int32_t objectIndex,
                                  const TTextStyle& before, const TTextStyle* accepted)
{
    CMangaLayer* layer = canvas.document->getLayer(layerIndex);
    CMangaVector* object = layer && layer->isVectorLayer() ? layer->vectors.at(objectIndex) : nullptr;
    if (!object || object->prop.kind != CMangaVector::kindText)
        return RefreshFlag::NONE;
    // Both outcomes start from the style before the editor, which discards whatever a preview left
    // in the object.
    object->textStyle = before;
    if (accepted) {
        // The entry keeps the object as it was drawn before the editor.
        object->renderText(object->textStyle);
        canvas.history->pushVectorObject(*object, layerIndex, objectIndex, textUndoName);
        object->textStyle = *accepted;
    }
    // On acceptance this is the second rendering: the first drew the old text for the entry, this
    // one draws the new text. On cancel it is the only one and brings the old text back.
    object->renderText(object->textStyle);
    return attributesChanged(canvas);
}

RefreshFlags finishNewText(CMangaCanvas& canvas, int32_t layerIndex, const TTextStyle* accepted)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer || layer->kind != CMangaLayer::kindText)
        return RefreshFlag::NONE;
    if (!accepted) {
        document.layers.removeAt(layerIndex);
        // The layer below takes over as the active one: dropping layer 3 activates layer 2. No
        // entry was made for the new layer yet, so none has to be withdrawn.
        document.setActiveLayer(layerIndex - 1);
        return LayerRefresh::newText;
    }
    // The layer is already in the document at this point; only acceptance records that it was
    // added, so undo removes layer and text in one step.
    canvas.history->pushLayerAdded(layerIndex, addTextUndoName);
    layer->textStyle = *accepted;
    layer->renderText(layer->textStyle);
    layer->setName(layer->textStyle.firstLine());
    document.setModified();
    layer->updateThumbnail();
    return LayerRefresh::newText;
}

RefreshFlags takeRenderedText(CMangaCanvas& canvas, CImage32 image)
{
    CMangaLayer* layer = canvas.document->getActiveLayer();
    if (!layer || layer->kind != CMangaLayer::kindText)
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    // The finishing pass works on the image with the layer's current style, and must come before
    // the layer takes the image as its picture.
    finishRenderedText(image, layer->textStyle);
    layer->setImage32(image);
    return LayerRefresh::textRedrawn;
}

RefreshFlags restyleActiveText(CMangaCanvas& canvas, const std::function<void(TTextStyle&)>& restyle,
                               uint32_t objectColour)
{
    CMangaDocument& document = *canvas.document;
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer)
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    // A text layer is restyled as a whole and ignores objectColour; only a vector layer's current
    // object takes that colour. Neither path records an entry, so a caller that keeps the result
    // has to record it.
    if (layer->kind == CMangaLayer::kindText) {
        restyle(layer->textStyle);
        layer->renderText(layer->textStyle);
        return LayerRefresh::textRedrawn;
    }
    if (!layer->isVectorLayer())
        return RefreshFlag::NONE;
    CMangaVectorList* objects = document.getActiveVectorList();
    CMangaVector* object = objects ? objects->at(objects->currentIndex()) : nullptr;
    if (!object)
        return RefreshFlag::NONE;
    restyle(object->textStyle);
    // Set before renderText, so that the new colour is in place when the object is drawn.
    object->prop.color = objectColour;
    object->renderText(object->textStyle);
    return LayerRefresh::textRedrawn;
}

RefreshFlags discardFloatingTransform(CMangaCanvas& canvas)
{
    CMangaTransform& transform = canvas.view->floatingTransform;
    const CWaitCursorScope wait;
    // The pixels go back before clear() empties the transform that restores them.
    transform.restoreOriginal(canvas.document->getActiveLayer());
    transform.clear();
    return LayerRefresh::transformDropped;
}

RefreshFlags leaveFreeTransformMode(CMangaCanvas& canvas)
{
    // Only the mode changes; the transform stays floating and is neither applied nor dropped.
    canvas.view->floatingTransform.mode = CMangaTransform::modeNormal;
    return LayerRefresh::freeModeLeft;
}

RefreshFlags selectFromActiveLayer(CMangaCanvas& canvas, int32_t source)
{
    const CWaitCursorScope wait;
    // The flags from selectPixels serve only as a yes or no; the caller gets the fixed reselect
    // set instead.
    if (!canvas.event->selectPixels(canvas.document->getActiveIndex(), source, false).any())
        return RefreshFlag::NONE;
    canvas.view->clearCache();
    return RefreshFlag::afterReselect;
}

RefreshFlags growSelection(CMangaCanvas& canvas, int32_t width, bool round)
{
    const CWaitCursorScope wait;
    // The event's flags pass through unchanged, and the cache is cleared only if they report a
    // change.
    return selectionRedrawn(canvas, canvas.event->selectExtend(width, round, nullptr));
}

RefreshFlags shrinkSelection(CMangaCanvas& canvas, int32_t width, bool round)
{
    const CWaitCursorScope wait;
    return selectionRedrawn(canvas, canvas.event->selectShrink(width, round, nullptr));
}

RefreshFlags fillSelectionBorder(CMangaCanvas& canvas, uint32_t colour, int32_t position, int32_t width, bool round)
{
    const CWaitCursorScope wait;
    // The border's own flags would lay the canvas and the navigator out again; repainting them shows the same
    // pixels.
    if (!canvas.event->fillBorder(colour, position, width, round, nullptr).any())
        return RefreshFlag::NONE;
    // Cleared only after a border was painted, so a refused call keeps the cached levels.
    canvas.view->clearCache();
    return LayerRefresh::border;
}

} // namespace tolv
