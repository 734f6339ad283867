#include "engine/tile/image_tile.h"

#include <gtest/gtest.h>

#include <QImage>

// Each image is 200 x 130 (a 2 x 2 grid): slot (1, 0) holds only a fill value, and one pixel of
// slot (0, 1) is written, so the walk meets a fill, a tile and the untouched default.

TEST(TiledToQImage, WordsFillsAndResolutionOf32BitImages)
{
    tolv::CImageTile<tolv::CImage32> tiles;
    ASSERT_TRUE(tiles.resize(200, 130));
    tiles.setTileFill(1, 0, 0x80ff0000u);
    tiles.setPixel(5, 129, 0x11223344u);

    QImage argb(200, 130, QImage::Format_ARGB32);
    argb.fill(0xdeadbeefu);
    tiles.toQImage(argb, 72);
    EXPECT_EQ(argb.pixel(150, 3), 0x80ff0000u);
    EXPECT_EQ(argb.pixel(5, 129), 0x11223344u);
    EXPECT_EQ(argb.pixel(4, 129), 0u);
    EXPECT_EQ(argb.pixel(199, 129), 0u);
    EXPECT_EQ(argb.dotsPerMeterX(), 2835);
    EXPECT_EQ(argb.dotsPerMeterY(), 2835);

    QImage rgb(200, 130, QImage::Format_RGB32);
    tiles.toQImage(rgb, 0);
    EXPECT_EQ(rgb.pixel(150, 3), 0xffff0000u);

    // A smaller QImage gets the part both share and nothing beyond it.
    QImage small(140, 2, QImage::Format_ARGB32);
    small.fill(0u);
    tiles.toQImage(small, -1);
    EXPECT_EQ(small.pixel(139, 1), 0x80ff0000u);
}

TEST(TiledToQImage, EightBitValuesBecomeGreyAs255Minus)
{
    tolv::CImageTile<tolv::CImage8> tiles;
    ASSERT_TRUE(tiles.resize(200, 130));
    tiles.setTileFill(1, 0, 200);
    tiles.setPixel(5, 129, 10);

    QImage grey(200, 130, QImage::Format_Grayscale8);
    tiles.toQImage(grey, 0);
    EXPECT_EQ(grey.constScanLine(3)[150], 55);
    EXPECT_EQ(grey.constScanLine(129)[5], 245);
    EXPECT_EQ(grey.constScanLine(0)[0], 255);
    EXPECT_EQ(grey.pixel(150, 3), qRgb(55, 55, 55));

    QImage indexed(200, 130, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, i));
    indexed.setColorTable(table);
    tiles.toQImage(indexed, 0);
    EXPECT_EQ(indexed.pixelIndex(150, 3), 55);
    EXPECT_EQ(indexed.pixelIndex(5, 129), 245);

    QImage rows(200, 130, QImage::Format_Grayscale8);
    rows.fill(7);
    tiles.toQImageRows(rows, 300);
    EXPECT_EQ(rows.constScanLine(3)[150], 55);
    EXPECT_EQ(rows.constScanLine(129)[5], 245);
    EXPECT_EQ(rows.dotsPerMeterX(), 11811); // 300 x 39.37007874015748 = 11811.02

    // Rows go only into an 8-bit QImage of exactly the same size.
    QImage otherSize(199, 130, QImage::Format_Grayscale8);
    otherSize.fill(7);
    tiles.toQImageRows(otherSize, 0);
    EXPECT_EQ(otherSize.constScanLine(0)[0], 7);
    QImage wide(200, 130, QImage::Format_ARGB32);
    wide.fill(0x01020304u);
    tiles.toQImageRows(wide, 0);
    EXPECT_EQ(wide.pixel(0, 0), 0x01020304u);
}

TEST(TiledToQImage, SetBitsBecomeColourIndexZero)
{
    tolv::CImageTile<tolv::CImage1> tiles;
    ASSERT_TRUE(tiles.resize(200, 130));
    tiles.setTileFill(1, 0, 1);
    tiles.setPixel(5, 129, 1);

    QImage mono(200, 130, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    tiles.toQImage(mono, 0);
    EXPECT_EQ(mono.pixelIndex(150, 3), 0);
    EXPECT_EQ(mono.pixelIndex(5, 129), 0);
    EXPECT_EQ(mono.pixelIndex(4, 129), 1);
    EXPECT_EQ(mono.pixelIndex(0, 0), 1);
}
