#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

// Samplers of plain images at 16.16 positions: the integer part (arithmetic shift, so negative
// positions round down) names the pixel, bits 8..15 are the fraction; pixels outside read 0.

// Bilinear: false and out = 0 when x or y is below -65536 or the pixel lies at or beyond the
// size. The 32-bit sample averages colours by alpha, so transparent neighbours only lower it.
bool sampleBilinear(const CImage32& image, int32_t x, int32_t y, uint32_t& out);
bool sampleBilinear(const CImage8& image, int32_t x, int32_t y, uint8_t& out);
// Bilinear with the image repeated in both directions; no bounds test.
void sampleBilinearWrapped(const CImage32& image, int32_t x, int32_t y, uint32_t& out);
void sampleBilinearWrapped(const CImage8& image, int32_t x, int32_t y, uint8_t& out);
// Cubic convolution (a = -0.75) over the 4 x 4 neighbours, rows first; each result stays within
// the range of the values it mixes, and four equal values give themselves.
bool sampleBicubic(const CImage32& image, int32_t x, int32_t y, uint32_t& out);
bool sampleBicubic(const CImage8& image, int32_t x, int32_t y, uint8_t& out);

// Fills the (x, y, w, h) rectangle of dst (normalised and clipped) by inverse mapping into src:
// the centre of dst shows the source point (cx + 0.5, cy + 0.5), the source magnified by scale
// and turned by the angle in radians; factors (or null for 1, 1) scale the destination
// offsets per axis. Bilinear sampling writes every pixel (0 outside the source); nearest
// sampling copies the source pixel where it lies inside and leaves the others. Scale 0, an
// empty rectangle or steps that do not fit 16.16 draw nothing.
void drawRotatedRect(CImage32& dst, const CImage32& src, double angle, double scale, bool bilinear,
                     const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx, int32_t cy);
void drawRotatedRect(CImage8& dst, const CImage8& src, double angle, double scale, bool bilinear, const double* factors,
                     int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx, int32_t cy);
void drawRotated(CImage32& dst, const CImage32& src, double angle, double scale, bool bilinear, const double* factors,
                 int32_t cx, int32_t cy);
void drawRotated(CImage8& dst, const CImage8& src, double angle, double scale, bool bilinear, const double* factors,
                 int32_t cx, int32_t cy);

} // namespace tolv
