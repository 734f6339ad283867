/*
 * Draws fixed patterns into small images, pastes or fills over them with a given op code, and
 * compares a checksum of each result with a recorded one. pasteChecksums takes one code through
 * ten combinations of source and destination, and the test looks the ten sums up in the row for
 * that code. The patterns depend on nothing but x and y, so a run can be repeated exactly. A
 * change to a pattern, a size or a value set in the records can therefore alter the sums just as a
 * change in a compositor can.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/tileops/pixel_checksum.h"

// A regression net under the compositors: every paste-op code (the blend modes are codes
// 6..24 and 40..58) through each pairing of source and destination depth, and through the row
// fills of each depth, each entry the CRC-32 of the destination afterwards. The expected values
// were recorded once from the compositors as they stood when the net was laid, not worked out
// by hand: they prove that a change meant to keep the behaviour (renaming the codes, moving
// kernels) kept every pixel. The kernels' own tests hold the hand-computed expectations.

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;

// 37 is 4 x 8 + 5, so each row ends in a partial group of five pixels and the handling of
// leftovers takes part in the sums.
constexpr int32_t kPasteWidth = 37; // not a multiple of 8 or of a vector width
constexpr int32_t kPasteHeight = 11;
// This is also the number of table rows. If it is raised without adding a row, the code still
// compiles and the new row is filled with zeros.
constexpr int32_t kOpCount = 60; // 0..58 and one code no compositor handles
// Neither 0 nor 255, so the sums depend on how an op scales by opacity.
constexpr uint8_t kPasteOpacity = 190;

// Alpha goes by column: every ninth column is transparent but keeps its colour, the next is
// opaque, and the rest vary. For (5, 3) alpha is 5 * 29 + 3 * 13 = 184, red 188, green 174 and
// blue 105, which makes 0xB8BCAE69.
uint32_t pasteSource32(int32_t x, int32_t y)
{
    const uint32_t alpha = (x % 9 == 0) ? 0 : (x % 9 == 1) ? 255 : uint32_t((x * 29 + y * 13) % 256);
    return (alpha << 24) | (uint32_t((x * 37 + y) % 256) << 16) | (uint32_t((y * 53 + x * 3) % 256) << 8)
        | uint32_t((x * y * 7) % 256);
}
// Alpha goes by row here, where the source's goes by column, so the kinds cross. (0, 0) is
// transparent over opaque, (1, 1) is opaque over transparent, and (2, 2) has a varying alpha on
// both sides.
uint32_t pasteDestination32(int32_t x, int32_t y)
{
    const uint32_t alpha = (y % 4 == 0) ? 255 : (y % 4 == 1) ? 0 : uint32_t((x * 17 + y * 41) % 256);
    return (alpha << 24) | (uint32_t((y * 31 + x * 5) % 256) << 16) | (uint32_t((x * 11) % 256) << 8)
        | uint32_t((x + y * 19) % 256);
}
// Stepping by the odd number 23 modulo 256 gives no value twice within a row of 37 pixels.
uint8_t pasteSource8(int32_t x, int32_t y)
{
    return uint8_t((x * 23 + y * 47) % 256);
}
// Other steps than the source's keep the two patterns from running in parallel, so source and
// destination bytes meet in changing pairs.
uint8_t pasteDestination8(int32_t x, int32_t y)
{
    return uint8_t((x * 13 + y * 71 + 5) % 256);
}
// Two set pixels and three clear ones in turn, shifted from row to row: row 0 starts with columns
// 0 and 1 set, row 1 has 2 and 3.
uint8_t pasteSource1(int32_t x, int32_t y)
{
    return uint8_t((x + y * 3) % 5 < 2);
}
// Every third pixel is set, starting at column 0, 1 or 2 depending on the row. The period 3 has no
// common factor with the source's 5, so within any 15 columns of a row all four pairs of source
// and destination bit occur.
uint8_t pasteDestination1(int32_t x, int32_t y)
{
    return uint8_t((x * 2 + y) % 3 == 0);
}

// Works for plain and tiled images alike, as it needs only resize and setPixel. Every pixel is
// written, so what resize leaves in the image does not matter.
template <class Image, class Fill>
void pasteImage(Image& image, Fill&& pixel)
{
    image.resize(kPasteWidth, kPasteHeight);
    for (int32_t y = 0; y < kPasteHeight; ++y) {
        for (int32_t x = 0; x < kPasteWidth; ++x)
            image.setPixel(x, y, pixel(x, y));
    }
}

// Pixels are read through getPixel, so the way a row is stored, including any padding, stays out
// of the sum.
uint32_t sum32(const CImage32& image)
{
    return pixelChecksum(kPasteWidth, kPasteHeight, 4, [&](int32_t x, int32_t y) { return image.getPixel(x, y); });
}
uint32_t sum8(const CImage8& image)
{
    return pixelChecksum(kPasteWidth, kPasteHeight, 1, [&](int32_t x, int32_t y) { return image.getPixel(x, y); });
}
// Each bit counts as a value of its own, not as part of a packed byte, so unused bits after the
// 37th cannot change the sum.
uint32_t sum1(const CImage1& image)
{
    return pixelChecksum(kPasteWidth, kPasteHeight, 1, [&](int32_t x, int32_t y) { return image.getPixel(x, y); });
}

// The destination depth comes first in the names: c32From8 is an 8-bit source pasted onto a 32-bit
// image. The order is the index into the sums, the names and each table row, so a column has to be
// added or moved in all of them together; kColumns must stay last to be the count.
enum Column { c32From32, c32From8, c32From1, c8From8, c8From32, c1From1, c1From32, cFill32, cFill8, cFill1, kColumns };
// A column without a name here would compile and leave a null pointer.
const char* const kColumnNames[kColumns] = {"32 from 32", "32 from 8", "32 from 1", "8 from 8", "8 from 32",
                                            "1 from 1",   "1 from 32", "fill 32",   "fill 8",   "fill 1"};

// Returns the ten sums for one op code, indexed by Column. The results of the paste calls are not
// looked at: a code that a pairing does not handle is meant to show up as the sum of an unchanged
// destination.
std::array<uint32_t, kColumns> pasteChecksums(int32_t op)
{
    // The sources are built anew for each code and only read by the pastes below. At 37 x 11
    // pixels each tiled source lies within its first tile of 128 x 128, so borders between tiles
    // play no part in these sums.
    CImageTile<CImage32> tiled32;
    CImageTile<CImage8> tiled8;
    CImageTile<CImage1> tiled1;
    CImage32 plain32;
    pasteImage(tiled32, pasteSource32);
    pasteImage(tiled8, pasteSource8);
    pasteImage(tiled1, pasteSource1);
    pasteImage(plain32, pasteSource32);

    std::array<uint32_t, kColumns> sums{};
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = kPasteOpacity;
    blend.color = 0xff3a7fd0u;
    // The key is the colour of a pixel that the source really has, 0xB8BCAE69 at (5, 3), so an op
    // that compares with it finds at least one match.
    blend.colorKey = pasteSource32(5, 3);
    {
        // Each pairing draws its own destination from the pattern, so no paste sees the result of
        // another, and the blocks can be reordered without changing a sum.
        CImage32 dst;
        pasteImage(dst, pasteDestination32);
        blend.blendImage(dst, 0, 0, tiled32);
        sums[c32From32] = sum32(dst);
    }
    {
        CImage32 dst;
        pasteImage(dst, pasteDestination32);
        blend.blendImage8(dst, 0, 0, tiled8);
        sums[c32From8] = sum32(dst);
    }
    {
        CImage32 dst;
        pasteImage(dst, pasteDestination32);
        blend.blendImage1(dst, 0, 0, tiled1);
        sums[c32From1] = sum32(dst);
    }

    // Destinations of 8 and 1 bits go through this second record. It gets the same code and
    // opacity as the first, but keys of its own.
    tolv::TBlendParam param;
    param.op = tolv::PasteOp(op);
    param.opacity = kPasteOpacity;
    // 4 * 23 + 2 * 47 = 186, a value the 8-bit source holds at (4, 2).
    param.keyValue = pasteSource8(4, 2);
    param.fillValue = 77;
    // Again a colour present in the source: pixel (6, 1) is 0xBBDF472A.
    param.colorKey = pasteSource32(6, 1);
    param.tolerance = 40;
    {
        CImage8 dst;
        pasteImage(dst, pasteDestination8);
        // The rectangle names the whole source, so this pairing covers the same pixels as those
        // that take no rectangle.
        param.blendRect8ToImage8(dst, 0, 0, tiled8, 0, 0, kPasteWidth, kPasteHeight);
        sums[c8From8] = sum8(dst);
    }
    {
        CImage8 dst;
        pasteImage(dst, pasteDestination8);
        // The pairings from 32 bits down to 8 and 1 read the plain image, which holds the same
        // pixels as the tiled one.
        param.blendImage32To8(dst, 0, 0, plain32);
        sums[c8From32] = sum8(dst);
    }
    {
        CImage1 dst;
        pasteImage(dst, pasteDestination1);
        param.blendRect1ToImage1(dst, 0, 0, tiled1, 0, 0, kPasteWidth, kPasteHeight);
        sums[c1From1] = sum1(dst);
    }
    {
        CImage1 dst;
        pasteImage(dst, pasteDestination1);
        param.blendImage32To1(dst, 0, 0, plain32);
        sums[c1From32] = sum1(dst);
    }

    // The same number is read as a FillOp here and as a PasteOp above, so a table row holds the
    // results of a paste code and a fill code that share nothing but their number.
    tolv::TRowFill fill;
    fill.op = tolv::FillOp(op);
    fill.opacity = kPasteOpacity;
    fill.value = 0xc05a9e31u; // low byte 0x31, lowest bit 1
    {
        CImage32 dst;
        pasteImage(dst, pasteDestination32);
        // Fills 32 x 8 pixels from (3, 2), that is columns 3 .. 34 and rows 2 .. 9. A border of
        // untouched pattern stays on all four sides, so a fill that runs over its edge changes the
        // sum too.
        dst.fillRect(fill, 3, 2, kPasteWidth - 5, kPasteHeight - 3);
        sums[cFill32] = sum32(dst);
    }
    {
        CImage8 dst;
        pasteImage(dst, pasteDestination8);
        dst.fillRect(fill, 3, 2, kPasteWidth - 5, kPasteHeight - 3);
        sums[cFill8] = sum8(dst);
    }
    {
        CImage1 dst;
        pasteImage(dst, pasteDestination1);
        // In the 1-bit image this span starts at bit 3 of a group of eight and ends at bit 2 of
        // another, so both ends are partial.
        dst.fillRect(fill, 3, 2, kPasteWidth - 5, kPasteHeight - 3);
        sums[cFill1] = sum1(dst);
    }
    return sums;
}

// Code 59 is handled nowhere, so its row shows the sums of the untouched patterns: 0x5af15fb9 for
// 32 bits, 0xd2ba3dd0 for 8 and 0x284d8eda for 1. Where one of them stands in another row, that
// code left the destination as it was. A new value in such a place means that a pairing has begun
// to write pixels, not merely that it rounds differently.
TEST(PasteChecksums, EveryOpAtEveryDepthCompositesAsRecorded)
{
    // Rows by op code; columns as kColumnNames.
    const std::array<uint32_t, kColumns> table[kOpCount] = {
        {0x846716d9u, 0x5af15fb9u, 0x9192eaefu, 0x9145fcb3u, 0x9971fff1u, // op 0
         0xccba7818u, 0x284d8edau, 0xad529722u, 0x53ea1a15u, 0x31d5cffeu},
        {0x8bdce131u, 0x5af15fb9u, 0x5af15fb9u, 0xa85776f6u, 0xd2ba3dd0u, // op 1
         0xade57f50u, 0x284d8edau, 0xb5773ac3u, 0x5a7f0edfu, 0x284d8edau},
        {0x554aa851u, 0x5af15fb9u, 0x72f38294u, 0xeba8b795u, 0xd2ba3dd0u, // op 2
         0x49128992u, 0x284d8edau, 0x885d4b2cu, 0x5a7f0edfu, 0x31d5cffeu},
        {0x5af15fb9u, 0x5af15fb9u, 0xce6de914u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 3
         0x07db2b93u, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0x0be14258u, 0xd5285fccu, // op 4
         0x66842cdbu, 0x1b7792f8u, 0x5af15fb9u, 0xd2ba3dd0u, 0x31d5cffeu},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0x870a5df4u, 0xd2ba3dd0u, // op 5
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0xcd363fa2u},
        {0x1672c5c5u, 0x687b95c4u, 0xa00e2b69u, 0x57944eecu, 0x1fd355f8u, // op 6
         0x284d8edau, 0x1fbb0941u, 0x5af15fb9u, 0xe9f194a3u, 0x284d8edau},
        {0xbc2f5eddu, 0xbfcaecf7u, 0x9ae40bb4u, 0x1cbcfce2u, 0xd2ba3dd0u, // op 7
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x89264ecfu, 0xd14054deu, 0x17bdc345u, 0x661d17b8u, 0xd2ba3dd0u, // op 8
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x99bff94bu, 0x68619f60u, 0x81eb0845u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 9
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x97186e66u, 0x93c0c728u, 0x9648f371u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 10
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x786ffeccu, 0x2e28a40du, 0xaf6c4e0cu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 11
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x11640a98u, 0xc805658cu, 0x0e26722du, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 12
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xa0154faeu, 0x20d19fa5u, 0x4a467bedu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 13
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xec96d5d2u, 0x125b55d8u, 0x52840fd8u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 14
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xd935912fu, 0x2673c968u, 0xeba9bcdcu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 15
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xcacefc35u, 0xe9e2280du, 0xb8b0ab6au, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 16
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xd11beb1fu, 0xb2ca304au, 0x85797c4cu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 17
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xf0b82d88u, 0x672437a1u, 0x9a411e60u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 18
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x763248a2u, 0x6d0b996cu, 0x4a44a6fdu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 19
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x817d176du, 0x37647cdfu, 0x67f00ce0u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 20
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x7629c4c7u, 0x44f3cc68u, 0x0e4e11f4u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 21
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xe721c3ecu, 0x3ece31c9u, 0x7ad170d5u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 22
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xcc8bcc79u, 0x4e44425eu, 0x2b0171d7u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 23
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x44196a1bu, 0xfd4aa970u, 0xea2b509au, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 24
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0x4626e345u, 0xd2ba3dd0u, // op 25
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 26
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x63284143u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 27
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0x9971fff1u, // op 28
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0x244598bau, // op 29
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xe4ea6994u, 0x3d7805e9u, 0x74376a55u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 30
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xb54f9e79u, 0x1eaf6aa3u, 0xf251500cu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 31
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0xa66b2a97u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 32
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x90e1a3cdu, 0x5af15fb9u, 0x5af15fb9u, 0xb7b3d5edu, 0xd2ba3dd0u, // op 33
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xfcb082b3u, 0xd2ba3dd0u, // op 34
         0x49128992u, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0x799ef18fu, 0xd2ba3dd0u, // op 35
         0xade57f50u, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xb977c568u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 36
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xb42ba670u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 37
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xed60b7a0u, // op 38
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 39
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xaa811613u, 0xdc5e5a7eu, 0x18c359cbu, 0xd2ba3dd0u, 0x1fd355f8u, // op 40
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x44a553b1u, 0xff90c598u, 0x8a7c8ec1u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 41
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xacf2e492u, 0x40c5c38du, 0xd2d0cac6u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 42
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x05b395b4u, 0x98e4573au, 0xc9907b92u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 43
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xeb18c578u, 0xe2b257c9u, 0x3546c863u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 44
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x1333e6eau, 0x6f85d068u, 0x46993369u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 45
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xc7272d1bu, 0x35d1d270u, 0xd71ee6cfu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 46
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x8cfecc7au, 0x1be277cdu, 0x73dd2569u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 47
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xea34b4e2u, 0x43ce7366u, 0x207bd81bu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 48
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x0b7a082cu, 0x0dea02ebu, 0x2df9586bu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 49
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xa8c2e1e5u, 0x34a448f7u, 0x7485b56cu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 50
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xd672a83fu, 0x8791243bu, 0x591361dfu, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 51
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x1e6ca8b5u, 0x7054a292u, 0xa1f24311u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 52
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x0f0e45d8u, 0x1b4bdf19u, 0xe47a6565u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 53
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xf49103c4u, 0x3dac1bbbu, 0x7eed55a7u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 54
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xad8c746cu, 0xcfb430a0u, 0x740ec1f2u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 55
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x069e9a07u, 0x1f220f01u, 0xa7ff4845u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 56
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xc49351d2u, 0x00cc7050u, 0x59d5a378u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 57
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0xf31c8488u, 0x9db3db69u, 0x2b102e06u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 58
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
        {0x5af15fb9u, 0x5af15fb9u, 0x5af15fb9u, 0xd2ba3dd0u, 0xd2ba3dd0u, // op 59
         0x284d8edau, 0x284d8edau, 0x5af15fb9u, 0xd2ba3dd0u, 0x284d8edau},
    };
    // The checks do not stop at the first mismatch, so one run reports every code and column that
    // changed.
    for (int32_t op = 0; op < kOpCount; ++op) {
        const std::array<uint32_t, kColumns> actual = pasteChecksums(op);
        for (int32_t c = 0; c < kColumns; ++c)
            EXPECT_EQ(actual[c], table[op][c]) << "op " << op << ", " << kColumnNames[c];
        // When a row differs, all ten of its sums are printed, the matching ones too, in the
        // table's own syntax, so that the row can be replaced after an intended change.
        if (actual != table[op]) {
            std::printf("        {");
            // The last column closes the brace and ends the line. The output is one long line
            // without the op number, which the table carries as a note beside each row.
            for (int32_t c = 0; c < kColumns; ++c)
                std::printf("0x%08xu%s", actual[c], c + 1 < kColumns ? ", " : "},\n");
        }
    }
}

} // namespace
