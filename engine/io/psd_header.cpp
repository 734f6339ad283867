/*
 * Reads the leading sections of a PSD file in the order they stand (header, colour mode data,
 * resource blocks) and single planes of the merged image. On success each section reader leaves
 * the source where the next section starts, so they have to be called in that order. Read errors
 * gather in the source's failure flag, which lets a run of reads be checked once at its end.
 */
#include "engine/io/psd_header.h"

#include <algorithm>
#include <cstring>

#include "engine/codec/psd_resource_signature.h"
#include "engine/io/psd_packbits.h"

namespace tolv {

namespace {

constexpr uint32_t psdMaxSide = 32760;
constexpr uint16_t psdMaxChannels = 56;

} // namespace

int32_t TPsdHeader::flatDepth() const
{
    if (channels == 1 && mode == 1)
        return 8;
    if (channels == 1 && mode == 0)
        return 1;
    return 32;
}

bool TPsdHeader::hasReadableShape() const
{
    const bool depthOk = mode == 0 ? depth == 1 : depth == 8;
    return width >= 1 && width <= psdMaxSide && height >= 1 && height <= psdMaxSide && channels >= 1
        && channels <= psdMaxChannels && mode <= 4 && depthOk;
}

bool readPsdHeader(CPsdSource& source, TPsdHeader& header)
{
    source.read(header.signature, 4);
    header.version = source.u16();
    source.skip(6);
    header.channels = source.u16();
    header.height = source.u32();
    header.width = source.u32();
    header.depth = source.u16();
    header.mode = source.u16();
    return !source.failed();
}

bool readPsdColourModeData(CPsdSource& source, const TPsdHeader& header, uint8_t palette[768])
{
    const uint32_t length = source.u32();
    if (source.failed() || length > source.remaining()) {
        source.fail();
        return false;
    }
    // Modes other than 2 leave palette untouched, and a section shorter than 768 bytes fills only
    // its start.
    if (header.mode == 2) {
        const uint32_t kept = std::min<uint32_t>(length, 768);
        source.read(palette, kept);
        source.skip(length - kept);
    } else {
        source.skip(length);
    }
    return !source.failed();
}

bool walkPsdResources(CPsdSource& source, const PsdResourceVisitor& visit)
{
    const uint32_t length = source.u32();
    if (source.failed() || length > source.remaining()) {
        source.fail();
        return false;
    }
    const uint64_t end = source.position() + length;
    while (source.position() < end) {
        const uint8_t* signature = source.peek(4);
        // A wrong signature ends the walk without failing it; the seek after the loop still goes
        // to the section's end.
        if (!signature || !isPsdResourceSignature(signature))
            break;
        source.skip(4);
        const uint16_t id = source.u16();
        const uint8_t nameLength = source.u8();
        source.skip(nameLength);
        if (source.position() & 1)
            source.skip(1);
        const uint32_t size = source.u32();
        const uint8_t* data = source.peek(size);
        if (source.failed() || !data || source.position() + size > end) {
            source.fail();
            return false;
        }
        // visit gets a source of its own, so however much it reads, the walk goes on by the
        // block's declared size.
        CPsdSource block(data, size);
        visit(id, block);
        source.skip(size);
        if ((source.position() & 1) && source.position() < end)
            source.skip(1);
    }
    return source.seek(end);
}

bool readPsdMergedPlane(CPsdSource& source, const TPsdHeader& header, uint16_t compression, CImage8& plane)
{
    // A bitmap 10 pixels wide takes 17 / 8 = 2 bytes a row. The packed path reads no row counts,
    // so the source must already stand at the packets.
    const int64_t rowBytes = header.mode == 0 ? (int64_t(header.width) + 7) / 8 : int64_t(header.width);
    const int64_t length = rowBytes * header.height;
    // A packed plane takes at least 2 bytes per 128 it makes: nothing is allocated for less.
    const uint64_t least = compression == 0 ? uint64_t(length) : uint64_t(length + 127) / 128 * 2;
    if (source.remaining() < least || !plane.resize(int32_t(rowBytes), int32_t(header.height)))
        return false;
    if (compression == 0) {
        for (int32_t y = 0; y < plane.height; ++y)
            source.read(plane.rowWrite(y), uint64_t(rowBytes));
        return !source.failed();
    }
    return unpackBitsPlane(source, plane, length);
}

int32_t psdResolutionDpi(CPsdSource& data)
{
    // Held in 64 bits so that the sum cannot overflow. 72.0 and 73.0 average to 72.5, and the
    // shift drops the half.
    const int64_t h = data.i32();
    data.skip(4);
    const int64_t v = data.i32();
    return int32_t(((h + v) / 2) >> 16);
}

} // namespace tolv
