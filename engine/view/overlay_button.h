#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

namespace tolv {

// A clickable image drawn over the view. A click on an enabled button that has a callback goes
// to the button instead of the tools.
struct TOverlayButton {
    using Callback = int32_t (*)(TOverlayButton* button, double value);
    using DataCallback = int32_t (*)(void* userData, double value);

    Callback callback = nullptr;
    DataCallback dataCallback = nullptr;
    void* userData = nullptr;
    CImage32 image;
    TRect rect;
    uint8_t enabled = 1;
    // The canvas cursor code shown while the pointer is over the button.
    int32_t cursorKind = 0;

    bool hasCallback() const { return callback || dataCallback; }
    // The entry's callback when set, else the user-data one; 0 when there is none.
    int32_t invokeButton(double value)
    {
        if (callback)
            return callback(this, value);
        if (dataCallback)
            return dataCallback(userData, value);
        return 0;
    }
};

} // namespace tolv
