#pragma once

#include <string>

namespace tolv {

// Parts of paths as the document writer and the brush reader derive file names ("/" separators).
std::u16string fileNameOf(const std::u16string& path);
// The absolute folder holding path, with a trailing "/".
std::u16string folderOf(const std::u16string& path);
// From the name's last "." to its end; empty without a dot.
std::u16string extensionOf(const std::u16string& name);
// The path up to its last "." followed by extension (which brings its own dot); the path unchanged when
// it names no file or holds no ".".
std::u16string replaceExtension(const std::u16string& path, const std::u16string& extension);
// path when no file is there, otherwise the first free "<stem>_<n><extension>" for n = 2, 3, ...
std::u16string uniqueFilePath(const std::u16string& path);

} // namespace tolv
