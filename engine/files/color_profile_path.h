#pragma once

#include <string>

namespace tolv {

// The process-wide path of the user's colour (ICC) profile; empty until the application sets it.
std::u16string colorProfilePath();
void setColorProfilePath(std::u16string path);

} // namespace tolv
