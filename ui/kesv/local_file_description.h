#pragma once

#include <QString>

namespace Kesv {
class ImageFile;
}

// Describes a local file about to go up as a material or version: its type, size and digest, and for a
// picture its size and colour mode. A native document is read into a private document of its own, so
// that its size, resolution, layers and colour mode come from what it holds; false when it does not
// read.
bool describeLocalImageFile(const QString& path, Kesv::ImageFile& file);
