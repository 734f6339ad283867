#pragma once

#include <QString>

namespace tolv {

// The user's desktop folder; empty when the platform names none.
QString desktopFolder();

} // namespace tolv
