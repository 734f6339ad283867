/*
 * Answers key questions from two separate bit sets, one for physical keys and one for on-screen
 * marks; a key is down while either set has it. Clearing one set leaves the other alone, so a key
 * can stay down after its physical release.
 */
#include "engine/base/key_state.h"

#include <bitset>

namespace tolv {

namespace {

constexpr int kKeyStateCodes = 256;

std::bitset<kKeyStateCodes> keyStatePhysical;
std::bitset<kKeyStateCodes> keyStateVirtual;

// Must come before each indexed access, because the bitset's operator[] does no range check of its
// own.
bool keyStateValid(int key)
{
    return key >= 0 && key < kKeyStateCodes;
}

} // namespace

bool isKeyDown(int key)
{
    return keyStateValid(key) && (keyStatePhysical[key] || keyStateVirtual[key]);
}

bool isKeyPressed(int key)
{
    return isKeyDown(key);
}

// Looks at the three modifiers alone; a held letter does not change the answer.
bool noModifierKeys()
{
    return !isKeyDown(keyCodeShift) && !isKeyDown(keyCodeControl) && !isKeyDown(keyCodeAlt);
}

bool onlyCtrlKey()
{
    return isKeyDown(keyCodeControl) && !isKeyDown(keyCodeShift) && !isKeyDown(keyCodeAlt);
}

bool onlyShiftKey()
{
    return isKeyDown(keyCodeShift) && !isKeyDown(keyCodeControl) && !isKeyDown(keyCodeAlt);
}

void setVirtualKeyDown(int key)
{
    if (keyStateValid(key))
        keyStateVirtual[key] = true;
}

void setVirtualKeyUp(int key)
{
    if (keyStateValid(key))
        keyStateVirtual[key] = false;
}

void clearVirtualKeys()
{
    keyStateVirtual.reset();
}

// Keys outside these groups are not looked at: with only F11 (122) held the answer is true.
bool areAllKeysUp()
{
    static constexpr int kKeyStateSingles[] = {8,  9,  12, 13, 16, 17,  18,  27, 32, 37,
                                               38, 39, 40, 45, 46, 107, 109, 29, 33, 34};
    for (int key = 'A'; key <= 'Z'; ++key)
        if (isKeyDown(key))
            return false;
    for (int key = '0'; key <= '9'; ++key)
        if (isKeyDown(key))
            return false;
    for (const int key : kKeyStateSingles)
        if (isKeyDown(key))
            return false;
    for (int key = 112; key <= 121; ++key)
        if (isKeyDown(key))
            return false;
    return true;
}

// One bit per key, not a count: a single release ends any number of presses.
void setPhysicalKeyHeld(int key, bool held)
{
    if (keyStateValid(key))
        keyStatePhysical[key] = held;
}

void clearPhysicalKeys()
{
    keyStatePhysical.reset();
}

} // namespace tolv
