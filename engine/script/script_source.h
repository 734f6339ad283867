#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// The largest script file read.
inline constexpr int64_t kMaxScriptBytes = 1 << 20;

// A script name from a brush record or file is only ever a bare file name: no slash, backslash,
// NUL or other control character, not "." or "..", not starting with a dot. It is looked up in
// the user's script folder (when given and the file exists there), then among the built-in
// scripts (":/bs/"). A symbolic link in the folder counts only when it leads to a regular file
// inside the folder; the path given is then the link's target. False for any other name, and for
// a bare name found in neither place.
bool resolveScriptPath(const std::u16string& name, const std::u16string& folder, std::u16string& path);
// The whole file; false with a message for a file that cannot be read or exceeds kMaxScriptBytes, and at
// once for a path that names no regular file (a FIFO, a folder, a device).
bool readScriptSource(const std::u16string& path, std::string& source, std::string& error);

// Whether a script that came from outside (a cloud brush) may be stored: within kMaxScriptBytes, Lua
// source (never precompiled) that compiles in a fresh sandbox; false with the reason otherwise.
// Nothing of it runs.
bool scriptSourceAccepted(const std::string& source, std::string& error);

} // namespace tolv
