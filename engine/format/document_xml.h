#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/progress.h"
#include "engine/format/save_load_options.h"

namespace tolv {

class CImage32;
class CMangaDocument;

// The XML part of a native document and the document-level chunks ("thumb", "icc_rgb", "icc_cmyk").
// The root element "Kziapp" holds, in order: "CreateTime", "UpdateTime", "Thumb", "Snaps", "Guides",
// "ICCProfiles", "ComicGuide" (when the document has one), "Layers" (one "Layer" per layer, bottom
// first), "Kestrova" (when the document has a cloud artwork id) and "appInfo".

// The binary part goes to pixelPartPath(xmlPath).
bool writeDocumentParts(CMangaDocument& document, const std::u16string& xmlPath, const TSaveOption& option);
// Writes every chunk first (into the option's pack writer when it has one, else into a writer of its
// own on binPath), then the XML part file. Every write raises the document's save counter and gives a
// new document its creation time. False, with no XML part file, when a chunk cannot be written.
// Neither part file of its own is synced to disk: they are parts, and the container copied from
// them is the file made to last.
bool writeDocumentXml(CMangaDocument& document, const std::u16string& xmlPath, const std::u16string& binPath,
                      const TSaveOption& option);

// Reads the XML part into the document, its chunks from the container at path between binStart and
// binEnd (the container's size). False, with the document unchanged, when the container or the XML
// part cannot be opened, the part does not parse or nests too deep, or its root is not "Kziapp".
bool readDocumentXml(CMangaDocument& document, const std::u16string& xmlPath, const std::u16string& path,
                     uint64_t binStart, uint64_t binEnd, TLoadOption& option, ProgressCallback progress);

// The summary without pixels; false only when the part cannot be read, does not parse or has no root.
bool readDocumentInfoXml(TDocInfo& info, const std::u16string& xmlPath);
// The stored thumbnail from the chunk "Thumb" names, and the canvas size. False without a root or
// "Thumb", or when the chunk cannot be read or does not hold exactly width x height pixels.
bool readThumbnailXml(CImage32& thumbnail, const std::vector<uint8_t>& xml, const std::u16string& path,
                      uint64_t binStart, int32_t& width, int32_t& height);

} // namespace tolv
