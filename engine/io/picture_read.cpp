/*
 * Reads a picture from a file or from memory into a 32-bit image, trying the engine's PNG reader
 * first and leaving other kinds to the general image reader. Both routes return a TImageFileRead,
 * which pictureReadProblem turns into the TOpenProblem form used for reporting.
 */
#include "engine/io/picture_read.h"

#include <QByteArray>
#include <QString>

#include "engine/image/image32.h"
#include "engine/image/image_file_bound.h"
#include "engine/io/png_read.h"

namespace tolv {

namespace {

// The PNG's pixels into the image, the resolution as Qt would report it (0 when it gives none in
// metres).
TImageFileRead pictureTakePng(int32_t code, TPNGReadInfo& png, CImage32& image)
{
    TImageFileRead result;
    result.failure = pngReadFailure(code);
    if (!result.ok())
        return result;
    // Pixels go to a local image first and are swapped in only on success, so a failed decode or
    // move leaves the caller's image as it was.
    CImage32 pixels;
    if (!png.moveToImage32(pixels)) {
        result.failure = TImageFileFailure::noMemory;
        return result;
    }
    image.swapStorage(pixels);
    result.dotsPerMetreX = png.pixelsPerMetre;
    return result;
}

} // namespace

TImageFileFailure pngReadFailure(int32_t code)
{
    switch (code) {
    case PNG_READ_OK:
        return TImageFileFailure::none;
    case PNG_READ_TOO_LARGE:
        return TImageFileFailure::tooLarge;
    case PNG_READ_RESIZE_FAILED:
    case PNG_READ_NO_ROW:
        return TImageFileFailure::noMemory;
    // Every code not listed above lands here, so a damaged PNG is reported as unreadable, without
    // an offset.
    default:
        return TImageFileFailure::unreadable;
    }
}

TOpenProblem pictureReadProblem(const TImageFileRead& read)
{
    TOpenProblem problem;
    switch (read.failure) {
    case TImageFileFailure::none:
        break;
    case TImageFileFailure::cutShort:
        // The data ran out, so the damage is placed at the end: a 5000-byte file cut short is
        // reported at offset 5000.
        problem.damage(uint64_t(read.fileBytes));
        break;
    case TImageFileFailure::tooLarge:
        problem.fail(TOpenFailure::tooLarge);
        break;
    case TImageFileFailure::noMemory:
        problem.fail(TOpenFailure::noMemory);
        break;
    case TImageFileFailure::unreadable:
        problem.fail(TOpenFailure::unreadable);
        break;
    case TImageFileFailure::notTaken:
        problem.fail(TOpenFailure::notTaken);
        break;
    }
    return problem;
}

TImageFileRead readPictureFile(const QString& path, CImage32& image, bool autoTransform)
{
    TPNGReadInfo png;
    png.force32 = true;
    const int32_t code = readPngFile(path.toStdU16String(), png);
    // Only these two codes fall through to the general reader, which then gives its own reason for
    // a file that won't open. Other PNG errors are final, and autoTransform has no effect on a
    // PNG.
    if (code == PNG_READ_NOT_PNG || code == PNG_READ_OPEN_FAILED)
        return readImageFile(path, image, autoTransform);
    return pictureTakePng(code, png, image);
}

TImageFileRead readPictureBytes(const QByteArray& bytes, CImage32& image)
{
    // fromRawData wraps the signature without copying it. Input shorter than the signature can't
    // match and goes to the general reader.
    if (!bytes.startsWith(QByteArray::fromRawData(pngSignature, pngSignatureBytes)))
        return readImageBytes(bytes, image);
    TPNGReadInfo png;
    png.force32 = true;
    const int32_t code = readPngMemory(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), png);
    return pictureTakePng(code, png, image);
}

} // namespace tolv
