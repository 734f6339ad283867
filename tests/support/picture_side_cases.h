#pragma once

// The pictures every open path is tried with: on either side of the largest canvas, and a flood.
#include <QByteArray>
#include <QString>

#include <cstdint>

#include "tests/support/hostile_image_files.h"

struct TPictureSideCase {
    const char* name; // the file's name
    uint32_t width;
    uint32_t height;
    bool opens;
    uint64_t floodMiB = 0; // image data inflating to this many MiB of zeros in place of the rows
};

// Grey PNGs of zeros, opaque black once opened: 20000 and 20001 wide, a strip of 800 x 30000 as
// scrolling comics are drawn, and 32761 wide, above the largest canvas, which no path opens; and a
// 1 x 1 PNG whose image data inflates to 4 GiB (4 MB of file), which a reader must stop reading at
// the end of its row instead of inflating for seconds. The paths' tests check what each opens; the
// readers' tests count what is read of the flood.
inline const TPictureSideCase pictureSideCases[] = {
    {"wide_20000.png", 20000, 1, true},        {"wide_20001.png", 20001, 1, true},
    {"strip_800x30000.png", 800, 30000, true}, {"wide_32761.png", 32761, 1, false},
    {"flood_4gib.png", 1, 1, false, 4096},
};

inline QByteArray pictureSideBytes(const TPictureSideCase& c)
{
    if (c.floodMiB)
        return hostilePng(c.width, c.height, hostileZeroFlood(c.floodMiB), true);
    return hostilePng(c.width, c.height, hostileDeflatedZeros(uint64_t(c.height) * (c.width + 1)), true);
}

// The case's file in the folder; its path, or an empty text when it cannot be written.
inline QString writePictureSideCase(const QString& folder, const TPictureSideCase& c)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
    return hostileWrite(path, pictureSideBytes(c)) ? path : QString();
}
