#include "engine/codec/zlib_raw.h"

#include "engine/base/byte_buffer.h"

#include <QByteArray>
#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace tolv {

namespace {

// qUncompress wants the plain length in front; 0 lets it grow its buffer as it goes.
QByteArray zlibRawInflate(const void* source, int64_t length)
{
    QByteArray framed(qsizetype(length) + 4, Qt::Uninitialized);
    std::memset(framed.data(), 0, 4);
    std::memcpy(framed.data() + 4, source, size_t(length));
    return qUncompress(framed);
}

// libdeflate's level 3 packs painted tiles about as small as zlib's default level does (within a
// percent either way on strokes, flat areas and noise), several times faster than its own level 6.
constexpr int zlibPackLevel = 3;

struct TZlibCompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

struct TZlibDecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// One compressor and one decompressor per thread, made on first use: tiles are packed and
// unpacked on many threads at once, and a libdeflate state serves one thread at a time.
libdeflate_compressor* zlibThreadCompressor()
{
    thread_local std::unique_ptr<libdeflate_compressor, TZlibCompressorFree> compressor(
        libdeflate_alloc_compressor(zlibPackLevel));
    return compressor.get();
}

libdeflate_decompressor* zlibThreadDecompressor()
{
    thread_local std::unique_ptr<libdeflate_decompressor, TZlibDecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

} // namespace

bool zlibCompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength, int64_t capacity)
{
    if (!destination || length < 0 || (length > 0 && !source) || capacity <= 0)
        return false;
    libdeflate_compressor* compressor = zlibThreadCompressor();
    if (!compressor)
        return false;
    const size_t written = libdeflate_zlib_compress(compressor, source, size_t(length), destination, size_t(capacity));
    if (written == 0)
        return false;
    outLength = int64_t(written);
    return true;
}

bool zlibUncompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength,
                       int64_t expectedLength)
{
    if (!source || !destination || length <= 0 || expectedLength <= 0 || expectedLength > 0xFFFFFFFFll
        || expectedLength > zlibMaxInflatedLength(length))
        return false;
    libdeflate_decompressor* decompressor = zlibThreadDecompressor();
    size_t actual = 0;
    if (!decompressor
        || libdeflate_zlib_decompress(decompressor, source, size_t(length), destination, size_t(expectedLength),
                                      &actual)
            != LIBDEFLATE_SUCCESS
        || actual == 0)
        return false;
    outLength = int64_t(actual);
    return true;
}

bool zlibUncompressToBuffer(const void* source, int64_t length, CByteBuffer& buffer)
{
    if (!source || length <= 0)
        return false;
    const QByteArray plain = zlibRawInflate(source, length);
    return !plain.isEmpty() && buffer.append(plain.constData(), plain.size());
}

int64_t zlibMaxInflatedLength(int64_t storedLength)
{
    return storedLength <= 0 ? 0 : storedLength * 1032 + 64;
}

} // namespace tolv
