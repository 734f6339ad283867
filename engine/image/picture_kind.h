#pragma once

#include <cstdint>

class QIODevice;

namespace tolv {

// What a file holds, told by its first bytes alone, whatever its name says: the picture files the
// program reads through Qt (PNG, JPEG, BMP, GIF, TIFF, WebP), another kind of file that Qt or the
// program may know (an MNG, an icon or cursor, a Mac icon set, a Netpbm or X picture, a PSD), or nothing
// known.
enum class TPictureContent : uint8_t {
    picture,
    otherKind,
    unknown,
};

struct TPictureKind {
    TPictureContent content = TPictureContent::unknown;
    // Qt's name of the format that reads a picture ("png", "jpeg", ...); null for anything else.
    const char* format = nullptr;
};

// The kind of the file on the device, read from its start; the device is left where it was. Qt is
// handed the format named here and nothing else: left to find the format itself, it would give an MNG
// named .png to libmng, or an icon's PNG images to its icon reader, past every check a PNG goes through.
TPictureKind pictureKindOf(QIODevice& device);

} // namespace tolv
