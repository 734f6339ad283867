#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/progress.h"
#include "engine/format/save_load_options.h"

namespace tolv {

class CImage32;
class CMangaDocument;

// A native document file: a 20-byte header (the magic "kzipack" and a zero byte, a reserved word 0,
// the XML length and the binary length, each unsigned 32-bit little-endian), the XML part, then the
// chunk sequence of the binary part. A valid file is exactly 20 + both lengths long, below 2 GiB.
//
// Part files go into the caller's folder (the engine's private temporary folder by default) under
// names no other save or load shares. Every procedure reports failure only through its result.

// 20 + both lengths as the header states them; 0 without a file, a readable header or the magic.
uint64_t kzpContainerSize(const std::u16string& path);
// The stated size is not 0 and equals the file's.
bool isKzpFile(const std::u16string& path);

// Writes the document as a native file at path and verifies it. The container is written beside
// the target and replaces it only once verified, so a failed save leaves the previous file intact.
bool saveKzpFile(CMangaDocument& document, const std::u16string& path, const TSaveOption& option);
bool saveKzpFileInFolder(CMangaDocument& document, const std::u16string& path, const std::u16string& folder,
                         const TSaveOption& option);
// The XML part parses, and every pixel layer's chunk is present in the binary part (only chunk
// headers are walked; nothing is decompressed).
bool verifyKzpFile(const std::u16string& path);
// Joins two part files behind a header at the target (written beside it, then renamed over it).
// The part files stay where they are.
bool packKzpContainer(const std::u16string& xmlPath, const std::u16string& binPath, const std::u16string& target);
// Checks the header (magic, reserved word 0, lengths adding up to the file's size) and copies the XML
// part to a new file in folder. binStart and binEnd are 20 + Lx and 20 + Lx + Lb.
bool unpackKzpXml(const std::u16string& path, const std::u16string& folder, std::u16string& xmlPath, uint64_t& binStart,
                  uint64_t& binEnd);
// The XML part followed by one zero byte, read without temporary files.
bool readKzpXmlToMemory(const std::u16string& path, std::vector<uint8_t>& xml, uint64_t& binStart, uint64_t& binEnd);

// Loads a native file into the document. A failed load leaves the document as it was. The caller
// record is handed through unread.
bool loadKzpFile(CMangaDocument& document, const std::u16string& path, void* caller, TLoadOption& option,
                 ProgressCallback progress);
bool readKzpFile(CMangaDocument& document, const std::u16string& path, const std::u16string& folder, void* caller,
                 TLoadOption& option, ProgressCallback progress);
// The summary: canvas size, resolution, layer count and comic frames, without pixels.
bool loadKzpInfo(const std::u16string& path, TDocInfo& info);
bool readKzpInfo(const std::u16string& path, const std::u16string& folder, TDocInfo& info);
// The stored thumbnail and the document's canvas size.
bool loadKzpThumbnail(CImage32& thumbnail, const std::u16string& path, int32_t& width, int32_t& height);

} // namespace tolv
