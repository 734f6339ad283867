#pragma once

#include <cstdint>

#include "engine/image/qimage_convert.h"
#include "engine/io/open_problem.h"

class QByteArray;
class QString;

namespace tolv {

class CImage32;

// Why the engine's PNG reader gave no image (its result code), in the terms of a picture read.
TImageFileFailure pngReadFailure(int32_t code);

// Why a picture read gave no image, in the terms the layered readers give theirs, so that every
// refusal is worded the same way: cut short is damage where the file ends.
TOpenProblem pictureReadProblem(const TImageFileRead& read);

// A picture from outside (a layer, a reference, a material, a book face, a page to import) into a
// plain 32-bit image. A PNG goes through the engine's own reader, which stops at the end of the
// image's rows however far its image data would inflate; every other format through readImageFile,
// weighed against what its file can hold. Either way a side above the largest canvas is refused from
// the header. On failure the image is left as it was.
TImageFileRead readPictureFile(const QString& path, CImage32& image, bool autoTransform = false);
// The same for a file's bytes held in memory.
TImageFileRead readPictureBytes(const QByteArray& bytes, CImage32& image);

} // namespace tolv
