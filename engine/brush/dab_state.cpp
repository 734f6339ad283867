/*
 * Grows the dirty rectangle by the dab's square; x 20 and radius 5 add columns 13 to 26.
 */
#include "engine/brush/dab_state.h"

namespace tolv {

void TDabState::uniteDabRect()
{
    dirty.unite(
        TRect(int32_t(x - radius - 2), int32_t(y - radius - 2), int32_t(2 * radius + 4), int32_t(2 * radius + 4)));
}

} // namespace tolv
