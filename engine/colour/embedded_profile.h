#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

// The ICC profile embedded in a JPEG file: the payloads of its APP2 segments that carry the
// "ICC_PROFILE" identifier, concatenated in file order, up to the first scan. Segments too short
// for their header are skipped; a broken marker ends the walk. Empty when there is none.
std::vector<uint8_t> jpegEmbeddedProfile(const std::u16string& path);
std::vector<uint8_t> jpegEmbeddedProfile(const uint8_t* data, size_t size);

// What a PNG file's iCCP chunk gave.
enum class TPngProfileChunk : int32_t {
    absent,        // no iCCP chunk before the file ends or breaks off
    unknownMethod, // a compression other than zlib: nothing to load
    read,          // the profile, empty when its stream is broken or beyond bounds
};

// The profile of a PNG file's iCCP chunk and what the chunk gave.
std::vector<uint8_t> pngEmbeddedProfile(const std::u16string& path, TPngProfileChunk* chunk);
std::vector<uint8_t> pngEmbeddedProfile(const uint8_t* data, size_t size, TPngProfileChunk* chunk);

} // namespace tolv
