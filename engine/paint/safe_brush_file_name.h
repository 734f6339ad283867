#pragma once

#include <string>

namespace tolv {

// The longest file name a brush record keeps, in UTF-16 units.
inline constexpr size_t kMaxBrushFileNameLength = 128;

// A tip or script file name taken from outside data (a brush file, a cloud brush) reduced to a bare
// name inside its folder: only the part after the last "/" or "\", without control characters,
// ":" and leading dots, cut to kMaxBrushFileNameLength keeping its extension. Empty when nothing
// usable is left; the caller then has no file.
std::u16string safeBrushFileName(const std::u16string& name);
// Whether a file name that a brush record carries (from brush files or the cloud) names a file
// inside its folder: not empty, no directory separator, no drive, not "." or "..". Only such names
// are read, sent or deleted there.
bool isBareBrushFileName(const std::u16string& name);
// The folder (with or without its closing "/") followed by the bare name.
std::u16string brushFolderFilePath(const std::u16string& folder, const std::u16string& name);

} // namespace tolv
