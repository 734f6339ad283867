/*
 * Rebuilds the objects of a vector layer from its "S" elements. For each element an empty object
 * is appended, the attributes shared by the kinds are read, and the "type" word picks the reader
 * for the rest; scenes, comic frames and text settings go on to their own XML readers. Pixels of
 * image and text objects come from pack chunks whose name is the prefix plus the element's
 * position. Conversion errors are caught per object, so one damaged element does not stop those
 * after it. Thumbnails are made from whatever was read.
 */
#include "engine/format/vector_objects_xml.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>
#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/format/scene3d_xml.h"
#include "engine/format/text_settings_xml.h"
#include "engine/tile/file_tile_list.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Image objects larger than a canvas are not made.
constexpr int32_t vectorMaxImageSide = 32760;

std::string vectorText(const TiXmlElement* element, const char* name)
{
    return xmlAttributeString(element, name);
}

double vectorDouble(const TiXmlElement* element, const char* name)
{
    return textToDouble(vectorText(element, name));
}

// The comma-separated numbers of a point list; empty pieces are dropped.
std::vector<double> vectorNumbers(const std::string& text)
{
    std::vector<double> values;
    // Runs of commas count as one separator: "1,,2" gives two values, so the 2 moves up a place
    // and does not leave a gap.
    const boost::char_separator<char> separator(",");
    const boost::tokenizer<boost::char_separator<char>> pieces(text, separator);
    for (const std::string& piece : pieces)
        values.push_back(textToDouble(piece));
    return values;
}

// Takes the numbers in pairs; a missing last y becomes 0, so "1,2,3" gives (1,2) and (3,0).
TPointList vectorPoints(const std::string& text)
{
    const std::vector<double> values = vectorNumbers(text);
    TPointList list;
    for (size_t i = 0; i < values.size(); i += 2)
        list.push_back(TPoint2(values[i], i + 1 < values.size() ? values[i + 1] : 0.0));
    return list;
}

// Takes the numbers in threes and fills up a short last point with zeros: "1,2,3,4" gives (1,2,3)
// and (4,0,0).
TVectorStrokePointList vectorStrokePoints(const std::string& text)
{
    const std::vector<double> values = vectorNumbers(text);
    TVectorStrokePointList list;
    for (size_t i = 0; i < values.size(); i += 3) {
        TVectorStrokePoint p;
        p.x = values[i];
        p.y = i + 1 < values.size() ? values[i + 1] : 0.0;
        p.z = i + 2 < values.size() ? values[i + 2] : 0.0;
        list.push_back(p);
    }
    return list;
}

// The object gets whatever rows the list gives: a list damaged part way keeps the rows before the damage.
template <class TileImage>
bool vectorDecodeRows(CImageTile<TileImage>& image, int32_t w, int32_t h, const uint8_t* data, uint32_t length)
{
    // Without a buffer of the full size no rows are read, and false keeps the caller from giving
    // the object this image.
    if (!image.resize(w, h))
        return false;
    readRowList(image, data, length);
    return true;
}

// The image content of the chunk, when it holds rows of a depth and size an object can have;
// false when the chunk cannot be read.
bool vectorReadImage(CMangaVector& object, CPackReader& reader, const std::string& name, int32_t w, int32_t h,
                     const std::string& bpp, uint32_t kind)
{
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    if (!readPackEntry(reader, name, header, data))
        return false;
    // Width and height come from the file, so both are held to 1 through 32760 before an image of
    // that size is allocated.
    if (data && w >= 1 && h >= 1 && w <= vectorMaxImageSide && h <= vectorMaxImageSide) {
        // The depth word selects the image type the rows are decoded into. Any other word sets no
        // image, and the chunk still counts as read.
        if (bpp == "32") {
            CImageTile<CImage32> image;
            if (vectorDecodeRows(image, w, h, data, header.rawSize))
                object.setImage32(image, kind);
        } else if (bpp == "8") {
            CImageTile<CImage8> image;
            if (vectorDecodeRows(image, w, h, data, header.rawSize))
                object.setImage8(image, kind);
        } else if (bpp == "1") {
            CImageTile<CImage1> image;
            if (vectorDecodeRows(image, w, h, data, header.rawSize))
                object.setImage1(image, kind);
        }
    }
    // The entry's buffer belongs to this function once readPackEntry succeeds. It is released here
    // whether or not an image was made of it, and free accepts null.
    std::free(data);
    return true;
}

// The caller passes just "rect", "ellipse" or "frect", so the last branch is "frect", the one type
// for which "r" is read. All four box numbers are converted before the shape is set, so a bad one
// leaves the shape unset.
void vectorReadBox(CMangaVector& object, const TiXmlElement* element, const std::string& type)
{
    const double x = vectorDouble(element, "x");
    const double y = vectorDouble(element, "y");
    const double w = vectorDouble(element, "w");
    const double h = vectorDouble(element, "h");
    if (type == "rect")
        object.setRect(x, y, w, h);
    else if (type == "ellipse")
        object.setEllipse(x, y, w, h);
    else
        object.setFrameRect(x, y, w, h, vectorDouble(element, "r"));
}

// Called after the shape is set, so the stored values are the last ones written. A missing
// attribute leaves the property as it is.
void vectorReadRound(CMangaVector& object, const TiXmlElement* element)
{
    const std::string round = vectorText(element, "round");
    if (!round.empty())
        object.prop.round = stringToBool(round) ? 1 : 0;
    const std::string rate = vectorText(element, "roundRate");
    if (!rate.empty())
        object.prop.roundRate = textToDouble(rate);
}

void vectorReadPicture(CMangaVector& object, const TiXmlElement* element, CPackReader* reader, const std::string& name)
{
    const double x = vectorDouble(element, "x");
    const double y = vectorDouble(element, "y");
    const int32_t w = textToInt(vectorText(element, "width"));
    const int32_t h = textToInt(vectorText(element, "height"));
    // Without a reader the picture gets no pixels, but position, zoom, dpi and repeat are still
    // read below.
    if (reader)
        vectorReadImage(object, *reader, name, w, h, vectorText(element, "bpp"), CMangaVector::kindImage);
    // The position is stored as a decimal number and loses its fraction here: 12.7 becomes 12.
    object.setPosition(int32_t(x), int32_t(y));
    TVectorProp& prop = object.prop;
    prop.zoomX = vectorDouble(element, "zoomx");
    prop.zoomY = vectorDouble(element, "zoomy");
    prop.dpi = textToInt(vectorText(element, "dpi"));
    if (!vectorText(element, "repeatx").empty())
        prop.repeatX = textToInt(vectorText(element, "repeatx"));
    if (!vectorText(element, "repeaty").empty())
        prop.repeatY = textToInt(vectorText(element, "repeaty"));
}

// Moves a text object to its stored offset; an offset that does not convert leaves the position.
void vectorPlaceText(CMangaVector& object, const TiXmlElement* element)
{
    try {
        // Both offsets are converted before setPosition is entered, so a good "ofsx" with a bad
        // "ofsy" moves nothing.
        object.setPosition(textToInt(vectorText(element, "ofsx")), textToInt(vectorText(element, "ofsy")));
    } catch (const boost::bad_lexical_cast&) {
    }
}

// Sets an empty text first, which makes this a text object before readTextXml fills its style. The
// stored pixels are used when a chunk can be read; otherwise the text is drawn from the settings.
void vectorReadText(CMangaVector& object, const TiXmlElement* element, CPackReader* reader, const std::string& name)
{
    object.setText(std::u16string());
    readTextXml(element, object.textStyle);
    // Replaces the name read from the "name" attribute: a text object is called by its first line,
    // or gets an empty name when it has no lines.
    object.setName(object.textStyle.lineCount() ? object.textStyle.line(0) : std::u16string());
    // Done before width and height are converted, since a bad number there leaves this function
    // and the offset would be lost.
    vectorPlaceText(object, element);
    const int32_t w = textToInt(vectorText(element, "width"));
    const int32_t h = textToInt(vectorText(element, "height"));
    const std::string bpp = vectorText(element, "bpp");
    if (reader && !bpp.empty() && vectorReadImage(object, *reader, name, w, h, bpp, CMangaVector::kindText)) {
        // Placed a second time once the image is set, so the stored offset is the last position
        // the object is given.
        vectorPlaceText(object, element);
        return;
    }
    object.renderText(object.textStyle);
}

// Reads colour, rotation, name, visibility and alpha before the geometry, so a bad number in a
// point list does not cost them. The name argument is that of the pixel chunk, not of the object,
// and matters to pictures and text alone.
void vectorReadObject(CMangaVector& object, const TiXmlElement* element, CPackReader* reader, const std::string& name)
{
    TVectorProp& prop = object.prop;
    const std::string colour = vectorText(element, "c");
    prop.color = colour.empty() ? 0xff000000u : (hexToInt(colour) | 0xff000000u);
    if (!vectorText(element, "rot").empty())
        object.rotation = vectorDouble(element, "rot");
    // Just the exact word "true" turns this on, and a missing attribute turns it off; a missing
    // "visible" in contrast leaves the flag alone.
    prop.aa = vectorText(element, "aa") == "true" ? 1 : 0;
    object.setName(xmlAttributeWString(element, "name"));
    if (!vectorText(element, "visible").empty())
        prop.visible = stringToBool(vectorText(element, "visible")) ? 1 : 0;
    // Has its own handler, so a damaged alpha keeps the present value and the geometry below is
    // still read.
    try {
        const std::string alpha = vectorText(element, "alpha");
        // Keeps the low eight bits: 255 stays 255, while 300 becomes 44.
        if (!alpha.empty())
            prop.alpha = uint8_t(textToInt(alpha) & 0xff);
    } catch (const boost::bad_lexical_cast&) {
    }
    const std::string type = vectorText(element, "type");
    // An element without a type is a pen stroke: "p" holds its points in threes, and a missing "m"
    // counts as 0.
    if (type.empty()) {
        const std::string m = vectorText(element, "m");
        object.setStroke(vectorStrokePoints(vectorText(element, "p")), vectorDouble(element, "r"),
                         m.empty() ? 0.0 : textToDouble(m), 1);
    } else if (type == "rect" || type == "ellipse" || type == "frect") {
        vectorReadBox(object, element, type);
        vectorReadRound(object, element);
    } else if (type == "poly") {
        object.setPolygon(vectorPoints(vectorText(element, "p")), false, 1.0);
        vectorReadRound(object, element);
        if (!vectorText(element, "oddEven").empty())
            prop.oddEven = stringToBool(vectorText(element, "oddEven")) ? 1 : 0;
    } else if (type == "frame") {
        object.setFramePolygon(vectorPoints(vectorText(element, "p")), vectorDouble(element, "r"));
    } else if (type == "line") {
        object.setLine(vectorPoints(vectorText(element, "p")), false, 0.5, vectorDouble(element, "r"));
    } else if (type == "img") {
        vectorReadPicture(object, element, reader, name);
    } else if (type == "text") {
        vectorReadText(object, element, reader, name);
    } else if (type == "comic") {
        // Makes the object a comic frame before the settings in its properties are filled from the
        // element.
        object.setComicFrame(prop.name);
        readComicFrameXml(element, prop.comicFrame);
    } else if (type == "3d") {
        // A type word that matches no branch sets no shape; the object stays in the list with the
        // shared attributes read above.
        readScene3DXml(element, object);
    }
}

} // namespace

bool readVectorObjectsXml(CMangaLayer& layer, const TiXmlElement* element, CPackReader* reader,
                          const std::string& prefix, ProgressCallback progress)
{
    // Counts the elements beforehand, so that progress can be reported against a fixed total.
    const int32_t n = xmlChildElementCount(element, "S");
    int32_t k = 0;
    for (const TiXmlElement* child : xmlChildElements(element, "S")) {
        int32_t index = -1;
        if (CMangaVector* object = layer.vectors.appendNew(index)) {
            // The object is given its document before it is read, so the readers called below work
            // on an object that already has one.
            object->setDocument(layer.document);
            try {
                // The chunk name follows the element's position: with the prefix "v", the third
                // "S" child reads "v2".
                vectorReadObject(*object, child, reader, prefix + std::to_string(k));
            } catch (const boost::bad_lexical_cast&) {
            }
            // Outside the try block, so an object whose reading broke off gets its thumbnail too.
            object->updateThumbnailSize();
            object->renderThumbnail();
        }
        // The value passed is the zero-based position: four elements report 0, 1, 2 and 3.
        reportProgressCount(progress, k, n);
        // Counts elements, not objects made: it also advances when appendNew gives none, which
        // keeps later elements matched to their own chunks.
        ++k;
    }
    // The layer's own thumbnail is made once, after the loop, when all its objects are in place.
    layer.resizeThumbnail();
    layer.updateThumbnail();
    return true;
}

} // namespace tolv
