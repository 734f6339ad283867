#pragma once

#include <cstdint>

namespace tolv {

class CImage32;
class CImage8;
template <class TileImage>
class CImageTile;

// 256-bin value histograms. Counting adds to the bins given (callers zero them first); 32-bit
// images count only pixels whose alpha is not 0, 8-bit images every pixel. The combined
// histogram takes one count per colour channel of each pixel. Tiled images count every pixel
// of the image, a slot without a tile by its fill value.
void countRgbHistogramsTiled(int32_t* red, int32_t* green, int32_t* blue, const CImageTile<CImage32>& image);
// The same over the allocated tiles only: a slot held as a fill adds nothing, whatever its fill.
void countRgbHistogramsOfTiles(int32_t* red, int32_t* green, int32_t* blue, const CImageTile<CImage32>& image);
void countCombinedHistogramTiled(int32_t* bins, const CImageTile<CImage32>& image);
void countHistogram8Tiled(int32_t* bins, const CImageTile<CImage8>& image);
void countRgbHistograms(int32_t* red, int32_t* green, int32_t* blue, const CImage32& image);
void countCombinedHistogram(int32_t* bins, const CImage32& image);
void countHistogram8(int32_t* bins, const CImage8& image);
// Every pixel whatever its alpha: clears the combined bins only, adds to all four, and gives
// the mean of (R + G + B) / 3 over the pixels.
void countImageStatistics(const CImage32& image, int32_t* combined, int32_t* red, int32_t* green, int32_t* blue,
                          double& mean);

// The dark grey under the panel's bars.
constexpr uint32_t histogramBackground = 0xff404040u;

// The panel's picture: red, green and blue bars added up over dark grey, bar heights relative
// to the largest bin of the three times scale; bins outside low..high greyed.
void drawRgbHistogram(const int32_t* red, const int32_t* green, const int32_t* blue, CImage32& target, double scale,
                      int32_t low, int32_t high);
// One histogram as vertical lines in one colour on white, with the same range marks.
void drawHistogramLines(const int32_t* bins, CImage32& target, double scale, uint32_t colour, int32_t low,
                        int32_t high);
// count bars side by side from the bottom, mode 0 half the height for the mean bin, mode 1 0.8 of
// the height for the largest; nothing for another mode or when that mean or maximum is 0.
void drawHistogramBars(const int32_t* bins, int32_t count, CImage32& target, uint32_t colour, uint8_t opacity,
                       int32_t mode);

} // namespace tolv
