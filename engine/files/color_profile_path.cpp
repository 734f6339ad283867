/*
 * Getter and setter share one function-local static string, constructed on first call, so even
 * static initialisers may use it.
 */
#include "engine/files/color_profile_path.h"

namespace tolv {

namespace {
std::u16string& colorProfilePathSlot()
{
    static std::u16string path;
    return path;
}
} // namespace

std::u16string colorProfilePath()
{
    return colorProfilePathSlot();
}

void setColorProfilePath(std::u16string path)
{
    colorProfilePathSlot() = std::move(path);
}

} // namespace tolv
