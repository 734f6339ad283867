/*
 * Stores a layer's placed pictures and frames as XML children and builds them again on load.
 * Numbers go into attributes, while a picture's pixels go into a pack chunk whose name ends in the
 * item's position in the list. Writer and reader each count positions for themselves, so a picture
 * is found again only while both count the same children. On load the placement is filled from the
 * attributes, handed to the layer's material list, and the list is rendered after the last item.
 */
#include "engine/format/layer_materials_xml.h"

#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "engine/base/number_text.h"
#include "engine/codec/bit_stream.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/manga_layer.h"
#include "engine/format/guarded_attribute.h"
#include "engine/tile/file_tile_list.h"

namespace tolv {

namespace {

// Row lists of pictures grow their stream in steps of this many bytes.
constexpr uint32_t materialRowListBlock = 1024;
// Pictures larger than a canvas are not made.
constexpr int32_t materialMaxSide = 32760;

void materialSetDouble(TiXmlElement& element, const std::string& name, double value)
{
    element.SetAttribute(name, formatDouble(value));
}

// The top byte of the colour is not stored, and materialReadColour puts 255 there. For example
// 0xFFFF8000 is written as red 255, green 128, blue 0.
void materialWriteColour(TiXmlElement& element, uint32_t colour)
{
    element.SetAttribute("red", intToString(int((colour >> 16) & 0xff)));
    element.SetAttribute("green", intToString(int((colour >> 8) & 0xff)));
    element.SetAttribute("blue", intToString(int(colour & 0xff)));
}

// The position is cut to whole numbers, so an x of 12.7 is stored as 12, while the scales and the
// angle go through formatDouble. The pixels are first gathered in memory as a row list, then
// written as one zlib entry under the same name that "bin" carries.
bool materialWritePicture(TiXmlElement& element, CMangaMaterial& material, CPackWriter& writer, const std::string& name)
{
    const TMaterialPlacement& p = material.placement;
    element.SetAttribute("type", "bitmap");
    element.SetAttribute("width", intToString(material.image.width()));
    element.SetAttribute("height", intToString(material.image.height()));
    element.SetAttribute("bpp", "32");
    element.SetAttribute("x", intToString(int(p.x)));
    element.SetAttribute("y", intToString(int(p.y)));
    materialSetDouble(element, "mulx", p.scaleX);
    materialSetDouble(element, "muly", p.scaleY);
    materialSetDouble(element, "rot", p.angle);
    element.SetAttribute("bin", name);
    CBitStream stream(materialRowListBlock);
    return writeRowList(stream, material.image)
        && writePackEntry(writer, stream.data(), stream.position(), name, TPackEntryHeader::kZlib);
}

// Each part is masked to one byte, so 256 reads as 0 and -1 as 255, and a missing part reads as 0.
// The frame's line width "fw" is read here too, since both frame kinds store it with their colour.
void materialReadColour(const TiXmlElement* element, TMaterialPlacement& p)
{
    const uint32_t r = uint32_t(guardedIntAttribute(element, "red", 0)) & 0xff;
    const uint32_t g = uint32_t(guardedIntAttribute(element, "green", 0)) & 0xff;
    const uint32_t b = uint32_t(guardedIntAttribute(element, "blue", 0)) & 0xff;
    p.colour = 0xff000000u | r << 16 | g << 8 | b;
    p.width = guardedIntAttribute(element, "fw", 4);
}

// A material is added whatever happens to the pixels, so the picture keeps its place in the list
// and its placement even when it shrinks to 1 x 1.
void materialReadPicture(CMangaLayer& layer, const TiXmlElement* element, CPackReader& reader, const std::string& name,
                         TMaterialPlacement& p)
{
    const int32_t w = guardedIntAttribute(element, "width", 0);
    const int32_t h = guardedIntAttribute(element, "height", 0);
    CImageTile<CImage32> picture;
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    // The size is checked before resize is called, so a width of 0 or 40000 never asks for memory.
    bool read = readPackEntry(reader, name, header, data) && data && w >= 1 && h >= 1 && w <= materialMaxSide
        && h <= materialMaxSide;
    // Rows before damage in the list are kept: only a chunk that cannot be read gives the 1 x 1 image.
    read = read && picture.resize(w, h);
    if (read)
        readRowList(picture, data, header.rawSize);
    // The buffer from readPackEntry belongs to this function and is freed on the failure path too,
    // where it may be null.
    std::free(data);
    if (!read)
        picture.resize(1, 1);
    p.x = guardedDoubleAttribute(element, "x", 0.0);
    p.y = guardedDoubleAttribute(element, "y", 0.0);
    p.scaleX = guardedDoubleAttribute(element, "mulx", 1.0);
    p.scaleY = guardedDoubleAttribute(element, "muly", 1.0);
    p.angle = guardedDoubleAttribute(element, "rot", 0.0);
    layer.materials.addTiledImageMaterial(picture, p, false);
}

} // namespace

// Stops at the first picture that fails; the chunks and children written before it stay where they
// are.
bool writeLayerMaterialsXml(CMangaLayer& layer, TiXmlElement* element, CPackWriter& writer, const std::string& prefix)
{
    for (int32_t i = 0; i < layer.materials.list.count(); ++i) {
        CMangaMaterial& material = *layer.materials.list.at(i);
        const TMaterialPlacement& p = material.placement;
        TiXmlElement item("Material");
        bool ok = true;
        switch (material.type) {
        case CMangaMaterial::typeImage:
            ok = materialWritePicture(item, material, writer, prefix + std::to_string(i));
            break;
        case CMangaMaterial::typeRectFrame:
            item.SetAttribute("type", "frameRect");
            materialSetDouble(item, "x0", p.x0);
            materialSetDouble(item, "y0", p.y0);
            materialSetDouble(item, "x1", p.x1);
            materialSetDouble(item, "y1", p.y1);
            item.SetAttribute("fw", intToString(p.width));
            materialWriteColour(item, p.colour);
            break;
        case CMangaMaterial::typePolygonFrame:
            item.SetAttribute("type", "framePoly");
            item.SetAttribute("num", intToString(int(p.points.size())));
            for (size_t j = 0; j < p.points.size(); ++j) {
                materialSetDouble(item, "x" + std::to_string(j), p.points[j].x);
                materialSetDouble(item, "y" + std::to_string(j), p.points[j].y);
            }
            item.SetAttribute("fw", intToString(p.width));
            materialWriteColour(item, p.colour);
            break;
        // Other kinds still add a "Material" child, without a type. The reader passes over it but
        // counts it, so a picture at position 2 is still looked up as prefix + "2".
        default:
            break;
        }
        // TinyXML inserts a copy of the item, so its attributes must all be set before this line.
        element->InsertEndChild(item);
        if (!ok)
            return false;
    }
    return true;
}

void readLayerMaterialsXml(CMangaLayer& layer, const TiXmlElement* element, CPackReader& reader,
                           const std::string& prefix)
{
    int32_t i = 0;
    for (const TiXmlElement* item : xmlChildElements(element, "Material")) {
        const std::string type = xmlAttributeString(item, "type");
        TMaterialPlacement p;
        if (type == "bitmap") {
            materialReadPicture(layer, item, reader, prefix + std::to_string(i), p);
        } else if (type == "frameRect") {
            p.x0 = guardedDoubleAttribute(item, "x0", 0.0);
            p.y0 = guardedDoubleAttribute(item, "y0", 0.0);
            p.x1 = guardedDoubleAttribute(item, "x1", 100.0);
            p.y1 = guardedDoubleAttribute(item, "y1", 100.0);
            materialReadColour(item, p);
            layer.materials.addMaterial(p, true, false);
        } else if (type == "framePoly") {
            // The count is bounded by the attributes the element can hold.
            const int32_t count = std::min(guardedIntAttribute(item, "num", 0), 65536);
            for (int32_t j = 0; j < count; ++j)
                p.points.push_back(TPoint2(guardedDoubleAttribute(item, ("x" + std::to_string(j)).c_str(), 0.0),
                                           guardedDoubleAttribute(item, ("y" + std::to_string(j)).c_str(), 0.0)));
            materialReadColour(item, p);
            // The second argument tells the frames apart: true for a rectangle, false for a
            // polygon.
            layer.materials.addMaterial(p, false, false);
        }
        // Counted for unknown types as well, to stay in step with the list index used in the chunk
        // names.
        ++i;
    }
    // A layer without materials keeps its empty material image: no levels to rebuild.
    if (i > 0)
        layer.materials.render();
}

} // namespace tolv
