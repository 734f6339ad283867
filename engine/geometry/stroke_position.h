#pragma once

#include <cstdint>
#include <cstring>

namespace tolv {

// Stroke state the brush engine keeps between pen samples. The leading fields and the flag
// belong to the brush engine; the coordinates are -99999 while there is no previous position.
struct TStrokePosition {
    static constexpr int32_t kNoPosition = -99999;

    int64_t lead64[2] = {0, 0};
    int32_t lead32 = 0;
    uint8_t leadBytes[16] = {};
    int32_t leadTail = 0;
    int32_t lastX = kNoPosition;
    int32_t lastY = kNoPosition;
    int32_t flag = 0;
    int32_t prevX = kNoPosition;
    int32_t prevY = kNoPosition;

    // Clears the leading fields and forgets every position; the flag keeps its value.
    void reset()
    {
        lead64[0] = lead64[1] = 0;
        lead32 = 0;
        std::memset(leadBytes, 0, sizeof(leadBytes));
        leadTail = 0;
        lastX = lastY = prevX = prevY = kNoPosition;
    }
    void init()
    {
        reset();
        flag = 1;
    }
};

} // namespace tolv
