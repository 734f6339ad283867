/*
 * Checks what the PSD reader's options and the special writers do to colour, using images of one
 * or two pixels. The reader tests build a file in memory with psdfix, read it into a document and
 * compare layer pixels, warnings and profiles. The writer tests run the other way and examine raw
 * bytes, the header and final planes of a flat CMYK file and a whole thumbnail resource. The CMYK
 * reading test repeats the conversion with lcms2 to get its expected pixels.
 */
#include <gtest/gtest.h>

#include <lcms2.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/color_profile_path.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/engine/io/psd_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a 2 x 1 layer of one colour. Each channel holds the same byte twice, once per pixel, and
// id -1 is alpha: 0x80FF0000 gives FF FF for id 0, zeros for ids 1 and 2, and 80 80 for id -1.
psdfix::TLayer psdOptionsLayer(uint32_t argb)
{
    psdfix::TLayer layer;
    layer.bottom = 1;
    layer.right = 2;
    for (const int16_t id : {int16_t(0), int16_t(1), int16_t(2), int16_t(-1)}) {
        const int shift = id == 0 ? 16 : id == 1 ? 8 : id == 2 ? 0 : 24;
        layer.channels.push_back({id, Bytes(2, uint8_t(argb >> shift)), false});
    }
    layer.name = "l";
    return layer;
}

} // namespace

// Luma to alpha: alpha a becomes a x (255 - luminance) / 255 in black; a one-colour layer
// reduces to a coloured 8-bit layer on request.
TEST(PsdOptions, ReadConversions)
{
    psdfix::TFile f;
    f.width = 2;
    f.height = 1;
    // Three channels of two pixels each, all white.
    f.merged.assign(6, 0xFF);
    f.layers = {psdOptionsLayer(0xFF808080u)};
    const Bytes bytes = psdfix::build(f);

    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    options.lumaToAlpha = 1;
    ASSERT_TRUE(tolv::readPsdMemory(bytes.data(), bytes.size(), document, options, nullptr));
    // Luminance of 0x808080 is 128: alpha 255 x 127 / 255 = 127.
    EXPECT_EQ(document.layers.at(0)->image32.getPixel32(1, 0), 0x7F000000u);

    // A fresh options object, so that lumaToAlpha from the first read does not apply to the
    // second.
    tolv::TPsdReadOptions reduce;
    reduce.reduceMonochrome = 1;
    f.layers = {psdOptionsLayer(0x80FF0000u)};
    const Bytes red = psdfix::build(f);
    ASSERT_TRUE(tolv::readPsdMemory(red.data(), red.size(), document, reduce, nullptr));
    const tolv::CMangaLayer* layer = document.layers.at(0);
    EXPECT_NE(layer->kind, tolv::CMangaLayer::kind32);
    // The top byte of the layer colour is masked off and left unchecked; only red, green and blue
    // must match.
    EXPECT_EQ(layer->attributes.color & 0x00FFFFFFu, 0xFF0000u);
}

// A CMYK file with its profile converts through it to sRGB when the user has no profile, keeps
// the profile and says so in bit 1.
TEST(PsdOptions, CmykProfileWithoutUserProfile)
{
    const std::vector<uint8_t> profile = colourfix::cmyk();
    psdfix::TFile f;
    f.channels = 4;
    f.mode = 4;
    f.width = 2;
    f.height = 1;
    // The planes follow one another, each with 255 for pixel 0 and 0 for pixel 1. Stored values
    // are inverted, so pixel 0 is bare paper and pixel 1 has full ink in all four channels.
    f.merged = {255, 0, 255, 0, 255, 0, 255, 0};
    psdfix::resource(f.resources, 1039, profile);
    const Bytes bytes = psdfix::build(f);
    tolv::setColorProfilePath(u"");
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(tolv::readPsdMemory(bytes.data(), bytes.size(), document, options, nullptr));
    // Bit 1 has the value 2. Comparing the whole number also rules out every other warning bit.
    EXPECT_EQ(options.warnings, 2u);
    EXPECT_TRUE(document.getColorManagement().hasCmykProfile());
    EXPECT_FALSE(document.getColorManagement().hasRgbProfile());

    // The same conversion made here: inks 0 (white paper) and 255 on every channel.
    cmsHPROFILE in = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
    cmsHPROFILE out = cmsCreate_sRGBProfile();
    // The pixels are compared exactly below, so the intent and flags here have to give the same
    // result as the reader's own conversion.
    cmsHTRANSFORM transform = cmsCreateTransform(in, TYPE_CMYK_8, out, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    // lcms2 counts ink upwards, 0 for none, so the stored 255 and 0 of the file appear here as 0
    // and 255.
    const uint8_t inks[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    uint8_t rgb[6] = {};
    cmsDoTransform(transform, inks, rgb, 2);
    cmsDeleteTransform(transform);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    for (int32_t x = 0; x < 2; ++x)
        EXPECT_EQ(document.layers.at(0)->image32.getPixel32(x, 0),
                  0xFF000000u | uint32_t(rgb[3 * x]) << 16 | uint32_t(rgb[3 * x + 1]) << 8 | rgb[3 * x + 2]);
    // Guards against both sides agreeing on a wrong result: paper must come out light and full ink
    // dark.
    EXPECT_GT(rgb[0], 200);
    EXPECT_LT(rgb[3], 60);
}

// The flat CMYK file: header, the CMYK profile, no layers, raw planes with white paper without
// ink and black heavily inked.
TEST(PsdOptions, CmykWriterPlanes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(2, 1, 2));
    document.layers.at(0)->image32.setPixel(1, 0, 0xFF000000u);
    tolv::CColorManagement& colour = document.getColorManagement();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    const std::vector<uint8_t> srgb = colourfix::srgb();
    ASSERT_TRUE(colour.setCmykProfile(cmyk.data(), cmyk.size()));
    ASSERT_TRUE(colour.setRgbProfile(srgb.data(), srgb.size()));
    colour.setEnabled(true);
    colour.setCmykView(true);
    // Comes after both profiles and both switches are set, so that the transforms are built from
    // the final state.
    colour.rebuildTransforms();
    const QString path = dir.filePath("cmyk.psd");
    ASSERT_TRUE(tolv::writePsdCmyk(path.toStdU16String(), document, {}, nullptr, nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    // The fixed parts are a 26-byte header, two 4-byte section lengths, the 4-byte layer section
    // length, 2 bytes of compression and 8 bytes of planes. The profile has to make the file
    // longer than that.
    ASSERT_GT(b.size(), 26 + 8 + 4 + 2 + 8);
    // Numbers are stored high byte first, so bytes 13 and 25 are the low bytes of the channel
    // count and the colour mode. Both are 4 for CMYK.
    EXPECT_EQ(uint8_t(b[13]), 4);
    EXPECT_EQ(uint8_t(b[25]), 4);
    EXPECT_TRUE(b.contains(QByteArray(reinterpret_cast<const char*>(cmyk.data()), qsizetype(cmyk.size()))));
    // Four planes of two pixels end the file: even positions are the untouched pixel 0, odd ones
    // the black pixel 1.
    const QByteArray planes = b.right(8);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_GE(uint8_t(planes[2 * k]), 250) << k;
    }
    // The split of black among the inks depends on the profile, so only the strongest ink is
    // tested. A value of 128 or less means about half ink or more.
    const uint8_t inked = std::min({uint8_t(planes[1]), uint8_t(planes[3]), uint8_t(planes[5]), uint8_t(planes[7])});
    EXPECT_LE(inked, 128);
}

// The thumbnail resource: rows of red, green, blue padded to whole words.
TEST(PsdOptions, ThumbnailResourceBytes)
{
    tolv::CImage32 image;
    ASSERT_TRUE(image.resize(1, 2));
    image.setPixel(0, 0, 0xFF112233u);
    image.setPixel(0, 1, 0xFF445566u);
    tolv::CByteBuffer buffer;
    tolv::writePsdThumbnailResource(buffer, image, nullptr);
    // The resource id is 0x040C, and the name with its length byte takes 10 bytes, already even.
    // The size 36 is 28 bytes of fields plus 8 of pixels. One pixel of 24 bits needs 3 bytes and
    // is padded to a row of 4, so two rows make 8.
    const Bytes expected = {'8', 'B', 'I', 'M', 0x04, 0x0C, 9,    'T',  'h',  'u', 'm',  'b',  'n',  'a',
                            'i', 'l', 0,   0,   0,    36,   0,    0,    0,    0,   0,    0,    0,    1,
                            0,   0,   0,   2,   0,    0,    0,    4,    0,    0,   0,    8,    0,    0,
                            0,   8,   0,   24,  0,    1,    0x11, 0x22, 0x33, 0,   0x44, 0x55, 0x66, 0};
    EXPECT_EQ(Bytes(buffer.data(), buffer.data() + buffer.size()), expected);
}
