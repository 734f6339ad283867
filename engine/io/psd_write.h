#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/byte_buffer.h"
#include "engine/base/progress.h"
#include "engine/image/image32.h"

namespace tolv {

class CMangaDocument;
class CMangaLayer;

// How a PSD file is written.
struct TPsdWriteOptions {
    // Channel and image data packed with PackBits instead of raw.
    uint8_t compress = 1;
    // The colour of 1-bit and 8-bit layers written as black or white by its luminance.
    uint8_t binarizeLayerColors = 0;
    // An 8-bit halftone layer written from its values instead of its dots.
    uint8_t halftoneAsGray = 0;
    // A flat file of a 32-bit or text layer gets no transparency channel.
    uint8_t flatWithoutAlpha = 0;
};

// Encodes the thumbnail (JPEG) into a malloc'd block the writer frees; false when it cannot.
using PsdThumbnailEncoder = bool (*)(const CImage32& image, uint8_t*& data, int32_t& length);

// Writes the document as an 8-bit RGB PSD file: layer records with folders as groups and the
// merged image, or, when psdNeedsLayers says no, the single layer flat (RGB with or without
// alpha, grayscale or bitmap). The file is written beside the path and renamed over it only when
// complete; false, with the old file kept, when anything failed. The document is as before after.
bool writePsd(const std::u16string& path, CMangaDocument& document, const TPsdWriteOptions& options,
              const CImage32* thumbnail, PsdThumbnailEncoder encoder, ProgressCallback progress);
// A flat 8-bit CMYK file of the composited document through the document's RGB-to-CMYK
// transform; false, creating no file, when there is none.
bool writePsdCmyk(const std::u16string& path, CMangaDocument& document, const TPsdWriteOptions& options,
                  const CImage32* thumbnail, PsdThumbnailEncoder encoder);
// Whether the document needs layer records: not one layer, or one that is a vector layer or a
// lone folder, has transparency, materials, an offset or another size than the canvas.
bool psdNeedsLayers(const CMangaDocument& document);
// The blend key written for the layer's mode ("norm" for normal, inverse and unknown modes).
std::string psdBlendKey(const CMangaLayer& layer);

// Image resource blocks, each appended to the buffer.
void writePsdResolutionResource(CByteBuffer& buffer, int32_t dpi);
void writePsdTargetLayerResource(CByteBuffer& buffer, int32_t index);
void writePsdThumbnailResource(CByteBuffer& buffer, const CImage32& image, PsdThumbnailEncoder encoder);
void writePsdGuidesResource(CByteBuffer& buffer, const CMangaDocument& document);
void writePsdIccProfileResource(CByteBuffer& buffer, const std::vector<uint8_t>& profile);

} // namespace tolv
