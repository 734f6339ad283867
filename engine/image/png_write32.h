#pragma once

#include <cstdint>
#include <string>

namespace tolv {

class CImage32;

// Results of writePng32File.
enum : int32_t {
    PNG_WRITE_OK = 0,
    PNG_WRITE_OPEN_FAILED = 2,
    PNG_WRITE_NO_WRITE_STRUCT = 3,
    PNG_WRITE_NO_INFO_STRUCT = 4,
    PNG_WRITE_FAILED = 5,
};

// Writes the image as an RGBA PNG (8 bits per channel) with the resolution as pixels per metre
// (dpi x 39.37007874015748, truncated; a negative dpi counts as 0) and the current time. The file
// is written beside the path and renamed over it only when complete, so a failure never leaves a
// partial file or destroys the one that was there. Returns 0 on success.
int32_t writePng32File(std::u16string path, const CImage32& image, int32_t dpi);

} // namespace tolv
