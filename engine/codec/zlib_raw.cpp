#include "engine/codec/zlib_raw.h"

#include "engine/base/byte_buffer.h"

#include <QByteArray>

#include <cstring>

namespace tolv {

namespace {

// qUncompress wants the plain length in front, most significant byte first.
QByteArray zlibRawInflate(const void* source, int64_t length, uint32_t expected)
{
    QByteArray framed(qsizetype(length) + 4, Qt::Uninitialized);
    framed[0] = char(expected >> 24);
    framed[1] = char(expected >> 16);
    framed[2] = char(expected >> 8);
    framed[3] = char(expected);
    std::memcpy(framed.data() + 4, source, size_t(length));
    return qUncompress(framed);
}

} // namespace

bool zlibCompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength, int64_t capacity)
{
    if (!destination || length < 0 || (length > 0 && !source))
        return false;
    const QByteArray framed = qCompress(static_cast<const uchar*>(source), qsizetype(length), -1);
    if (framed.size() < 4)
        return false;
    const int64_t streamLength = framed.size() - 4;
    if (streamLength > capacity)
        return false;
    std::memcpy(destination, framed.constData() + 4, size_t(streamLength));
    outLength = streamLength;
    return true;
}

bool zlibUncompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength,
                       int64_t expectedLength)
{
    if (!source || !destination || length <= 0 || expectedLength <= 0 || expectedLength > 0xFFFFFFFFll
        || expectedLength > zlibMaxInflatedLength(length))
        return false;
    const QByteArray plain = zlibRawInflate(source, length, uint32_t(expectedLength));
    if (plain.isEmpty() || plain.size() > expectedLength)
        return false;
    std::memcpy(destination, plain.constData(), size_t(plain.size()));
    outLength = plain.size();
    return true;
}

bool zlibUncompressToBuffer(const void* source, int64_t length, CByteBuffer& buffer)
{
    if (!source || length <= 0)
        return false;
    const QByteArray plain = zlibRawInflate(source, length, 0);
    return !plain.isEmpty() && buffer.append(plain.constData(), plain.size());
}

int64_t zlibMaxInflatedLength(int64_t storedLength)
{
    return storedLength <= 0 ? 0 : storedLength * 1032 + 64;
}

} // namespace tolv
