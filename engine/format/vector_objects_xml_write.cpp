/*
 * Turns the vector objects of a layer into "S" elements under a parent, in list order, with
 * attributes chosen by the object's kind. Image and text objects can also own pixels: given a
 * writer, their rows are serialised to a stream and stored as a compressed pack entry. The entry
 * name, prefix plus list index, is repeated in the element's "bin" attribute and is the only link
 * between the two. Without a writer just the XML is produced. A failed pixel write ends the walk
 * and comes back to the caller as false.
 */
#include "engine/format/vector_objects_xml.h"

#include <string>

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/bit_stream.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/manga_layer.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/format/scene3d_xml.h"
#include "engine/format/text_settings_xml.h"
#include "engine/format/xml_number_text.h"
#include "engine/tile/file_tile_list.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Row lists grow their stream in steps of this many bytes.
constexpr uint32_t vectorRowListBlock = 0x100000;

// emit must end every number with a comma, because exactly one trailing character is dropped.
// Points (1,2) and (3,4) build "1,2,3,4," and return "1,2,3,4"; an empty list returns an empty
// text.
template <class List, class Emit>
std::string vectorJoinPoints(const List& list, Emit emit)
{
    std::string text;
    for (const auto& p : list)
        emit(text, p);
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string vectorPointText(const TPointList& list)
{
    return vectorJoinPoints(
        list, [](std::string& text, const TPoint2& p) { text += numberText(p.x) + "," + numberText(p.y) + ","; });
}

// Strokes put three numbers per point into "p" where polygons and lines put two, so a reader has
// to know the kind before it can split the list.
std::string vectorStrokeText(const TVectorStrokePointList& list)
{
    return vectorJoinPoints(list, [](std::string& text, const TVectorStrokePoint& p) {
        text += numberText(p.x) + "," + numberText(p.y) + "," + numberText(p.z) + ",";
    });
}

void vectorWriteBox(TiXmlElement& element, const TRect& rect)
{
    element.SetAttribute("x", numberText(rect.x));
    element.SetAttribute("y", numberText(rect.y));
    element.SetAttribute("w", numberText(rect.w));
    element.SetAttribute("h", numberText(rect.h));
}

// With round off neither attribute is written, so a rate still held in prop is not stored.
void vectorWriteRound(TiXmlElement& element, const TVectorProp& prop)
{
    if (!prop.round)
        return;
    element.SetAttribute("round", "true");
    element.SetAttribute("roundRate", formatDouble(prop.roundRate));
}

// "width", "height" and "bpp" of the image content, then, with a writer, "bin" and its chunk.
bool vectorWriteImage(TiXmlElement& element, CMangaVector& object, CPackWriter* writer, const std::string& name,
                      bool withDpi)
{
    const int32_t bpp = object.bpp;
    // Other depths have no pixel list to go with them. The size picks below would fall through to
    // image1 for them, so known replaces that result with 1 x 1.
    const bool known = bpp == 32 || bpp == 8 || bpp == 1;
    const int32_t w = bpp == 32 ? object.image32.width() : bpp == 8 ? object.image8.width() : object.image1.width();
    const int32_t h = bpp == 32 ? object.image32.height() : bpp == 8 ? object.image8.height() : object.image1.height();
    element.SetAttribute("width", numberText(known ? w : 1));
    element.SetAttribute("height", numberText(known ? h : 1));
    element.SetAttribute("bpp", numberText(bpp));
    // Text objects pass false here, so their elements carry no resolution, zoom or repeat
    // attributes.
    if (withDpi) {
        const TVectorProp& prop = object.prop;
        element.SetAttribute("dpi", numberText(prop.dpi));
        element.SetAttribute("zoomx", numberText(prop.zoomX));
        element.SetAttribute("zoomy", numberText(prop.zoomY));
        element.SetAttribute("repeatx", numberText(prop.repeatX));
        element.SetAttribute("repeaty", numberText(prop.repeatY));
    }
    if (!writer)
        return true;
    element.SetAttribute("bin", name);
    // An unknown depth fails only when pixels were asked for; without a writer the same object has
    // already succeeded above.
    if (!known)
        return false;
    CBitStream stream(vectorRowListBlock);
    const bool serialised = bpp == 32 ? writeRowList(stream, object.image32)
        : bpp == 8                    ? writeRowList(stream, object.image8)
                                      : writeRowList(stream, object.image1);
    // The short circuit keeps a partly serialised stream from being added to the pack.
    return serialised && writePackEntry(*writer, stream.data(), stream.position(), name, TPackEntryHeader::kZlib);
}

bool vectorWriteObject(TiXmlElement& element, CMangaVector& object, CPackWriter* writer, const std::string& name)
{
    const TVectorProp& prop = object.prop;
    // Opaque black is left out, so a missing "c" stands for it. Otherwise the top byte is masked
    // off: 0xff123456 passes on 0x123456, and 0x80000000 is written as plain black because it
    // differs from the default.
    if (prop.color != 0xff000000u)
        element.SetAttribute("c", hexString(prop.color & 0xffffffu, 6));
    element.SetAttribute("aa", boolToString(prop.aa));
    xmlSetAttributeW(&element, "name", prop.name);
    element.SetAttribute("visible", boolToString(prop.visible));
    element.SetAttribute("alpha", numberText(prop.alpha));
    switch (prop.kind) {
    // Strokes get no "type" attribute, unlike the rectangles, polygons, lines and images below.
    case CMangaVector::kindStroke:
        element.SetAttribute("r", numberText(prop.lineWidth));
        if (prop.strokeM != 0.0)
            element.SetAttribute("m", numberText(prop.strokeM));
        // This repeats the opacity already written as "alpha", under a second name and only when
        // it is not the full 255.
        if (prop.alpha != 255)
            element.SetAttribute("a", numberText(prop.alpha));
        element.SetAttribute("p", vectorStrokeText(object.strokePoints));
        break;
    // The three box shapes share x, y, w and h but differ in the rest: only a frame rectangle has
    // a line width, only a plain rectangle has rounding, and a frame rectangle gets no rotation.
    case CMangaVector::kindRect:
    case CMangaVector::kindEllipse:
    case CMangaVector::kindFrameRect:
        element.SetAttribute("type",
                             prop.kind == CMangaVector::kindRect          ? "rect"
                                 : prop.kind == CMangaVector::kindEllipse ? "ellipse"
                                                                          : "frect");
        if (prop.kind == CMangaVector::kindFrameRect)
            element.SetAttribute("r", numberText(prop.lineWidth));
        vectorWriteBox(element, object.rect);
        if (prop.kind == CMangaVector::kindRect)
            vectorWriteRound(element, prop);
        // The turn of a box about its centre is kept, so that a turned shape reads back as drawn.
        if (prop.kind != CMangaVector::kindFrameRect && object.rotation != 0.0)
            element.SetAttribute("rot", formatDouble(object.rotation));
        break;
    case CMangaVector::kindPolygon:
        element.SetAttribute("type", "poly");
        vectorWriteRound(element, prop);
        element.SetAttribute("oddEven", boolToString(prop.oddEven));
        element.SetAttribute("p", vectorPointText(object.points));
        break;
    case CMangaVector::kindFramePolygon:
    case CMangaVector::kindLine:
        element.SetAttribute("type", prop.kind == CMangaVector::kindLine ? "line" : "frame");
        element.SetAttribute("r", numberText(prop.lineWidth));
        element.SetAttribute("p", vectorPointText(object.points));
        break;
    case CMangaVector::kindImage:
        element.SetAttribute("type", "img");
        // Only the position is taken from rect; "width" and "height" come from the pixel content
        // in vectorWriteImage, so a differing rect size is not kept.
        element.SetAttribute("x", numberText(object.rect.x));
        element.SetAttribute("y", numberText(object.rect.y));
        return vectorWriteImage(element, object, writer, name, true);
    case CMangaVector::kindText:
        writeTextXml(&element, object.textStyle);
        // The rectangle's corner is stored as an offset under its own names, apart from whatever
        // the text style has written to the same element.
        element.SetAttribute("ofsx", intToString(object.rect.x));
        element.SetAttribute("ofsy", intToString(object.rect.y));
        return vectorWriteImage(element, object, writer, name, false);
    case CMangaVector::kindFrameSet:
        element.SetAttribute("type", "comic");
        writeComicFrameXml(&element, prop.comicFrame);
        break;
    case CMangaVector::kindScene3D:
        writeScene3DXml(&element, object);
        break;
    // A kind without a case keeps just the common attributes above and counts as written.
    default:
        break;
    }
    return true;
}

} // namespace

bool writeVectorObjectsXml(CMangaLayer& layer, TiXmlElement* parent, CPackWriter* writer, const std::string& prefix)
{
    for (int32_t k = 0; k < layer.vectors.count(); ++k) {
        TiXmlElement element("S");
        // The index counts every object, not just those with pixels, so entry numbers may have
        // gaps: with prefix "v", images at positions 0 and 3 become "v0" and "v3".
        const bool ok = vectorWriteObject(element, *layer.vectors.at(k), writer, prefix + std::to_string(k));
        // TinyXML inserts a copy, so the element has to be complete by now and the local one may
        // go out of scope. The insertion comes before the check, so after a failure the parent
        // also holds the element of the object that failed.
        parent->InsertEndChild(element);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace tolv
