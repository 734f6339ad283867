#pragma once

#include <cstdint>
#include <functional>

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

    bool hasSignature() const { return signature[0] == '8' && signature[1] == 'B' && signature[2] == 'P' && signature[3] == 'S'; }
    // The depth of the layer a flat read gives: 8 for a single-channel grayscale file, 1 for a
    // single-channel bitmap, else 32.
    int32_t flatDepth() const;
    // A file the readers can take: "8BPS" version 1, sides 1..32760, 1..56 channels, 8 bits per
    // channel (1 for bitmaps) and colour modes 0..4.
    bool isReadable() const;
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

// The resolution of block 1005: the mean of the horizontal and vertical 16.16 values, whole.
int32_t psdResolutionDpi(CPsdSource& data);

} // namespace tolv
