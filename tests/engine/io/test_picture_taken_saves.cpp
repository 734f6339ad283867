#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "engine/document/document_composite.h"
#include "engine/io/psd_write.h"
#include "tests/engine/document/flat_block_picture.h"
#include "tests/support/file_bytes.h"

// The document of a picture taken band by band, whose flat blocks are fills without a tile, saves as PSD
// byte for byte as the copying form's document, with a tile for each block, and composites (what the
// PNG, JPEG and other exports write) to the same pixels.
TEST(PictureTakenSaves, FlatBlocksKeptAsFillsSaveTheBytesOfTiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument copied(nullptr, nullptr);
    tolv::CMangaDocument taken(nullptr, nullptr);
    ASSERT_TRUE(flatBlockCopied(copied));
    ASSERT_TRUE(flatBlockTaken(taken));
    ASSERT_LT(taken.getActiveLayer()->image32.allocatedTileCount(),
              copied.getActiveLayer()->image32.allocatedTileCount());
    QByteArray psd[2];
    tolv::CImage32 composite[2];
    int32_t i = 0;
    for (tolv::CMangaDocument* doc : {&copied, &taken}) {
        const QString psdPath = dir.filePath(QStringLiteral("page%1.psd").arg(i));
        ASSERT_TRUE(
            tolv::writePsd(psdPath.toStdU16String(), *doc, tolv::TPsdWriteOptions(), nullptr, nullptr, nullptr));
        psd[i] = fileBytes(psdPath);
        ASSERT_TRUE(composite[i].resize(flatBlockWidth, flatBlockHeight));
        composite[i].fill(0x12345678u);
        tolv::flattenDocument(*doc, composite[i]);
        ++i;
    }
    EXPECT_GT(psd[0].size(), flatBlockWidth * flatBlockHeight / 8);
    EXPECT_TRUE(psd[1] == psd[0]);
    EXPECT_EQ(composite[0].getPixel(0, 0), 0xffffffffu);
    EXPECT_TRUE(composite[1].equals(composite[0]));
}
