/*
 * Rebuilds a document from its XML part and from the chunks that part names in the container's
 * binary part. readDocumentXml opens both sources; docReadParsed then checks the root and canvas
 * size, empties the document and fills in page settings, lists, colour profiles, comic guide and
 * layers, in that order. The profile and layer steps share one CPackReader, so its start offset
 * has to be set before either runs. Among the numbers read here, only width and height are
 * mandatory; the others fall back to defaults.
 */
#include "engine/format/document_xml.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/layer_pyramids_rebuild.h"
#include "engine/document/manga_document.h"
#include "engine/format/guarded_attribute.h"
#include "engine/format/layer_xml.h"
#include "engine/format/xml_part_parse.h"

namespace tolv {

namespace {

constexpr int docMaxSnaps = 10;

// A coordinate that is absent, empty or not a number reads as 0.
double docCoordinate(const TiXmlElement* element, const char* name)
{
    return guardedDoubleAttribute(element, name, 0.0);
}

// The type text decides which attributes are read. A "para" ruler sets only the angle and relies
// on the type a fresh TSnapRuler starts with; a text that matches no branch leaves just the name
// filled in.
void docReadSnap(const TiXmlElement* element, TSnapRuler& snap)
{
    snap.name = xmlAttributeWString(element, "name");
    const std::string type = xmlAttributeString(element, "type");
    if (type == "para") {
        snap.angle = docCoordinate(element, "rad");
    } else if (type == "radial" || type == "circle") {
        snap.type = type == "radial" ? TSnapRuler::typeRadial : TSnapRuler::typeCircle;
        // Centres are whole pixels, truncated toward zero.
        snap.points.push_back(
            TPoint2(double(int(docCoordinate(element, "x"))), double(int(docCoordinate(element, "y")))));
    } else if (type == "curve") {
        snap.type = TSnapRuler::typeCurve;
        snap.ellipse = stringToBool(xmlAttributeString(element, "ellipse")) ? 1 : 0;
        for (const TiXmlElement* point : xmlChildElements(element, "point"))
            snap.points.push_back(TPoint2(docCoordinate(point, "x"), docCoordinate(point, "y")));
    } else if (type == "vanish") {
        snap.type = TSnapRuler::typeVanish;
        // A vanish ruler always holds four points: the slots are created first and then
        // overwritten in file order. With two point elements, slots 2 and 3 stay at TPoint2(); a
        // fifth element ends the loop, since points[4] would lie outside the vector.
        snap.points.assign(4, TPoint2());
        size_t i = 0;
        for (const TiXmlElement* point : xmlChildElements(element, "point")) {
            if (i == 4)
                break;
            snap.points[i++] = TPoint2(docCoordinate(point, "x"), docCoordinate(point, "y"));
        }
    }
}

void docReadProfiles(CMangaDocument& document, const TiXmlElement* element, CPackReader& reader)
{
    // The index of each word is the value passed to setIntent. docWriteProfiles uses the same list
    // in the same order, so reordering one list alone would change what saved files mean.
    static const char* const intents[] = {"perceptual", "saturation", "relative", "absolute"};
    CColorManagement& colour = document.colorManagement;
    colour.setEnabled(parseBool(xmlAttributeString(element, "enabled"), false));
    colour.setCmykView(parseBool(xmlAttributeString(element, "cmykView"), false));
    colour.setBlackPointCompensation(parseBool(xmlAttributeString(element, "blackPoint"), true));
    const std::string intent = xmlAttributeString(element, "renderingIntent");
    for (int32_t i = 0; i < 4; ++i)
        if (intent == intents[i])
            colour.setIntent(i);
    for (const TiXmlElement* profile : xmlChildElements(element, "ICCProfile")) {
        const std::string type = xmlAttributeString(profile, "type");
        if (type != "rgb" && type != "cmyk")
            continue;
        TPackEntryHeader header;
        uint8_t* data = nullptr;
        if (readPackEntry(reader, xmlAttributeString(profile, "bin"), header, data) && data
            && header.rawSize <= colorProfileMaxBytes) {
            if (type == "rgb")
                colour.setRgbProfile(data, header.rawSize);
            else
                colour.setCmykProfile(data, header.rawSize);
        }
        // Runs for accepted and rejected chunks alike, since a chunk over the size limit also
        // leaves a buffer behind; free does nothing on null.
        std::free(data);
    }
}

void docReadComicGuide(CMangaDocument& document, const TiXmlElement* element)
{
    TComicGuide& guide = document.comicGuide;
    guide.present = 1;
    guide.visible = parseBool(xmlAttributeString(element, "visible"), false) ? 1 : 0;
    guide.spread = parseBool(xmlAttributeString(element, "spread"), false) ? 1 : 0;
    guide.outerWidth = guardedDoubleAttribute(element, "outerWidth", 2.0);
    guide.outerHeight = guardedDoubleAttribute(element, "outerHeight", 2.0);
    guide.innerWidth = guardedDoubleAttribute(element, "innerWidth", 1.0);
    guide.innerHeight = guardedDoubleAttribute(element, "innerHeight", 1.0);
    guide.bleed = guardedDoubleAttribute(element, "nuritashi", 0.3);
    guide.spineWidth = guardedDoubleAttribute(element, "spineWidth", 0.0);
}

// -1 marks an id or version the element does not state. docWriteCloud omits values of 0 or less,
// so an unstated parent stays unstated after a load and a save.
void docReadCloud(CMangaDocument& document, const TiXmlElement* element)
{
    document.artworkType = xmlAttributeString(element, "artworkType");
    document.artworkId = guardedInt64Attribute(element, "artworkId", -1);
    document.parentArtworkId = guardedInt64Attribute(element, "parentArtworkId", -1);
    document.version = guardedIntAttribute(element, "version", -1);
    document.parentVersion = guardedIntAttribute(element, "parentVersion", -1);
}

void docReadPage(CMangaDocument& document, const TiXmlElement* root, TLoadOption& option)
{
    document.setDpi(guardedIntAttribute(root, "dpi", 0));
    document.checkerBG = parseBool(xmlAttributeString(root, "checkerBG"), true) ? 1 : 0;
    // An absent or empty attribute leaves the byte alone, and a text that is not a number falls
    // back to the byte's present value. Larger numbers keep their low eight bits: 300 is stored as
    // 44.
    const auto readByte = [root](const char* name, uint8_t& byte) {
        if (!xmlAttributeString(root, name).empty())
            byte = uint8_t(guardedIntAttribute(root, name, byte) & 0xFF);
    };
    readByte("bgColorR", document.background.r);
    readByte("bgColorG", document.background.g);
    readByte("bgColorB", document.background.b);
    if (const TiXmlElement* cloud = root->FirstChildElement("Kestrova"))
        docReadCloud(document, cloud);
    if (const TiXmlElement* created = root->FirstChildElement("CreateTime")) {
        // Read as a 32-bit int, the width docLow32 writes, and then widened. The caller gets the
        // time through option as well; without the element, noCreateTime is set instead.
        document.createTime = int64_t(guardedIntAttribute(created, "time", 0));
        option.createTime = document.createTime;
    } else {
        option.noCreateTime = 1;
    }
    if (const TiXmlElement* updated = root->FirstChildElement("UpdateTime"))
        document.revision = int64_t(guardedIntAttribute(updated, "rev", 0));
}

void docReadLists(CMangaDocument& document, const TiXmlElement* root, CPackReader& reader)
{
    // Both lists are emptied even when the file has no Snaps or Guides element, so nothing from
    // before the load can remain in them.
    document.snaps.clear();
    if (const TiXmlElement* snaps = root->FirstChildElement("Snaps"))
        for (const TiXmlElement* element : xmlChildElements(snaps, "Snap")) {
            if (int(document.snaps.size()) == docMaxSnaps)
                break;
            TSnapRuler snap;
            docReadSnap(element, snap);
            document.snaps.push_back(std::move(snap));
        }
    document.guides().clear();
    if (const TiXmlElement* guides = root->FirstChildElement("Guides"))
        for (const TiXmlElement* element : xmlChildElements(guides, "Guide")) {
            TGuide guide;
            guide.direction = guardedIntAttribute(element, "dir", 0);
            guide.position = docCoordinate(element, "pos");
            document.guides().push_back(guide);
        }
    if (const TiXmlElement* profiles = root->FirstChildElement("ICCProfiles"))
        docReadProfiles(document, profiles, reader);
    if (const TiXmlElement* guide = root->FirstChildElement("ComicGuide"))
        docReadComicGuide(document, guide);
}

// Everything that can refuse the part is checked before the document is touched.
bool docReadParsed(CMangaDocument& document, const TiXmlDocument& xml, CPackReader& reader, uint64_t binStart,
                   TLoadOption& option, ProgressCallback progress)
{
    const TiXmlElement* root = xml.RootElement();
    if (!root || std::string(root->Value()) != "Kziapp")
        return false;
    int32_t w = 0;
    int32_t h = 0;
    // The size has no fallback: a width or height whose conversion throws refuses the file while
    // the document is still unchanged.
    try {
        w = textToInt(xmlAttributeString(root, "width"));
        h = textToInt(xmlAttributeString(root, "height"));
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
    // Profile and layer chunks lie in the binary part, so the reader must know where it begins
    // before docReadLists or readLayerXml uses it. With an XML part of 1000 bytes, binStart is 20
    // + 1000 = 1020.
    reader.setStartOffset(binStart);
    // Has to be taken before clearToEmpty: it is the last layer index of the document being
    // replaced, used when the file states no active layer.
    int32_t active = document.layers.count() - 1;
    if (!document.clearToEmpty(w, h))
        return false;
    docReadPage(document, root, option);
    docReadLists(document, root, reader);
    if (const TiXmlElement* layers = root->FirstChildElement("Layers")) {
        active = guardedIntAttribute(layers, "active", active);
        const int32_t count = xmlChildElementCount(layers, "Layer");
        int32_t i = 0;
        std::vector<CMangaLayer*> levelsToBuild;
        for (const TiXmlElement* element : xmlChildElements(layers, "Layer")) {
            if (i == CMangaDocument::maxLayers)
                break;
            reportProgressCount(progress, i, count);
            readLayerXml(document, element, i, reader, option, levelsToBuild);
            ++i;
        }
        oweLayerPyramids(levelsToBuild);
    }
    // A file without layers is given one here, before the ids are renumbered and the active layer
    // is chosen.
    if (document.layers.count() == 0) {
        int32_t index = -1;
        document.addLayer32(index, false, false);
    }
    document.renumberLayerIds();
    // The stored index may not fit the layers actually read: 7 with three layers becomes 2, and
    // the -1 written for an empty document becomes 0. The inner max keeps the upper bound from
    // dropping below the lower one, which std::clamp does not allow.
    document.setActiveLayer(std::clamp(active, 0, std::max(document.layers.count() - 1, 0)));
    document.invalidateComposite();
    return true;
}

bool docOpenContainer(CPackReader& reader, const std::u16string& path, uint64_t binEnd)
{
    // binEnd comes from the header read earlier, so a file whose length no longer matches it is
    // refused.
    return reader.open(path) && reader.fileSize() == binEnd;
}

} // namespace

bool readDocumentXml(CMangaDocument& document, const std::u16string& xmlPath, const std::u16string& path,
                     uint64_t binStart, uint64_t binEnd, TLoadOption& option, ProgressCallback progress)
{
    CPackReader reader;
    TiXmlDocument xml;
    // Layers past the document's limit are never read: they are cut before the part is parsed.
    const TXmlChildLimit layerLimit{"Layers", "Layer", CMangaDocument::maxLayers};
    if (!docOpenContainer(reader, path, binEnd) || !loadXmlPartFile(xmlPath, xml, layerLimit))
        return false;
    return docReadParsed(document, xml, reader, binStart, option, progress);
}

} // namespace tolv
