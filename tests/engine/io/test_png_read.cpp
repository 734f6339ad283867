#include "engine/io/png_read.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/png_write.h"
#include "engine/io/png_write_tiled.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/tile/png_fixture.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"

namespace {

int32_t pngReadBytes(const std::vector<uint8_t>& bytes, tolv::TPNGReadInfo& info)
{
    return tolv::readPngMemory(bytes.data(), bytes.size(), info);
}

// The read pixel at (x, y) of whichever image the record chose: bits and ink as numbers.
uint32_t pngReadValue(const tolv::TPNGReadInfo& info, int32_t x, int32_t y)
{
    switch (info.kind) {
    case 0:
        return info.image1->getPixel1(x, y);
    case 1:
        return info.image8->getPixel8(x, y);
    default:
        return info.image32->getPixel32(x, y);
    }
}

pngfix::TPngRecipe pngReadSpec(int width, int depth, int colour, std::vector<uint16_t> samples)
{
    pngfix::TPngRecipe recipe;
    recipe.width = width;
    recipe.height = 1;
    recipe.depth = depth;
    recipe.colour = colour;
    recipe.samples = std::move(samples);
    return recipe;
}

std::vector<png_color> pngReadPalette(std::initializer_list<uint32_t> rgbs)
{
    std::vector<png_color> palette;
    for (uint32_t c : rgbs)
        palette.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
    return palette;
}

std::vector<png_color> pngReadGreyRamp()
{
    std::vector<png_color> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(png_color{png_byte(i), png_byte(i), png_byte(i)});
    return palette;
}

} // namespace

// Every colour type and depth lands in the image its colours call for, converted as the target
// depth defines: bits are ink, 8-bit values are (255 - luminance) x alpha / 255, pixels are BGRA.
TEST(PngRead, EveryColourTypeLandsInItsTarget)
{
    struct TCase {
        const char* name;
        pngfix::TPngRecipe recipe;
        int32_t kind;
        std::vector<uint32_t> expected;
    };
    auto palette = [](pngfix::TPngRecipe recipe, std::vector<png_color> entries) {
        recipe.palette = std::move(entries);
        return recipe;
    };
    auto withTrns = [](pngfix::TPngRecipe recipe, png_color_16 colour) {
        recipe.trnsColour = true;
        recipe.trnsValue = colour;
        return recipe;
    };
    const TCase cases[] = {
        {"grey 1", pngReadSpec(2, 1, PNG_COLOR_TYPE_GRAY, {0, 1}), 0, {1, 0}},
        {"grey 2", pngReadSpec(2, 2, PNG_COLOR_TYPE_GRAY, {0, 3}), 1, {255, 0}},
        {"grey 4", pngReadSpec(2, 4, PNG_COLOR_TYPE_GRAY, {15, 0}), 1, {0, 255}},
        // luminance(128, 128, 128) = 128, ink 127.
        {"grey 8", pngReadSpec(3, 8, PNG_COLOR_TYPE_GRAY, {0, 255, 128}), 1, {255, 0, 127}},
        {"grey 16", pngReadSpec(2, 16, PNG_COLOR_TYPE_GRAY, {0xffff, 0x00ff}), 1, {0, 255}},
        // Black at alpha 128: 255 x 128 / 255.
        {"grey alpha 8", pngReadSpec(2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0, 128, 255, 255}), 1, {128, 0}},
        {"two grey entries at depth 8",
         palette(pngReadSpec(2, 8, PNG_COLOR_TYPE_PALETTE, {1, 0}), pngReadPalette({0x000000, 0xffffff})),
         0,
         {0, 1}},
        // A palette of one colour that is no grey keeps its colour; one grey reads as ink
        // (mean grey 64 is dark, so the bit is set).
        {"one colour twice",
         palette(pngReadSpec(2, 1, PNG_COLOR_TYPE_PALETTE, {1, 0}), pngReadPalette({0xff0000, 0xff0000})),
         2,
         {0xffff0000u, 0xffff0000u}},
        {"one colour",
         palette(pngReadSpec(2, 8, PNG_COLOR_TYPE_PALETTE, {0, 0}), pngReadPalette({0x2040a0})),
         2,
         {0xff2040a0u, 0xff2040a0u}},
        {"one grey", palette(pngReadSpec(2, 1, PNG_COLOR_TYPE_PALETTE, {0, 0}), pngReadPalette({0x404040})), 0, {1, 1}},
        {"grey ramp", palette(pngReadSpec(2, 8, PNG_COLOR_TYPE_PALETTE, {0, 200}), pngReadGreyRamp()), 1, {255, 55}},
        {"coloured palette",
         palette(pngReadSpec(2, 4, PNG_COLOR_TYPE_PALETTE, {1, 2}), pngReadPalette({0x000000, 0x102030, 0xffffff})),
         2,
         {0xff102030u, 0xffffffffu}},
        {"rgb", pngReadSpec(1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30}), 2, {0xff0a141eu}},
        {"rgb with a transparent colour",
         withTrns(pngReadSpec(2, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30, 1, 2, 3}), png_color_16{0, 10, 20, 30, 0}),
         2,
         {0x000a141eu, 0xff010203u}},
        {"rgba 16", pngReadSpec(1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0x1234, 0x5678, 0x9abc, 0x8000}), 2, {0x8012569au}},
    };
    for (const TCase& c : cases) {
        const std::vector<uint8_t> bytes = pngfix::encode(c.recipe);
        ASSERT_FALSE(bytes.empty()) << c.name;
        tolv::TPNGReadInfo info;
        ASSERT_EQ(pngReadBytes(bytes, info), tolv::PNG_READ_OK) << c.name;
        EXPECT_EQ(info.kind, c.kind) << c.name;
        EXPECT_EQ(info.getWidth(), c.recipe.width) << c.name;
        EXPECT_EQ(info.getHeight(), 1) << c.name;
        for (size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(pngReadValue(info, int32_t(x), 0), c.expected[x]) << c.name << " x " << x;

        tolv::TPNGReadInfo forced;
        forced.force32 = true;
        ASSERT_EQ(pngReadBytes(bytes, forced), tolv::PNG_READ_OK) << c.name;
        EXPECT_EQ(forced.kind, 2) << c.name;
    }
}

// pHYs in metres becomes dots per inch (3780 x 0.0254 + 0.5 truncated = 96); another unit
// gives none and the record's default. oFFs places the image; negative offsets are dropped.
TEST(PngRead, ResolutionAndPlacement)
{
    pngfix::TPngRecipe recipe = pngReadSpec(2, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6});
    recipe.physPerMetre = 3780;
    recipe.offs = true;
    recipe.offX = -10;
    recipe.offY = 20;
    tolv::TPNGReadInfo info;
    ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), info), tolv::PNG_READ_OK);
    EXPECT_EQ(info.dpi, 96);
    EXPECT_EQ(info.getResolution(), 96);
    EXPECT_EQ(info.getWidth(), 2);
    EXPECT_EQ(info.getHeight(), 21);
    EXPECT_EQ(pngReadValue(info, 0, 20), 0xff010203u);
    EXPECT_EQ(pngReadValue(info, 0, 0), 0u);

    // 25400 micrometres are 2.54 cm: 96 pixels at 96 dpi.
    recipe.offX = 25400;
    recipe.offY = 0;
    recipe.offUnit = PNG_OFFSET_MICROMETER;
    tolv::TPNGReadInfo micro;
    ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), micro), tolv::PNG_READ_OK);
    EXPECT_EQ(micro.getWidth(), 98);
    EXPECT_EQ(pngReadValue(micro, 96, 0), 0xff010203u);

    recipe.offs = false;
    recipe.physUnit = PNG_RESOLUTION_UNKNOWN;
    tolv::TPNGReadInfo unitless;
    unitless.defaultDpi = 72;
    ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), unitless), tolv::PNG_READ_OK);
    EXPECT_EQ(unitless.dpi, 0);
    EXPECT_EQ(unitless.getResolution(), 72);

    // An offset beyond any side the reader takes is dropped rather than sized for.
    recipe.offs = true;
    recipe.offUnit = PNG_OFFSET_PIXEL;
    recipe.offX = 2000000000;
    tolv::TPNGReadInfo far;
    ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), far), tolv::PNG_READ_OK);
    EXPECT_EQ(far.getWidth(), 2);

    // The image placed at its offset must fit the largest side, 32760, or the read is refused
    // before anything is sized for it.
    struct TPlaced {
        int32_t x, y;
        int32_t code;
    };
    const TPlaced placed[] = {
        {32758, 0, tolv::PNG_READ_OK},        {32759, 0, tolv::PNG_READ_TOO_LARGE},     {0, 32759, tolv::PNG_READ_OK},
        {0, 32760, tolv::PNG_READ_TOO_LARGE}, {32000, 32760, tolv::PNG_READ_TOO_LARGE},
    };
    for (const TPlaced& p : placed) {
        recipe.offX = p.x;
        recipe.offY = p.y;
        tolv::TPNGReadInfo read;
        EXPECT_EQ(pngReadBytes(pngfix::encode(recipe), read), p.code) << p.x << ", " << p.y;
        EXPECT_EQ(read.kind, p.code == tolv::PNG_READ_OK ? 2 : -1) << p.x << ", " << p.y;
        EXPECT_EQ(read.getWidth(), p.code == tolv::PNG_READ_OK ? p.x + 2 : 0);
    }
}

// An interlaced file reads to its twin's pixels, in every target depth.
TEST(PngRead, InterlacedFilesReadAsTheirTwins)
{
    const int w = 19;
    const int h = 13;
    struct TCase {
        int colour;
        int depth;
        int channels;
        int range;
    };
    const TCase cases[] = {
        {PNG_COLOR_TYPE_GRAY, 1, 1, 2},
        {PNG_COLOR_TYPE_GRAY, 8, 1, 256},
        {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, 256},
    };
    for (const TCase& c : cases) {
        pngfix::TPngRecipe recipe;
        recipe.width = w;
        recipe.height = h;
        recipe.depth = c.depth;
        recipe.colour = c.colour;
        uint32_t seed = 7;
        for (int i = 0; i < w * h * c.channels; ++i) {
            seed = seed * 1103515245u + 12345u;
            recipe.samples.push_back(uint16_t((seed >> 16) % uint32_t(c.range)));
        }
        if (c.channels == 4) // transparent pixels carry no colour, so both reads agree on them
            for (int i = 0; i < w * h; ++i)
                if (recipe.samples[size_t(4 * i + 3)] < 40)
                    for (int k = 0; k < 4; ++k)
                        recipe.samples[size_t(4 * i + k)] = 0;
        tolv::TPNGReadInfo plain;
        ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), plain), tolv::PNG_READ_OK);
        recipe.interlace = true;
        tolv::TPNGReadInfo interlaced;
        ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), interlaced), tolv::PNG_READ_OK);
        ASSERT_EQ(interlaced.kind, plain.kind);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pngReadValue(interlaced, x, y), pngReadValue(plain, x, y))
                    << "colour " << c.colour << " at " << x << ", " << y;
    }
}

// 1-bit files go eight pixels a byte into a 1-bit target: every sample form, odd widths and
// placements agree with the pixel-by-pixel read of their interlaced twin and with the ink by hand
// (dark and at least half opaque is ink, under half opaque leaves the bit).
TEST(PngRead, OneBitFilesReadAsTheirPixelByPixelTwins)
{
    struct TCase {
        const char* name;
        int colour;
        std::vector<png_color> palette;
        std::vector<uint8_t> trnsAlpha;
        int trnsGrey; // -1: none
        int offX;
        uint32_t inkOfSample[2];
    };
    const TCase cases[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, {}, {}, -1, 0, {1, 0}},
        {"grey, black transparent", PNG_COLOR_TYPE_GRAY, {}, {}, 0, 0, {0, 0}},
        {"grey, white transparent", PNG_COLOR_TYPE_GRAY, {}, {}, 1, 0, {1, 0}},
        {"grey placed at 8", PNG_COLOR_TYPE_GRAY, {}, {}, -1, 8, {1, 0}},
        {"grey placed at 5", PNG_COLOR_TYPE_GRAY, {}, {}, -1, 5, {1, 0}},
        // Our own writer's form: black entries, entry 0 transparent.
        {"black palette, entry 0 clear",
         PNG_COLOR_TYPE_PALETTE,
         pngReadPalette({0x000000, 0x000000}),
         {0, 255},
         -1,
         0,
         {0, 1}},
        // Mean grey of 0x808080 is 128, not dark; alpha 127 is under half.
        {"light and half-clear entries",
         PNG_COLOR_TYPE_PALETTE,
         pngReadPalette({0x808080, 0x7f7f7f}),
         {255, 127},
         -1,
         0,
         {0, 0}},
        {"dark and light entries", PNG_COLOR_TYPE_PALETTE, pngReadPalette({0x7f7f7f, 0xffffff}), {}, -1, 0, {1, 0}},
    };
    for (const TCase& c : cases) {
        for (int w : {13, 16, 70}) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << w);
            pngfix::TPngRecipe recipe;
            recipe.width = w;
            recipe.height = 5;
            recipe.depth = 1;
            recipe.colour = c.colour;
            recipe.palette = c.palette;
            recipe.trnsAlpha = c.trnsAlpha;
            if (c.trnsGrey >= 0) {
                recipe.trnsColour = true;
                recipe.trnsValue.gray = png_uint_16(c.trnsGrey);
            }
            if (c.offX > 0) {
                recipe.offs = true;
                recipe.offX = c.offX;
            }
            for (int i = 0; i < w * 5; ++i)
                recipe.samples.push_back(uint16_t((i * 7 / 3 + i / w) % 2));
            tolv::TPNGReadInfo plain;
            ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), plain), tolv::PNG_READ_OK);
            ASSERT_EQ(plain.kind, 0);
            recipe.interlace = true;
            tolv::TPNGReadInfo interlaced;
            ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), interlaced), tolv::PNG_READ_OK);
            ASSERT_EQ(plain.getWidth(), c.offX + w);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < c.offX + w; ++x) {
                    const uint32_t expected =
                        x < c.offX ? 0u : c.inkOfSample[recipe.samples[size_t(y * w + x - c.offX)]];
                    ASSERT_EQ(pngReadValue(plain, x, y), expected) << x << ", " << y;
                    ASSERT_EQ(pngReadValue(interlaced, x, y), expected) << x << ", " << y;
                }
        }
    }
}

// Uniform tiles fold back into fill values, so a large plain image holds no tile.
TEST(PngRead, UniformTilesBecomeFills)
{
    pngfix::TPngRecipe recipe;
    recipe.width = 256;
    recipe.height = 256;
    recipe.colour = PNG_COLOR_TYPE_RGB;
    recipe.samples.assign(size_t(256 * 256 * 3), 255);
    recipe.samples[3 * (255 * 256 + 255)] = 0; // one pixel of the last tile differs
    tolv::TPNGReadInfo info;
    ASSERT_EQ(pngReadBytes(pngfix::encode(recipe), info), tolv::PNG_READ_OK);
    EXPECT_EQ(info.image32->allocatedTileCount(), 1);
    EXPECT_EQ(info.image32->getPixel32(0, 0), 0xffffffffu);
    EXPECT_EQ(info.image32->getPixel32(255, 255), 0xff00ffffu);
}

// Broken input gives its code and hands nothing on: no kind, no tiles.
TEST(PngRead, MalformedInputFailsCleanly)
{
    pngfix::TPngRecipe recipe;
    recipe.width = 150;
    recipe.height = 40;
    recipe.colour = PNG_COLOR_TYPE_RGB;
    uint32_t seed = 1;
    for (int i = 0; i < 150 * 40 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        recipe.samples.push_back(uint16_t(seed >> 24));
    }
    const std::vector<uint8_t> good = pngfix::encode(recipe);
    ASSERT_GT(good.size(), 200u);
    {
        tolv::TPNGReadInfo info;
        EXPECT_EQ(pngReadBytes(good, info), tolv::PNG_READ_OK); // the last CRC ends the buffer exactly
    }

    std::vector<uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> badCrc = good;
    badCrc[30] ^= 0x01; // inside IHDR's CRC
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'Q';
    const std::vector<std::vector<uint8_t>> broken = {
        truncated, badCrc, badSignature, {}, std::vector<uint8_t>(good.begin(), good.begin() + 8),
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        tolv::CImageTile<tolv::CImage1> target1;
        tolv::CImageTile<tolv::CImage8> target8;
        tolv::CImageTile<tolv::CImage32> target32;
        tolv::TPNGReadInfo info(&target1, &target8, &target32);
        EXPECT_EQ(pngReadBytes(broken[i], info), tolv::PNG_READ_FAILED) << i;
        EXPECT_EQ(info.kind, -1) << i;
        EXPECT_EQ(target32.allocatedTileCount(), 0) << i;
        EXPECT_EQ(info.getWidth(), 0) << i;
        tolv::CImage32 out;
        EXPECT_FALSE(info.copyToImage32(out)) << i;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shortFile = dir.filePath("short.png");
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(good.data()), 7);
    file.close();
    tolv::TPNGReadInfo info;
    EXPECT_EQ(tolv::readPngFile(shortFile.toStdU16String(), info), tolv::PNG_READ_NOT_PNG);
    EXPECT_EQ(tolv::readPngFile(dir.filePath("missing.png").toStdU16String(), info), tolv::PNG_READ_OPEN_FAILED);
    int32_t w = -1;
    int32_t h = -1;
    EXPECT_EQ(tolv::readPngSize(shortFile.toStdU16String(), &w, &h), tolv::PNG_READ_NOT_PNG);
    EXPECT_EQ(w, -1);
}

// Files round-trip through the tiled writers and the file reader, with their size and depth.
TEST(PngRead, TiledImagesRoundTripThroughFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string path = dir.filePath("t.png").toStdU16String();

    tolv::CImageTile<tolv::CImage8> ink;
    ASSERT_TRUE(ink.resize(140, 3));
    ink.setPixel(139, 2, 77);
    ASSERT_EQ(tolv::writePngTiled(path, ink, 300), tolv::PNG_WRITE_OK);
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_EQ(tolv::readPngSize(path, &w, &h), tolv::PNG_READ_OK);
    EXPECT_EQ(w, 140);
    EXPECT_EQ(h, 3);
    // The 8-bit palette holds 256 blacks: it reads back as ink.
    tolv::TPNGReadInfo inkRead;
    ASSERT_EQ(tolv::readPngFile(path, inkRead), tolv::PNG_READ_OK);
    EXPECT_EQ(inkRead.kind, 1);
    EXPECT_EQ(inkRead.dpi, 300);
    EXPECT_EQ(inkRead.image8->getPixel8(139, 2), 77);
    EXPECT_EQ(inkRead.image8->getPixel8(0, 0), 0);

    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(9, 2));
    bits.setPixel(8, 1, 1);
    ASSERT_EQ(tolv::writePngTiled(path, bits, 96), tolv::PNG_WRITE_OK);
    tolv::TPNGReadInfo bitsRead;
    ASSERT_EQ(tolv::readPngFile(path, bitsRead), tolv::PNG_READ_OK);
    EXPECT_EQ(bitsRead.kind, 0);
    EXPECT_EQ(bitsRead.dpi, 96);
    EXPECT_EQ(bitsRead.image1->getPixel1(8, 1), 1);
    EXPECT_EQ(bitsRead.image1->getPixel1(7, 1), 0);

    tolv::CImageTile<tolv::CImage32> pixels;
    ASSERT_TRUE(pixels.resize(130, 2));
    pixels.setPixel(129, 1, 0x80112233u);
    ASSERT_EQ(tolv::writePngTiled(path, pixels, 96), tolv::PNG_WRITE_OK);
    tolv::TPNGReadInfo pixelsRead;
    ASSERT_EQ(tolv::readPngFile(path, pixelsRead), tolv::PNG_READ_OK);
    tolv::CImage32 flat;
    ASSERT_TRUE(pixelsRead.copyToImage32(flat));
    EXPECT_EQ(flat.getPixel(129, 1), 0x80112233u);
    EXPECT_EQ(flat.getPixel(0, 0), 0u);
    tolv::CImageTile<tolv::CImage32> tiledCopy;
    ASSERT_TRUE(pixelsRead.copyToTiled32(tiledCopy));
    EXPECT_EQ(tiledCopy.getPixel32(129, 1), 0x80112233u);

    // The 1-bit and 8-bit reads reach 32 bits as black on white and as black of alpha ink.
    ASSERT_TRUE(bitsRead.copyToImage32(flat));
    EXPECT_EQ(flat.getPixel(8, 1), 0xff000000u);
    EXPECT_EQ(flat.getPixel(0, 0), 0xffffffffu);
    ASSERT_TRUE(inkRead.copyToImage32(flat));
    EXPECT_EQ(flat.getPixel(139, 2), 0x4d000000u);
}

namespace {

// A PNG in memory that counts what the reader takes of it.
struct TCountedPng {
    QByteArray bytes;
    qsizetype position = 0;

    static bool read(void* userData, uint8_t* out, size_t length)
    {
        auto* self = static_cast<TCountedPng*>(userData);
        if (length > size_t(self->bytes.size() - self->position))
            return false;
        std::memcpy(out, self->bytes.constData() + self->position, length);
        self->position += qsizetype(length);
        return true;
    }
};

} // namespace

// A 1 x 1 image needs five bytes of inflated data. A stream that goes on for 4 GiB (4 MB of file)
// is refused a little past them, its rest neither read nor inflated; one whose end after the rows
// is small (a MiB of zeros, a kilobyte of file) is read whole and opens.
TEST(PngRead, InflationStopsAtWhatTheDeclaredImageNeeds)
{
    {
        TCountedPng flood{hostilePng(1, 1, hostileZeroFlood(4096))};
        ASSERT_GT(flood.bytes.size(), 4000000);
        tolv::TPNGReadInfo info;
        EXPECT_EQ(tolv::readPng(info, &TCountedPng::read, &flood), tolv::PNG_READ_FAILED);
        EXPECT_EQ(info.kind, -1);
        EXPECT_LT(flood.position, qsizetype(256) << 10);
    }
    TCountedPng small{hostilePng(1, 1, hostileZeroFlood(1))};
    tolv::TPNGReadInfo info;
    ASSERT_EQ(tolv::readPng(info, &TCountedPng::read, &small), tolv::PNG_READ_OK);
    EXPECT_EQ(small.position, small.bytes.size());
    EXPECT_EQ(info.getWidth(), 1);
    EXPECT_EQ(pngReadValue(info, 0, 0), 0u);
}

// Declaring 30000 x 30000 over a few bytes of data fails at the first rows, in little memory.
TEST(PngRead, AFileDeclaringAHugeCanvasOverAFewBytesFailsInLittleMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("huge.png");
    ASSERT_TRUE(hostileWrite(path, hostilePng(30000, 30000, hostileDeflatedZeros(1000))));
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    tolv::TPNGReadInfo info;
    info.force32 = true;
    EXPECT_EQ(tolv::readPngFile(path.toStdU16String(), info), tolv::PNG_READ_FAILED);
    EXPECT_LT(peakResidentRiseSince(before), uint64_t(200) << 20);
    EXPECT_EQ(info.kind, -1);
}

// A side above the largest canvas is refused from the header: a 4 MB file of 32761 x 32761 zeros, which
// holds every row it declares, fails at once, in little memory and with nothing read, and says it is too
// large rather than damaged. 32760 wide (or high) opens, and so does a strip of 800 x 30000.
TEST(PngRead, ASideAboveTheLargestCanvasIsRefusedFromTheHeader)
{
    constexpr uint32_t over = uint32_t(tolv::pngReadMaxSide) + 1;
    TCountedPng zeros{hostilePng(over, over, hostileZeroFlood((uint64_t(over) * (over * 4 + 1) >> 20) + 1))};
    ASSERT_GT(zeros.bytes.size(), 4000000);
    {
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        tolv::TPNGReadInfo info;
        info.force32 = true;
        EXPECT_EQ(tolv::readPng(info, &TCountedPng::read, &zeros), tolv::PNG_READ_TOO_LARGE);
        EXPECT_LT(peakResidentRiseSince(before), uint64_t(200) << 20);
        EXPECT_EQ(info.kind, -1);
        EXPECT_LT(zeros.position, qsizetype(4096));
    }
    const struct {
        uint32_t w;
        uint32_t h;
        int32_t code;
    } cases[] = {
        {32760, 1, tolv::PNG_READ_OK},        {1, 32760, tolv::PNG_READ_OK},
        {800, 30000, tolv::PNG_READ_OK},      {32761, 1, tolv::PNG_READ_TOO_LARGE},
        {1, 32761, tolv::PNG_READ_TOO_LARGE}, {40000, 1, tolv::PNG_READ_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        TCountedPng png{hostilePng(c.w, c.h, hostileDeflatedZeros(uint64_t(c.h) * (uint64_t(c.w) + 1)), true)};
        tolv::TPNGReadInfo info;
        EXPECT_EQ(tolv::readPng(info, &TCountedPng::read, &png), c.code);
        EXPECT_EQ(info.getWidth(), c.code == tolv::PNG_READ_OK ? int32_t(c.w) : 0);
        EXPECT_EQ(info.getHeight(), c.code == tolv::PNG_READ_OK ? int32_t(c.h) : 0);
    }
}

// The reader keeps no text and passes over chunks it does not know as libpng does: a 1 x 1 picture with a
// small zTXt, a tEXt and an unknown ancillary chunk before its image data opens, one with an unknown
// critical chunk fails, and one whose compressed text inflates to 45 MiB (three zTXt chunks of 15 MiB,
// past the bound of one file's text) fails, from the header alone too, taking nothing like that memory.
TEST(PngRead, TextIsNotKeptAndUnknownChunksGoAsLibpngLetsThem)
{
    const auto withChunk = [](const char* type, const QByteArray& data) {
        QByteArray png = hostilePng(1, 1, hostileDeflatedZeros(2), true);
        QByteArray chunk;
        hostilePngChunk(chunk, type, data);
        png.insert(33, chunk); // after the signature and IHDR
        return png;
    };
    const struct {
        const char* name;
        QByteArray file;
        int32_t code;
    } cases[] = {
        {"small zTXt", withChunk("zTXt", QByteArray("Title\0\0", 7) + hostileDeflatedZeros(100)), tolv::PNG_READ_OK},
        {"tEXt", withChunk("tEXt", QByteArray("Title\0words", 11)), tolv::PNG_READ_OK},
        {"unknown ancillary", withChunk("abCd", QByteArray(16, 'x')), tolv::PNG_READ_OK},
        {"unknown critical", withChunk("ABCD", QByteArray(16, 'x')), tolv::PNG_READ_FAILED},
        {"text flood", hostileTextFloodPng(3, 15, "zTXt", true), tolv::PNG_READ_FAILED},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
        tolv::TPNGReadInfo info;
        info.force32 = true;
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        EXPECT_EQ(pngReadBytes(bytes, info), c.code);
        const uint64_t after = peakResidentBytes();
        EXPECT_LT(after > before ? after - before : 0, uint64_t(16) << 20);
        if (c.code == tolv::PNG_READ_OK) {
            EXPECT_EQ(info.getWidth(), 1);
        }
        const QString path = dir.filePath("chunks.png");
        ASSERT_TRUE(hostileWrite(path, c.file));
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(tolv::readPngSize(path.toStdU16String(), &width, &height), c.code);
    }
}

// A flat white page read into tiles takes a small part of its size: each row of tiles folds into fills
// as soon as its last row is in, so the read never holds more than one row of tiles of it, where a tile
// for every block until the end of the read took the whole page.
TEST(PngRead, AFlatPageFoldsRowOfTilesByRowOfTilesAsItIsRead)
{
    constexpr uint32_t side = 4096;
    QByteArray rows;
    rows.append(char(0)).append(QByteArray(side, '\xff'));
    for (uint32_t y = 1; y < side; ++y)
        rows.append(char(2)).append(QByteArray(side, '\0'));
    const QByteArray idat = qCompress(rows, 9).mid(4);
    rows.clear();
    TCountedPng page{hostilePng(side, side, idat, true)};
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    tolv::TPNGReadInfo info;
    info.force32 = true;
    ASSERT_EQ(tolv::readPng(info, &TCountedPng::read, &page), tolv::PNG_READ_OK);
    // A row of tiles is 2 MiB; the whole page 64 MiB.
    EXPECT_LT(peakResidentRiseSince(before), uint64_t(side) * side * 4 / 4);
    ASSERT_NE(info.getImage32(), nullptr);
    EXPECT_EQ(info.getImage32()->allocatedTileCount(), 0);
    EXPECT_EQ(info.getImage32()->getPixel32(side - 1, side - 1), 0xffffffffu);
}
