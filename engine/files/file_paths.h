#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tolv {

bool fileExists(std::u16string path);
bool dirExists(std::u16string path);
int64_t fileSize(std::u16string path);
void removeFile(std::u16string path);
// Removes an empty folder.
void removeDir(std::u16string path);
// Creates the folder and every missing parent.
void makePath(std::u16string path);
// Dropping the last name of a large file makes the system free its blocks there and then, which
// keeps the caller waiting tens of milliseconds. These two hold the file open while its name goes
// and let a task of the thread pool close it, so that the freeing happens there; with no pool it
// happens at once. renameReplacing renames source over target (false when it cannot);
// removeFileReleasing removes the file.
bool renameReplacing(std::u16string source, std::u16string target);
void removeFileReleasing(std::u16string path);
// False when an existing target cannot be removed; else whether the copy succeeded.
bool copyFileReplacing(std::u16string source, std::u16string target);
// fopen of a UTF-16 path with a mode such as u"rb"; null on failure or for a folder. The descriptor is not
// inherited by child processes.
FILE* openFileW(std::u16string path, std::u16string_view mode);
// The folder for the engine's temporary files, ending in "/": a folder under the system temporary
// location that only this user can enter. Empty when no such folder can be made.
std::u16string systemTempFolderPath();

} // namespace tolv
