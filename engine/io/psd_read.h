#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/progress.h"
#include "engine/io/open_problem.h"

namespace tolv {

class CMangaDocument;
class CMangaLayer;

// What the caller asks of a PSD read, and what it learns.
struct TPsdReadOptions {
    // Each loaded layer that holds one colour becomes a 1-bit or 8-bit layer.
    uint8_t reduceMonochrome = 0;
    // Each loaded layer becomes black ink whose alpha is its darkness.
    uint8_t lumaToAlpha = 0;
    // Set for 8-bit CMYK files only: bit 0 no profile in the file (colours by the simple formula),
    // bit 1 the file's CMYK profile converted to sRGB because no user colour profile is set.
    uint32_t warnings = 0;
    // Why a read failed: a feature named, or the offset where the file is damaged.
    TOpenProblem problem;
};

// Loads a layered PSD file (bitmap, grayscale, indexed, RGB or CMYK, 8 bits per channel) into
// the document: canvas, resolution, guides, the active layer, the ICC profiles and the layers,
// folders from section dividers. A file without layer records gives one layer of the merged image.
// The file is read into a fresh document that replaces the caller's content only on success:
// false, the document as it was, for a file that does not open, is no readable PSD, is cut
// short or damaged anywhere (its merged image too), or whose layers cannot be made; the options'
// problem then says why.
bool readPsd(const std::u16string& path, CMangaDocument& document, TPsdReadOptions& options, ProgressCallback progress);
bool readPsdMemory(const uint8_t* data, size_t size, CMangaDocument& document, TPsdReadOptions& options,
                   ProgressCallback progress);

// The layer's blend mode from a four-character key; "norm" and unknown keys leave it unchanged.
void psdBlendModeFromKey(const uint8_t* key, CMangaLayer& layer);

} // namespace tolv
