/*
 * Saves documents as KZP files in temporary folders and checks what comes back, through the loader
 * and in the raw bytes. The fixture builds one document, and its save helper writes it and records
 * the path that the tests read from. Other tests look at the files around a save: a failed save
 * must keep the old file, and the sweeps must take the leftovers of ended processes and spare
 * those of running ones. The last two tests compare whole files with the save times blanked. A
 * save raises the document's revision counter, so reordering saves changes the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "engine/codec/pack_writer.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/file.h"
#include "engine/files/part_file_name.h"
#include "engine/format/kzp_container.h"
#include "engine/image/image32.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/engine/document/flat_block_picture.h"
#include "tests/engine/format/kzp_test_files.h"
#include "tests/support/ended_process.h"

namespace {

using tolv::CMangaLayer;

// A document holding every stored layer kind, with page settings off their defaults.
struct KzpRoundTrip : ::testing::Test {
    // The tests below repeat these values as literals, so a change here needs the same change
    // there. A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // half-built document.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tolv::CMangaDocument& doc = source.doc;
        ASSERT_TRUE(doc.clearToEmpty(300, 200));
        doc.setDpi(350);
        doc.checkerBG = 0;
        doc.background.r = 10;
        doc.background.g = 20;
        doc.background.b = 30;
        doc.createTime = 1000000;
        doc.artworkType = "comic";
        doc.artworkId = 5;
        doc.parentArtworkId = 3;
        doc.version = 2;
        doc.comicGuide.present = 1;
        doc.comicGuide.spread = 1;
        doc.comicGuide.outerWidth = 18.2;
        doc.comicGuide.bleed = 0.5;
        doc.guides().push_back({1, 42.5});
        doc.guides().push_back({0, -3.0});
        // The first ruler leaves its type and points at their defaults, the second has one point
        // and the third has two. Differing point counts show up if the points of one ruler are
        // read into another.
        tolv::TSnapRuler para;
        para.name = u"Para";
        para.angle = 0.5;
        tolv::TSnapRuler radial;
        radial.type = tolv::TSnapRuler::typeRadial;
        radial.points = {tolv::TPoint2(12.0, 34.0)};
        tolv::TSnapRuler curve;
        curve.type = tolv::TSnapRuler::typeCurve;
        curve.ellipse = 1;
        curve.points = {tolv::TPoint2(1.5, 2.5), tolv::TPoint2(-7.25, 8.0)};
        doc.snaps = {para, radial, curve};
        // The profile bytes stay in the fixture because the round trip is compared with them byte
        // for byte after the load.
        rgbProfile = colourfix::wideRgb();
        cmykProfile = colourfix::cmyk();
        ASSERT_TRUE(doc.colorManagement.setRgbProfile(rgbProfile.data(), rgbProfile.size()));
        ASSERT_TRUE(doc.colorManagement.setCmykProfile(cmykProfile.data(), cmykProfile.size()));
        doc.colorManagement.setEnabled(true);
        doc.colorManagement.setCmykView(true);
        doc.colorManagement.setBlackPointCompensation(false);
        doc.colorManagement.setIntent(2);

        // One variable goes through all the add calls, and the layers end up in the order of those
        // calls: positions 0 to 5 with ids 1 to 6. The getLayer calls in the tests rely on these
        // positions, so a layer added in between shifts them.
        int32_t index = -1;
        CMangaLayer* base = doc.addLayer32(index, false, false);
        base->setName(u"Base \u65e5\u672c");
        // The arguments are left, top, width and height, so this fills columns 10 to 59 and rows
        // 20 to 59. The load check reads (59, 59) as the last filled pixel and (60, 59) as the
        // first empty one beside it.
        base->image32.fillRect(10, 20, 50, 40, 0xff3366ccu);
        base->attributes.alpha = 200;
        base->attributes.mode = 3;
        base->attributes.protectAlpha = 1;
        base->setEdgeEffect(2);
        base->setEdgePx(4);
        base->setEdgeAlpha(100);
        CMangaLayer* folder = doc.addFolder(index, false);
        folder->setName(u"Folder");
        folder->setFolderOpen(false);
        folder->attributes.mode = 0;
        CMangaLayer* grey = doc.addLayer8(index, false, 0);
        grey->setName(u"Grey");
        // A parent is named by its id, not by its position: the folder sits at position 1 but has
        // id 2, and 2 is what the load must give back.
        grey->parentId = folder->id;
        grey->image8.fillRect(0, 0, 130, 128, 180);
        grey->attributes.color = 0xff112233u;
        grey->setHalftone(1, 85, 1, 40, true);
        CMangaLayer* bits = doc.addLayer1(index, false);
        bits->setName(u"Bits");
        bits->image1.fillRect(100, 100, 3, 2, 1);
        bits->attributes.color = 0xff00ff00u;
        bits->attributes.locked = 1;
        bits->attributes.draft = 1;
        bits->attributes.visible = 0;
        CMangaLayer* text = doc.addTextLayer(index, false);
        text->setName(u"Text");
        text->textStyle.addLine(u"Hi");
        text->textStyle.color = 0xff010203u;
        text->textStyle.aa = 0;
        text->tofsx = 7;
        text->tofsy = -3;
        text->image32.fillRect(5, 5, 2, 2, 0xff000000u);
        CMangaLayer* vector = doc.addVectorLayer(index, false);
        vector->setName(u"Vector");
        vector->attributes.aa = 2;
        vector->attributes.clipping = 1;
        vector->setVectorCount(5);
        // Position 3 is the hidden bit layer. It is neither the first layer nor the last, so a
        // loader that fell back to either end of the list would be caught.
        doc.setActiveLayer(3);
    }

    // Writes the source document under the given name in the temporary folder and leaves the full
    // path in the fixture. The path is set before the save runs, so it names the latest attempt
    // even when the save fails. Saving also changes the source document: its revision goes up, and
    // a creation time of 0 is filled in.
    bool save(const QString& name, uint8_t zlib = 1)
    {
        path = kzptest::path16(dir.filePath(name));
        return tolv::saveKzpFile(source.doc, path, tolv::TSaveOption(zlib, nullptr));
    }

    // Removes the folder and what the tests wrote in it when the fixture is destroyed. It is
    // declared first and so destroyed last, after the documents.
    QTemporaryDir dir;
    kzptest::TDocument source;
    kzptest::TDocument loaded;
    // Path of the latest call to save; after two saves the first file can no longer be reached
    // through it.
    std::u16string path;
    std::vector<uint8_t> rgbProfile;
    std::vector<uint8_t> cmykProfile;
};

TEST_F(KzpRoundTrip, EveryLayerKindComesBackInOrderWithItsAttributesAndPixels)
{
    // Both tile compressions must give the same document back. The loaded document is the same
    // object in both passes, so the second load runs over the result of the first and has to
    // replace it, not add to it.
    for (const uint8_t zlib : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(zlib);
        ASSERT_TRUE(save("round.kzp", zlib));
        EXPECT_TRUE(tolv::isKzpFile(path));
        EXPECT_TRUE(tolv::verifyKzpFile(path));
        // The option also reports back: it lists layers that could not be read and says whether
        // the file carried a creation time. A load can therefore return true and still have
        // something to report, which is why the list is checked separately.
        tolv::TLoadOption option;
        ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
        EXPECT_TRUE(option.unreadableLayers.empty());
        EXPECT_EQ(option.noCreateTime, 0);
        EXPECT_EQ(option.createTime, 1000000);

        const tolv::CMangaDocument& doc = loaded.doc;
        EXPECT_EQ(doc.width, 300);
        EXPECT_EQ(doc.height, 200);
        EXPECT_EQ(doc.getDpi(), 350u);
        EXPECT_EQ(doc.checkerBG, 0);
        // The three colour bytes packed under a full alpha: 10, 20 and 30 are 0x0a, 0x14 and 0x1e,
        // which gives 0xff0a141e.
        EXPECT_EQ(doc.background.value(), 0xff0a141eu);
        EXPECT_EQ(doc.createTime, 1000000);
        EXPECT_EQ(doc.artworkType, "comic");
        EXPECT_EQ(doc.artworkId, 5);
        EXPECT_EQ(doc.parentArtworkId, 3);
        EXPECT_EQ(doc.version, 2);
        // SetUp does not touch this one, so the value checks that an unset parent version survives
        // as -1 and does not turn into 0.
        EXPECT_EQ(doc.parentVersion, -1);
        const tolv::CColorManagement& colour = doc.colorManagement;
        EXPECT_EQ(colour.rgbProfileBytes(), rgbProfile);
        EXPECT_EQ(colour.cmykProfileBytes(), cmykProfile);
        EXPECT_TRUE(colour.isEnabled());
        EXPECT_TRUE(colour.isCmykView());
        EXPECT_FALSE(colour.getBlackPointCompensation());
        EXPECT_EQ(colour.getIntent(), 2);
        EXPECT_EQ(doc.comicGuide.present, 1);
        EXPECT_EQ(doc.comicGuide.spread, 1);
        EXPECT_DOUBLE_EQ(doc.comicGuide.outerWidth, 18.2);
        EXPECT_DOUBLE_EQ(doc.comicGuide.bleed, 0.5);
        ASSERT_EQ(doc.guides().size(), 2u);
        EXPECT_EQ(doc.guides()[0].direction, 1);
        EXPECT_DOUBLE_EQ(doc.guides()[0].position, 42.5);
        EXPECT_DOUBLE_EQ(doc.guides()[1].position, -3.0);
        ASSERT_EQ(doc.snaps.size(), 3u);
        EXPECT_EQ(doc.snaps[0].name, u"Para");
        EXPECT_DOUBLE_EQ(doc.snaps[0].angle, 0.5);
        EXPECT_EQ(doc.snaps[1].type, tolv::TSnapRuler::typeRadial);
        ASSERT_EQ(doc.snaps[1].points.size(), 1u);
        EXPECT_EQ(doc.snaps[1].points[0].x, 12.0);
        EXPECT_EQ(doc.snaps[1].points[0].y, 34.0);
        EXPECT_EQ(doc.snaps[2].ellipse, 1);
        ASSERT_EQ(doc.snaps[2].points.size(), 2u);
        EXPECT_EQ(doc.snaps[2].points[1].x, -7.25);

        // Six in the second pass as well; a load that kept the earlier layers would give twelve
        // here. The check is fatal because the loop below reads positions 0 to 5.
        ASSERT_EQ(doc.layers.count(), 6);
        EXPECT_EQ(doc.getActiveIndex(), 3);
        const std::vector<int32_t> kinds = {CMangaLayer::kind32, CMangaLayer::kindFolder, CMangaLayer::kind8,
                                            CMangaLayer::kind1,  CMangaLayer::kindText,   CMangaLayer::kindVector};
        const std::vector<std::u16string> names = {
            u"Base \u65e5\u672c", u"Folder", u"Grey", u"Bits", u"Text", u"Vector"};
        for (int32_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(doc.getLayer(i)->kind, kinds[size_t(i)]);
            EXPECT_EQ(doc.getLayer(i)->attributes.name, names[size_t(i)]);
            EXPECT_EQ(doc.getLayer(i)->id, i + 1);
            // The grey layer at position 2 is the one inside the folder, whose id is 2. The others
            // stand at the top level, which is stored as -1.
            EXPECT_EQ(doc.getLayer(i)->parentId, i == 2 ? 2 : -1);
        }
        const CMangaLayer* base = doc.getLayer(0);
        EXPECT_EQ(base->attributes.alpha, 200);
        EXPECT_EQ(base->attributes.mode, 3);
        EXPECT_EQ(base->attributes.protectAlpha, 1);
        EXPECT_EQ(base->attributes.effect, 2);
        EXPECT_EQ(base->attributes.wcEdgePx, 4);
        EXPECT_EQ(base->attributes.wcEdgeAlpha, 100);
        // The four reads sit on the edges of the filled rectangle: its first and last pixel, then
        // one step to the right of the last and one step to the left of the first. A shift by a
        // single pixel fails at least one of them.
        EXPECT_EQ(base->image32.getPixel32(10, 20), 0xff3366ccu);
        EXPECT_EQ(base->image32.getPixel32(59, 59), 0xff3366ccu);
        EXPECT_EQ(base->image32.getPixel32(60, 59), 0u);
        EXPECT_EQ(base->image32.getPixel32(9, 20), 0u);
        EXPECT_FALSE(doc.getLayer(1)->isFolderOpen());
        EXPECT_EQ(doc.getLayer(1)->attributes.mode, 0);
        const CMangaLayer* grey = doc.getLayer(2);
        // The fill was 130 wide and 128 high from the origin, so column 129 in row 127 is its last
        // pixel and column 130 must read 0.
        EXPECT_EQ(grey->image8.getPixel8(129, 127), 180);
        EXPECT_EQ(grey->image8.getPixel8(130, 127), 0);
        EXPECT_EQ(grey->attributes.color, 0xff112233u);
        EXPECT_EQ(grey->attributes.halftoneType, 1);
        EXPECT_EQ(grey->attributes.halftoneLine, 85);
        EXPECT_EQ(grey->attributes.halftoneDensityType, 1);
        EXPECT_EQ(grey->attributes.halftoneDensityValue, 40);
        const CMangaLayer* bits = doc.getLayer(3);
        // The 3 by 2 block starts at (100, 100) and so ends at (102, 101).
        EXPECT_EQ(bits->image1.getPixel1(102, 101), 1);
        EXPECT_EQ(bits->image1.getPixel1(103, 101), 0);
        EXPECT_EQ(bits->attributes.color, 0xff00ff00u);
        EXPECT_EQ(bits->attributes.locked, 1);
        EXPECT_EQ(bits->attributes.draft, 1);
        EXPECT_EQ(bits->attributes.visible, 0);
        const CMangaLayer* text = doc.getLayer(4);
        ASSERT_EQ(text->textStyle.lineCount(), 1);
        EXPECT_EQ(text->textStyle.line(0), u"Hi");
        EXPECT_EQ(text->textStyle.color, 0xff010203u);
        EXPECT_EQ(text->textStyle.aa, 0);
        EXPECT_EQ(text->tofsx, 7);
        EXPECT_EQ(text->tofsy, -3);
        EXPECT_EQ(text->image32.getPixel32(6, 6), 0xff000000u);
        const CMangaLayer* vector = doc.getLayer(5);
        EXPECT_EQ(vector->attributes.aa, 2);
        EXPECT_EQ(vector->attributes.clipping, 1);
        EXPECT_EQ(vector->getVectorCount(), 5);
    }
}

// The counter belongs to the document and travels in the file. Two saves bring the source to 2,
// the load hands 2 to another document, and a save of that one continues with 3.
TEST_F(KzpRoundTrip, EachWriteRaisesTheSaveCounterAndALoadRestoresIt)
{
    ASSERT_TRUE(save("first.kzp"));
    EXPECT_EQ(source.doc.getRevision(), 1);
    ASSERT_TRUE(save("second.kzp"));
    EXPECT_EQ(source.doc.getRevision(), 2);
    tolv::TLoadOption option;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
    EXPECT_EQ(loaded.doc.getRevision(), 2);
    ASSERT_TRUE(tolv::saveKzpFile(loaded.doc, kzptest::path16(dir.filePath("third.kzp")), tolv::TSaveOption()));
    EXPECT_EQ(loaded.doc.getRevision(), 3);
}

TEST_F(KzpRoundTrip, ANewDocumentTakesTheSaveTimeAsItsCreationTime)
{
    // Zero stands for a document without a creation time. The save writes the time into the
    // document as well as the file, so the two can be compared afterwards without knowing the
    // clock.
    source.doc.createTime = 0;
    ASSERT_TRUE(save("new.kzp"));
    EXPECT_GT(source.doc.createTime, 0);
    tolv::TLoadOption option;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
    EXPECT_EQ(loaded.doc.createTime, source.doc.createTime);
}

// Reads the raw layout: an 8-byte mark, three 32-bit words and then the XML from offset 20. The
// word at 12 is the length of the XML and the word at 16 that of the binary part, so 20 plus both
// must be the file size.
TEST_F(KzpRoundTrip, TheHeaderStatesBothPartLengthsAndTheFileEndsWithTheBinaryPart)
{
    ASSERT_TRUE(save("header.kzp"));
    const std::vector<uint8_t> bytes = kzptest::readBytes(path);
    // More than 20 bytes are needed before the header may be indexed: the word at 16 reaches up to
    // byte 19.
    ASSERT_GT(bytes.size(), 20u);
    // The length 8 has to be given because the mark ends in a zero byte, and a string built from
    // the literal alone would stop before it and hold 7 characters.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("kzipack\0", 8));
    // Puts a little-endian word together from single bytes, so the test does not depend on the
    // byte order or alignment of the machine it runs on.
    const auto word = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
            | uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(word(8), 0u);
    const uint32_t xml = word(12);
    EXPECT_EQ(20u + xml + word(16), bytes.size());
    EXPECT_EQ(tolv::kzpContainerSize(path), bytes.size());
    const std::string text(bytes.begin() + 20, bytes.begin() + 20 + xml);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u);
    EXPECT_NE(text.find("<appInfo name=\"Kestrova Redud\" rev=\"106\" bitType=\"64\" />"), std::string::npos);
    // The binary part starts with the thumbnail chunk: its name at offset 68 of the chunk header.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 20 + xml + 68), "thumb");
}

// A layer name with control characters is written so that a strict XML reader takes the file,
// and reads back without them.
TEST_F(KzpRoundTrip, ControlCharactersInNamesLeaveTheXmlReadable)
{
    source.doc.getLayer(0)->setName(u"a\u0001b\u001fc\td");
    ASSERT_TRUE(save("control.kzp"));
    const std::vector<uint8_t> bytes = kzptest::readBytes(path);
    ASSERT_GT(bytes.size(), 20u);
    const uint32_t xml =
        uint32_t(bytes[12]) | uint32_t(bytes[13]) << 8 | uint32_t(bytes[14]) << 16 | uint32_t(bytes[15]) << 24;
    // The reader gets the XML bytes and nothing behind them; with the binary part included it
    // would report an error after the closing tag even for a good file.
    QXmlStreamReader strict(QByteArray(reinterpret_cast<const char*>(bytes.data()) + 20, qsizetype(xml)));
    // The reader also counts as being at its end once it has hit an error, so the loop stops for
    // broken XML too, and only the check after it tells the two cases apart.
    while (!strict.atEnd())
        strict.readNext();
    EXPECT_FALSE(strict.hasError()) << strict.errorString().toStdString();
    tolv::TLoadOption option;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
    // U+0001 and U+001F are gone, while the tab stays because XML 1.0 allows it as a character.
    EXPECT_EQ(loaded.doc.getLayer(0)->attributes.name, u"abc\td");
}

TEST_F(KzpRoundTrip, ThumbnailsFitTheAspectInto256AndHoldTheFlattenedPage)
{
    struct TCase {
        int32_t w, h, tw, th;
    };
    // The longer side becomes 256 and the other follows in proportion: for 1600 by 1200 the height
    // is 1200 * 256 / 1600 = 192. The upright page gives the same pair swapped, and the square one
    // fills both sides.
    const TCase cases[] = {{1600, 1200, 256, 192}, {1200, 1600, 192, 256}, {300, 300, 256, 256}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.w);
        kzptest::TDocument page;
        ASSERT_TRUE(page.doc.clearToEmpty(c.w, c.h));
        int32_t index = -1;
        CMangaLayer* layer = page.doc.addLayer32(index, false, false);
        layer->image32.fillRect(0, 0, c.w, c.h, 0xffff0000u);
        // The flattening reads the reduced levels.
        layer->rebuildPyramid();
        // The name is the same for the three cases, so the second and third saves also replace an
        // existing file.
        const std::u16string file = kzptest::path16(dir.filePath("thumb.kzp"));
        ASSERT_TRUE(tolv::saveKzpFile(page.doc, file, tolv::TSaveOption()));
        tolv::CImage32 thumbnail;
        int32_t w = 0;
        int32_t h = 0;
        // The two numbers handed back are the size of the page, not of the thumbnail; the
        // thumbnail's size is read from the image itself.
        ASSERT_TRUE(tolv::loadKzpThumbnail(thumbnail, file, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(thumbnail.width, c.tw);
        EXPECT_EQ(thumbnail.height, c.th);
        // Opposite corners are compared, because a picture scaled one row or column short would
        // leave the last pixel without the fill colour.
        EXPECT_EQ(thumbnail.getPixel(0, 0), 0xffff0000u);
        EXPECT_EQ(thumbnail.getPixel(c.tw - 1, c.th - 1), 0xffff0000u);
    }
}

TEST_F(KzpRoundTrip, ANarrowPageStoresAnEmptyThumbnailAndStillSaves)
{
    kzptest::TDocument page;
    // The width works out as 2 * 256 / 3000, about 0.17, which becomes 0. The save has to cope
    // with a thumbnail that has no pixels, and the XML still states 0 by 256 and names the chunk.
    ASSERT_TRUE(page.doc.clearToEmpty(2, 3000));
    int32_t index = -1;
    page.doc.addLayer32(index, false, false);
    const std::u16string file = kzptest::path16(dir.filePath("narrow.kzp"));
    ASSERT_TRUE(tolv::saveKzpFile(page.doc, file, tolv::TSaveOption()));
    const std::vector<uint8_t> bytes = kzptest::readBytes(file);
    // The XML lies uncompressed in the file, so the element can be searched for in the bytes of
    // the whole container.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("<Thumb width=\"0\" height=\"256\" bin=\"thumb\" />"),
              std::string::npos);
}

// The summary is filled from the path alone, with no document to load into. Its layer count
// includes the folder, which makes 6 for the fixture's document.
TEST_F(KzpRoundTrip, TheSummaryCountsLayersWithoutLoadingThem)
{
    ASSERT_TRUE(save("info.kzp"));
    tolv::TDocInfo info;
    ASSERT_TRUE(tolv::loadKzpInfo(path, info));
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.dpi, 350);
    EXPECT_EQ(info.layerCount, 6);
    EXPECT_EQ(info.comicFrameCount, 0);
}

TEST_F(KzpRoundTrip, AFailedSaveKeepsThePreviousFileAndLeavesNoPartsBehind)
{
    ASSERT_TRUE(save("keep.kzp"));
    const std::vector<uint8_t> before = kzptest::readBytes(path);
    // The parts get a temporary folder of their own, so whatever a save leaves there is not mixed
    // up with the files beside the document.
    QTemporaryDir parts;
    ASSERT_TRUE(parts.isValid());
    // A folder that does not exist: the part files cannot be written.
    const std::u16string missing = kzptest::path16(parts.filePath("missing/"));
    // The target itself could be written here; it is the part files that fail. The bytes read
    // before and after must match, so the old file may not be opened for writing before the parts
    // are complete.
    EXPECT_FALSE(tolv::saveKzpFileInFolder(source.doc, path, missing, tolv::TSaveOption()));
    EXPECT_EQ(kzptest::readBytes(path), before);
    // A successful save in a folder of its own replaces the file and leaves the folder empty.
    source.doc.getLayer(0)->image32.fillRect(0, 0, 1, 1, 0xff000001u);
    EXPECT_TRUE(tolv::saveKzpFileInFolder(source.doc, path, kzptest::path16(parts.path() + "/"), tolv::TSaveOption()));
    EXPECT_NE(kzptest::readBytes(path), before);
    // Hidden files are listed too, since a leftover whose name starts with a dot would otherwise
    // go unnoticed.
    EXPECT_TRUE(QDir(parts.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.kzp"});
}

// What a save killed part way left beside the document ("<name>.saving<pid>_<n>", or a writer's
// "<name>.part<pid>", of a process that has ended) goes at the next save of that document; the leftovers
// of running processes (this one, its parent), of other documents and names that only look alike stay.
TEST_F(KzpRoundTrip, TheNextSaveRemovesWhatAKilledSaveOfTheDocumentLeftBesideIt)
{
    const QString ended = QString::number(endedProcess());
    const QStringList gone = {"page.kzp.saving" + ended + "_2", "page.kzp.saving" + ended + "_17",
                              "page.kzp.part" + ended};
    // Each name breaks one condition of the sweep: the process still runs, the document is another
    // one, something follows the number, the counter or the process number is missing, or a letter
    // stands between the keyword and the number. A looser match on the name would delete at least
    // one of them.
    const QStringList kept = {
        "page.kzp.saving" + QString::number(getpid()) + "_3",
        "page.kzp.saving" + QString::number(getppid()) + "_2",
        "other.kzp.saving" + ended + "_2",
        "page.kzp.saving" + ended + "_2.old",
        "page.kzp.saving" + ended + "_",
        "page.kzp.savingx" + ended + "_2",
        "page.kzp.saving_2",
        "page.kzp.part" + QString::number(getpid()),
        "page.kzp.part" + QString::number(getppid()),
        "other.kzp.part" + ended,
        "page.kzp.part" + ended + "_2",
        "page.kzp.part" + ended + ".old",
        "page.kzp.partx" + ended,
        "page.kzp.part",
    };
    for (const QStringList* names : {&gone, &kept})
        for (const QString& name : *names) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("half a save");
        }
    // The link's own name fits the pattern of an ended process, yet it is expected to stay, so the
    // sweep has to look at the kind of entry as well as at its name. It points to a file that
    // exists, and that file has to stay too.
    ASSERT_TRUE(QFile::link(dir.filePath(kept[0]), dir.filePath("page.kzp.saving" + ended + "_5")));
    // The sweep is part of the save, so the leftovers must be in place before this call.
    ASSERT_TRUE(save("page.kzp"));
    QStringList expected = kept;
    expected << "page.kzp"
             << "page.kzp.saving" + ended + "_5";
    // The folder is listed by name, so the expected names are put in order before the two lists
    // are compared.
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    tolv::TDocInfo info;
    EXPECT_TRUE(tolv::loadKzpInfo(path, info));
    // Nothing is left the second time; the program's start asks the same of its recent documents.
    EXPECT_EQ(tolv::removeKilledSaveLeftovers(path), 0);
}

// What loads and saves killed part way left in the private temporary folder, and in a save's own folder in
// it, goes: XML and pixel parts, and the writer's part of either while it was being written. The parts of
// running processes (this one, its parent), other names and other files stay, and so does each folder that
// is not empty then.
TEST_F(KzpRoundTrip, KilledPartFilesGoFromTheTemporaryFolderAndItsSaveFolders)
{
    const QString ended = QString::number(endedProcess());
    const QString prefix = QStringLiteral("_kziapp_kzi_tmp_");
    const QString ours = QString::number(getpid());
    const QString parent = QString::number(getppid());
    // The folders differ in what the sweep leaves in them: save-killed ends up empty and goes,
    // save-shared keeps a note, save-running keeps a part of a running process, and save-empty had
    // nothing to remove and stays. The files below need their folders first, because opening a
    // file for writing does not create them.
    ASSERT_TRUE(QDir(dir.path()).mkpath("save-killed"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("save-shared"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("save-running"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("save-empty"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("deep/save-killed"));
    // Process numbers stand in two places in the names with a writer's suffix: the one that named
    // the part and the one that was writing it. Here both have ended.
    const QStringList gone = {
        prefix + ended + "_1.kzi",
        prefix + ended + "_1.kzibin",
        prefix + ended + "_12.kzi",
        prefix + ended + "_8.kzibin.part" + ended,
        prefix + ended + "_9.kzi.part" + ended,
        "save-killed/" + prefix + ended + "_3.kzi",
        "save-killed/" + prefix + ended + "_3.kzibin",
        "save-killed/" + prefix + ended + "_4.kzibin.part" + ended,
        "save-shared/" + prefix + ended + "_4.kzibin",
    };
    const QStringList kept = {
        prefix + ours + "_1.kzi",
        prefix + parent + "_2.kzibin",
        prefix + ended + "_1.kzi.old",
        prefix + ended + "_1.png",
        prefix + ended + "_.kzi",
        prefix + ended + ".kzi",
        "_kziapp_kzi_tmpx" + ended + "_1.kzi",
        prefix + ours + "_1.kzibin.part" + ours,
        prefix + parent + "_2.kzibin.part" + parent,
        // The writer's part of an ended process's name by a running one, and names only alike.
        prefix + ended + "_1.kzibin.part" + parent,
        prefix + ended + "_1.kzibin.part",
        prefix + ended + "_1.kzibin.partx" + ended,
        prefix + ended + "_1.kzibin.part" + ended + ".old",
        prefix + ended + "_1.png.part" + ended,
        "save-shared/notes.txt",
        "save-running/" + prefix + parent + "_5.kzibin",
        // Two levels down is no folder of ours.
        "deep/save-killed/" + prefix + ended + "_6.kzi",
    };
    for (const QStringList* names : {&gone, &kept})
        for (const QString& name : *names) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
            file.write("half a part");
        }
    ASSERT_TRUE(QFile::link(dir.filePath(kept[0]), dir.filePath(prefix + ended + "_7.kzi")));
    const std::u16string folder = (dir.path() + '/').toStdU16String();
    // The count covers files alone: nine are listed as gone, and the folder save-killed, which
    // disappears with its last file, does not add to it.
    EXPECT_EQ(tolv::removeKilledPartFiles(folder), int32_t(gone.size()));
    for (const QString& name : gone)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    // Asks about the link itself, not its target, so it fails if the sweep removed the link or put
    // a plain file in its place.
    EXPECT_TRUE(QFileInfo(dir.filePath(prefix + ended + "_7.kzi")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("save-killed")));
    for (const char* stays : {"save-shared", "save-running", "save-empty", "deep/save-killed"})
        EXPECT_TRUE(QFileInfo(dir.filePath(stays)).isDir()) << stays;
    EXPECT_EQ(tolv::removeKilledPartFiles(folder), 0);
    EXPECT_EQ(tolv::removeKilledPartFiles(u""), 0);
}

// Every file a save's writers name is swept once their process has ended part way, and kept while it
// runs: the XML part, the pixel part being written and written, the container beside the document and a
// writer's part beside it. Each is made by the writers themselves, here and in a child that ends without
// finishing, as a killed save does.
TEST_F(KzpRoundTrip, ThePartsTheWritersNameAreSweptOnceTheirProcessEnded)
{
    const QString temporary = dir.filePath("tmp/");
    ASSERT_TRUE(QDir().mkpath(temporary));
    const std::u16string folder = temporary.toStdU16String();
    const std::u16string document = dir.filePath("page.kzp").toStdU16String();
    // The writers still writing are kept in open: a killed process leaves them so.
    const auto writeParts = [&](std::vector<std::unique_ptr<tolv::CPackWriter>>& open) {
        const auto touch = [](const std::u16string& path) {
            tolv::CFile file;
            return file.openWrite(path) && file.write("half a part", 11) && file.flush();
        };
        // Opens a writer, stores one entry and flushes it but does not finish it, so the file on
        // disk keeps the name it has during writing. The writer goes into the caller's list before
        // it is opened and stays alive after this returns.
        const auto start = [&open](const std::u16string& path) {
            open.push_back(std::make_unique<tolv::CPackWriter>());
            return open.back()->open(path) && tolv::writePackEntry(*open.back(), "pixels", 6, "layer0", 0)
                && open.back()->file.flushBuffers();
        };
        const std::u16string xml = tolv::uniquePartFilePath(folder);
        tolv::CPackWriter written;
        written.durable = false;
        const bool finished = written.open(tolv::pixelPartPath(tolv::uniquePartFilePath(folder)))
            && tolv::writePackEntry(written, "pixels", 6, "layer0", 0) && tolv::finishPackWriter(written);
        return touch(xml) && finished && start(tolv::pixelPartPath(xml)) && touch(tolv::besidePath(document))
            && start(document);
    };
    const auto names = [&] { return QDir(temporary).entryList(QDir::Files) + QDir(dir.path()).entryList(QDir::Files); };
    // The list is made with new and not deleted, so no writer's destructor runs in the child and
    // the unfinished files stay as they are. The result of writeParts is dropped there; the count
    // of five names on the next line stands in for it.
    const pid_t ended = endedProcessAfter([&] { writeParts(*new std::vector<std::unique_ptr<tolv::CPackWriter>>); });
    ASSERT_EQ(names().size(), 5) << names().join(' ').toStdString();
    for (const QString& name : names())
        EXPECT_TRUE(name.contains(QString::number(ended))) << name.toStdString();
    // Lives until the end of the test, so this process still has its writers open while both
    // sweeps run.
    std::vector<std::unique_ptr<tolv::CPackWriter>> open;
    ASSERT_TRUE(writeParts(open));
    ASSERT_EQ(names().size(), 10);

    // Three of the ended process's five files lie in the temporary folder and two beside the
    // document. Each sweep takes its own place only, and the five of this process remain.
    EXPECT_EQ(tolv::removeKilledPartFiles(folder), 3);
    EXPECT_EQ(tolv::removeKilledSaveLeftovers(document), 2);
    ASSERT_EQ(names().size(), 5) << names().join(' ').toStdString();
    for (const QString& name : names())
        EXPECT_TRUE(name.contains(QString::number(getpid()))) << name.toStdString();
}

// The file with its save times blanked: two saves of the same document a moment apart differ there.
std::string kzpWithoutTimes(const std::u16string& path)
{
    const std::vector<uint8_t> bytes = kzptest::readBytes(path);
    // Latin-1 maps every byte to one character and back, so the compressed parts survive.
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    static const QRegularExpression times(QStringLiteral(R"(time(String)?="[^"]*")"));
    return text.replace(times, QStringLiteral("time")).toLatin1().toStdString();
}

// A snapshot written on another thread while the live document is painted on, its layers deleted
// and its reduced levels rebuilt gives the file a save of the live document at the moment of the
// snapshot gives; the live document keeps its new pixels.
TEST_F(KzpRoundTrip, SnapshotSavedWhileTheDocumentChangesEqualsASaveOfItsMoment)
{
    // FastLZ tiles, as the autosave copy writes them.
    const uint8_t zlib = 0;
    tolv::CMangaDocument& live = source.doc;
    CMangaLayer* base = live.getLayer(0);
    // The reduced levels go into the thumbnail through the flattening, so they are built before
    // the snapshot is taken; both files then start from the same levels.
    base->rebuildPyramid();
    live.getLayer(2)->rebuildPyramid();
    auto snapshot = std::make_unique<tolv::CMangaDocument>(live.snapState, live.settings);
    // This has to come before the save below. Both documents then go from revision 0 to 1 with
    // their own save; a snapshot taken afterwards would write 2 and the files would differ.
    ASSERT_TRUE(snapshot->shareFrom(live));
    ASSERT_TRUE(save("moment.kzp", zlib));
    const std::string moment = kzpWithoutTimes(path);
    // The save counted a revision; the snapshot, taken before it, counts the same one.
    EXPECT_EQ(snapshot->revision + 1, live.revision);

    const std::u16string copy = kzptest::path16(dir.filePath("copy.kzp"));
    // A plain bool is enough: the thread writes it, and it is read here after the join, which
    // orders the two.
    bool saved = false;
    // The lambda holds references to locals of this test, and a thread destroyed without a join
    // ends the program. No fatal check may therefore stand between here and the join, since it
    // would return from the test early.
    std::thread writer([&] {
        saved = tolv::saveKzpFile(*snapshot, copy, tolv::TSaveOption(zlib, nullptr));
        // Releases the snapshot on the writer thread, so that giving up what it shares with the
        // live document can also overlap with the changes below.
        snapshot.reset();
    });
    // The changes cover different ways of touching pixels: filling over them, setting one,
    // clearing, freeing a tile and deleting a layer with its contents. A snapshot that saw any of
    // them in its stored pixels would no longer match the file written before.
    base->image32.fillRect(0, 0, 300, 200, 0xff00ff00u);
    base->image32.setPixel(3, 4, 0xff0000ffu);
    base->rebuildPyramid();
    base->updateEdgeEffect(nullptr);
    CMangaLayer* grey = live.getLayer(2);
    grey->image8.clear();
    grey->image8.fillRect(140, 0, 100, 100, 77);
    grey->rebuildPyramid();
    live.getLayer(3)->image1.fillRect(0, 0, 300, 200, 1);
    live.getLayer(4)->image32.freeTile(0, 0);
    live.deleteLayer(5);
    writer.join();

    ASSERT_TRUE(saved);
    EXPECT_EQ(kzpWithoutTimes(copy), moment);
    // This pixel was set after the green fill, so it shows that the live document kept both the
    // order and the result of its own changes.
    EXPECT_EQ(live.getLayer(0)->image32.getPixel32(3, 4), 0xff0000ffu);
    EXPECT_EQ(live.getLayer(2)->image8.getPixel8(150, 50), 77);
    EXPECT_EQ(live.layers.count(), 5);
}

} // namespace

// The document of a picture taken band by band, whose flat blocks are fills without a tile, saves the
// bytes of the copying form's document, with a tile for each block, and reads back as the picture.
TEST(KzpPictureTaken, FlatBlocksKeptAsFillsSaveTheBytesOfTiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kzptest::TDocument copied;
    kzptest::TDocument taken;
    ASSERT_TRUE(flatBlockCopied(copied.doc));
    ASSERT_TRUE(flatBlockTaken(taken.doc));
    const std::u16string copiedPath = kzptest::path16(dir.filePath("copied.kzp"));
    const std::u16string takenPath = kzptest::path16(dir.filePath("taken.kzp"));
    ASSERT_TRUE(tolv::saveKzpFile(copied.doc, copiedPath, tolv::TSaveOption()));
    ASSERT_TRUE(tolv::saveKzpFile(taken.doc, takenPath, tolv::TSaveOption()));
    // Byte for byte but for the times of the save: the two saves may take them in different seconds.
    std::vector<uint8_t> xml;
    uint64_t binStart = 0;
    uint64_t binEnd = 0;
    ASSERT_TRUE(tolv::readKzpXmlToMemory(takenPath, xml, binStart, binEnd));
    // Makes sure there is a real amount of pixel data in the file, so the equality below is not
    // that of two files that hold next to none.
    EXPECT_GT(binEnd - binStart, 1000u);
    EXPECT_EQ(kzpWithoutTimes(takenPath), kzpWithoutTimes(copiedPath));

    kzptest::TDocument loaded;
    tolv::TLoadOption report;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, takenPath, nullptr, report, nullptr));
    const tolv::CImageTile<tolv::CImage32>& layer = loaded.doc.getActiveLayer()->image32;
    // The check inside the loops is fatal, so a wrong picture reports its first bad pixel and
    // stops instead of failing once for each pixel.
    for (int32_t y = 0; y < flatBlockHeight; ++y)
        for (int32_t x = 0; x < flatBlockWidth; ++x)
            ASSERT_EQ(layer.getPixel32(x, y), flatBlockPixel(x, y)) << x << "," << y;
}
