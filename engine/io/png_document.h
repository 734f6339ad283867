#pragma once

#include <cstdint>
#include <string>

namespace tolv {

class CMangaDocument;
struct TExportOptions;
struct TPNGReadInfo;

// Makes the document the read image: its size, one layer of the read depth holding the image,
// the read resolution, and the embedded profile as its RGB profile with colour management on.
// False, the document unchanged, when nothing was read or the image cannot become a layer.
bool applyToDocument(const TPNGReadInfo& info, CMangaDocument& document);

// Writes the document flattened through the options as a PNG of depthKind 0 (1-bit), 1 (8-bit)
// or 2 (32-bit), rendered and encoded 128 rows at a time. An opaque background gives grey or
// RGB files, another one palettes of black or RGBA. A 32-bit file embeds the document's RGB
// profile when embedProfile is set, colour management is on and the profile is not one of the
// faulty sRGB profiles (unless skipSrgbCheck). The options are resolved against the document;
// the 1-bit form on an opaque background takes transparent white as its background. Codes of
// the PNG writers; another nonzero code is the band renderer's. The file is renamed over the
// path only when complete.
int32_t exportDocumentPng(const std::u16string& path, CMangaDocument& document, TExportOptions& options,
                          int32_t depthKind, bool embedProfile, bool skipSrgbCheck);

} // namespace tolv
