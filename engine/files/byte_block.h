#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// A malloc'd block holding, typically, a whole file's contents.
class CByteBlock {
public:
    CByteBlock() = default;
    ~CByteBlock();
    CByteBlock(const CByteBlock&) = delete;
    CByteBlock& operator=(const CByteBlock&) = delete;

    // Frees the bytes; the size is left as it was.
    void free();
    // Reads size bytes (0: the whole file) from the start of the file. A failure leaves the block empty.
    bool loadFile(std::u16string path, int64_t size);
    // Replaces the contents by a copy of length bytes.
    bool assign(const void* source, int64_t length);

    uint8_t* data = nullptr;
    int64_t size = 0;
};

} // namespace tolv
