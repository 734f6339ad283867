#pragma once

#include <QString>

namespace tolv {

// Where file dialogs start when no folder was remembered: the user's desktop folder when it exists,
// else the pictures or the documents folder, else the home folder; always a folder that exists.
QString desktopFolder();

} // namespace tolv
