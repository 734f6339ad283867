#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;
class QSaveFile;

namespace tolv {

class CImage1;
class CImage8;
class CImage32;

// Results of the PNG writers.
enum : int32_t {
    PNG_WRITE_OK = 0,
    PNG_WRITE_NO_OPTIONS = 1, // export options that do not apply to the document
    PNG_WRITE_OPEN_FAILED = 2,
    PNG_WRITE_NO_WRITE_STRUCT = 3,
    PNG_WRITE_NO_INFO_STRUCT = 4,
    PNG_WRITE_FAILED = 5,
    PNG_WRITE_NO_BAND_ROW = 6, // a row buffer of the document export
    PNG_WRITE_NO_ROW = 7,      // the row buffer of an image writer, or a flattened copy
};

// The forms a PNG is written in, by the source's depth and whether its background is opaque.
enum class TPngForm : int32_t {
    palette1, // 1-bit palette of two blacks, entry 0 transparent: ink is black
    gray1,    // 1-bit grey, inverted: ink is black on white
    palette8, // 8-bit palette of 256 blacks, entry i of alpha i: ink v is black at alpha v
    gray8,    // 8-bit grey, inverted: grey 255 - ink
    rgba,     // 8-bit RGB with alpha
    rgb,      // 8-bit RGB, alpha dropped
};

// Resolution as PNG pixels per metre: dpi x 39.37007874015748, truncated (96 dpi is 3779); a
// negative dpi counts as 0.
uint32_t pngPixelsPerMetre(int32_t dpi);

// Whether profile bytes are one of the two faulty standard sRGB profiles that libpng refuses
// (3144 bytes, no profile ID, Adler-32 0xF784F3FB or 0x0398F3FC).
bool isFaultySrgbProfile(const std::vector<uint8_t>& profile);

// An ICC profile to embed; the name is the profile's description.
struct TPngProfile {
    std::string name;
    const std::vector<uint8_t>* bytes = nullptr;
};

// One PNG file written row by row, top first. The file is written beside the path and renamed
// over it by finish, so a failure at any step leaves the file that was there. Chunks: IHDR,
// iCCP (when given), PLTE and tRNS of the palette forms, pHYs, tIME (UTC), image data.
class CPngWriter {
public:
    CPngWriter() = default;
    CPngWriter(const CPngWriter&) = delete;
    CPngWriter& operator=(const CPngWriter&) = delete;
    ~CPngWriter();

    // Creates the file and writes everything before the image data. profile may be null;
    // skipSrgbCheck turns off libpng's refusal of the faulty sRGB profiles. 0 or a code above.
    int32_t begin(const std::u16string& path, int32_t width, int32_t height, TPngForm form, int32_t dpi,
                  const TPngProfile* profile = nullptr, bool skipSrgbCheck = false);
    // The next row in the source's own layout: bits of a CImage1 row, bytes of a CImage8 row or
    // B, G, R, A pixels of a CImage32 row. 0 or PNG_WRITE_FAILED.
    int32_t writeRow(const void* row);
    // Ends the image and renames the file over the path. 0 or PNG_WRITE_FAILED.
    int32_t finish();

private:
    void destroy();

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    QSaveFile* file_ = nullptr;
    TPngForm form_ = TPngForm::rgba;
    int32_t width_ = 0;
    uint8_t* rowBuffer_ = nullptr; // unpacked bits or RGB triples
};

// One flat image as a PNG file at dpi: 1-bit and 8-bit in their palette forms, 32-bit as RGBA.
int32_t writePng(const std::u16string& path, const CImage1& image, int32_t dpi);
int32_t writePng(const std::u16string& path, const CImage8& image, int32_t dpi);
int32_t writePng(const std::u16string& path, const CImage32& image, int32_t dpi);

} // namespace tolv
