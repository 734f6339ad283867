#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolv {

// The short (Pascal) layer name of a PSD record. Readers take the Unicode name block when there is
// one; the short name is what is left for a file without it.

// The short name as written: the name in UTF-8, cut to at most 255 bytes at a character boundary.
std::string psdShortLayerName(const std::u16string& name);

// A short name read from a file without a Unicode name: Mac Roman text, the encoding of the
// format's own short names.
std::u16string psdShortLayerNameText(const uint8_t* bytes, size_t length);

} // namespace tolv
