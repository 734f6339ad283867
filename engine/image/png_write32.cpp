/*
 * Encodes a 32-bit image as PNG through libpng, with a QSaveFile receiving the bytes.
 * writePng32File owns the libpng structs and the file, and pngEncode32 makes the calls that may
 * jump out on an error, so cleanup follows its return on either outcome. Only a successful encode
 * reaches commit.
 */
#include "engine/image/png_write32.h"

#include <png.h>

#include <QSaveFile>
#include <QString>
#include <csetjmp>
#include <ctime>

#include "engine/image/image32.h"

namespace tolv {

namespace {

constexpr double pngPixelsPerMetrePerDpi = 39.37007874015748;

// A short write is raised as a libpng error, which does not return here but jumps to the setjmp in
// pngEncode32.
void pngWriteToSaveFile(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<QSaveFile*>(png_get_io_ptr(png));
    if (file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

// Given a null flush callback, libpng's usual build falls back to its stdio one, which would treat
// the QSaveFile pointer as a FILE.
void pngFlushNothing(png_structp) {}

void pngIgnoreWarning(png_structp, png_const_charp) {}

// libpng leaves this function by a long jump when it reports an error, so it holds no object
// with a destructor.
bool pngEncode32(png_structp png, png_infop info, QSaveFile* file, const CImage32& image, int32_t dpi)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, file, pngWriteToSaveFile, pngFlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_time now;
    png_convert_from_time_t(&now, std::time(nullptr));
    png_set_tIME(png, info, &now);
    // Truncated, not rounded: 72 dpi gives 2834.6, stored as 2834.
    const auto perMetre = png_uint_32(double(dpi < 0 ? 0 : dpi) * pngPixelsPerMetrePerDpi);
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    // Size, time and resolution must be set before this call, which writes the chunks preceding
    // the image data.
    png_write_info(png, info);
    // Pixels lie in memory as B, G, R, A.
    png_set_bgr(png);
    for (int32_t y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.rowRead(y)));
    png_write_end(png, info);
    return true;
}

} // namespace

int32_t writePng32File(std::u16string path, const CImage32& image, int32_t dpi)
{
    if (path.empty())
        return PNG_WRITE_OPEN_FAILED;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngIgnoreWarning);
    if (!png)
        return PNG_WRITE_NO_WRITE_STRUCT;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return PNG_WRITE_NO_INFO_STRUCT;
    }
    QSaveFile file(QString::fromUtf16(path.data(), qsizetype(path.size())));
    if (!file.open(QIODevice::WriteOnly)) {
        png_destroy_write_struct(&png, &info);
        return PNG_WRITE_OPEN_FAILED;
    }
    const bool encoded = pngEncode32(png, info, &file, image, dpi);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        file.cancelWriting();
        return PNG_WRITE_FAILED;
    }
    return file.commit() ? PNG_WRITE_OK : PNG_WRITE_FAILED;
}

} // namespace tolv
