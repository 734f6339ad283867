/*
 * Saves a document as two parts: an XML file that describes it and a sequence of chunks with the
 * thumbnail, colour profiles and layer data. writeDocumentXml picks the chunk writer, docBuildTree
 * fills the XML tree while sending chunks to that writer, and docPrintTo prints the finished tree.
 * The thumbnail and profile elements name their chunk in a bin attribute, which is how a reader
 * finds it. TinyXML's InsertEndChild stores a copy, so an element has to be complete before it is
 * inserted into its parent.
 */
#include "engine/format/document_xml.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/date_time_text.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/xml_attribute.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/files/file.h"
#include "engine/files/part_file_name.h"
#include "engine/format/layer_xml.h"
#include "engine/geometry/rect.h"

namespace tolv {

namespace {

// A 64-bit value stored through its low 32 bits.
std::string docLow32(int64_t value)
{
    // The reader parses time and rev as 32-bit ints, so only the low half is written: 4294967301,
    // which is 2^32 + 5, gives "5".
    return intToString(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// CreateTime passes a null revision and so carries no rev attribute. UpdateTime passes one, and
// docReadPage reads back only that rev, not the update time.
void docWriteTime(TiXmlElement& root, const char* name, int64_t seconds, const int64_t* revision)
{
    TiXmlElement element(name);
    element.SetAttribute("time", docLow32(seconds));
    element.SetAttribute("timeString", formatDateTime(seconds));
    if (revision)
        element.SetAttribute("rev", docLow32(*revision));
    root.InsertEndChild(element);
}

// The flattened document fitted into 256 x 256 as chunk "thumb"; a side that truncates to 0 gives an
// empty chunk.
bool docWriteThumbnail(CMangaDocument& document, CPackWriter& writer, TiXmlElement& root)
{
    TRect size;
    fitAspect(256, 256, document.width, document.height, size);
    std::vector<uint8_t> bytes;
    // A very flat or narrow canvas can lose a side: 10000 x 20 scaled to a width of 256 has a
    // height of 0.512, which truncates to 0. No image is made then, and the chunk is written with
    // no bytes.
    if (size.w > 0 && size.h > 0) {
        CImage32 thumbnail;
        if (!thumbnail.resize(size.w, size.h))
            return false;
        flattenDocument(document, thumbnail);
        // The chunk holds the rows back to back at four bytes per pixel. Copying row by row keeps
        // any padding between image rows out of it. A 256 x 128 thumbnail takes 256 * 128 * 4 =
        // 131072 bytes.
        bytes.resize(size_t(size.w) * size_t(size.h) * 4);
        for (int32_t y = 0; y < size.h; ++y)
            std::memcpy(bytes.data() + size_t(y) * size_t(size.w) * 4, thumbnail.rowRead(y), size_t(size.w) * 4);
    }
    TiXmlElement thumb("Thumb");
    thumb.SetAttribute("width", intToString(size.w));
    thumb.SetAttribute("height", intToString(size.h));
    thumb.SetAttribute("bin", "thumb");
    root.InsertEndChild(thumb);
    return writePackEntry(writer, bytes.data(), int64_t(bytes.size()), "thumb", TPackEntryHeader::kZlib);
}

void docWriteSnaps(const CMangaDocument& document, TiXmlElement& root)
{
    // The position of each word is the snap.type value it stands for, and the range check below
    // depends on there being five. docReadSnap compares against the same words, so a word changed
    // here has to change there too.
    static const char* const types[] = {"para", "radial", "circle", "curve", "vanish"};
    TiXmlElement snaps("Snaps");
    for (const TSnapRuler& snap : document.snaps) {
        TiXmlElement element("Snap");
        xmlSetAttributeW(&element, "name", snap.name);
        if (snap.type >= 0 && snap.type <= 4) {
            element.SetAttribute("type", types[snap.type]);
            if (snap.type == TSnapRuler::typeParallel)
                element.SetAttribute("rad", formatDouble(snap.angle));
            if (snap.type == TSnapRuler::typeRadial || snap.type == TSnapRuler::typeCircle) {
                const TPoint2 centre = snap.points.empty() ? TPoint2() : snap.points.front();
                element.SetAttribute("x", intToString(int(centre.x)));
                element.SetAttribute("y", intToString(int(centre.y)));
            }
            if (snap.type == TSnapRuler::typeCurve)
                element.SetAttribute("ellipse", boolToString(snap.ellipse));
            if (snap.type == TSnapRuler::typeCurve || snap.type == TSnapRuler::typeVanish) {
                // A vanish ruler is written with four points whatever it holds, padded with
                // TPoint2(), to match the four slots docReadSnap creates. A curve writes as many
                // points as it has, even none.
                const size_t count = snap.type == TSnapRuler::typeVanish ? 4 : snap.points.size();
                for (size_t i = 0; i < count; ++i) {
                    const TPoint2 p = i < snap.points.size() ? snap.points[i] : TPoint2();
                    TiXmlElement point("point");
                    point.SetAttribute("x", formatDouble(p.x));
                    point.SetAttribute("y", formatDouble(p.y));
                    element.InsertEndChild(point);
                }
            }
        }
        snaps.InsertEndChild(element);
    }
    root.InsertEndChild(snaps);
}

void docWriteGuides(const CMangaDocument& document, TiXmlElement& root)
{
    TiXmlElement guides("Guides");
    for (const TGuide& guide : document.guides()) {
        TiXmlElement element("Guide");
        element.SetAttribute("dir", intToString(guide.direction));
        element.SetAttribute("pos", formatDouble(guide.position));
        guides.InsertEndChild(element);
    }
    root.InsertEndChild(guides);
}

void docWriteProfiles(const CMangaDocument& document, CPackWriter& writer, TiXmlElement& root)
{
    static const char* const intents[] = {"perceptual", "saturation", "relative", "absolute"};
    const CColorManagement& colour = document.colorManagement;
    TiXmlElement profiles("ICCProfiles");
    profiles.SetAttribute("enabled", boolToString(colour.isEnabled()));
    profiles.SetAttribute("cmykView", boolToString(colour.isCmykView()));
    profiles.SetAttribute("blackPoint", boolToString(colour.getBlackPointCompensation()));
    const int32_t intent = colour.getIntent();
    // An intent outside 0 to 3 is written as "perceptual", which keeps the lookup inside the
    // array.
    profiles.SetAttribute("renderingIntent", intents[intent >= 0 && intent <= 3 ? intent : 0]);
    // A profile that is not loaded or has no bytes gets neither a chunk nor an element. Otherwise
    // both carry the same bin name, which is the only link between them.
    const auto addProfile = [&](bool loaded, const std::vector<uint8_t>& bytes, const char* type, const char* bin) {
        if (!loaded || bytes.empty())
            return;
        writePackEntry(writer, bytes.data(), int64_t(bytes.size()), bin, TPackEntryHeader::kZlib);
        TiXmlElement element("ICCProfile");
        element.SetAttribute("type", type);
        element.SetAttribute("bin", bin);
        profiles.InsertEndChild(element);
    };
    addProfile(colour.hasRgbProfile(), colour.rgbProfileBytes(), "rgb", "icc_rgb");
    addProfile(colour.hasCmykProfile(), colour.cmykProfileBytes(), "cmyk", "icc_cmyk");
    root.InsertEndChild(profiles);
}

void docWriteComicGuide(const CMangaDocument& document, TiXmlElement& root)
{
    const TComicGuide& guide = document.comicGuide;
    // The reader sets present from the mere existence of the element, so a document without a
    // comic guide must not write one, not even with default values.
    if (!guide.present)
        return;
    TiXmlElement element("ComicGuide");
    element.SetAttribute("visible", boolToString(guide.visible));
    element.SetAttribute("spread", boolToString(guide.spread));
    element.SetAttribute("outerWidth", formatDouble(guide.outerWidth));
    element.SetAttribute("outerHeight", formatDouble(guide.outerHeight));
    element.SetAttribute("innerWidth", formatDouble(guide.innerWidth));
    element.SetAttribute("innerHeight", formatDouble(guide.innerHeight));
    element.SetAttribute("nuritashi", formatDouble(guide.bleed));
    element.SetAttribute("spineWidth", formatDouble(guide.spineWidth));
    root.InsertEndChild(element);
}

void docWriteCloud(const CMangaDocument& document, TiXmlElement& root)
{
    // Without a positive artworkId the whole element is left out, artworkType and versions
    // included. The parent id and the two versions then follow the same rule one by one.
    if (document.artworkId <= 0)
        return;
    TiXmlElement element("Kestrova");
    element.SetAttribute("artworkType", document.artworkType);
    element.SetAttribute("artworkId", docLow32(document.artworkId));
    if (document.parentArtworkId > 0)
        element.SetAttribute("parentArtworkId", docLow32(document.parentArtworkId));
    if (document.version > 0)
        element.SetAttribute("version", intToString(document.version));
    if (document.parentVersion > 0)
        element.SetAttribute("parentVersion", intToString(document.parentVersion));
    root.InsertEndChild(element);
}

// Builds the tree and writes every chunk; false when a chunk that must be there cannot be written.
bool docBuildTree(CMangaDocument& document, CPackWriter& writer, const TSaveOption& option, TiXmlElement& root)
{
    root.SetAttribute("width", intToString(document.width));
    root.SetAttribute("height", intToString(document.height));
    root.SetAttribute("dpi", intToString(int(document.getDpi())));
    root.SetAttribute("checkerBG", boolToString(document.checkerBG));
    root.SetAttribute("bgColorR", intToString(document.background.r));
    root.SetAttribute("bgColorG", intToString(document.background.g));
    root.SetAttribute("bgColorB", intToString(document.background.b));

    // One clock reading serves both times, so a document saved for the first time carries equal
    // creation and update times. createTime is filled in only while it is 0, so later saves keep
    // it. Both it and the revision are changed in the document itself, not just in the file.
    const int64_t now = int64_t(std::time(nullptr));
    if (document.createTime == 0)
        document.createTime = now;
    // Raised before UpdateTime is written, so the file holds the new number: revision 4 in memory
    // is saved as rev 5.
    ++document.revision;
    docWriteTime(root, "CreateTime", document.createTime, nullptr);
    docWriteTime(root, "UpdateTime", now, &document.revision);
    if (!docWriteThumbnail(document, writer, root))
        return false;
    docWriteSnaps(document, root);
    docWriteGuides(document, root);
    docWriteProfiles(document, writer, root);
    docWriteComicGuide(document, root);

    TiXmlElement layers("Layers");
    layers.SetAttribute("active", intToString(document.layers.count() ? document.getActiveIndex() : -1));
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        if (option.progress)
            option.progress(i);
        if (!writeLayerXml(&layers, writer, *document.getLayer(i), i, option))
            return false;
    }
    root.InsertEndChild(layers);

    docWriteCloud(document, root);
    TiXmlElement app("appInfo");
    app.SetAttribute("name", "Kestrova Redud");
    app.SetAttribute("rev", "106");
    app.SetAttribute("bitType", "64");
    root.InsertEndChild(app);
    return true;
}

bool docPrintTo(const TiXmlDocument& xml, const std::u16string& path)
{
    TiXmlPrinter printer;
    xml.Accept(&printer);
    CFile file;
    if (!file.openWrite(path))
        return false;
    file.write(printer.CStr(), int64_t(printer.Size()));
    // The part is copied into the container, which is the copy made to last.
    const bool ok = file.flushBuffers() && !file.writeFailed;
    file.close();
    return ok;
}

} // namespace

bool writeDocumentParts(CMangaDocument& document, const std::u16string& xmlPath, const TSaveOption& option)
{
    return writeDocumentXml(document, xmlPath, pixelPartPath(xmlPath), option);
}

bool writeDocumentXml(CMangaDocument& document, const std::u16string& xmlPath, const std::u16string& binPath,
                      const TSaveOption& option)
{
    // With a writer supplied in option, the chunks go to it, binPath is never opened, and
    // finishing that writer is left to the caller. Otherwise own is opened on binPath, and each
    // return after that has to close or finish it.
    CPackWriter own;
    CPackWriter* writer = option.packWriter;
    if (!writer) {
        if (!own.open(binPath))
            return false;
        own.durable = false;
        writer = &own;
    }
    TiXmlElement root("Kziapp");
    if (!docBuildTree(document, *writer, option, root)) {
        if (writer == &own) {
            // The tree stopped partway, so the chunk file is incomplete; own is marked as failed
            // before it is closed. A writer from option is left as it is for its caller.
            own.file.writeFailed = 1;
            closePackWriter(own);
        }
        return false;
    }
    TiXmlDocument xml;
    xml.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    xml.InsertEndChild(root);
    const bool printed = docPrintTo(xml, xmlPath);
    if (writer != &own)
        return printed;
    // finishPackWriter stands on the left so that it runs even when printing failed; with the
    // operands swapped, a failed print would skip it and leave own unfinished.
    return finishPackWriter(own) && printed;
}

} // namespace tolv
