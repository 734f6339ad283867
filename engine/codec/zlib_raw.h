#pragma once

#include <cstdint>

namespace tolv {

class CByteBuffer;

// Bare zlib streams (no length prefix), as the document format stores chunks and tiles.

// Compresses about as small as zlib's default level; false when the stream would not fit in
// capacity bytes. Safe to call on several threads at once.
bool zlibCompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength, int64_t capacity);

// Decompresses a stream whose plain length is known. False when the stream is corrupt, decodes to
// nothing or to more than expectedLength bytes; a shorter result is kept and its length returned,
// so that a damaged tile or chunk still gives back the bytes it holds. On failure destination holds
// undefined bytes: callers decode into memory they drop then. Safe to call on several threads at once.
bool zlibUncompressRaw(const void* source, int64_t length, void* destination, int64_t& outLength,
                       int64_t expectedLength);

// Decompresses a stream of unknown plain length and appends the result; false when it is empty.
bool zlibUncompressToBuffer(const void* source, int64_t length, CByteBuffer& buffer);

// The most plain bytes a zlib stream of storedLength bytes can decode to (deflate's best ratio is
// 1032:1), so a forged plain length can be refused before anything is allocated for it.
int64_t zlibMaxInflatedLength(int64_t storedLength);

} // namespace tolv
