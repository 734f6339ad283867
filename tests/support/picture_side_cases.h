#pragma once

// The pictures every open path is tried with: on either side of the largest canvas, and floods.
#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdint>

#include <sys/stat.h>

#include "app/app_context.h"
#include "tests/support/hostile_image_files.h"

// What a case's file does to a reader that takes it as it comes, if anything.
enum class TPictureHazard : uint8_t {
    none,
    imageData, // image data inflating to floodMiB MiB of zeros in place of the rows
    text,      // forty zTXt chunks after the image data, each inflating to 15 MiB
    scans,     // a progressive JPEG of 10000 empty scans
    fifo,      // a FIFO, which an open would wait on for a writer for ever
    thinFrame, // a lossy WebP frame of width x height whose first partition is a few hundred bytes
    pastEnd,   // a WebP whose image chunk declares 100 bytes more than the file holds
};

// How a case that opens is coded.
enum class TPictureCoding : uint8_t {
    png,          // grey zeros
    webpLossy,    // black, by Qt's WebP writer
    webpLossless, // black, by Qt's WebP writer
    faxPage,      // a bilevel TIFF in group 4, white with its last two columns black
    greyJpeg,     // black, one component, by Qt's JPEG writer
};

struct TPictureSideCase {
    const char* name; // the file's name
    uint32_t width;
    uint32_t height;
    bool opens;
    uint64_t floodMiB = 0;
    TPictureHazard hazard = TPictureHazard::none;
    TPictureCoding coding = TPictureCoding::png;
};

// Grey PNGs of zeros, opaque black once opened: 20000 and 20001 wide, a strip of 800 x 30000 as
// scrolling comics are drawn, and 32761 wide, above the largest canvas, which no path opens; a 1 x 1
// PNG whose image data inflates to 4 GiB (4 MB of file), which a reader must stop reading at the end of
// its row instead of inflating for seconds; the same pixel with 600 MiB of compressed text after its
// data (600 KB of file), which no reader inflates past the bound of one file's text; and a 64 x 64
// progressive JPEG of 10000 empty scans (100 KB), each of which a decoder would go over every block for;
// and a FIFO named x.png, which is no file to read. Then WebP, whose decoder takes the whole canvas before
// it reads a pixel: real 64 x 64 black pictures, lossy and lossless, which open; a lossy frame declaring
// 16383 x 16383 in 430 bytes, whose first partition cannot hold the modes of its macroblocks, and a file
// whose image chunk runs past its end, both cut short. Then pictures of fewer than 32 bits a pixel, past the
// 2^25 pixels that Qt's own allocation limit holds at 32: an A4 page of line art scanned at 600 dpi as a
// bilevel TIFF in group 4 (4960 x 7016), and a grey JPEG of 5800 x 5800. The paths' tests check what each
// opens; the readers' tests count what is read of the floods.
inline const TPictureSideCase pictureSideCases[] = {
    {"wide_20000.png", 20000, 1, true},
    {"wide_20001.png", 20001, 1, true},
    {"strip_800x30000.png", 800, 30000, true},
    {"wide_32761.png", 32761, 1, false},
    {"flood_4gib.png", 1, 1, false, 4096, TPictureHazard::imageData},
    {"text_600mib.png", 1, 1, false, 0, TPictureHazard::text},
    {"scans_10000.jpg", 64, 64, false, 0, TPictureHazard::scans},
    {"x.png", 1, 1, false, 0, TPictureHazard::fifo},
    {"lossy_64.webp", 64, 64, true, 0, TPictureHazard::none, TPictureCoding::webpLossy},
    {"lossless_64.webp", 64, 64, true, 0, TPictureHazard::none, TPictureCoding::webpLossless},
    {"thin_16383.webp", 16383, 16383, false, 0, TPictureHazard::thinFrame},
    {"past_end.webp", 64, 64, false, 0, TPictureHazard::pastEnd},
    {"page_a4_600dpi.tif", 4960, 7016, true, 0, TPictureHazard::none, TPictureCoding::faxPage},
    {"grey_5800.jpg", 5800, 5800, true, 0, TPictureHazard::none, TPictureCoding::greyJpeg},
};

inline QByteArray pictureSideBytes(const TPictureSideCase& c)
{
    switch (c.hazard) {
    case TPictureHazard::imageData:
        return hostilePng(c.width, c.height, hostileZeroFlood(c.floodMiB), true);
    case TPictureHazard::text:
        return hostileTextFloodPng(40, 15, "zTXt", false);
    case TPictureHazard::scans:
        return hostileScanFloodJpeg(c.width, c.height, 10000);
    case TPictureHazard::thinFrame:
        return hostileWebp({{"VP8 ", hostileVp8Frame(c.width, c.height, 300, 100)}});
    case TPictureHazard::pastEnd: {
        // The chunk's size is the byte after the RIFF head and the chunk's type.
        QByteArray webp = realBlackWebp(int(c.width), int(c.height), 50);
        webp[16] = char(uint8_t(webp[16]) + 100);
        return webp;
    }
    case TPictureHazard::fifo: // no bytes: the path is made a FIFO
    case TPictureHazard::none:
        break;
    }
    switch (c.coding) {
    case TPictureCoding::webpLossy:
        return realBlackWebp(int(c.width), int(c.height), 50);
    case TPictureCoding::webpLossless:
        return realBlackWebp(int(c.width), int(c.height), 100);
    case TPictureCoding::faxPage:
        return realG4Page(c.width, c.height);
    case TPictureCoding::greyJpeg:
        return realBlackGreyJpeg(int(c.width), int(c.height));
    case TPictureCoding::png:
        break;
    }
    return hostilePng(c.width, c.height, hostileDeflatedZeros(uint64_t(c.height) * (c.width + 1)), true);
}

// Whether the case is a WebP, a kind that some paths do not take at all.
inline bool pictureSideWebp(const TPictureSideCase& c)
{
    return QByteArray(c.name).endsWith(".webp");
}

// Whether the case is a TIFF, a kind that the layer commands and the reference panel do not take.
inline bool pictureSideTiff(const TPictureSideCase& c)
{
    return QByteArray(c.name).endsWith(".tif");
}

// Why File > Open refuses the case written at the path, as it words it: the file is damaged at the byte it
// ends at for a file cut short, damaged or no picture for the other hazards, and too large for a side above
// the largest canvas.
inline QString pictureSideReason(const TPictureSideCase& c, const QString& path)
{
    enum : int { damagedAt = 251, tooLarge = 252, unreadable = 265 };
    const AppContext& texts = AppContext::instance();
    if (c.hazard == TPictureHazard::thinFrame || c.hazard == TPictureHazard::pastEnd)
        return texts.uiText(damagedAt).arg(QFileInfo(path).size());
    return texts.uiText(c.hazard != TPictureHazard::none ? unreadable : tooLarge);
}

// The whole message a path shows for the case it refuses: "Failed to open", the path and its reason.
inline QString pictureSideRefusal(const TPictureSideCase& c, const QString& path)
{
    constexpr int kOpenFailed = 67;
    return AppContext::instance().uiText(kOpenFailed) + QStringLiteral("\n\n") + path + QStringLiteral("\n\n")
        + pictureSideReason(c, path);
}

// The case's file in the folder (a FIFO for that case); its path, or an empty text when it cannot be made.
inline QString writePictureSideCase(const QString& folder, const TPictureSideCase& c)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
    if (c.hazard == TPictureHazard::fifo)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    return hostileWrite(path, pictureSideBytes(c)) ? path : QString();
}
