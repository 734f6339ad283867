#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// A path in folder for one procedure's XML part file, ending in ".kzi"; no other call of this process
// gets the same one, and the process id keeps other processes apart.
std::u16string uniquePartFilePath(const std::u16string& folder);
// A name beside path for a file that is written completely before it replaces path.
std::u16string besidePath(const std::u16string& path);
// Removes what saves of path killed before their end left beside it: regular files named as
// besidePath names them ("<name>.saving<pid>_<n>") whose process no longer runs. Those of this
// process and of a process still running may be written to right now, and any other name is not
// ours: they stay. The number removed.
int32_t removeKilledSaveLeftovers(const std::u16string& path);
// Removes the part files that loads and saves killed before their end left in folder and in its
// subfolders one level down: regular files named as uniquePartFilePath names them, or with ".kzibin" in
// place of ".kzi", whose process no longer runs. A subfolder they were taken from goes too once it is
// empty. Those of a running process and any other name stay. The number of files removed.
int32_t removeKilledPartFiles(const std::u16string& folder);

} // namespace tolv
