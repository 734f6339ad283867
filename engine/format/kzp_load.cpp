/*
 * Opens native files to load a whole document, a summary or just the thumbnail. The first two have
 * unpackKzpXml copy the XML part to a temporary file, pass that file to an XML reader and remove
 * it afterwards, while the thumbnail path keeps the XML in memory. Running out of memory while
 * unpacking or reading becomes a false result.
 */
#include "engine/format/kzp_container.h"

#include <new>
#include <string>
#include <vector>

#include "engine/files/file.h"
#include "engine/files/file_paths.h"
#include "engine/files/part_file_name.h"
#include "engine/format/document_xml.h"
#include "engine/format/kzp_header.h"

namespace tolv {

namespace {

bool kzpUnpack(const std::u16string& path, const std::u16string& folder, std::u16string& xmlPath, uint64_t& binStart,
               uint64_t& binEnd)
{
    // Assigned before the checks, so the caller has a path to remove even when unpacking fails;
    // the file may not exist at that point.
    xmlPath = uniquePartFilePath(folder);
    TKzpHeader header;
    std::vector<uint8_t> xml;
    if (folder.empty() || !readKzpXmlPart(path, header, xml))
        return false;
    binStart = header.binStart();
    binEnd = header.binEnd();
    CFile file;
    if (!file.openWrite(xmlPath))
        return false;
    if (!xml.empty())
        file.write(xml.data(), int64_t(xml.size()));
    const bool ok = !file.writeFailed;
    // Closed before returning, because the XML readers open the file again by its path.
    file.close();
    return ok;
}

} // namespace

uint64_t kzpContainerSize(const std::u16string& path)
{
    CFile file;
    TKzpHeader header;
    // 0 is free to mean failure, as a readable header gives at least its own 20 bytes.
    if (!file.openRead(path) || !readKzpHeader(file, header))
        return 0;
    return header.binEnd();
}

bool isKzpFile(const std::u16string& path)
{
    const uint64_t size = kzpContainerSize(path);
    // Lengths of 1000 and 5000, for example, need a file of exactly 6020 bytes; a truncated or
    // extended one is not accepted.
    return size != 0 && int64_t(size) == fileSize(path);
}

bool unpackKzpXml(const std::u16string& path, const std::u16string& folder, std::u16string& xmlPath, uint64_t& binStart,
                  uint64_t& binEnd)
{
    try {
        return kzpUnpack(path, folder, xmlPath, binStart, binEnd);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool readKzpXmlToMemory(const std::u16string& path, std::vector<uint8_t>& xml, uint64_t& binStart, uint64_t& binEnd)
{
    try {
        TKzpHeader header;
        if (!readKzpXmlPart(path, header, xml))
            return false;
        // The extra zero ends the text like a C string, so xml.size() is one more than the
        // header's XML length.
        xml.push_back(0);
        binStart = header.binStart();
        binEnd = header.binEnd();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool loadKzpFile(CMangaDocument& document, const std::u16string& path, void* caller, TLoadOption& option,
                 ProgressCallback progress)
{
    return readKzpFile(document, path, systemTempFolderPath(), caller, option, progress);
}

bool readKzpFile(CMangaDocument& document, const std::u16string& path, const std::u16string& folder, void*,
                 TLoadOption& option, ProgressCallback progress)
{
    std::u16string xmlPath;
    uint64_t binStart = 0;
    uint64_t binEnd = 0;
    bool ok = unpackKzpXml(path, folder, xmlPath, binStart, binEnd);
    // unpackKzpXml catches its own allocation failures; this block covers the document reader, so
    // control still reaches removeFile and the temporary XML does not stay behind.
    try {
        ok = ok && readDocumentXml(document, xmlPath, path, binStart, binEnd, option, progress);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    removeFile(xmlPath);
    return ok;
}

bool loadKzpInfo(const std::u16string& path, TDocInfo& info)
{
    return readKzpInfo(path, systemTempFolderPath(), info);
}

bool readKzpInfo(const std::u16string& path, const std::u16string& folder, TDocInfo& info)
{
    std::u16string xmlPath;
    uint64_t binStart = 0;
    uint64_t binEnd = 0;
    bool ok = unpackKzpXml(path, folder, xmlPath, binStart, binEnd);
    // Same order as in readKzpFile: the failure is caught first, so the temporary file is removed
    // on success and failure alike.
    try {
        ok = ok && readDocumentInfoXml(info, xmlPath);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    removeFile(xmlPath);
    return ok;
}

bool loadKzpThumbnail(CImage32& thumbnail, const std::u16string& path, int32_t& width, int32_t& height)
{
    std::vector<uint8_t> xml;
    uint64_t binStart = 0;
    uint64_t binEnd = 0;
    try {
        // The order matters: xml and binStart are filled by the first call, and the second runs
        // only if that succeeded.
        return readKzpXmlToMemory(path, xml, binStart, binEnd)
            && readThumbnailXml(thumbnail, xml, path, binStart, width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace tolv
