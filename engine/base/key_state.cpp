#include "engine/base/key_state.h"

#include <bitset>

namespace tolv {

namespace {

constexpr int kKeyStateCodes = 256;

std::bitset<kKeyStateCodes> keyStatePhysical;
std::bitset<kKeyStateCodes> keyStateVirtual;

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
