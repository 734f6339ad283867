#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class QFile;
class QString;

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
// False when an existing target cannot be removed; else whether the copy succeeded (copyRegularFile).
bool copyFileReplacing(std::u16string source, std::u16string target);
// fopen of a UTF-16 path with a mode such as u"rb"; null on failure and for anything but a regular file
// (a folder, a FIFO, a device), which is refused at once instead of waited on. The descriptor is not
// inherited by child processes.
FILE* openFileW(std::u16string path, std::u16string_view mode);
// Whether the path (through links) names a regular file, or a file among the program's resources: a
// FIFO, a device or a folder is no file to open as a user's picture or document, and opening a FIFO would
// wait for a writer for ever.
bool isRegularFile(const QString& path);
// Opens the QFile for reading when its name names a regular file, refusing anything else at once
// (QFile::open waits on a FIFO for ever). The name is looked up once, by an open that does not wait, and
// the descriptor checked is the one the QFile reads, so a FIFO put in the file's place meanwhile is never
// opened; the QFile then goes by that descriptor and no longer by its name (fileName() is empty), and a
// reader that needs the name keeps it. A resource of the program opens by its name. False, the file
// left as it was, when it is already open or on any failure.
bool openRegularFileRead(QFile& file);
// Copies the source, opened by openRegularFileRead, to a target that does not exist yet, as QFile::copy
// does (which waits on a FIFO for ever): written beside the target and renamed into place, with the
// source's permissions. False, and no target, when the target exists, the source is no regular file, or
// any read or write fails.
bool copyRegularFile(const QString& source, const QString& target);
// The folder for the engine's temporary files, ending in "/": a folder under the system temporary
// location that only this user can enter. Empty when no such folder can be made.
std::u16string systemTempFolderPath();

} // namespace tolv
