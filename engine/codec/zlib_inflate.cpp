/*
 * Inflates a zlib stream of unknown plain length through a fixed stack buffer, appending each
 * piece to the result until the stream ends, fails or passes the limit.
 */
#include "engine/codec/zlib_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace tolv {

bool zlibInflate(const uint8_t* data, size_t length, std::vector<uint8_t>& out, size_t maxBytes)
{
    out.clear();
    if (!data || length == 0 || length > UINT_MAX)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(length);
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before the append, so out never grows past maxBytes: with a limit of 20000, a
        // first full chunk of 16384 is kept and a second is refused.
        if (out.size() + produced > maxBytes) {
            status = Z_BUF_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR; // the stream stops before its end
            break;
        }
    }
    inflateEnd(&stream);
    // Pieces already appended are dropped unless the stream reached its end.
    if (status != Z_STREAM_END)
        out.clear();
    return !out.empty();
}

} // namespace tolv
