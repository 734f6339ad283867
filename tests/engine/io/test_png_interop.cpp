// Interoperability with independent PNG tools: every form we write passes pngcheck and decodes in
// ImageMagick to our pixels, resolution and profile; files ImageMagick writes read in ours to the
// pixels ImageMagick itself decodes. Skipped when the tools are not installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/png_write.h"
#include "engine/io/png_read.h"
#include "engine/tile/image_tile.h"
#include "tests/support/interop_tools.h"

namespace {

// Both tools are required together, although the second test runs only ImageMagick.
bool interopToolsPresent()
{
    return interop::hasImageMagick() && interop::hasPngcheck();
}

// ImageMagick's decoding as 16-bit R, G, B, A samples, row after row.
std::vector<uint16_t> interopDecode(const QString& path)
{
    // The output name "rgba:-" sends raw samples without a header to standard output, and MSB puts
    // the high byte of each first. A failed run gives an empty vector, which callers catch by
    // checking the size.
    const interop::TRun run =
        interop::run(REDUD_IMAGEMAGICK_CONVERT, {path, "-depth", "16", "-endian", "MSB", "rgba:-"});
    std::vector<uint16_t> samples;
    if (run.exitCode != 0)
        return samples;
    // The bytes 0x12 and 0x34 become 0x1234. The casts to uint8_t matter where char is signed: a
    // byte of 0xff would otherwise widen to -1 and overwrite the high byte. A single byte left at
    // the end is ignored.
    for (qsizetype i = 0; i + 1 < run.out.size(); i += 2)
        samples.push_back(uint16_t(uint8_t(run.out[i]) << 8 | uint8_t(run.out[i + 1])));
    return samples;
}

// An 8-bit RGBA quadruple as 0xAARRGGBB from 16-bit samples (their high bytes).
uint32_t interopPixel(const std::vector<uint16_t>& samples, size_t index)
{
    // The index counts pixels, not samples, and is not checked here, so the caller must first make
    // sure that the vector has four samples for each pixel.
    const uint16_t* s = &samples[4 * index];
    // An 8-bit value widened to 16 bits is repeated in both bytes, 99 becoming 0x6363, so the high
    // byte gives it back exactly. A true 16-bit sample is cut, not rounded: 0x12ff gives 0x12, and
    // our reader is held to the same.
    return uint32_t(s[3] >> 8) << 24 | uint32_t(s[0] >> 8) << 16 | uint32_t(s[1] >> 8) << 8 | uint32_t(s[2] >> 8);
}

double interopDpi(const QString& path)
{
    const interop::TRun run =
        interop::run(REDUD_IMAGEMAGICK_IDENTIFY, {"-units", "PixelsPerInch", "-format", "%x", path});
    return run.exitCode == 0 ? run.out.trimmed().toDouble() : -1.0;
}

QByteArray interopProfile(const QString& path, const QString& dir)
{
    const QString out = dir + "/extracted.icc";
    // ImageMagick writes the embedded profile when the output name ends in .icc. The name is the
    // same on each call, so an older file is removed first, or it could be taken for the result of
    // this one.
    QFile::remove(out);
    if (interop::run(REDUD_IMAGEMAGICK_CONVERT, {path, out}).exitCode != 0)
        return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The six forms: what ImageMagick decodes is what the form defines for each source value.
TEST(PngInterop, EveryFormWeWriteDecodesElsewhere)
{
    REDUD_NEED_INTEROP_TOOLS(interopToolsPresent(), "ImageMagick or pngcheck");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A width of 11 is no multiple of 8: a 1-bit row fills one byte and three bits of the next,
    // which tests the packing at the row's end.
    const int32_t w = 11;
    const int32_t h = 3;
    tolv::CImage1 bits(w, h);
    tolv::CImage8 ink(w, h);
    tolv::CImage32 pixels(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            bits.setPixel(x, y, uint8_t((x + y) % 3 == 0));
            // The largest value is 10 x 23 + 2 x 7 = 244, so nothing wraps in the byte.
            ink.setPixel(x, y, uint8_t(x * 23 + y * 7));
            // Alpha runs from 5 to 205 and is never 0 or 255, so the colour of every pixel is
            // compared in the rgba form, and the rgb form has an alpha to discard. At (10, 2) the
            // pixel is 0xcdaa7863.
            pixels.setPixel(x, y, uint32_t(x * 20 + 5) << 24 | uint32_t(x * 17) << 16 | uint32_t(y * 60) << 8 | 99u);
        }
    }
    // Without this file on the system the vector is empty, and the rgb form is then written and
    // checked without a profile.
    const std::vector<uint8_t> profile = [] {
        QFile file("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc");
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }();

    struct TCase {
        tolv::TPngForm form;
        // Each function takes all three images and uses one, so that forms with different sources
        // fit in one table. The lambdas capture nothing, as conversion to a function pointer
        // demands, and the row lambdas spell out const void* because the return type must match
        // exactly.
        const void* (*row)(const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32&, int32_t);
        uint32_t (*expected)(const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32&, int32_t, int32_t);
    };
    const TCase cases[] = {
        {tolv::TPngForm::palette1,
         [](const tolv::CImage1& b, const tolv::CImage8&, const tolv::CImage32&, int32_t y) -> const void* {
             return b.rowRead(y);
         },
         [](const tolv::CImage1& b, const tolv::CImage8&, const tolv::CImage32&, int32_t x, int32_t y) {
             // A set bit is opaque black and a clear one fully transparent.
             return b.getPixel(x, y) ? 0xff000000u : 0u;
         }},
        {tolv::TPngForm::gray1,
         [](const tolv::CImage1& b, const tolv::CImage8&, const tolv::CImage32&, int32_t y) -> const void* {
             return b.rowRead(y);
         },
         [](const tolv::CImage1& b, const tolv::CImage8&, const tolv::CImage32&, int32_t x, int32_t y) {
             // The same bits without transparency: a clear bit is now white.
             return b.getPixel(x, y) ? 0xff000000u : 0xffffffffu;
         }},
        {tolv::TPngForm::palette8,
         [](const tolv::CImage1&, const tolv::CImage8& i, const tolv::CImage32&, int32_t y) -> const void* {
             return i.rowRead(y);
         },
         [](const tolv::CImage1&, const tolv::CImage8& i, const tolv::CImage32&, int32_t x, int32_t y) {
             // The ink value becomes the alpha of black: 230 gives 0xe6000000, and 0 a transparent
             // pixel.
             return uint32_t(i.getPixel(x, y)) << 24;
         }},
        {tolv::TPngForm::gray8,
         [](const tolv::CImage1&, const tolv::CImage8& i, const tolv::CImage32&, int32_t y) -> const void* {
             return i.rowRead(y);
         },
         [](const tolv::CImage1&, const tolv::CImage8& i, const tolv::CImage32&, int32_t x, int32_t y) {
             // Ink counts up towards black while PNG grey counts up towards white, hence the
             // inversion: ink 230 gives grey 25, or 0xff191919.
             const uint32_t g = 255u - i.getPixel(x, y);
             return 0xff000000u | g << 16 | g << 8 | g;
         }},
        {tolv::TPngForm::rgba,
         [](const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32& p, int32_t y) -> const void* {
             return p.rowRead(y);
         },
         [](const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32& p, int32_t x, int32_t y) {
             return p.getPixel(x, y);
         }},
        {tolv::TPngForm::rgb,
         [](const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32& p, int32_t y) -> const void* {
             return p.rowRead(y);
         },
         [](const tolv::CImage1&, const tolv::CImage8&, const tolv::CImage32& p, int32_t x, int32_t y) {
             // Alpha is replaced, not blended in: 0x05000063 at (0, 0) must decode as 0xff000063.
             return p.getPixel(x, y) | 0xff000000u;
         }},
    };
    for (const TCase& c : cases) {
        const int form = int(c.form);
        const QString path = dir.filePath(QString("form%1.png").arg(form));
        const bool withProfile = c.form == tolv::TPngForm::rgb && !profile.empty();
        // This holds a pointer to the profile's vector, which outlives the writer.
        tolv::TPngProfile embedded{"Adobe RGB compatible", &profile};
        tolv::CPngWriter writer;
        ASSERT_EQ(writer.begin(path.toStdU16String(), w, h, c.form, 300, withProfile ? &embedded : nullptr),
                  tolv::PNG_WRITE_OK);
        // The writer takes exactly the h rows announced to begin, from the top down, and the file
        // is handed to the tools only after finish.
        for (int32_t y = 0; y < h; ++y)
            ASSERT_EQ(writer.writeRow(c.row(bits, ink, pixels, y)), tolv::PNG_WRITE_OK);
        ASSERT_EQ(writer.finish(), tolv::PNG_WRITE_OK);

        const interop::TRun check = interop::run(REDUD_PNGCHECK, {"-q", path});
        EXPECT_EQ(check.exitCode, 0) << form << ": " << check.out.toStdString();
        const std::vector<uint16_t> decoded = interopDecode(path);
        // Four samples for each of 33 pixels make 132. This has to stop the test on failure, since
        // the loops below index without a check.
        ASSERT_EQ(decoded.size(), size_t(4 * w * h)) << form;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t expected = c.expected(bits, ink, pixels, x, y);
                const uint32_t got = interopPixel(decoded, size_t(y * w + x));
                // A transparent pixel has no colour to compare.
                if (expected >> 24 == 0)
                    EXPECT_EQ(got >> 24, 0u) << form << " at " << x << ", " << y;
                else
                    EXPECT_EQ(got, expected) << form << " at " << x << ", " << y;
            }
        }
        // 300 dpi is written as 11811 pixels per metre.
        EXPECT_NEAR(interopDpi(path), 300.0, 0.01) << form;
        if (withProfile) {
            const QByteArray extracted = interopProfile(path, dir.path());
            EXPECT_EQ(extracted, QByteArray(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size())));
        }
    }
}

// Files ImageMagick writes in every colour type and depth read in ours to its own decoding,
// with their resolution and profile. (ImageMagick 6 writes a page offset as its own caNv chunk,
// never as oFFs, so placement is left to the reader's own tests.)
TEST(PngInterop, FilesImageMagickWritesReadInOurs)
{
    REDUD_NEED_INTEROP_TOOLS(interopToolsPresent(), "ImageMagick or pngcheck");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("source.png");
    // A gradient with a transparent corner and a fully transparent stripe.
    ASSERT_EQ(interop::run(REDUD_IMAGEMAGICK_CONVERT,
                           {"-size", "37x23", "gradient:#ff2040-#1060c0", "(", "-size", "37x23",
                            "gradient:white-#00000040", ")", "-alpha", "off", "-compose", "CopyOpacity", "-composite",
                            "-fill", "none", "-draw", "rectangle 30,0 36,22", source})
                  .exitCode,
              0);
    // The kind is what our reader should choose by itself: 0 for 1-bit grey, 1 for deeper grey, 2
    // for colour. The format is a prefix to the output name that makes ImageMagick use a certain
    // coder, and is empty where the .png ending is enough.
    struct TCase {
        const char* name;
        QStringList options;
        int32_t kind;
        const char* format = "";
    };
    const TCase cases[] = {
        {"grey1", {"-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=1"}, 0},
        {"grey2", {"-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=2"}, 1},
        {"grey4", {"-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=4"}, 1},
        {"grey8", {"-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=8"}, 1},
        {"grey16", {"-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=16"}, 1},
        // PNG8 is a palette with a tRNS chunk for the transparent entries.
        {"palette", {}, 2, "PNG8:"},
        {"rgb8", {"-define", "png:color-type=2", "-define", "png:bit-depth=8"}, 2},
        {"rgb16", {"-define", "png:color-type=2", "-define", "png:bit-depth=16"}, 2},
        {"rgba8", {"-define", "png:color-type=6", "-define", "png:bit-depth=8"}, 2},
        {"rgba16", {"-define", "png:color-type=6", "-define", "png:bit-depth=16"}, 2},
        {"interlaced", {"-interlace", "PNG", "-define", "png:color-type=6", "-define", "png:bit-depth=8"}, 2},
        {"dense", {"-units", "PixelsPerInch", "-density", "300", "-define", "png:color-type=6"}, 2},
        {"profiled",
         {"-profile", "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc", "-define", "png:color-type=6"},
         2},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".png");
        QStringList arguments = {source};
        // Grey files of colour type 0 have no alpha channel, so the source is first laid on white.
        // The choice hangs on the case's name, so a new grey case must begin with "grey" too.
        if (QString(c.name).startsWith("grey"))
            arguments << "-background"
                      << "white"
                      << "-alpha"
                      << "remove";
        // ImageMagick works through its arguments in order: the source, the flattening, the case's
        // options, then the output, such as "PNG8:" followed by the path.
        arguments << c.options << QString::fromLatin1(c.format) + path;
        ASSERT_EQ(interop::run(REDUD_IMAGEMAGICK_CONVERT, arguments).exitCode, 0) << c.name;
        // The reference is the written file as ImageMagick decodes it, not the source, so what a
        // form loses in writing does not count as a mismatch.
        const std::vector<uint16_t> decoded = interopDecode(path);
        ASSERT_EQ(decoded.size(), size_t(4 * 37 * 23)) << c.name;

        tolv::TPNGReadInfo info;
        ASSERT_EQ(tolv::readPngFile(path.toStdU16String(), info), tolv::PNG_READ_OK) << c.name;
        EXPECT_EQ(info.kind, c.kind) << c.name;
        // The first read lets the file decide the kind; this second one asks for 32 bits, so that
        // grey cases too can be compared as colour pixels.
        tolv::TPNGReadInfo forced;
        forced.force32 = true;
        ASSERT_EQ(tolv::readPngFile(path.toStdU16String(), forced), tolv::PNG_READ_OK) << c.name;
        ASSERT_EQ(forced.getWidth(), 37) << c.name;
        ASSERT_EQ(forced.getHeight(), 23) << c.name;
        int32_t mismatches = 0;
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 37; ++x) {
                const uint32_t expected = interopPixel(decoded, size_t(y * 37 + x));
                const uint32_t got = forced.image32->getPixel32(x, y);
                // A transparent pixel has no colour to compare.
                const bool same = expected >> 24 == 0 ? got >> 24 == 0 : got == expected;
                // The count goes up only for a differing pixel, and the old value is tested, so
                // the first mismatch is described and the others are just counted. One bad case
                // thus does not print up to 851 messages.
                if (!same && mismatches++ == 0) {
                    ADD_FAILURE() << c.name << " at " << x << ", " << y << std::hex << ": " << got << " for "
                                  << expected;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << c.name;
        if (QString(c.name) == "dense") {
            EXPECT_EQ(info.dpi, 300) << c.name;
        }
        if (QString(c.name) == "profiled") {
            // Here the profile must be installed, while the first test can do without it.
            QFile file("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray expected = file.readAll();
            EXPECT_EQ(
                QByteArray(reinterpret_cast<const char*>(info.iccProfile.data()), qsizetype(info.iccProfile.size())),
                expected);
        }
    }
}
