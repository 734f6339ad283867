/*
 * A save writes an XML part and a pixel part into a working folder, joins them into one file
 * beside the target, reads that file back and renames it over the target. The rename is the last
 * step, so a failure before it leaves the joined file to be deleted instead. Packing takes two
 * parts that already exist and shares the join and the rename. Saving and verifying report running
 * out of memory as false.
 */
#include "engine/format/kzp_container.h"

#include <new>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_attribute.h"
#include "engine/files/file_paths.h"
#include "engine/files/part_file_name.h"
#include "engine/format/document_xml.h"
#include "engine/format/kzp_header.h"
#include "engine/format/xml_part_parse.h"

namespace tolv {

namespace {

// The file the target named before is freed on the pool: a large one keeps the save waiting.
bool kzpReplace(const std::u16string& written, const std::u16string& target)
{
    return renameReplacing(written, target);
}

// Layers of these kinds cannot be read without their pixel chunk.
bool kzpNeedsChunk(const std::string& type)
{
    return type == "32bpp" || type == "8bpp" || type == "1bpp" || type == "text";
}

// The chunk named by a layer's "bin" is looked up only for the kinds that need one, so vector and
// folder layers pass without a lookup. One missing chunk fails the whole file.
bool kzpVerify(const std::u16string& path)
{
    TKzpHeader header;
    std::vector<uint8_t> xml;
    TiXmlDocument parsed;
    if (!isKzpFile(path) || !readKzpXmlPart(path, header, xml) || !parseXmlPart(xml.data(), xml.size(), parsed))
        return false;
    CPackReader reader;
    if (!reader.open(path))
        return false;
    // Entries are looked up from the start of the binary part, which is known only once the header
    // has been read above.
    reader.setStartOffset(header.binStart());
    const TiXmlElement* root = parsed.FirstChildElement("Kziapp");
    const TiXmlElement* layers = root ? root->FirstChildElement("Layers") : nullptr;
    if (!layers)
        return true;
    for (const TiXmlElement* layer : xmlChildElements(layers, "Layer")) {
        TPackEntryHeader entry;
        if (kzpNeedsChunk(xmlAttributeString(layer, "type"))
            && !findPackEntry(reader, xmlAttributeString(layer, "bin"), entry))
            return false;
    }
    return true;
}

bool kzpSave(CMangaDocument& document, const std::u16string& path, const std::u16string& folder,
             const TSaveOption& option)
{
    if (folder.empty())
        return false;
    removeKilledSaveLeftovers(path);
    const std::u16string xmlPath = uniquePartFilePath(folder);
    const std::u16string binPath = pixelPartPath(xmlPath);
    const std::u16string beside = besidePath(path);
    // A part of no bytes is no document: the save fails before the target is touched.
    bool ok = writeDocumentParts(document, xmlPath, option) && fileSize(xmlPath) > 0 && fileSize(binPath) > 0
        && joinKzpParts(xmlPath, binPath, beside);
    // Both parts go whether or not the join worked; the steps below use only the joined file.
    removeFile(xmlPath);
    removeFileReleasing(binPath);
    // The order of the && matters: a file that fails the check never reaches the rename.
    ok = ok && kzpVerify(beside) && kzpReplace(beside, path);
    if (!ok)
        removeFile(beside);
    return ok;
}

} // namespace

bool saveKzpFile(CMangaDocument& document, const std::u16string& path, const TSaveOption& option)
{
    return saveKzpFileInFolder(document, path, systemTempFolderPath(), option);
}

bool saveKzpFileInFolder(CMangaDocument& document, const std::u16string& path, const std::u16string& folder,
                         const TSaveOption& option)
{
    try {
        return kzpSave(document, path, folder, option);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool verifyKzpFile(const std::u16string& path)
{
    try {
        return kzpVerify(path);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Unlike a save, this deletes neither input part itself and renames without kzpVerify.
bool packKzpContainer(const std::u16string& xmlPath, const std::u16string& binPath, const std::u16string& target)
{
    const std::u16string beside = besidePath(target);
    const bool ok = joinKzpParts(xmlPath, binPath, beside) && kzpReplace(beside, target);
    if (!ok)
        removeFile(beside);
    return ok;
}

} // namespace tolv
