/*
 * Builds small PSD files in memory and checks what the quick readers make of them: the signature
 * and depth probes, the flat reads, the thumbnail and the summary. A test describes a file with
 * psdProbeFile, may change its fields, and has psdfix::build turn it into bytes. Those are read
 * through a CPsdSource, or saved by psdProbeSave where a function takes a path. Changes to the
 * description must come before build, while damage to a finished file is done on its bytes.
 */
#include "engine/io/psd_probe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "engine/io/psd_source.h"
#include "tests/engine/io/psd_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The file is closed when it goes out of scope, so its bytes are written before the caller opens
// the returned path. A failed open still returns the path.
QString psdProbeSave(const QTemporaryDir& dir, const char* name, const Bytes& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// Mode 0 gets one bit a sample and the others eight. Mode 2 needs a palette of 3 x 256 = 768
// bytes; with each at 0x11, whatever index a pixel holds becomes 0x111111.
psdfix::TFile psdProbeFile(uint16_t mode, uint16_t channels, uint32_t w, uint32_t h, Bytes merged)
{
    psdfix::TFile f;
    f.mode = mode;
    f.channels = channels;
    f.width = w;
    f.height = h;
    f.depth = mode == 0 ? 1 : 8;
    if (mode == 2)
        f.colourData.assign(768, 0x11);
    f.merged = std::move(merged);
    return f;
}

// Puts the second of exactly three bytes into blue, so a test sees whether the right stretch of
// the file arrived: FF 7A D9 gives 0xFF00007A. The length is tested first, so that shorter data is
// not indexed.
bool psdProbeJpeg(tolv::CImage32& image, const uint8_t* data, int64_t length)
{
    if (length != 3 || data[0] != 0xFF || !image.resize(1, 1))
        return false;
    image.fill(0xFF000000u | data[1]);
    return true;
}

} // namespace

// The signature check and the depth a flat read would give.
TEST(PsdProbe, HeaderLooks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        uint16_t mode;
        uint16_t channels;
        int32_t depth;
    };
    const Case cases[] = {{1, 1, 8}, {1, 3, 32}, {0, 1, 1}, {2, 1, 32}, {3, 3, 32}, {4, 4, 32}};
    for (const Case& c : cases) {
        psdfix::TFile f = psdProbeFile(c.mode, c.channels, 2, 1, {});
        const QString path = psdProbeSave(dir, "probe.psd", psdfix::build(f));
        // Starts at a value that is no depth, so a probe that returns true without setting it
        // fails the comparison.
        int32_t depth = -1;
        EXPECT_TRUE(tolv::isPsdFile(path.toStdU16String()));
        EXPECT_TRUE(tolv::probePsdDepth(path.toStdU16String(), depth));
        EXPECT_EQ(depth, c.depth) << c.mode << " " << c.channels;
    }
    Bytes other = psdfix::build(psdProbeFile(3, 3, 2, 1, {}));
    // Byte 5 is the low byte of the version word, and 2 marks the large document format. The
    // signature check refuses it, while the depth probe still answers.
    other[5] = 2;
    const QString v2 = psdProbeSave(dir, "v2.psd", other);
    int32_t depth = -1;
    EXPECT_FALSE(tolv::isPsdFile(v2.toStdU16String()));
    EXPECT_TRUE(tolv::probePsdDepth(v2.toStdU16String(), depth));
    other[0] = 'x';
    const QString bad = psdProbeSave(dir, "bad.psd", other);
    EXPECT_FALSE(tolv::probePsdDepth(bad.toStdU16String(), depth));
    EXPECT_FALSE(tolv::isPsdFile(dir.filePath("none.psd").toStdU16String()));
}

TEST(PsdProbe, FlatImages)
{
    struct Case {
        const char* what;
        psdfix::TFile file;
        std::vector<uint32_t> pixels;
    };
    // Samples lie plane by plane, not pixel by pixel: in the RGB file 1, 2 are red, 3, 4 green and
    // 5, 6 blue, so the first pixel is 0xFF010305. In a bitmap a set bit is black: 0x80 gives
    // black, then white.
    const Case cases[] = {
        {"grey", psdProbeFile(1, 1, 2, 1, {0x00, 0x80}), {0xFF000000u, 0xFF808080u}},
        {"grey and alpha", psdProbeFile(1, 2, 2, 1, {0x10, 0x20, 0x40, 0x50}), {0x40101010u, 0x50202020u}},
        {"bitmap", psdProbeFile(0, 1, 2, 1, {0x80}), {0xFF000000u, 0xFFFFFFFFu}},
        {"indexed", psdProbeFile(2, 1, 2, 1, {0, 1}), {0xFF111111u, 0xFF111111u}},
        {"rgb", psdProbeFile(3, 3, 2, 1, {1, 2, 3, 4, 5, 6}), {0xFF010305u, 0xFF020406u}},
        {"rgba", psdProbeFile(3, 4, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}), {0x07010305u, 0x08020406u}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = psdfix::build(c.file);
        tolv::CPsdSource source(bytes.data(), bytes.size());
        tolv::CImage32 image;
        ASSERT_TRUE(tolv::readPsdFlatImage32(source, image)) << c.what;
        ASSERT_EQ(image.width, 2) << c.what;
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(image.getPixel(x, 0), c.pixels[size_t(x)]) << c.what;
    }
    // Four bytes are what a 1 x 1 image of four planes needs, so the refusal is due to the mode
    // and not to short data.
    const Bytes cmyk = psdfix::build(psdProbeFile(4, 4, 1, 1, {0, 0, 0, 0}));
    tolv::CPsdSource cmykSource(cmyk.data(), cmyk.size());
    tolv::CImage32 image;
    EXPECT_FALSE(tolv::readPsdFlatImage32(cmykSource, image));
    const Bytes cut = psdfix::build(psdProbeFile(3, 3, 2, 1, {1, 2, 3, 4, 5}));
    tolv::CPsdSource cutSource(cut.data(), cut.size());
    EXPECT_FALSE(tolv::readPsdFlatImage32(cutSource, image));

    const Bytes gray = psdfix::build(psdProbeFile(1, 1, 2, 1, {0x00, 0x80}));
    tolv::CPsdSource graySource(gray.data(), gray.size());
    tolv::CImage8 ink;
    // The 8-bit image holds ink, the inverse of grey: 0x00 becomes 0xFF and 0x80 becomes 0x7F. The
    // output that the file's kind does not fill may be null.
    ASSERT_TRUE(tolv::readPsdFlatImage8(graySource, &ink, nullptr));
    EXPECT_EQ(ink.rowRead(0)[0], 0xFF);
    EXPECT_EQ(ink.rowRead(0)[1], 0x7F);
    // Nine pixels take two bytes a row, the ninth being the high bit of the second. The bits are
    // kept without inversion.
    const Bytes bitmap = psdfix::build(psdProbeFile(0, 1, 9, 1, {0x81, 0x80}));
    tolv::CPsdSource bitSource(bitmap.data(), bitmap.size());
    tolv::CImage1 bits;
    ASSERT_TRUE(tolv::readPsdFlatImage8(bitSource, nullptr, &bits));
    EXPECT_EQ(bits.getByte(0, 0), 0x81);
    EXPECT_EQ(bits.getPixel(8, 0), 1);
    const Bytes rgb = psdfix::build(psdProbeFile(3, 3, 1, 1, {1, 2, 3}));
    tolv::CPsdSource rgbSource(rgb.data(), rgb.size());
    EXPECT_FALSE(tolv::readPsdFlatImage8(rgbSource, &ink, &bits));
}

// Raw thumbnails store red, green, blue; JPEG goes to the caller; else a checkerboard.
TEST(PsdProbe, Thumbnails)
{
    psdfix::TFile f = psdProbeFile(3, 3, 40, 30, {});
    // Format 0, 2 x 1, 8 row bytes, 8 bytes in all and after compression, 24 bits, 1 plane.
    psdfix::TBytes fixed;
    for (uint32_t v : {0u, 2u, 1u, 8u, 8u, 8u})
        fixed.u32(v);
    fixed.u16(24);
    fixed.u16(1);
    fixed.bytes({0x10, 0x20, 0x30, 0x11, 0x22, 0x33, 0, 0});
    psdfix::resource(f.resources, 1036, fixed.b);
    Bytes bytes = psdfix::build(f);
    tolv::CPsdSource source(bytes.data(), bytes.size());
    tolv::CImage32 image;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(tolv::readPsdThumbnail(source, image, w, h, nullptr));
    // The size returned is the document's, 40 x 30, not the thumbnail's 2 x 1.
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(image.getPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.getPixel(1, 0), 0xFF112233u);

    psdfix::TFile jpeg = psdProbeFile(3, 3, 4, 4, {});
    psdfix::TBytes header;
    for (uint32_t v : {1u, 1u, 1u, 4u, 4u, 3u})
        header.u32(v);
    header.u16(24);
    header.u16(1);
    header.bytes({0xFF, 0x7A, 0xD9});
    psdfix::resource(jpeg.resources, 1036, header.b);
    bytes = psdfix::build(jpeg);
    tolv::CPsdSource jpegSource(bytes.data(), bytes.size());
    ASSERT_TRUE(tolv::readPsdThumbnail(jpegSource, image, w, h, psdProbeJpeg));
    EXPECT_EQ(image.getPixel(0, 0), 0xFF00007Au);

    tolv::CPsdSource noDecoder(bytes.data(), bytes.size());
    // Without a decoder the call returns false but still fills the image with a checkerboard, here
    // 128 wide, whose colour changes at 16 pixels.
    EXPECT_FALSE(tolv::readPsdThumbnail(noDecoder, image, w, h, nullptr));
    ASSERT_EQ(image.width, 128);
    EXPECT_EQ(image.getPixel(0, 0), 0xFFF0F0F0u);
    EXPECT_EQ(image.getPixel(16, 0), 0xFFD0D0D0u);
    EXPECT_EQ(image.getPixel(16, 16), 0xFFF0F0F0u);

    // A thumbnail whose rows reach past its block is not read.
    fixed.b[15] = 100;
    // Byte 15 ends the fourth word, the row length, which goes from 8 to 100 while the block still
    // holds 8 bytes of pixels.
    psdfix::TFile damaged = psdProbeFile(3, 3, 4, 4, {});
    psdfix::resource(damaged.resources, 1036, fixed.b);
    bytes = psdfix::build(damaged);
    tolv::CPsdSource damagedSource(bytes.data(), bytes.size());
    EXPECT_FALSE(tolv::readPsdThumbnail(damagedSource, image, w, h, nullptr));
}

// The summary reads the header, the resolution resource and the layer count, nothing of the pixels:
// 300 dpi is 300 << 16 in both directions; a negative count (first alpha is the merged one) counts by
// its size. A summary of a file whose sections run past its end, or of another format, is refused.
TEST(PsdProbe, SummaryReadsOnlyWhatAListShows)
{
    psdfix::TFile file = psdProbeFile(3, 3, 8000, 6000, {});
    psdfix::TBytes resolution;
    resolution.u32(300u << 16);
    resolution.u16(1);
    resolution.u16(1);
    resolution.u32(300u << 16);
    resolution.u16(1);
    resolution.u16(1);
    psdfix::resource(file.resources, 1005, resolution.b);
    psdfix::TLayer layer;
    layer.channels = {{0, {}}, {1, {}}, {2, {}}};
    file.layers = {layer, layer};
    file.layerCount = -2;
    const std::vector<uint8_t> bytes = psdfix::build(file);
    tolv::TPsdSummary summary;
    tolv::CPsdSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(tolv::probePsdSummary(source, summary));
    EXPECT_EQ(summary.width, 8000);
    EXPECT_EQ(summary.height, 6000);
    EXPECT_EQ(summary.dpi, 300);
    EXPECT_EQ(summary.layerCount, 2);

    // The same summary still holds 300 and 2 from the first file, so the zeros show that a probe
    // resets what the new file lacks.
    const std::vector<uint8_t> flat = psdfix::build(psdProbeFile(1, 1, 4, 2, {}));
    tolv::CPsdSource flatSource(flat.data(), flat.size());
    ASSERT_TRUE(tolv::probePsdSummary(flatSource, summary));
    EXPECT_EQ(summary.dpi, 0);
    EXPECT_EQ(summary.layerCount, 0);

    // Every cut inside the sections before the layer count fails cleanly.
    const size_t countEnd = 26 + 4 + 4 + file.resources.size() + 4 + 4 + 2;
    // The sum adds the header, the colour data length, the resources, two section lengths and the
    // count's two bytes. The last cut lacks just the count's second byte.
    for (size_t cut = 0; cut < countEnd; ++cut) {
        tolv::CPsdSource cutSource(bytes.data(), cut);
        EXPECT_FALSE(tolv::probePsdSummary(cutSource, summary)) << cut;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(tolv::probePsdSummary(psdProbeSave(dir, "a.psd", bytes).toStdU16String(), summary));
    EXPECT_FALSE(tolv::probePsdSummary(psdProbeSave(dir, "b.psd", {'G', 'I', 'F', '8'}).toStdU16String(), summary));
    EXPECT_FALSE(tolv::probePsdSummary(dir.filePath("missing.psd").toStdU16String(), summary));
}
