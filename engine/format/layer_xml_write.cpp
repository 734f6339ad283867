/*
 * Turns a layer into a "Layer" element and the chunks it refers to. The shared attributes are set
 * first, then those of the layer's kind, and the pixels, vector objects and materials go to the
 * pack writer under names built from the layer's index. Pixel chunks are streamed: room for the
 * header is reserved, the tiles are written, and the header is filled in once their length is
 * known. A failed chunk skips the later ones, but the element is still added and the result is
 * false.
 */
#include "engine/format/layer_xml.h"

#include <string>

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/manga_layer.h"
#include "engine/format/layer_materials_xml.h"
#include "engine/format/layer_mode_names.h"
#include "engine/format/text_settings_xml.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/tile/file_tile_list.h"

namespace tolv {

namespace {

// The tiles are never gathered in memory as a whole, so their length is unknown until they are
// written. The header's place is therefore kept in offset and patched afterwards.
template <class TileImage>
bool layerWriteTileChunk(CPackWriter& writer, const std::string& name, CImageTile<TileImage>& image, bool zlib)
{
    uint64_t offset = 0;
    if (!reservePackEntryHeader(writer, offset) || !writeTileList(writer.file, image, zlib))
        return false;
    // The count has moved on by the header and the tiles since offset was taken. With offset 1000
    // and a count of 9000, the tiles take 8000 bytes less the header.
    const uint64_t bytes = writer.file.count - offset - uint64_t(TPackEntryHeader::kBytes);
    // The length is stored in 32 bits, and the limit leaves room for the header as well, so the
    // whole entry stays within that range. A larger image fails the save instead of storing a
    // shortened length.
    if (bytes > 0xFFFFFFFFull - uint64_t(TPackEntryHeader::kBytes))
        return false;
    // The patch is also a write, so the file's failure flag is asked last, to catch an error in
    // any of the steps.
    return patchPackEntryHeader(writer, offset, uint32_t(bytes), name) && !writer.file.writeFailed;
}

// Null for a type outside 0..3; the caller then leaves the attribute out, and the reader takes the
// missing word as 0.
const char* layerHalftoneTypeName(int32_t type)
{
    static const char* const names[] = {"none", "circle", "xline", "yline"};
    return type >= 0 && type <= 3 ? names[type] : nullptr;
}

const char* layerDensityTypeName(int32_t type)
{
    return type == 0 ? "asis" : type == 1 ? "fixed" : nullptr;
}

// The reader needs the offsets and the size to convert, so they are written for every kind,
// folders included. The ids are stored as they are, since parentId refers to another layer's id.
void layerWriteCommonAttributes(TiXmlElement* element, const CMangaLayer& layer)
{
    const TLayerAttributes& a = layer.attributes;
    element->SetAttribute("ofsx", intToString(a.ofsx));
    element->SetAttribute("ofsy", intToString(a.ofsy));
    element->SetAttribute("width", intToString(layer.getWidth()));
    element->SetAttribute("height", intToString(layer.getHeight()));
    element->SetAttribute("mode", blendModeToName(a.mode));
    element->SetAttribute("alpha", intToString(a.alpha));
    element->SetAttribute("visible", boolToString(a.visible));
    element->SetAttribute("protectAlpha", boolToString(a.protectAlpha));
    element->SetAttribute("locked", boolToString(a.locked));
    element->SetAttribute("clipping", boolToString(a.clipping));
    element->SetAttribute("masking", boolToString(a.masking));
    element->SetAttribute("maskingType", intToString(a.maskingType));
    element->SetAttribute("group", intToString(layer.group));
    element->SetAttribute("id", intToString(layer.id));
    element->SetAttribute("draft", boolToString(a.draft));
    element->SetAttribute("parentId", intToString(layer.parentId));
    xmlSetAttributeW(element, "name", a.name);
}

void layerWriteHalftone(TiXmlElement* element, const TLayerAttributes& a)
{
    element->SetAttribute("color", hexString(a.color, 8));
    if (const char* type = layerHalftoneTypeName(a.halftoneType))
        element->SetAttribute("halftoneType", type);
    element->SetAttribute("halftoneLine", intToString(a.halftoneLine));
    if (const char* type = layerDensityTypeName(a.halftoneDensityType))
        element->SetAttribute("halftoneDensityType", type);
    element->SetAttribute("halftoneDensityValue", intToString(a.halftoneDensityValue));
}

} // namespace

// layerCreate compares against these same words, so a kind renamed or added here must be changed
// there too.
std::string layerKindName(int32_t kind)
{
    switch (kind) {
    case CMangaLayer::kind1:
        return "1bpp";
    case CMangaLayer::kind8:
        return "8bpp";
    case CMangaLayer::kind32:
        return "32bpp";
    case CMangaLayer::kindVector:
        return "vector";
    case CMangaLayer::kindText:
        return "text";
    case CMangaLayer::kindFolder:
        return "folder";
    default:
        return {};
    }
}

// Text layers share the 32-bit image and so the same branch. Returning true for the other kinds
// lets a caller treat false as a failed write only.
bool writeLayerPixelChunk(CPackWriter& writer, const std::string& name, CMangaLayer& layer, const TSaveOption& option)
{
    if (!option.writeLayerPixels)
        return true;
    const bool zlib = option.zlibTiles != 0;
    switch (layer.kind) {
    case CMangaLayer::kind32:
    case CMangaLayer::kindText:
        return layerWriteTileChunk(writer, name, layer.image32, zlib);
    case CMangaLayer::kind8:
        return layerWriteTileChunk(writer, name, layer.image8, zlib);
    case CMangaLayer::kind1:
        return layerWriteTileChunk(writer, name, layer.image1, zlib);
    default:
        return true;
    }
}

bool writeLayerXml(TiXmlElement* layers, CPackWriter& writer, CMangaLayer& layer, int32_t index,
                   const TSaveOption& option)
{
    TiXmlElement element("Layer");
    layerWriteCommonAttributes(&element, layer);
    const TLayerAttributes& a = layer.attributes;
    if (layer.isFolder())
        element.SetAttribute("folderOpen", boolToString(layer.isFolderOpen()));
    // Effect 1 is written as "wcEdge" and any other as "wcEdge2", which layerReadEdgeEffect turns
    // back into 1 and 2.
    if (layer.hasEdgeEffect()) {
        element.SetAttribute("effect", a.effect == 1 ? "wcEdge" : "wcEdge2");
        element.SetAttribute("wcEdgePx", intToString(a.wcEdgePx));
        element.SetAttribute("wcEdgeAlpha", intToString(a.wcEdgeAlpha));
    }
    if (layer.isVectorLayer()) {
        element.SetAttribute("vectorCount", intToString(layer.getVectorCount()));
        element.SetAttribute("aa", aaModeToName(a.aa));
    }
    // Set for every kind, even those without pixels; it tells the reader that the chunk named by
    // "bin" is a tile list. For index 3 that name is "layer3img".
    element.SetAttribute("binType", "2");
    const std::string prefix = "layer" + std::to_string(index);
    const std::string bin = prefix + "img";
    element.SetAttribute("bin", bin);

    bool ok = true;
    switch (layer.kind) {
    case CMangaLayer::kind32:
        // Folding changes the layer's own image, not a copy, and has to come before the tiles are
        // written to have an effect on the chunk.
        layer.image32.collapseUniformTiles();
        ok = writeLayerPixelChunk(writer, bin, layer, option);
        break;
    case CMangaLayer::kind8:
        layer.image8.collapseUniformTiles();
        ok = writeLayerPixelChunk(writer, bin, layer, option);
        layerWriteHalftone(&element, a);
        break;
    case CMangaLayer::kind1:
        layer.image1.collapseUniformTiles();
        ok = writeLayerPixelChunk(writer, bin, layer, option);
        element.SetAttribute("color", hexString(a.color, 8));
        break;
    case CMangaLayer::kindVector:
        ok = writeVectorObjectsXml(layer, &element, &writer, prefix + "vector");
        break;
    default:
        break;
    }
    // The suffixes "img", "vector" and "overlay" keep the chunks of one layer apart, and the
    // reader builds the last two again from the element's index.
    if (ok && layer.materials.hasMaterials())
        ok = writeLayerMaterialsXml(layer, &element, writer, prefix + "overlay");
    // Text is handled after the switch, so its pixel chunk follows those of its materials. Its
    // tiles are not folded first.
    if (ok && layer.kind == CMangaLayer::kindText) {
        writeTextXml(&element, layer.textStyle);
        element.SetAttribute("tofsx", intToString(layer.tofsx));
        element.SetAttribute("tofsy", intToString(layer.tofsy));
        element.SetAttribute("taa", boolToString(layer.textStyle.aa));
        element.SetAttribute("color", hexString(layer.textStyle.color, 8));
        ok = writeLayerPixelChunk(writer, bin, layer, option);
    }
    element.SetAttribute("type", layerKindName(layer.kind));
    // TinyXML adds a copy of the element, so every attribute and child has to be in place by now.
    layers->InsertEndChild(element);
    return ok;
}

} // namespace tolv
