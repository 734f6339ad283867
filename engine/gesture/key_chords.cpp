/*
 * Tests the held keys against exact sets in the key table, so one further key held makes a chord
 * fail; only Escape is asked of the process-wide state instead. The handle tests at the end work
 * on plain numbers and use no keys.
 */
#include "engine/gesture/key_chords.h"

#include "engine/base/key_state.h"
#include "engine/base/key_state_table.h"

namespace tolv {

bool isEscapeDown()
{
    return isKeyDown(int(chordKeyEscape));
}

bool keysOnlyA(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyA);
}
bool keysOnlyZ(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyZ);
}
bool keysOnlySpace(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeySpace);
}
bool keysOnlyShift(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyShift);
}
bool keysOnlyCtrl(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyCtrl);
}
bool keysOnlyAlt(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyAlt);
}

bool keysRotateChord(const TKeyStateTable& keys)
{
    return keys.isOnlyKeyHeld(chordKeyRotate) || keys.areExactlyKeysHeld({chordKeySpace, chordKeyShift})
        || keys.areExactlyKeysHeld({chordKeySpace, chordKeyAlt});
}

bool keysShiftCtrl(const TKeyStateTable& keys)
{
    return keys.areExactlyKeysHeld({chordKeyShift, chordKeyCtrl});
}

// Not the opposite of keysNotShiftCtrlChord: with no key held both are true, while with only A
// held this one is false and the other true.
bool keysNoneOrShiftCtrl(const TKeyStateTable& keys)
{
    return keys.isNoKeyHeld() || keysOnlyShift(keys) || keysOnlyCtrl(keys) || keysShiftCtrl(keys);
}

bool keysAltCtrl(const TKeyStateTable& keys)
{
    return keys.areExactlyKeysHeld({chordKeyAlt, chordKeyCtrl});
}

bool keysNotShiftCtrlChord(const TKeyStateTable& keys)
{
    return !keysOnlyShift(keys) && !keysOnlyCtrl(keys) && !keysShiftCtrl(keys);
}

bool keysSpaceCtrl(const TKeyStateTable& keys)
{
    return keys.areExactlyKeysHeld({chordKeySpace, chordKeyCtrl});
}

// Adding Alt to Space and Ctrl makes keysSpaceCtrl false, so the two chords never hold together.
bool keysSpaceCtrlAlt(const TKeyStateTable& keys)
{
    return keys.areExactlyKeysHeld({chordKeySpace, chordKeyCtrl, chordKeyAlt});
}

bool isSideHandleKind(int32_t kind)
{
    return kind == 3 || kind == 7;
}
bool isTopBottomHandleKind(int32_t kind)
{
    return kind == 1 || kind == 5;
}
// Corners are the even kinds, but listing them keeps out numbers beyond 0 to 7; -1 fails all three
// handle tests.
bool isCornerHandleKind(int32_t kind)
{
    return kind == 0 || kind == 2 || kind == 4 || kind == 6;
}

} // namespace tolv
