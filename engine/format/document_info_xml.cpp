/*
 * Gets a document's summary or its stored thumbnail without loading the document itself. Both
 * readers parse the XML part and accept it through the same root check. The summary comes from the
 * XML alone and tolerates bad attributes, while the thumbnail reader gives up on them and then
 * fetches the pixel chunk that the XML names.
 */
#include "engine/format/document_xml.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/codec/attribute_number.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_attribute.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/format/guarded_attribute.h"
#include "engine/format/xml_part_parse.h"
#include "engine/image/image32.h"

namespace tolv {

namespace {

// The root element of a native document's XML part; null for any other root.
const TiXmlElement* infoRoot(const TiXmlDocument& xml)
{
    const TiXmlElement* root = xml.RootElement();
    return root && std::string(root->Value()) == "Kziapp" ? root : nullptr;
}

// Comic frame objects of vector layers; one whose sizes do not convert is not counted.
void infoReadComicFrames(TDocInfo& info, const TiXmlElement* layers)
{
    for (const TiXmlElement* layer : xmlChildElements(layers, "Layer")) {
        if (xmlAttributeString(layer, "type") != "vector")
            continue;
        for (const TiXmlElement* object : xmlChildElements(layer, "S")) {
            if (xmlAttributeString(object, "type") != "comic")
                continue;
            // Caught per object, so one bad frame does not end the scan. Each frame read
            // overwrites the same comicFrame, and the count rises only after a read that did not
            // throw.
            try {
                readComicFrameXml(object, info.comicFrame);
                ++info.comicFrameCount;
            } catch (const boost::bad_lexical_cast&) {
            }
        }
    }
}

} // namespace

bool readDocumentInfoXml(TDocInfo& info, const std::u16string& xmlPath)
{
    // Set before anything can fail, so a false return still leaves a 1 x 1 canvas at 600 dpi with
    // no layers.
    info.width = 1;
    info.height = 1;
    info.dpi = 600;
    info.layerCount = 0;
    info.comicFrameCount = 0;
    TiXmlDocument xml;
    if (!loadXmlPartFile(xmlPath, xml))
        return false;
    const TiXmlElement* root = infoRoot(xml);
    if (!root)
        return false;
    info.width = guardedIntAttribute(root, "width", info.width);
    info.height = guardedIntAttribute(root, "height", info.height);
    info.dpi = guardedIntAttribute(root, "dpi", info.dpi);
    if (const TiXmlElement* layers = root->FirstChildElement("Layers")) {
        info.layerCount = xmlChildElementCount(layers, "Layer");
        infoReadComicFrames(info, layers);
    }
    return true;
}

bool readThumbnailXml(CImage32& thumbnail, const std::vector<uint8_t>& xml, const std::u16string& path,
                      uint64_t binStart, int32_t& width, int32_t& height)
{
    TiXmlDocument parsed;
    // The emptiness test must come first, or size() - 1 would wrap around. The vector's last byte
    // is not given to the parser.
    if (xml.empty() || !parseXmlPart(xml.data(), xml.size() - 1, parsed))
        return false;
    const TiXmlElement* root = infoRoot(parsed);
    const TiXmlElement* thumb = root ? root->FirstChildElement("Thumb") : nullptr;
    if (!thumb)
        return false;
    int32_t w = 0;
    int32_t h = 0;
    try {
        // The canvas size goes straight to the caller's variables, so it may be set even when a
        // later step returns false.
        width = textToInt(xmlAttributeString(root, "width"));
        height = textToInt(xmlAttributeString(root, "height"));
        w = textToInt(xmlAttributeString(thumb, "width"));
        h = textToInt(xmlAttributeString(thumb, "height"));
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
    // Negative sizes must be gone before the unsigned casts below. At the upper limit, 32760 x
    // 32760 x 4 is 4292870400 bytes.
    if (w < 0 || h < 0 || w > 32760 || h > 32760)
        return false;
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    if (!readPackEntryFromPath(path, binStart, xmlAttributeString(thumb, "bin"), header, data))
        return false;
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
    // This equality keeps the row copies inside data: 200 x 150 needs 120000 bytes, and the last
    // row covers 119200 up to 120000.
    bool ok = header.rawSize == bytes;
    // A zero width or height with an empty chunk gives a single zeroed pixel rather than a
    // failure.
    if (ok && bytes == 0) {
        ok = thumbnail.resize(1, 1);
        thumbnail.fill(0);
    } else if (ok) {
        ok = thumbnail.resize(w, h);
        for (int32_t y = 0; ok && y < h; ++y)
            std::memcpy(thumbnail.rowWrite(y), data + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    }
    // Failures after the chunk was read clear ok instead of returning, so the buffer is freed on
    // each of those paths.
    std::free(data);
    return ok;
}

} // namespace tolv
