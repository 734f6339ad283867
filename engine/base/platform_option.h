#pragma once

namespace tolv {

// The transform tool refreshes the view at once on every pointer event while this is false.
inline bool platformOption()
{
    return false;
}

} // namespace tolv
