#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tolv {

// The keys that reached one canvas, as a ring of the last 64 presses and releases, each with the
// set of keys held after it. Key codes are Windows virtual-key numbers 0..255; times are
// elapsedMsec. Every query reads one stored set, so none replays events. GUI thread only.
class TKeyStateTable {
public:
    static constexpr int32_t capacity = 64;
    static constexpr int32_t keyCount = 256;

    // The table starts as after reset.
    TKeyStateTable();
    TKeyStateTable(const TKeyStateTable&) = delete;
    TKeyStateTable& operator=(const TKeyStateTable&) = delete;

    // Every slot becomes key 0, released, time 0, with no key held; the next event goes to slot 0.
    void reset();
    // Records that the key went down; false, with nothing recorded, when it is already held (an
    // auto-repeated press) or the code lies outside 0..255.
    bool press(uint32_t key);
    // Records that the key went up; false, with nothing recorded, when it is not held or the code
    // lies outside 0..255.
    bool release(uint32_t key);

    // The held-key set (keyCount bytes, 1 for a held key) after the event `back` events before
    // the latest (0 the latest), back taken modulo capacity.
    const uint8_t* heldKeys(int32_t back) const;
    // The ring slot of that event.
    int32_t slotBack(int32_t back) const;
    // That event's key, pressed flag and time; returns the pressed flag.
    bool event(int32_t back, uint32_t& key, bool& pressed, int64_t& time) const;

    // In the latest set exactly one key is held, and it is the key.
    bool isOnlyKeyHeld(uint32_t key) const;
    bool isNoKeyHeld() const;
    // Every key held in the latest set is in the list and as many keys are held as the list has
    // entries.
    bool areExactlyKeysHeld(std::vector<uint32_t> keys) const;
    bool areExactlyKeysHeld(std::initializer_list<uint32_t> keys) const
    {
        return areExactlyKeysHeld(std::vector<uint32_t>(keys));
    }
    // True when the latest event released the key and the one before pressed it; msec then
    // receives the time between the two (left untouched otherwise).
    bool lastTapDuration(uint32_t key, int64_t& msec) const;

private:
    struct TKeyEvent {
        uint64_t key = 0;
        uint8_t pressed = 0;
        int64_t time = 0;
    };
    bool record(uint32_t key, bool pressed);

    int32_t pos = 0;
    std::vector<uint8_t> heldSets;
    std::vector<TKeyEvent> events;
};

} // namespace tolv
