/*
 * Streams an image into a PNG row by row through libpng, into a QSaveFile that replaces the target
 * only when finish commits it. CPngWriter expects begin, then one writeRow per image row from the
 * top, then finish; the writePng overloads run that sequence for a whole image. The form picked in
 * begin decides the colour type, the libpng transformations and whether rows are first unpacked
 * into rowBuffer_. A libpng error jumps back into the small helper that made the call, which
 * returns false, and the writer then destroys its state and returns a code.
 */
#include "engine/image/png_write.h"

#include <png.h>
#include <zlib.h>

#include <QSaveFile>
#include <QString>
#include <csetjmp>
#include <cstdlib>
#include <ctime>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

namespace {

constexpr double pngWritePixelsPerMetrePerDpi = 39.37007874015748;
constexpr size_t pngWriteFaultySrgbSize = 3144;
// zlib's level 3 under libpng's row filters: about a third of the default level's time, for files
// about a sixth larger on painted pages.
constexpr int pngWriteZlibLevel = 3;

// A short write counts as an error: png_error ends in pngWriteFail, which jumps out of the libpng
// call in progress, so nothing after it runs.
void pngWriteToSaveFile(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<QSaveFile*>(png_get_io_ptr(png));
    if (file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

// Has to exist although it does nothing: given a null flush function, libpng would fall back to
// its own, which treats the I/O pointer as a stdio FILE.
void pngWriteFlushNothing(png_structp)
{
}

void pngWriteIgnoreWarning(png_structp, png_const_charp)
{
}

// Errors come back as result codes: nothing is printed, the write returns through its setjmp.
[[noreturn]] void pngWriteFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

bool pngFormIsPalette(TPngForm form)
{
    return form == TPngForm::palette1 || form == TPngForm::palette8;
}

bool pngFormIsOneBit(TPngForm form)
{
    return form == TPngForm::palette1 || form == TPngForm::gray1;
}

// Everything before the image data. libpng leaves by a long jump on an error, so this holds no
// object with a destructor.
bool pngWriteHeader(png_structp png, png_infop info, QSaveFile* file, int32_t width, int32_t height, TPngForm form,
                    int32_t dpi, const TPngProfile* profile)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, file, pngWriteToSaveFile, pngWriteFlushNothing);
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    switch (form) {
    case TPngForm::palette1:
        depth = 1;
        colourType = PNG_COLOR_TYPE_PALETTE;
        break;
    case TPngForm::gray1:
        depth = 1;
        colourType = PNG_COLOR_TYPE_GRAY;
        break;
    case TPngForm::palette8:
        colourType = PNG_COLOR_TYPE_PALETTE;
        break;
    case TPngForm::gray8:
        colourType = PNG_COLOR_TYPE_GRAY;
        break;
    case TPngForm::rgba:
        break;
    case TPngForm::rgb:
        colourType = PNG_COLOR_TYPE_RGB;
        break;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, pngWriteZlibLevel);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The tIME chunk holds UTC, hence gmtime_r; if the conversion fails the chunk is simply left
    // out.
    if (gmtime_r(&now, &utc)) {
        png_time stamp;
        png_convert_from_struct_tm(&stamp, &utc);
        png_set_tIME(png, info, &stamp);
    }
    const png_uint_32 perMetre = pngPixelsPerMetre(dpi);
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    if (pngFormIsPalette(form)) {
        // Every entry black; the transparency of entry i is what makes ink visible.
        png_color palette[256] = {};
        png_byte alpha[256];
        const int count = form == TPngForm::palette1 ? 2 : 256;
        // With palette1, index 0 is clear and 1 opaque; with palette8 the index is the alpha
        // itself, so a pixel of 128 shows as half-transparent black.
        for (int i = 0; i < count; ++i)
            alpha[i] = form == TPngForm::palette1 ? png_byte(i ? 255 : 0) : png_byte(i);
        png_set_PLTE(png, info, palette, count);
        png_set_tRNS(png, info, alpha, count, nullptr);
    }
    if (profile && profile->bytes && !profile->bytes->empty())
        png_set_iCCP(png, info, profile->name.c_str(), PNG_COMPRESSION_TYPE_BASE, profile->bytes->data(),
                     png_uint_32(profile->bytes->size()));
    // The row transformations below come after this call, because writing the header resets the
    // row depth that png_set_packing changes.
    png_write_info(png, info);
    if (pngFormIsOneBit(form))
        png_set_packing(png);
    // The images store ink as high values while PNG grey has 0 as black, so an 8-bit 255 is
    // written as 0 and an empty pixel becomes white.
    if (form == TPngForm::gray1 || form == TPngForm::gray8)
        png_set_invert_mono(png);
    // Pixels lie in memory as B, G, R, A. The rgb form needs no such call, since writeRow already
    // reorders its bytes.
    if (form == TPngForm::rgba)
        png_set_bgr(png);
    return true;
}

bool pngWriteOneRow(png_structp png, png_const_bytep row)
{
    // Each step sets its own jump target: the one set in pngWriteHeader became invalid when that
    // function returned.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_row(png, row);
    return true;
}

bool pngWriteEnd(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

bool pngWriteSetSkipSrgbCheck(png_structp png)
{
    // png_set_option returns the previous setting, so only PNG_OPTION_INVALID means that this
    // libpng lacks the option.
    return png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON) != PNG_OPTION_INVALID;
}

// An early return destroys the writer, which cancels the save, so a failed write leaves an
// existing file at the path as it was.
template <class Image>
int32_t pngWriteImage(const std::u16string& path, const Image& image, TPngForm form, int32_t dpi)
{
    CPngWriter writer;
    if (const int32_t code = writer.begin(path, image.width, image.height, form, dpi))
        return code;
    for (int32_t y = 0; y < image.height; ++y)
        if (const int32_t code = writer.writeRow(image.rowRead(y)))
            return code;
    return writer.finish();
}

} // namespace

uint32_t pngPixelsPerMetre(int32_t dpi)
{
    // The fraction is cut off, not rounded: 72 dpi is 2834.6 and gives 2834. A negative dpi counts
    // as 0.
    return uint32_t(double(dpi < 0 ? 0 : dpi) * pngWritePixelsPerMetrePerDpi);
}

bool isFaultySrgbProfile(const std::vector<uint8_t>& profile)
{
    // This test also keeps the index loop below in range; the checksum is computed only for a
    // profile that passes both.
    if (profile.size() != pngWriteFaultySrgbSize)
        return false;
    for (size_t i = 84; i < 100; ++i)
        if (profile[i] != 0)
            return false;
    const uLong sum = adler32(adler32(0, nullptr, 0), profile.data(), uInt(profile.size()));
    return sum == 0xF784F3FBu || sum == 0x0398F3FCu;
}

CPngWriter::~CPngWriter()
{
    destroy();
}

// Can run at any stage and more than once, because each pointer is tested or may be null, and is
// cleared afterwards. The libpng structs go before the file their I/O pointer refers to.
void CPngWriter::destroy()
{
    if (png_)
        png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    png_ = nullptr;
    info_ = nullptr;
    if (file_) {
        file_->cancelWriting();
        delete file_;
        file_ = nullptr;
    }
    std::free(rowBuffer_);
    rowBuffer_ = nullptr;
}

int32_t CPngWriter::begin(const std::u16string& path, int32_t width, int32_t height, TPngForm form, int32_t dpi,
                          const TPngProfile* profile, bool skipSrgbCheck)
{
    destroy();
    form_ = form;
    width_ = width;
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteFail, pngWriteIgnoreWarning);
    if (!png_)
        return PNG_WRITE_NO_WRITE_STRUCT;
    // Set before pngWriteHeader hands over the profile, as the check happens there. If the option
    // is unsupported, begin fails instead of writing with the check on.
    if (profile && skipSrgbCheck && !pngWriteSetSkipSrgbCheck(png_)) {
        destroy();
        return PNG_WRITE_FAILED;
    }
    // A profile libpng finds wrong is left out rather than failing the whole file.
    png_set_benign_errors(png_, 1);
    info_ = png_create_info_struct(png_);
    if (!info_) {
        destroy();
        return PNG_WRITE_NO_INFO_STRUCT;
    }
    // Tested before the QSaveFile exists, so bad arguments touch nothing on disk. An empty path
    // takes precedence over a bad size in the returned code.
    if (path.empty() || width <= 0 || height <= 0) {
        destroy();
        return path.empty() ? PNG_WRITE_OPEN_FAILED : PNG_WRITE_FAILED;
    }
    file_ = new QSaveFile(QString::fromUtf16(path.data(), qsizetype(path.size())));
    if (!file_->open(QIODevice::WriteOnly)) {
        destroy();
        return PNG_WRITE_OPEN_FAILED;
    }
    // One byte per pixel for the one-bit forms, three for rgb. The other forms pass the caller's
    // row straight to libpng and leave the buffer null.
    if (pngFormIsOneBit(form) || form == TPngForm::rgb) {
        rowBuffer_ = static_cast<uint8_t*>(std::malloc(size_t(width) * (form == TPngForm::rgb ? 3u : 1u)));
        if (!rowBuffer_) {
            destroy();
            return PNG_WRITE_NO_ROW;
        }
    }
    if (!pngWriteHeader(png_, info_, file_, width, height, form, dpi, profile)) {
        destroy();
        return PNG_WRITE_FAILED;
    }
    return PNG_WRITE_OK;
}

int32_t CPngWriter::writeRow(const void* row)
{
    if (!png_ || !row)
        return PNG_WRITE_FAILED;
    const auto* in = static_cast<const uint8_t*>(row);
    if (pngFormIsOneBit(form_)) {
        // Pixels are stored lowest bit first: x = 10 reads bit 2 of byte 1. Each becomes a whole
        // byte, which png_set_packing packs again in PNG's order.
        for (int32_t x = 0; x < width_; ++x)
            rowBuffer_[x] = (in[x >> 3] >> (x & 7)) & 1u;
        in = rowBuffer_;
    } else if (form_ == TPngForm::rgb) {
        const uint8_t* p = in;
        // Source pixels are four bytes apart, B, G, R and a fourth byte that is dropped.
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            rowBuffer_[3 * x] = p[2];
            rowBuffer_[3 * x + 1] = p[1];
            rowBuffer_[3 * x + 2] = p[0];
        }
        in = rowBuffer_;
    }
    // After a failure png_ is null, so further writeRow or finish calls return PNG_WRITE_FAILED
    // without entering libpng.
    if (!pngWriteOneRow(png_, in)) {
        destroy();
        return PNG_WRITE_FAILED;
    }
    return PNG_WRITE_OK;
}

int32_t CPngWriter::finish()
{
    if (!png_ || !pngWriteEnd(png_, info_)) {
        destroy();
        return PNG_WRITE_FAILED;
    }
    // Commit only after png_write_end has succeeded, as this puts the file in place. file_ is then
    // cleared so that destroy does not cancel a finished save.
    const bool committed = file_->commit();
    delete file_;
    file_ = nullptr;
    destroy();
    return committed ? PNG_WRITE_OK : PNG_WRITE_FAILED;
}

// Written as a palette rather than grey, so pixels without ink are transparent instead of white.
int32_t writePng(const std::u16string& path, const CImage1& image, int32_t dpi)
{
    return pngWriteImage(path, image, TPngForm::palette1, dpi);
}

int32_t writePng(const std::u16string& path, const CImage8& image, int32_t dpi)
{
    return pngWriteImage(path, image, TPngForm::palette8, dpi);
}

int32_t writePng(const std::u16string& path, const CImage32& image, int32_t dpi)
{
    return pngWriteImage(path, image, TPngForm::rgba, dpi);
}

} // namespace tolv
