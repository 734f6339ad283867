#pragma once

#include <string>

namespace tolv {

// A path in folder for one procedure's XML part file, ending in ".kzi"; no other call of this process
// gets the same one, and the process id keeps other processes apart.
std::u16string uniquePartFilePath(const std::u16string& folder);
// A name beside path for a file that is written completely before it replaces path.
std::u16string besidePath(const std::u16string& path);

} // namespace tolv
