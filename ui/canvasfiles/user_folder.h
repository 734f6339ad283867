#pragma once

#include <QString>

// Makes the folder with every missing parent and closes it to other users (owner read, write and
// enter only); false when it is not there afterwards.
bool makeUserFolder(const QString& path);
