/*
 * Turns one "Layer" element into a layer of the document. The size and the load options are
 * settled first, then a layer of the right kind is created and given its pixels or objects, then
 * its materials, and last the attributes shared by all kinds and the ids. A context object carries
 * the element, the reader and the options through these steps. Bad numbers mostly fall back to
 * defaults, but a bad size rejects the element before a layer exists, and a bad offset ends the
 * reading with the layer already in the document.
 */
#include "engine/format/layer_xml.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/manga_document.h"
#include "engine/format/guarded_attribute.h"
#include "engine/format/layer_materials_xml.h"
#include "engine/format/layer_mode_names.h"
#include "engine/format/text_settings_xml.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/tile/file_tile_list.h"

namespace tolv {

namespace {

// What readLayerXml needs of one element besides its attributes.
struct TLayerReadContext {
    const TiXmlElement* element;
    CPackReader& reader;
    TLoadOption& option;
    std::string bin;
    // True for a tile list, which is what "binType" 2 means; with other values, or none, the chunk
    // is decoded as a row list.
    bool tileList;
    // False when the options leave the pixels out. The layer is still created, but it is neither
    // listed as unreadable nor added to levelsToBuild.
    bool wantPixels;
    // The 32-bit, 1-bit and text layers whose levels the caller builds, or leaves owed to their
    // first reader, once every layer is read.
    std::vector<CMangaLayer*>& levelsToBuild;
};

// Reads the element's pixel chunk into image. A chunk that is absent or empty leaves the image as it
// was; one that is damaged part way keeps every tile or row before the damage. Either way the layer
// is listed as unreadable, so that the caller can tell the user it is not whole, and as read in part
// when something before the damage came back.
template <class TileImage>
void layerReadPixels(TLayerReadContext& context, CImageTile<TileImage>& image)
{
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    bool ok = readPackEntry(context.reader, context.bin, header, data) && data;
    // Remembers that the chunk itself was read, because ok is about to take the decoder's result.
    // Only a chunk that was read and then broke off can count as read in part.
    const bool read = ok;
    if (ok)
        ok = context.tileList ? readTileList(image, data, header.rawSize) : readRowList(image, data, header.rawSize);
    // The decoders fill the image from this buffer, so it is freed only after them; freeing null
    // is harmless when nothing was read.
    std::free(data);
    if (ok)
        return;
    const std::u16string name = xmlAttributeWString(context.element, "name");
    context.option.unreadableLayers.push_back(name);
    if (read && image.hasContent())
        context.option.partlyReadLayers.push_back(name);
}

bool layerBool(const TiXmlElement* element, const char* name, bool fallback)
{
    return parseBool(xmlAttributeString(element, name), fallback);
}

uint32_t layerColour(const TiXmlElement* element)
{
    return hexToInt(xmlAttributeString(element, "color"));
}

// Other words leave the layer without an edge effect, and its two numbers are then not looked at.
// An empty number keeps the layer's own value. One that does not convert ends the reading here, so
// a bad "wcEdgePx" also leaves the alpha as it was.
void layerReadEdgeEffect(const TiXmlElement* element, CMangaLayer& layer)
{
    const std::string effect = xmlAttributeString(element, "effect");
    if (effect != "wcEdge" && effect != "wcEdge2")
        return;
    layer.setEdgeEffect(effect == "wcEdge" ? 1 : 2);
    try {
        const std::string px = xmlAttributeString(element, "wcEdgePx");
        if (!px.empty())
            layer.setEdgePx(textToInt(px));
        const std::string alpha = xmlAttributeString(element, "wcEdgeAlpha");
        if (!alpha.empty())
            layer.setEdgeAlpha(textToInt(alpha));
    } catch (const boost::bad_lexical_cast&) {
    }
}

// The numbers are the indexes of the name table in layerHalftoneTypeName and must change together
// with it. Unknown or missing words give 0, the value written as "none".
int32_t layerHalftoneType(const std::string& word)
{
    if (word == "circle")
        return 1;
    if (word == "xline")
        return 2;
    if (word == "yline")
        return 3;
    return 0;
}

// Line and density have a try block each, so a bad line count keeps 60 without losing a valid
// density, and a bad density keeps 10.
void layerReadHalftone(const TiXmlElement* element, CMangaLayer& layer)
{
    int32_t line = 60;
    int32_t density = 10;
    try {
        line = textToInt(xmlAttributeString(element, "halftoneLine"));
    } catch (const boost::bad_lexical_cast&) {
    }
    try {
        density = textToInt(xmlAttributeString(element, "halftoneDensityValue"));
    } catch (const boost::bad_lexical_cast&) {
    }
    const std::string densityType = xmlAttributeString(element, "halftoneDensityType");
    // "step" is read the same as "fixed", although the writer knows only "asis" and "fixed".
    layer.setHalftone(layerHalftoneType(xmlAttributeString(element, "halftoneType")), line,
                      densityType == "fixed" || densityType == "step" ? 1 : 0, density, true);
    layer.refreshHalftone();
}

// The pyramid, thumbnail and levels after the pixels of a pixel or text layer were to be read.
void layerFinishPixels(CMangaLayer& layer, bool rebuild)
{
    switch (layer.kind) {
    case CMangaLayer::kind8:
        layer.pyramid8.resetLevels();
        break;
    case CMangaLayer::kind1:
        layer.pyramid1.resetLevels();
        break;
    default:
        layer.pyramid32.resetLevels();
        break;
    }
    layer.resizeThumbnail();
    if (rebuild)
        layer.rebuildPyramid();
}

// Creates the layer of the element's kind with its content; null for an unknown kind or a full list.
CMangaLayer* layerCreate(CMangaDocument& document, TLayerReadContext& context, int32_t w, int32_t h, int32_t i)
{
    const TiXmlElement* element = context.element;
    const std::string type = xmlAttributeString(element, "type");
    int32_t index = -1;
    CMangaLayer* layer = nullptr;
    if (type == "32bpp") {
        layer = document.addLayer32(index, false, false);
        if (!layer)
            return nullptr;
        layer->setSize(w, h);
        if (context.wantPixels)
            layerReadPixels(context, layer->image32);
        // Read outside the wantPixels tests, so a layer loaded without pixels still has its effect
        // when it is saved again.
        layerReadEdgeEffect(element, *layer);
        if (context.wantPixels) {
            layerFinishPixels(*layer, false);
            context.levelsToBuild.push_back(layer);
        }
    } else if (type == "8bpp") {
        layer = document.addLayer8(index, false, 0);
        if (!layer)
            return nullptr;
        layer->setSize(w, h);
        if (context.wantPixels) {
            layerReadPixels(context, layer->image8);
            // An 8-bit layer builds its levels at once, which is why it is not added to
            // levelsToBuild.
            layerFinishPixels(*layer, true);
        }
        layer->attributes.color = layerColour(element);
        layerReadHalftone(element, *layer);
    } else if (type == "1bpp") {
        layer = document.addLayer1(index, false);
        if (!layer)
            return nullptr;
        layer->setSize(w, h);
        if (context.wantPixels) {
            layerReadPixels(context, layer->image1);
            layerFinishPixels(*layer, false);
            context.levelsToBuild.push_back(layer);
        }
        layer->attributes.color = layerColour(element);
    } else if (type == "text") {
        layer = document.addTextLayer(index, false);
        if (!layer)
            return nullptr;
        if (context.wantPixels) {
            // Text layers get their image size only here, so one loaded without pixels does not
            // have its image resized.
            layer->image32.resize(w, h);
            layerReadPixels(context, layer->image32);
            layerFinishPixels(*layer, false);
            context.levelsToBuild.push_back(layer);
        }
        readTextXml(element, layer->textStyle);
        // The colour is set after readTextXml, so the element's own "color" is the one that
        // stands.
        layer->textStyle.color = layerColour(element);
    } else if (type == "vector") {
        layer = document.addVectorLayer(index, false);
        if (!layer)
            return nullptr;
        readVectorObjectsXml(*layer, element, &context.reader, "layer" + std::to_string(i) + "vector", nullptr);
        // Starts from the number of objects just read. A stored "vectorCount" replaces it, even
        // when the two differ, and one that does not convert leaves the count of objects.
        int32_t counter = layer->vectors.count();
        try {
            const std::string text = xmlAttributeString(element, "vectorCount");
            if (!text.empty())
                counter = textToInt(text);
        } catch (const boost::bad_lexical_cast&) {
        }
        layer->setVectorCount(counter);
        layer->rebuildPyramid();
    } else if (type == "folder") {
        layer = document.addFolder(index, false);
        if (!layer)
            return nullptr;
        layer->setFolderOpen(layerBool(element, "folderOpen", true));
    }
    return layer;
}

// The attributes every kind shares, in the order they are applied; a number that does not convert
// stops the rest and the result is false.
bool layerApplyCommon(const TiXmlElement* element, CMangaLayer& layer, bool visible)
{
    try {
        TLayerAttributes& a = layer.attributes;
        // Both offsets are converted before either is stored, so a bad "ofsx" does not leave a new
        // "ofsy" behind.
        const int32_t ofsy = textToInt(xmlAttributeString(element, "ofsy"));
        const int32_t ofsx = textToInt(xmlAttributeString(element, "ofsx"));
        a.ofsy = ofsy;
        a.ofsx = ofsx;
        // This check needs the new offsets, so it must follow the two assignments.
        if (!layer.isOffsetTileAligned())
            layer.moveContent(0, 0);
        layer.setName(xmlAttributeWString(element, "name"));
        a.mode = blendModeFromName(xmlAttributeString(element, "mode"));
        // Only the low byte is kept: 300 becomes 44, and a missing value becomes 255.
        a.alpha = uint8_t(textToIntOr(xmlAttributeString(element, "alpha"), 255) & 0xFF);
        a.visible = visible ? 1 : 0;
        a.protectAlpha = layerBool(element, "protectAlpha", false) ? 1 : 0;
        a.locked = layerBool(element, "locked", false) ? 1 : 0;
        a.aa = aaModeFromName(xmlAttributeString(element, "aa"));
        a.clipping = layerBool(element, "clipping", false) ? 1 : 0;
        a.masking = layerBool(element, "masking", false) ? 1 : 0;
        a.maskingType = textToIntOr(xmlAttributeString(element, "maskingType"), 0);
        layer.group = textToIntOr(xmlAttributeString(element, "group"), -1);
        a.draft = layerBool(element, "draft", false) ? 1 : 0;
        if (layer.kind == CMangaLayer::kindText) {
            layer.tofsx = textToIntOr(xmlAttributeString(element, "tofsx"), 0);
            layer.tofsy = textToIntOr(xmlAttributeString(element, "tofsy"), 0);
            layer.textStyle.aa = layerBool(element, "taa", true) ? 1 : 0;
            layer.textStyle.color = layerColour(element);
        }
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
    return true;
}

} // namespace

void readLayerXml(CMangaDocument& document, const TiXmlElement* element, int32_t i, CPackReader& reader,
                  TLoadOption& option, std::vector<CMangaLayer*>& levelsToBuild)
{
    // Ids that do not convert read as no id and the top level; the renumbering gives the layer its
    // place either way.
    const int32_t id = guardedIntAttribute(element, "id", 0);
    const int32_t parentId = guardedIntAttribute(element, "parentId", -1);
    // Read ahead of the other shared attributes because it decides whether the pixels are loaded.
    // With visiblePixelsOnly set, a hidden layer is created without them.
    const bool visible = layerBool(element, "visible", true);
    int32_t w = 0;
    int32_t h = 0;
    try {
        w = textToInt(xmlAttributeString(element, "width"));
        h = textToInt(xmlAttributeString(element, "height"));
    } catch (const boost::bad_lexical_cast&) {
        return;
    }
    // The size is checked for every kind, so a folder or vector layer without a valid width and
    // height is dropped as well.
    if (w < 1 || h < 1 || w > CMangaDocument::maxCanvasSide || h > CMangaDocument::maxCanvasSide)
        return;
    TLayerReadContext context{element,
                              reader,
                              option,
                              xmlAttributeString(element, "bin"),
                              xmlAttributeString(element, "binType") == "2",
                              option.loadPixels && (visible || !option.visiblePixelsOnly),
                              levelsToBuild};
    CMangaLayer* layer = layerCreate(document, context, w, h, i);
    if (!layer)
        return;
    if (layer->isPixelKind())
        readLayerMaterialsXml(*layer, element, reader, "layer" + std::to_string(i) + "overlay");
    if (!layerApplyCommon(element, *layer, visible))
        return;
    // The ids are set last, so a layer whose offsets did not convert keeps the ids it was created
    // with.
    layer->id = id;
    layer->parentId = parentId;
}

} // namespace tolv
