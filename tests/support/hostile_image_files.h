#pragma once

// Image files made from a few bytes that declare far more than they hold, and a real image of
// users' size made without its pixels in memory.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <utility>
#include <vector>

inline void hostilePutBig32(QByteArray& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char(v >> (24 - 8 * i)));
}

inline void hostilePutLittle(QByteArray& bytes, uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(v >> (8 * i)));
}

inline void hostilePngChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    hostilePutBig32(png, uint32_t(data.size()));
    QByteArray typed(type, 4);
    typed.append(data);
    png.append(typed);
    hostilePutBig32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// A PNG of w x h pixels (8-bit RGBA, or 8-bit grey when grey) whose one IDAT holds the zlib stream given.
inline QByteArray hostilePng(uint32_t w, uint32_t h, const QByteArray& idat, bool grey = false)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    hostilePutBig32(ihdr, w);
    hostilePutBig32(ihdr, h);
    ihdr.append(char(8));
    ihdr.append(char(grey ? 0 : 6));
    ihdr.append(QByteArray(3, '\0'));
    hostilePngChunk(png, "IHDR", ihdr);
    hostilePngChunk(png, "IDAT", idat);
    hostilePngChunk(png, "IEND", QByteArray());
    return png;
}

// count zero bytes deflated at the best level, fed in pieces so that nothing of that size is held.
inline QByteArray hostileDeflatedZeros(uint64_t count)
{
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    static const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    uint64_t left = count;
    int flush = Z_NO_FLUSH;
    do {
        const uInt piece = uInt(left < uint64_t(zeros.size()) ? left : uint64_t(zeros.size()));
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = piece;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, int(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A zlib stream of mebibytes MiB of zeros built without deflating them all: one MiB deflated
// with a full flush (which empties the window, so every further MiB codes to the same bytes)
// repeated, an empty final block and the Adler-32 of that many zeros (1 in its low half, the
// count modulo 65521 in its high half).
inline QByteArray hostileZeroFlood(uint64_t mebibytes)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(1 << 20, '\0');
    QByteArray piece(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(zeros.data());
    z.avail_in = uInt(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(piece.data());
    z.avail_out = uInt(piece.size());
    deflate(&z, Z_FULL_FLUSH);
    piece.resize(piece.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    QByteArray stream("\x78\xda", 2);
    stream.reserve(qsizetype(2 + piece.size() * qsizetype(mebibytes) + 6));
    for (uint64_t i = 0; i < mebibytes; ++i)
        stream.append(piece);
    stream.append("\x03\x00", 2);
    hostilePutBig32(stream, uint32_t(((mebibytes << 20) % 65521u) << 16 | 1u));
    return stream;
}

// A baseline JPEG of w x h pixels in three components sampled alike, every block flat mid grey:
// one Huffman table for DC and one for AC, each with a single one-bit code (difference 0, end of
// block), so that the scan is nothing but zero bits, two for each block.
inline QByteArray hostileFlatJpeg(uint32_t w, uint32_t h)
{
    QByteArray jpeg("\xff\xd8", 2);
    jpeg.append("\xff\xdb\x00\x43\x00", 5);
    jpeg.append(QByteArray(64, '\x01'));
    jpeg.append("\xff\xc0\x00\x11\x08", 5);
    jpeg.append(char(h >> 8)).append(char(h)).append(char(w >> 8)).append(char(w));
    jpeg.append("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    for (const char table : {'\x00', '\x10'}) {
        jpeg.append("\xff\xc4\x00\x14", 4);
        jpeg.append(table);
        jpeg.append(char(1)).append(QByteArray(15, '\0'));
        jpeg.append(char(0));
    }
    jpeg.append("\xff\xda\x00\x0c\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00", 14);
    const uint64_t blocks = uint64_t((w + 7) / 8) * uint64_t((h + 7) / 8) * 3u;
    jpeg.append(QByteArray(qsizetype((blocks * 2 + 7) / 8), '\0'));
    jpeg.append("\xff\xd9", 2);
    return jpeg;
}

// A progressive JPEG of w x h pixels in three components sampled alike, every block flat mid grey: one
// DC scan of all three, a one-bit code (difference 0) for each block, then emptyScans scans of the
// first component's DC again that hold no coded data at all, as a flood of scans is made.
inline QByteArray hostileScanFloodJpeg(uint32_t w, uint32_t h, int emptyScans)
{
    QByteArray jpeg("\xff\xd8", 2);
    jpeg.append("\xff\xdb\x00\x43\x00", 5);
    jpeg.append(QByteArray(64, '\x01'));
    jpeg.append("\xff\xc2\x00\x11\x08", 5);
    jpeg.append(char(h >> 8)).append(char(h)).append(char(w >> 8)).append(char(w));
    jpeg.append("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    jpeg.append("\xff\xc4\x00\x14\x00", 5);
    jpeg.append(char(1)).append(QByteArray(15, '\0'));
    jpeg.append(char(0));
    jpeg.append("\xff\xda\x00\x0c\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 14);
    const uint64_t blocks = uint64_t((w + 7) / 8) * uint64_t((h + 7) / 8) * 3u;
    jpeg.append(QByteArray(qsizetype((blocks + 7) / 8), '\0'));
    for (int i = 0; i < emptyScans; ++i)
        jpeg.append("\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00", 10);
    jpeg.append("\xff\xd9", 2);
    return jpeg;
}

// A 1 x 1 grey PNG with chunks compressed text chunks ("zTXt", or "iTXt" with its compression flag set)
// each inflating to mebibytes MiB of zeros, before its image data or after it.
inline QByteArray hostileTextFloodPng(int chunks, uint64_t mebibytes, const char* type, bool beforeData)
{
    const bool international = QByteArray(type) == "iTXt";
    QByteArray text = international ? QByteArray("Comment\0\x01\x00\0\0", 12) : QByteArray("Comment\0\0", 9);
    text.append(hostileZeroFlood(mebibytes));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    hostilePutBig32(ihdr, 1);
    hostilePutBig32(ihdr, 1);
    ihdr.append("\x08\x00\x00\x00\x00", 5);
    hostilePngChunk(png, "IHDR", ihdr);
    const auto putText = [&] {
        for (int i = 0; i < chunks; ++i)
            hostilePngChunk(png, type, text);
    };
    if (beforeData)
        putText();
    hostilePngChunk(png, "IDAT", hostileDeflatedZeros(2));
    if (!beforeData)
        putText();
    hostilePngChunk(png, "IEND", QByteArray());
    return png;
}

// The flat 8 x 8 JPEG above with its frame marker (0xc0 Huffman, 0xc9 arithmetic coded) declaring
// side x side, padded with zeros to the bytes given (as it is when fewer).
inline QByteArray hostileJpegDeclaring(uint32_t side, uint8_t frame = 0xc0, qsizetype bytes = 0)
{
    QByteArray jpeg = hostileFlatJpeg(8, 8);
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    jpeg[sof + 1] = char(frame);
    jpeg[sof + 5] = jpeg[sof + 7] = char(side >> 8);
    jpeg[sof + 6] = jpeg[sof + 8] = char(side & 0xff);
    if (bytes > jpeg.size())
        jpeg.append(QByteArray(bytes - jpeg.size(), '\0'));
    return jpeg;
}

// One entry of a TIFF's first directory: a SHORT or LONG tag of one value, or of several held at the
// end of the file (values, when given, then count and value are ignored).
struct THostileTiffEntry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;
    std::vector<uint16_t> values = {};
};
inline constexpr uint16_t hostileTiffShort = 3;
inline constexpr uint16_t hostileTiffLong = 4;

// A little-endian TIFF of the entries (in rising tag order), one strip of the bytes given after the
// directory: an entry of tag 273 (the strip's offset) gets the strip's place as its value, and the
// values an entry holds apart go after the strip.
inline QByteArray hostileTiffOf(std::vector<THostileTiffEntry> entries, const QByteArray& strip)
{
    constexpr uint16_t kStripOffsets = 273;
    const uint32_t stripAt = 8 + 2 + uint32_t(entries.size()) * 12 + 4;
    uint32_t apartAt = stripAt + uint32_t(strip.size());
    QByteArray apart;
    for (THostileTiffEntry& e : entries) {
        if (e.tag == kStripOffsets)
            e.value = stripAt;
        if (e.values.empty())
            continue;
        e.type = hostileTiffShort;
        e.count = uint32_t(e.values.size());
        e.value = apartAt + uint32_t(apart.size());
        for (const uint16_t v : e.values)
            hostilePutLittle(apart, v, 2);
    }
    QByteArray tiff("II*\0", 4);
    hostilePutLittle(tiff, 8, 4);
    hostilePutLittle(tiff, uint32_t(entries.size()), 2);
    for (const THostileTiffEntry& e : entries) {
        hostilePutLittle(tiff, e.tag, 2);
        hostilePutLittle(tiff, e.type, 2);
        hostilePutLittle(tiff, e.count, 4);
        hostilePutLittle(tiff, e.value, 4);
    }
    hostilePutLittle(tiff, 0, 4);
    tiff.append(strip);
    tiff.append(apart);
    return tiff;
}

// A TIFF of w x h 8-bit grey pixels in one strip of the bytes given, under the compression named.
inline QByteArray hostileTiff(uint32_t w, uint32_t h, uint16_t compression, const QByteArray& strip)
{
    constexpr uint16_t kShort = hostileTiffShort, kLong = hostileTiffLong;
    return hostileTiffOf(
        {
            {256, kLong, 1, w},
            {257, kLong, 1, h},
            {258, kShort, 1, 8},
            {259, kShort, 1, compression},
            {262, kShort, 1, 1},
            {273, kLong, 1, 0},
            {277, kShort, 1, 1},
            {278, kLong, 1, h},
            {279, kLong, 1, uint32_t(strip.size())},
        },
        strip);
}

// A deflated TIFF of w x h pixels of samples at bits each in strips of rowsPerStrip rows (no such tag
// when 0), or in tiles of tileWidth x tileLength when those are given, its strip a few bytes that do
// not hold them.
inline QByteArray hostileTiffOfSamples(uint32_t w, uint32_t h, uint32_t samples, std::vector<uint16_t> bits,
                                       uint32_t rowsPerStrip, uint32_t tileWidth = 0, uint32_t tileLength = 0)
{
    constexpr uint16_t kShort = hostileTiffShort, kLong = hostileTiffLong, kDeflate = 8;
    std::vector<THostileTiffEntry> entries = {
        {256, kLong, 1, w},
        {257, kLong, 1, h},
        bits.size() == 1 ? THostileTiffEntry{258, kShort, 1, bits[0]} : THostileTiffEntry{258, kShort, 0, 0, bits},
        {259, kShort, 1, kDeflate},
        {262, kShort, 1, 1},
        {273, kLong, 1, 0},
        {277, kShort, 1, samples},
    };
    if (rowsPerStrip)
        entries.push_back({278, kLong, 1, rowsPerStrip});
    entries.push_back({279, kLong, 1, 32});
    if (tileWidth) {
        entries.push_back({322, kLong, 1, tileWidth});
        entries.push_back({323, kLong, 1, tileLength});
    }
    return hostileTiffOf(entries, hostileDeflatedZeros(4096).leftJustified(32, '\0', true));
}

// A bilevel page of w x h pixels (w at least 3) as a fax scanner codes it, in one strip of CCITT group 4:
// white, its last two columns black. The first row's black starts two pixels left of the end of the white
// line above the page (vertical mode, two to the left: 000010) and ends where that line ends (vertical 0:
// 1); every row under it changes where the one above does (1, 1); then the end of the page (two end-of-line
// codes, 000000000001 each). Bits are read from the most significant on.
inline QByteArray realG4Page(uint32_t w, uint32_t h)
{
    QByteArray strip;
    uint32_t word = 0;
    int bits = 0;
    const auto put = [&](uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            word = word << 1 | ((code >> i) & 1u);
            if (++bits == 8) {
                strip.append(char(word));
                word = 0;
                bits = 0;
            }
        }
    };
    put(0b0000101, 7);
    for (uint32_t y = 1; y < h; ++y)
        put(0b11, 2);
    put(0b000000000001, 12);
    put(0b000000000001, 12);
    if (bits > 0)
        put(0, 8 - bits);
    constexpr uint16_t kShort = hostileTiffShort, kLong = hostileTiffLong;
    constexpr uint32_t kGroup4 = 4, kWhiteIsZero = 0;
    return hostileTiffOf(
        {
            {256, kLong, 1, w},
            {257, kLong, 1, h},
            {258, kShort, 1, 1},
            {259, kShort, 1, kGroup4},
            {262, kShort, 1, kWhiteIsZero},
            {273, kLong, 1, 0},
            {277, kShort, 1, 1},
            {278, kLong, 1, h},
            {279, kLong, 1, uint32_t(strip.size())},
        },
        strip);
}

// A GIF whose logical screen is w x h with one 1 x 1 image on it.
inline QByteArray hostileGif(uint16_t w, uint16_t h)
{
    QByteArray gif("GIF89a", 6);
    hostilePutLittle(gif, w, 2);
    hostilePutLittle(gif, h, 2);
    gif.append("\x80\x00\x00", 3);             // a global table of two colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6); // black, white
    gif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif.append("\x02\x02\x44\x01\x00\x3b", 6); // LZW: clear, index 0, end
    return gif;
}

// A RIFF WebP of the chunks given (type and payload), each padded to an even length as the container
// asks; riffBytes, when given, is written as the RIFF size in place of the true one.
inline QByteArray hostileWebp(const std::vector<std::pair<const char*, QByteArray>>& chunks, int64_t riffBytes = -1)
{
    QByteArray body("WEBP", 4);
    for (const auto& [type, payload] : chunks) {
        body.append(type, 4);
        hostilePutLittle(body, uint32_t(payload.size()), 4);
        body.append(payload);
        if (payload.size() % 2)
            body.append('\0');
    }
    QByteArray webp("RIFF", 4);
    hostilePutLittle(webp, uint32_t(riffBytes >= 0 ? riffBytes : body.size()), 4);
    return webp + body;
}

// A lossy key frame of w x h pixels (a "VP8 " chunk's payload): the frame tag declaring a first partition of
// firstPartition bytes, the start code and the sides, then that many zero bytes and a token partition of
// tokenBytes zeros. Zeros decode as the likeliest decision every time, so a frame of enough bytes for its
// macroblocks decodes to a flat picture.
inline QByteArray hostileVp8Frame(uint32_t w, uint32_t h, uint32_t firstPartition, uint32_t tokenBytes)
{
    QByteArray frame;
    hostilePutLittle(frame, 1u << 4 | firstPartition << 5, 3); // a key frame, version 0, shown
    frame.append("\x9d\x01\x2a", 3);
    hostilePutLittle(frame, w, 2);
    hostilePutLittle(frame, h, 2);
    frame.append(QByteArray(qsizetype(firstPartition) + qsizetype(tokenBytes), '\0'));
    return frame;
}

// A lossless image's header (a "VP8L" chunk's payload starts with it): the signature byte, then the sides less
// one in 14 bits each, no alpha, version 0; tail goes after it.
inline QByteArray hostileVp8lHeader(uint32_t w, uint32_t h, const QByteArray& tail = QByteArray())
{
    QByteArray header("\x2f", 1);
    hostilePutLittle(header, (w - 1) | (h - 1) << 14, 4);
    return header + tail;
}

// An extended header (a "VP8X" chunk's payload): the flags, three reserved bytes and the canvas's sides less
// one in 24 bits each.
inline QByteArray hostileVp8x(uint8_t flags, uint32_t w, uint32_t h)
{
    QByteArray vp8x(1, char(flags));
    vp8x.append(QByteArray(3, '\0'));
    hostilePutLittle(vp8x, w - 1, 3);
    hostilePutLittle(vp8x, h - 1, 3);
    return vp8x;
}

// A real picture of w x h opaque black pixels as Qt's WebP writer (libwebp) codes it: lossy below quality
// 100, lossless at 100.
inline QByteArray realBlackWebp(int w, int h, int quality)
{
    QImage black(w, h, QImage::Format_RGB32);
    black.fill(0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(quality);
    return writer.write(black) ? bytes : QByteArray();
}

// A real grey JPEG (one component) of w x h black pixels as Qt's JPEG writer codes it.
inline QByteArray realBlackGreyJpeg(int w, int h)
{
    QImage black(w, h, QImage::Format_Grayscale8);
    black.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return QImageWriter(&buffer, "jpeg").write(black) ? bytes : QByteArray();
}

// An MNG whose header declares a frame of w x h, holding a 1 x 1 grey PNG image: libmng takes the whole
// frame before it reads the image.
inline QByteArray hostileMng(uint32_t w, uint32_t h)
{
    QByteArray mng("\x8aMNG\r\n\x1a\n", 8);
    QByteArray header;
    for (const uint32_t field : {w, h, 1u, 0u, 0u, 0u, 0u})
        hostilePutBig32(header, field);
    hostilePngChunk(mng, "MHDR", header);
    const QByteArray png = hostilePng(1, 1, hostileDeflatedZeros(2), true);
    mng.append(png.mid(8, png.size() - 8));
    hostilePngChunk(mng, "MEND", QByteArray());
    return mng;
}

// A Windows icon (type 1) or cursor (type 2) of one image, the PNG given.
inline QByteArray hostileIconHolding(const QByteArray& png, uint16_t type)
{
    QByteArray icon;
    hostilePutLittle(icon, 0, 2);
    hostilePutLittle(icon, type, 2);
    hostilePutLittle(icon, 1, 2);
    icon.append(QByteArray(4, '\0')); // 256 x 256, no palette, reserved
    hostilePutLittle(icon, 1, 2);
    hostilePutLittle(icon, 32, 2);
    hostilePutLittle(icon, uint32_t(png.size()), 4);
    hostilePutLittle(icon, 22, 4);
    icon.append(png);
    return icon;
}

// A Mac icon set of one PNG image (ic08, 256 x 256).
inline QByteArray hostileIcnsHolding(const QByteArray& png)
{
    QByteArray icns("icns", 4);
    hostilePutBig32(icns, uint32_t(16 + png.size()));
    icns.append("ic08", 4);
    hostilePutBig32(icns, uint32_t(8 + png.size()));
    icns.append(png);
    return icns;
}

// A progressive JPEG whose frame declares w x h, carrying scans scans (the first a real DC scan of a
// 64 x 64 picture, the rest empty): only its markers are ever read, the frame being refused before its
// pixels are decoded.
inline QByteArray hostileScanFloodFrame(uint32_t w, uint32_t h, int scans)
{
    QByteArray jpeg = hostileScanFloodJpeg(64, 64, scans - 1);
    const qsizetype sof = jpeg.indexOf("\xff\xc2");
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h & 0xff);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w & 0xff);
    return jpeg;
}

inline bool hostileWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
