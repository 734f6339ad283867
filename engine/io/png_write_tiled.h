#pragma once

#include <cstdint>
#include <string>

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
template <class TileImage>
class CImageTile;

// A tiled image flattened into a plain image of its depth and written as by writePng; 7 when
// the plain image cannot be allocated.
int32_t writePngTiled(const std::u16string& path, CImageTile<CImage1>& image, int32_t dpi);
int32_t writePngTiled(const std::u16string& path, CImageTile<CImage8>& image, int32_t dpi);
int32_t writePngTiled(const std::u16string& path, CImageTile<CImage32>& image, int32_t dpi);

} // namespace tolv
