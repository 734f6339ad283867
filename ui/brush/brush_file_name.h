#pragma once

#include <string>

// Whether a file name that a brush record carries (from brush files or the cloud) names a file
// inside its folder: not empty, no directory separator, no drive, not "." or "..". Only such names
// are read or deleted there.
bool isBareBrushFileName(const std::u16string& name);
