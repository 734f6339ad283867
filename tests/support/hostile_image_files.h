#pragma once

// Image files made from a few bytes that declare far more than they hold, and a real image of
// users' size made without its pixels in memory.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>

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

// A little-endian TIFF of w x h 8-bit grey pixels in one strip of the bytes given, under the
// compression named.
inline QByteArray hostileTiff(uint32_t w, uint32_t h, uint16_t compression, const QByteArray& strip)
{
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    constexpr uint16_t kShort = 3, kLong = 4;
    constexpr uint32_t kEntries = 9;
    const uint32_t stripAt = 8 + 2 + kEntries * 12 + 4;
    const Entry entries[kEntries] = {
        {256, kLong, w},
        {257, kLong, h},
        {258, kShort, 8},
        {259, kShort, compression},
        {262, kShort, 1},
        {273, kLong, stripAt},
        {277, kShort, 1},
        {278, kLong, h},
        {279, kLong, uint32_t(strip.size())},
    };
    QByteArray tiff("II*\0", 4);
    hostilePutLittle(tiff, 8, 4);
    hostilePutLittle(tiff, kEntries, 2);
    for (const Entry& e : entries) {
        hostilePutLittle(tiff, e.tag, 2);
        hostilePutLittle(tiff, e.type, 2);
        hostilePutLittle(tiff, 1, 4);
        hostilePutLittle(tiff, e.value, 4);
    }
    hostilePutLittle(tiff, 0, 4);
    tiff.append(strip);
    return tiff;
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

inline bool hostileWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
