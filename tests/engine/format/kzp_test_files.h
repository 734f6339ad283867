#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_writer.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/page/manga_settings.h"

// Files for the native format tests: containers assembled from XML text and chunks, raw bytes in
// and out, and a document with its settings.
namespace kzptest {

struct TChunk {
    std::string name;
    std::vector<uint8_t> data;
};

inline std::u16string path16(const QString& path)
{
    return path.toStdU16String();
}

inline std::vector<uint8_t> readBytes(const std::u16string& path)
{
    std::ifstream in(QString::fromStdU16String(path).toStdString(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(QString::fromStdU16String(path).toStdString(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A container at path holding the XML text and the chunks, stored, in order.
inline bool writeContainer(const QTemporaryDir& dir, const std::u16string& path, const std::string& xml,
                           const std::vector<TChunk>& chunks)
{
    const std::u16string xmlPath = path16(dir.filePath("hand.kzi"));
    const std::u16string binPath = path16(dir.filePath("hand.kzibin"));
    writeBytes(xmlPath, std::vector<uint8_t>(xml.begin(), xml.end()));
    tolv::CPackWriter writer;
    if (!writer.open(binPath))
        return false;
    for (const TChunk& chunk : chunks)
        tolv::writePackEntry(writer, chunk.data.data(), int64_t(chunk.data.size()), chunk.name,
                             tolv::TPackEntryHeader::kStored);
    return tolv::finishPackWriter(writer) && tolv::packKzpContainer(xmlPath, binPath, path);
}

struct TDocument {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
};

} // namespace kzptest
