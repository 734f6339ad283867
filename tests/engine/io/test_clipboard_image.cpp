/*
 * Checks how pictures from other programs become the engine's images and how the engine's tiles
 * travel over the clipboard. readOutsideImage is given a QImage directly and fills one of three
 * images, with the depth it reports telling which. The last test writes a tile of each depth with
 * toClipboard, inspects what Qt holds for the 8-bit and 1-bit ones, and reads every one back with
 * readClipboardImage. Only that test creates a QGuiApplication, which the clipboard needs and
 * plain QImage work does not.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/io/clipboard_image.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;

// Collects all outputs of one read. The depth, 32, 8 or 1, says which image to look at; it starts
// at 0 and a refused read must leave it there.
struct TReadResult {
    bool ok = false;
    int32_t depth = 0;
    CImage32 image32;
    CImage8 image8;
    CImage1 image1;
};

TReadResult readImage(const QImage& source, int32_t maxSide = 1000)
{
    TReadResult r;
    r.ok = tolv::readOutsideImage(source, r.image32, r.image8, r.image1, r.depth, maxSide);
    return r;
}

TEST(ClipboardImage, ThirtyTwoBitLayoutsArriveAsStraightAlphaWords)
{
    // Half-transparent red (0x80FF0000) in each 32-bit layout: stored premultiplied as 0x80800000
    // or with its bytes in RGBA order, it still reads as the straight word.
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(int(format));
        QImage source(3, 2, format);
        // A new QImage has undefined contents, so it is cleared before the one pixel is set. That
        // pixel lies off both diagonals of the 3 x 2 picture, so flipped or swapped axes would
        // move it.
        source.fill(Qt::transparent);
        source.setPixel(2, 1, qRgba(255, 0, 0, 128));
        const TReadResult r = readImage(source);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.depth, 32);
        EXPECT_EQ(r.image32.width, 3);
        EXPECT_EQ(r.image32.height, 2);
        EXPECT_EQ(r.image32.getPixel(2, 1), 0x80FF0000u);
        EXPECT_EQ(r.image32.getPixel(0, 0), 0u);
    }
}

TEST(ClipboardImage, MonochromeInkIsTheDarkerEntryWhateverTheOrder)
{
    struct Case {
        const char* name;
        QImage::Format format;
        QRgb entry0, entry1;
        // The colour table index of the darker entry, which must be read as set bits.
        uint32_t inkIndex;
    };
    const Case cases[] = {
        {"black first", QImage::Format_Mono, 0xff000000u, 0xffffffffu, 0},
        {"white first", QImage::Format_Mono, 0xffffffffu, 0xff000000u, 1},
        {"least significant bit first", QImage::Format_MonoLSB, 0xff000000u, 0xffffffffu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(10, 3, c.format);
        source.setColorTable({c.entry0, c.entry1});
        // Fills with the lighter entry, the paper. On an image with a colour table, fill and
        // setPixel take indices and not colours.
        source.fill(1 - c.inkIndex);
        // Ink at (1, 0) and (9, 2) only: a mirrored or inverted read shows elsewhere.
        source.setPixel(1, 0, c.inkIndex);
        source.setPixel(9, 2, c.inkIndex);
        const TReadResult r = readImage(source);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.depth, 1);
        // The sum over all pixels proves that nothing besides the two ink pixels was set. At 10
        // pixels wide, column 9 falls in a row's second byte, so the step between bytes is covered
        // as well as the bit order within one.
        int32_t set = 0;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 10; ++x)
                set += r.image1.getPixel(x, y);
        EXPECT_EQ(set, 2);
        EXPECT_EQ(r.image1.getPixel(1, 0), 1);
        EXPECT_EQ(r.image1.getPixel(9, 2), 1);
    }
}

// Ink runs opposite to grey: ink = 255 - grey. Grey 55 gives ink 200, and white, 255, gives none.
TEST(ClipboardImage, OtherDepthsBecomeInkOfTheirGrey)
{
    QImage indexed(2, 1, QImage::Format_Indexed8);
    QList<QRgb> greys(256);
    for (int32_t i = 0; i < 256; ++i)
        greys[i] = 0xff000000u + uint32_t(i) * 0x010101u;
    indexed.setColorTable(greys);
    indexed.setPixel(0, 0, 55);
    indexed.setPixel(1, 0, 255);
    TReadResult r = readImage(indexed);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.depth, 8);
    EXPECT_EQ(r.image8.getPixel(0, 0), 200);
    EXPECT_EQ(r.image8.getPixel(1, 0), 0);

    // 24 bits: (10 x 19595 + 20 x 38469 + 30 x 7471) / 65535 = 18, ink 237.
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(10, 20, 30));
    r = readImage(rgb);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.depth, 8);
    EXPECT_EQ(r.image8.getPixel(0, 0), 237);
}

TEST(ClipboardImage, NullOrOversizedImagesAreRefused)
{
    EXPECT_FALSE(readImage(QImage()).ok);
    // Only the width matters here. The limit is inclusive: 1001 pixels are refused at 1000 and
    // accepted at 1001.
    const QImage wide(1001, 1, QImage::Format_ARGB32);
    const TReadResult r = readImage(wide, 1000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.depth, 0);
    EXPECT_TRUE(readImage(wide, 1001).ok);
}

TEST(ClipboardImage, EveryDepthComesBackFromTheClipboard)
{
    // Qt keeps referring to argc and argv for as long as the application object lives, so they
    // must outlast it.
    static int argc = 1;
    static char name[] = "test_engine_tile";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    tolv::CImageTile<CImage8> ink;
    // Pixels that are not set carry no ink, which the checks at (0, 0) rely on.
    ASSERT_TRUE(ink.resize(130, 2));
    ink.setPixel(129, 1, 200);
    ASSERT_TRUE(tolv::toClipboard(ink));
    ASSERT_TRUE(tolv::clipboardHasImage());
    const QImage written = QGuiApplication::clipboard()->image();
    ASSERT_EQ(written.format(), QImage::Format_Indexed8);
    // The 8-bit picture is written as grey, so ink is inverted on the way out: 200 becomes index
    // 55 and no ink becomes 255. Reading inverts it again and restores 200 and 0.
    EXPECT_EQ(written.pixelIndex(129, 1), 55);
    EXPECT_EQ(written.pixelIndex(0, 0), 255);
    TReadResult r;
    ASSERT_TRUE(tolv::readClipboardImage(r.image32, r.image8, r.image1, r.depth, 1000));
    EXPECT_EQ(r.depth, 8);
    EXPECT_EQ(r.image8.getPixel(129, 1), 200);
    EXPECT_EQ(r.image8.getPixel(0, 0), 0);

    tolv::CImageTile<CImage1> bits;
    // Nine columns put pixel 8 in the second byte of its row.
    ASSERT_TRUE(bits.resize(9, 2));
    bits.setPixel(8, 0, 1);
    bits.setPixel(0, 1, 1);
    ASSERT_TRUE(tolv::toClipboard(bits));
    const QImage mono = QGuiApplication::clipboard()->image();
    ASSERT_EQ(mono.depth(), 1);
    // Ink shows black to other programs.
    EXPECT_EQ(mono.pixel(8, 0), 0xff000000u);
    EXPECT_EQ(mono.pixel(1, 0), 0xffffffffu);
    // The same result object serves all the reads, so images from earlier ones may still hold
    // pixels; the depth is checked before the image it selects.
    ASSERT_TRUE(tolv::readClipboardImage(r.image32, r.image8, r.image1, r.depth, 1000));
    EXPECT_EQ(r.depth, 1);
    EXPECT_EQ(r.image1.getPixel(8, 0), 1);
    EXPECT_EQ(r.image1.getPixel(0, 1), 1);
    EXPECT_EQ(r.image1.getPixel(1, 0), 0);

    tolv::CImageTile<CImage32> colour;
    ASSERT_TRUE(colour.resize(2, 2));
    // Alpha and the three colours all differ, so a lost alpha or a swapped channel order would
    // change the word read back.
    colour.setPixel(1, 1, 0x40102030u);
    ASSERT_TRUE(tolv::toClipboard(colour));
    ASSERT_TRUE(tolv::readClipboardImage(r.image32, r.image8, r.image1, r.depth, 1000));
    EXPECT_EQ(r.depth, 32);
    EXPECT_EQ(r.image32.getPixel(1, 1), 0x40102030u);

    // With the clipboard emptied, both the query and the read must report that there is no
    // picture.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(tolv::clipboardHasImage());
    EXPECT_FALSE(tolv::readClipboardImage(r.image32, r.image8, r.image1, r.depth, 1000));
}

} // namespace
