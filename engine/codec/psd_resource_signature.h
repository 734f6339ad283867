#pragma once

#include <cstdint>
#include <cstring>

namespace tolv {

// True when the four bytes read "8BIM", the mark that opens every PSD image resource block.
inline bool isPsdResourceSignature(const uint8_t* bytes)
{
    return bytes != nullptr && std::memcmp(bytes, "8BIM", 4) == 0;
}

} // namespace tolv
