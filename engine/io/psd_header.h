#pragma once

#include <cstdint>
#include <functional>

#include "engine/image/image8.h"
#include "engine/io/psd_source.h"

namespace tolv {

// The 26-byte header of a PSD file.
struct TPsdHeader {
    uint8_t signature[4] = {};
    uint16_t version = 0;
    uint16_t channels = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint16_t depth = 0;
    uint16_t mode = 0;

    bool hasSignature() const
    {
        return signature[0] == '8' && signature[1] == 'B' && signature[2] == 'P' && signature[3] == 'S';
    }
    // The depth of the layer a flat read gives: 8 for a single-channel grayscale file, 1 for a
    // single-channel bitmap, else 32.
    int32_t flatDepth() const;
    // Sides 1..32760, 1..56 channels, 8 bits per channel (1 for bitmaps) and colour modes 0..4.
    bool hasReadableShape() const;
    // A file the document reader takes: "8BPS" version 1 of a readable shape.
    bool isReadable() const { return hasSignature() && version == 1 && hasReadableShape(); }
};

bool readPsdHeader(CPsdSource& source, TPsdHeader& header);

// Colour mode data: an indexed file's palette (256 red, 256 green, 256 blue; at most 768 bytes
// kept, the rest skipped), else skipped by its length. False when the section reaches past the data.
bool readPsdColourModeData(CPsdSource& source, const TPsdHeader& header, uint8_t palette[768]);

// Walks the image resource blocks, handing each block's id and its data (bounded by the block)
// to visit, and leaves the source at the section's end. False when the section or a block
// reaches past the data.
using PsdResourceVisitor = std::function<void(uint16_t id, CPsdSource& data)>;
bool walkPsdResources(CPsdSource& source, const PsdResourceVisitor& visit);

// One plane of the merged image, raw (compression 0) or packed (1), sized to the header's rows
// of width bytes, or of ceil(width / 8) for bitmaps. Nothing is allocated for fewer bytes than
// the plane needs (packed: 2 for every 128 bytes); false when it cannot be read whole.
bool readPsdMergedPlane(CPsdSource& source, const TPsdHeader& header, uint16_t compression, CImage8& plane);

// The resolution of block 1005: the mean of the horizontal and vertical 16.16 values, whole.
int32_t psdResolutionDpi(CPsdSource& data);

} // namespace tolv
