/*
 * Keeps two parallel rings, one of key events and one of complete held-key sets, that share the
 * slot index pos. Press and release both go through record, which derives the new set from the
 * latest one, fills the same slot in both rings and then advances pos. Queries find their slot by
 * counting back from pos.
 */
#include "engine/base/key_state_table.h"

#include <algorithm>
#include <cstring>

#include "engine/base/elapsed_clock.h"

namespace tolv {

TKeyStateTable::TKeyStateTable() : heldSets(size_t(capacity) * keyCount), events(size_t(capacity))
{
    reset();
}

void TKeyStateTable::reset()
{
    pos = 0;
    std::fill(heldSets.begin(), heldSets.end(), uint8_t(0));
    std::fill(events.begin(), events.end(), TKeyEvent());
}

// pos is the next slot to write, so the latest event lies at pos - 1. The remainder can be
// negative, hence the added capacity: just after reset, back 0 gives -1 and then slot 63, which is
// empty.
int32_t TKeyStateTable::slotBack(int32_t back) const
{
    return (((pos - 1 - back) % capacity) + capacity) % capacity;
}

const uint8_t* TKeyStateTable::heldKeys(int32_t back) const
{
    return heldSets.data() + size_t(slotBack(back)) * keyCount;
}

bool TKeyStateTable::record(uint32_t key, bool pressed)
{
    // A code beyond the table would alias a real key if cut to its low byte (0x110 is not Shift).
    if (key >= uint32_t(keyCount))
        return false;
    uint8_t work[keyCount];
    // Starts from the latest set, since the slot at pos still holds the oldest one, about to be
    // overwritten.
    std::memcpy(work, heldKeys(0), keyCount);
    if ((work[key] != 0) == pressed)
        return false;
    work[key] = pressed ? 1 : 0;
    TKeyEvent& slot = events[size_t(pos)];
    slot.key = key;
    slot.pressed = pressed ? 1 : 0;
    slot.time = elapsedMsec();
    std::memcpy(heldSets.data() + size_t(pos) * keyCount, work, keyCount);
    pos = (pos + 1) % capacity;
    return true;
}

bool TKeyStateTable::press(uint32_t key)
{
    return record(key, true);
}

bool TKeyStateTable::release(uint32_t key)
{
    return record(key, false);
}

bool TKeyStateTable::event(int32_t back, uint32_t& key, bool& pressed, int64_t& time) const
{
    const TKeyEvent& e = events[size_t(slotBack(back))];
    key = uint32_t(e.key);
    pressed = e.pressed != 0;
    time = e.time;
    return pressed;
}

bool TKeyStateTable::isOnlyKeyHeld(uint32_t key) const
{
    const uint8_t* held = heldKeys(0);
    if (key >= uint32_t(keyCount) || !held[key])
        return false;
    // Works because record stores only 0 or 1 in a set.
    return std::count(held, held + keyCount, uint8_t(1)) == 1;
}

bool TKeyStateTable::isNoKeyHeld() const
{
    const uint8_t* held = heldKeys(0);
    return std::none_of(held, held + keyCount, [](uint8_t b) { return b != 0; });
}

// An empty list matches when no key is held. Held keys are counted once each, so {16, 16} fails
// with only 16 down: 1 against 2.
bool TKeyStateTable::areExactlyKeysHeld(std::vector<uint32_t> keys) const
{
    const uint8_t* held = heldKeys(0);
    size_t heldCount = 0;
    for (uint32_t k = 0; k < uint32_t(keyCount); ++k) {
        if (!held[k])
            continue;
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            return false;
        ++heldCount;
    }
    return heldCount == keys.size();
}

// Another key's event between the press and the release makes this false. Slots untouched since
// reset read as releases, so they never complete a tap, even for key 0.
bool TKeyStateTable::lastTapDuration(uint32_t key, int64_t& msec) const
{
    const TKeyEvent& last = events[size_t(slotBack(0))];
    const TKeyEvent& before = events[size_t(slotBack(1))];
    if (last.key != key || last.pressed || before.key != key || !before.pressed)
        return false;
    msec = last.time - before.time;
    return true;
}

} // namespace tolv
