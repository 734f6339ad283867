#include "engine/format/brush_file.h"

#include <cstdlib>

#include <tinyxml.h>

#include "engine/brush/manga_brush_engine.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/pack_writer.h"
#include "engine/files/byte_block.h"
#include "engine/files/file.h"
#include "engine/files/file_name_parts.h"
#include "engine/files/file_paths.h"
#include "engine/format/xml_part_parse.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/safe_brush_file_name.h"
#include "engine/script/script_folder.h"
#include "engine/script/script_source.h"

namespace tolv {

namespace {

constexpr char kBrushVersionEntry[] = "_Version_";
constexpr char kBrushPropertyEntry[] = "_Property_";
constexpr char kBrushScriptEntry[] = "_BrushScript_";
constexpr char kBrushImageEntry[] = "_ImageFile_";
constexpr char kBrushFormatEntry[] = "_BrushFormat_";
constexpr int64_t kBrushIntEntryBytes = 4;

bool writeBrushInt(CPackWriter& writer, int32_t value, const char* name)
{
    const auto bits = uint32_t(value);
    const uint8_t bytes[kBrushIntEntryBytes] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                                                uint8_t(bits >> 24)};
    return writePackEntry(writer, bytes, kBrushIntEntryBytes, name, TPackEntryHeader::kStored);
}

// The whole script the record names, from the script folder or the built-in scripts; empty when
// there is none.
std::string brushScriptBytes(const TBrushInfo& brush)
{
    std::u16string path;
    std::string source;
    std::string error;
    if (!resolveScriptPath(safeBrushFileName(brush.scriptFile), brushScriptFolder(), path)
        || !readScriptSource(path, source, error))
        return std::string();
    return source;
}

// Every chunk header of the container, walked once before anything is taken from it: a chunk
// running past the end or declaring more than a brush file may hold rejects the file. The walk
// ends at the first bytes that are no chunk header (a file that is no container has none).
bool brushEntriesSound(CPackReader& reader)
{
    const uint64_t end = reader.fileSize();
    uint64_t position = 0;
    if (!reader.file.rewind())
        return false;
    while (end - position >= uint64_t(TPackEntryHeader::kBytes)) {
        uint8_t bytes[TPackEntryHeader::kBytes];
        if (!reader.file.read(bytes, TPackEntryHeader::kBytes))
            return false;
        TPackEntryHeader header;
        decodePackEntryHeader(bytes, header);
        if (!header.hasMagic())
            return true;
        const uint64_t dataStart = position + uint64_t(TPackEntryHeader::kBytes);
        if (header.storedSize > end - dataStart || header.rawSize > uint64_t(kMaxBrushFileBytes))
            return false;
        position = dataStart + header.storedSize;
        if (header.storedSize > 0 && !reader.file.skip(int64_t(header.storedSize)))
            return false;
    }
    return true;
}

enum class EBrushInt { absent, value, malformed };

// The first 32-bit integer of a stored entry.
EBrushInt readBrushInt(CPackReader& reader, const char* name, int32_t& value)
{
    TPackEntryHeader header;
    if (!findPackEntry(reader, name, header))
        return EBrushInt::absent;
    uint8_t bytes[kBrushIntEntryBytes];
    if (header.compression != TPackEntryHeader::kStored || header.storedSize < kBrushIntEntryBytes
        || !reader.file.read(bytes, kBrushIntEntryBytes))
        return EBrushInt::malformed;
    value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    return EBrushInt::value;
}

// Whether the entry is absent or declares at most limit bytes.
bool brushEntryWithin(CPackReader& reader, const char* name, int64_t limit)
{
    TPackEntryHeader header;
    return !findPackEntry(reader, name, header) || int64_t(header.rawSize) <= limit;
}

// Writes the entry's bytes to a free name in the folder; the record's name becomes that name. A
// failed write leaves no partial file. True when the file was written.
bool extractBrushEntry(CPackReader& reader, const char* name, const std::u16string& folder, std::u16string& fileName)
{
    if (folder.empty() || fileName.empty())
        return false;
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    if (!readPackEntry(reader, name, header, data))
        return false;
    const std::u16string target = uniqueFilePath(brushFolderFilePath(folder, fileName));
    fileName = fileNameOf(target);
    bool written = false;
    {
        CFile file;
        if (file.openWrite(target)) {
            if (header.rawSize > 0)
                file.write(data, int64_t(header.rawSize));
            written = file.flush() && !file.writeFailed;
        }
    }
    std::free(data);
    if (!written)
        removeFile(target);
    return written;
}

void readBrushPropertyEntry(CPackReader& reader, TBrushInfo& brush, int32_t version)
{
    TPackEntryHeader header;
    uint8_t* data = nullptr;
    if (!readPackEntry(reader, kBrushPropertyEntry, header, data))
        return;
    TiXmlDocument document;
    if (parseXmlPart(data, header.rawSize, document)) {
        if (const TiXmlElement* element = document.FirstChildElement("Brush"))
            readBrushProperties(*element, brush, version);
    }
    std::free(data);
}

} // namespace

bool writeBrushFile(const std::u16string& path, const TBrushInfo& brush, const std::u16string& bitmapFolder)
{
    CPackWriter writer;
    if (!writer.open(path))
        return false;
    writeBrushInt(writer, kBrushFileVersion, kBrushVersionEntry);

    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement element("Brush");
    writeBrushProperties(element, brush);
    document.InsertEndChild(element);
    TiXmlPrinter printer;
    document.Accept(&printer);
    writePackEntry(writer, printer.CStr(), int64_t(printer.Size()), kBrushPropertyEntry, TPackEntryHeader::kStored);

    if (brush.kind == kBrushScript) {
        const std::string script = brushScriptBytes(brush);
        if (!script.empty())
            writePackEntry(writer, script.data(), int64_t(script.size()), kBrushScriptEntry, TPackEntryHeader::kStored);
    } else if (brush.usesTipImage()) {
        const std::u16string tipName = safeBrushFileName(brush.tipFile);
        const std::u16string tipPath = brushFolderFilePath(bitmapFolder, tipName);
        CByteBlock tip;
        if (!bitmapFolder.empty() && !tipName.empty() && fileSize(tipPath) <= kMaxBrushFileBytes / 2
            && tip.loadFile(tipPath, 0) && tip.size > 0)
            writePackEntry(writer, tip.data, tip.size, kBrushImageEntry, TPackEntryHeader::kStored);
    }

    writeBrushInt(writer, kBrushFileFormat, kBrushFormatEntry);
    return finishPackWriter(writer);
}

bool readBrushFile(const std::u16string& path, TBrushInfo& brush, const std::u16string& bitmapFolder)
{
    CPackReader reader;
    if (!reader.open(path))
        return false;
    int32_t format = kBrushFileFormat;
    int32_t version = 0;
    // Files older than the format entry have none; one that holds anything else is refused.
    const bool accepted = reader.fileSize() <= uint64_t(kMaxBrushFileBytes) && brushEntriesSound(reader)
        && brushEntryWithin(reader, kBrushPropertyEntry, kMaxBrushPropertyBytes)
        && brushEntryWithin(reader, kBrushScriptEntry, kMaxScriptBytes)
        && readBrushInt(reader, kBrushFormatEntry, format) != EBrushInt::malformed && format == kBrushFileFormat;
    if (!accepted) {
        closePackReader(reader);
        return false;
    }
    if (readBrushInt(reader, kBrushVersionEntry, version) != EBrushInt::value)
        version = 0;

    readBrushPropertyEntry(reader, brush, version);
    if (brush.kind == kBrushScript) {
        // The declarations were read, if at all, from whatever file had the name before: read them
        // again from the script that came with the brush.
        if (extractBrushEntry(reader, kBrushScriptEntry, brushScriptFolder(), brush.scriptFile))
            refreshScriptBrush(brush, false);
    } else if (brush.usesTipImage()) {
        extractBrushEntry(reader, kBrushImageEntry, bitmapFolder, brush.tipFile);
    }
    closePackReader(reader);
    return true;
}

} // namespace tolv
