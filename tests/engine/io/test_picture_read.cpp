#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>

#include "engine/image/image32.h"
#include "engine/io/picture_read.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"

namespace {

using tolv::TImageFileFailure;

struct TPictureCase {
    std::string name;
    QByteArray file;
    TImageFileFailure failure;
    int32_t width;
    int32_t height;
    uint32_t pixel; // at the far corner
};

// Reads the case from a file and from its bytes; on failure the image keeps its 2 x 2.
void expectPictureRead(const QTemporaryDir& dir, const TPictureCase& c)
{
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromStdString(c.name));
    ASSERT_TRUE(hostileWrite(path, c.file));
    for (const bool fromFile : {true, false}) {
        tolv::CImage32 image;
        ASSERT_TRUE(image.resize(2, 2));
        const tolv::TImageFileRead read =
            fromFile ? tolv::readPictureFile(path, image) : tolv::readPictureBytes(c.file, image);
        EXPECT_EQ(read.failure, c.failure) << fromFile;
        const bool opened = c.failure == TImageFileFailure::none;
        ASSERT_EQ(image.width, opened ? c.width : 2) << fromFile;
        ASSERT_EQ(image.height, opened ? c.height : 2) << fromFile;
        if (opened) {
            EXPECT_EQ(image.getPixel(c.width - 1, c.height - 1), c.pixel) << fromFile;
        }
    }
}

} // namespace

// Pictures open up to the largest canvas, 32760 a side, whichever reader takes them (the engine's for
// PNG, Qt's for the rest): 20000 and 20001 wide, a strip of 800 x 30000 as scrolling comics are
// drawn, 32760; 32761 either way is too large. Grey zeros are opaque black, the flat JPEG mid grey.
TEST(PictureRead, PicturesOpenUpToTheLargestCanvasInEveryFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        uint32_t w;
        uint32_t h;
        bool opens;
    } sides[] = {{20000, 1, true}, {20001, 1, true},  {800, 30000, true},
                 {32760, 1, true}, {32761, 1, false}, {1, 32761, false}};
    for (const auto& side : sides) {
        const std::string size = std::to_string(side.w) + "x" + std::to_string(side.h);
        const TImageFileFailure failure = side.opens ? TImageFileFailure::none : TImageFileFailure::tooLarge;
        const uint64_t greyBytes = uint64_t(side.h) * (side.w + 1);
        expectPictureRead(dir,
                          {size + ".png", hostilePng(side.w, side.h, hostileDeflatedZeros(greyBytes), true), failure,
                           int32_t(side.w), int32_t(side.h), 0xff000000u});
        expectPictureRead(
            dir,
            {size + ".jpg", hostileFlatJpeg(side.w, side.h), failure, int32_t(side.w), int32_t(side.h), 0xff808080u});
    }
}

// A 1 x 1 PNG whose image data inflates to 4 GiB (4 MB of file) is refused a little past its one row,
// read from a file and from memory, as the engine's reader refuses it; one whose data ends a MiB past
// its row opens. A file that is no picture, or missing, is unreadable, and the image is left alone.
TEST(PictureRead, APngStopsAtTheEndOfItsRowsAndBrokenFilesFailCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray flood = hostilePng(1, 1, hostileZeroFlood(4096));
    ASSERT_GT(flood.size(), 4000000);
    expectPictureRead(dir, {"flood.png", flood, TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"tail.png", hostilePng(1, 1, hostileZeroFlood(1)), TImageFileFailure::none, 1, 1, 0});
    QByteArray cut = hostilePng(4, 4, hostileDeflatedZeros(4 * 17));
    cut.chop(20);
    expectPictureRead(dir, {"cut.png", cut, TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(
        dir, {"garbage.png", QByteArray("\x89PNG\r\n\x1a\n garbage", 17), TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"notes.txt", QByteArray("not a picture"), TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"empty.jpg", QByteArray(), TImageFileFailure::unreadable, 0, 0, 0});
    tolv::CImage32 image;
    EXPECT_EQ(tolv::readPictureFile(dir.filePath("missing.png"), image).failure, TImageFileFailure::unreadable);
}

// Floods of a few hundred kilobytes are refused by both readers, the engine's for PNG and Qt's for JPEG,
// taking nothing like what they would inflate or decode to: a 1 x 1 PNG of forty zTXt chunks of 15 MiB
// each (600 MiB of text, which libpng would inflate and keep), before its image data or after it, and a
// progressive JPEG of 10000 empty scans. The PNG with two such chunks opens, its text not kept. A FIFO
// named x.png and a folder are refused at once, where opening the FIFO would wait for ever.
TEST(PictureRead, TextAndScanFloodsAndPathsOfNoRegularFileAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TPictureCase floods[] = {
        {"text_before.png", hostileTextFloodPng(40, 15, "zTXt", true), TImageFileFailure::unreadable, 0, 0, 0},
        {"text_after.png", hostileTextFloodPng(40, 15, "zTXt", false), TImageFileFailure::unreadable, 0, 0, 0},
        {"itxt.png", hostileTextFloodPng(40, 15, "iTXt", true), TImageFileFailure::unreadable, 0, 0, 0},
        {"scans.jpg", hostileScanFloodJpeg(64, 64, 10000), TImageFileFailure::unreadable, 0, 0, 0},
        {"two_texts.png", hostileTextFloodPng(2, 15, "zTXt", true), TImageFileFailure::none, 1, 1, 0xff000000u},
    };
    for (const TPictureCase& c : floods) {
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        expectPictureRead(dir, c);
        EXPECT_LT(peakResidentBytes() - before, uint64_t(64) << 20) << c.name;
    }
    const QString fifo = dir.filePath("x.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        tolv::CImage32 image;
        ASSERT_TRUE(image.resize(2, 2));
        EXPECT_EQ(tolv::readPictureFile(path, image).failure, TImageFileFailure::unreadable);
        EXPECT_EQ(image.width, 2);
    }
}
