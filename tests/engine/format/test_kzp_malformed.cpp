/*
 * Feeds hand-made and deliberately damaged containers to the KZP readers and pins down what they
 * refuse, repair, default or skip. The fixture starts from a 64 by 48 document holding one layer,
 * writes XML text and named binary chunks to a file in a temporary folder, then loads that file
 * over the same document. A refused load can thus be told from a successful one by what the
 * document still holds. What the loader reports on the side, such as layers whose pixels it could
 * not read, comes back through the option object. One suite needs no file: it tests the text cut
 * that keeps oversized layer lists from the parser.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/xml_part_parse.h"
#include "engine/image/image32.h"
#include "tests/engine/format/kzp_test_files.h"
#include "tests/support/peak_resident.h"

namespace {

using tolv::CMangaLayer;

// Files made by hand or spoiled on purpose, read into a document that already holds something.
struct KzpMalformed : ::testing::Test {
    // The size and the layer name are the marks that expectUnchanged looks for, so the two must be
    // changed together. Only the path is set here; no file exists there until a test writes one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(target.doc.clearToEmpty(64, 48));
        int32_t index = -1;
        target.doc.addLayer32(index, false, false)->setName(u"Kept");
        path = kzptest::path16(dir.filePath("hand.kzp"));
    }

    // Writes the container and loads it over the target document, in that order, since the &&
    // skips the load when writing fails. A true result therefore means that both steps worked.
    bool load(const std::string& xml, const std::vector<kzptest::TChunk>& chunks = {})
    {
        // A new option for each load keeps the layer lists of an earlier load out of the checks.
        // It also drops any flag a test has set, so a test that needs a flag calls loadKzpFile
        // itself.
        option = tolv::TLoadOption();
        return kzptest::writeContainer(dir, path, xml, chunks)
            && tolv::loadKzpFile(target.doc, path, nullptr, option, nullptr);
    }

    // The active text is pasted straight after the tag name, so it must bring its own leading
    // space, as in " active=\"4\"".
    bool loadLayers(const std::string& layers, const std::string& active = "")
    {
        return load("<Kziapp width=\"256\" height=\"256\"><Layers" + active + ">" + layers + "</Layers></Kziapp>");
    }

    // Holds only while no load has succeeded since SetUp. The layer count is asserted before layer
    // 0 is touched; a failed ASSERT leaves this helper but not the test that called it.
    void expectUnchanged()
    {
        EXPECT_EQ(target.doc.width, 64);
        EXPECT_EQ(target.doc.height, 48);
        ASSERT_EQ(target.doc.layers.count(), 1);
        EXPECT_EQ(target.doc.getLayer(0)->attributes.name, u"Kept");
    }

    // The file at the path is no document to any of its readers: the load, the summary and the
    // thumbnail each refuse it, and the document stays as it was.
    void expectEveryReadRefuses(const std::u16string& file)
    {
        // A local option, so the fixture's own option keeps what the last load put there.
        tolv::TLoadOption load;
        EXPECT_FALSE(tolv::loadKzpFile(target.doc, file, nullptr, load, nullptr));
        expectUnchanged();
        tolv::TDocInfo info;
        EXPECT_FALSE(tolv::loadKzpInfo(file, info));
        tolv::CImage32 thumbnail;
        int32_t w = 0;
        int32_t h = 0;
        EXPECT_FALSE(tolv::loadKzpThumbnail(thumbnail, file, w, h));
    }

    const CMangaLayer* layer(int32_t i) const { return target.doc.getLayer(i); }

    // Removes the folder and all that was written into it when the fixture is destroyed.
    QTemporaryDir dir;
    kzptest::TDocument target;
    std::u16string path;
    // Filled by the last load; tests read the lists of unreadable and partly read layers from it.
    tolv::TLoadOption option;
};

TEST_F(KzpMalformed, HeadersThatDisagreeWithTheFileAreRefusedBeforeAnythingIsRead)
{
    kzptest::TDocument source;
    ASSERT_TRUE(source.doc.clearToEmpty(32, 32));
    int32_t index = -1;
    source.doc.addLayer32(index, false, false);
    ASSERT_TRUE(tolv::saveKzpFile(source.doc, path, tolv::TSaveOption()));
    // A valid file made by the real writer, so each case below differs from a readable one only by
    // its own change.
    const std::vector<uint8_t> good = kzptest::readBytes(path);
    struct TCase {
        const char* what;
        size_t at;
        uint8_t value;
        int size;
        // Expected answer of isKzpFile alone. It is true for the reserved word, which that check
        // lets pass although the three readers still refuse the file.
        bool isKzp;
    };
    // size: -1 drops the last byte, +1 appends one, 0 keeps the length; at/value change one byte.
    const TCase cases[] = {
        {"magic", 0, 'K', 0, false},
        {"magic zero byte", 7, '!', 0, false},
        {"reserved word", 8, 1, 0, true},
        {"XML length past the file", 15, 0x7f, 0, false},
        {"binary length one less", 16, uint8_t(good[16] - 1), 0, false},
        {"one byte short", 0, 'k', -1, false},
        {"one byte more", 0, 'k', 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the good bytes so that damage does not add up from case to case. The
        // two cases that only change the length write 'k' to byte 0, which leaves the magic
        // intact.
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        if (c.size < 0)
            bytes.pop_back();
        if (c.size > 0)
            bytes.push_back(0);
        kzptest::writeBytes(path, bytes);
        EXPECT_EQ(tolv::isKzpFile(path), c.isKzp);
        expectEveryReadRefuses(path);
    }
    // The binary length begins at byte 16, so 19 bytes end inside the header. The size is then
    // reported as 0, the same answer as for a file that does not exist.
    kzptest::writeBytes(path, std::vector<uint8_t>(good.begin(), good.begin() + 19));
    EXPECT_EQ(tolv::kzpContainerSize(path), 0u);
    EXPECT_EQ(tolv::kzpContainerSize(kzptest::path16(dir.filePath("absent.kzp"))), 0u);
}

// A FIFO named like a document, and a folder, are refused at once by the load, the summary and the
// thumbnail, where opening the FIFO would wait for a writer for ever; the document stays as it was.
TEST_F(KzpMalformed, APathThatNamesNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = dir.filePath("x.kzp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The second name is the temporary folder itself, which exists and can be opened but is no
    // regular file.
    for (const QString& name : {fifo, dir.path()}) {
        SCOPED_TRACE(name.toStdString());
        const std::u16string named = kzptest::path16(name);
        // The signature check must not block on the FIFO either: if any of these calls waited for
        // a writer, the test would hang instead of failing.
        EXPECT_FALSE(tolv::isKzpFile(named));
        expectEveryReadRefuses(named);
    }
}

TEST_F(KzpMalformed, XmlPartsThatAreNoDocumentFailAndLeaveTheDocumentAlone)
{
    // The root and 5000 open elements, none of them closed. A parser that recursed once for each
    // level without a bound could run out of stack here.
    std::string nested = "<Kziapp width=\"9\" height=\"9\">";
    for (int i = 0; i < 5000; ++i)
        nested += "<a>";
    const std::string cases[] = {
        "<Other width=\"9\" height=\"9\"><Layers/></Other>",
        "<Kziapp width=\"9\" height=\"9\"><Layers>",
        "",
        "<Kziapp width=\"nine\" height=\"9\"/>",
        nested,
    };
    for (const std::string& xml : cases) {
        // Cut to 60 characters because the nested case is over 15000 characters long and would
        // flood the failure message.
        SCOPED_TRACE(xml.substr(0, 60));
        EXPECT_FALSE(load(xml));
        expectUnchanged();
    }
}

TEST_F(KzpMalformed, NestingUpToTheBoundStillLoads)
{
    // The root and 63 nested elements make a depth of 64. The quoted "<b>" and '>' are there to
    // mislead a scan of the raw text: counting each <b> as an element would give 127.
    std::string xml = "<Kziapp width=\"9\" height=\"9\">";
    for (int i = 0; i < 63; ++i)
        xml += "<a x='>' y=\"<b>\">";
    for (int i = 0; i < 63; ++i)
        xml += "</a>";
    // The three <c> stand inside a comment, so they must neither add to the depth nor count as
    // elements left open.
    EXPECT_TRUE(load(xml + "<!-- <c><c><c> --></Kziapp>"));
    EXPECT_EQ(target.doc.width, 9);
}

TEST_F(KzpMalformed, ThePageReadsItsDefaultsAndKeepsWhatIsAbsent)
{
    // Values the file does not supply in readable form, set beforehand so that keeping them can be
    // told from resetting them.
    target.doc.background.g = 77;
    target.doc.createTime = 1234;
    ASSERT_TRUE(load("<Kziapp width=\"40\" height=\"30\" dpi=\"0\" bgColorR=\"300\" bgColorG=\"\" bgColorB=\"x\">"
                     "<ComicGuide/><ICCProfiles renderingIntent=\"absolute\"><ICCProfile type=\"gray\" bin=\"g\"/>"
                     "<ICCProfile type=\"rgb\" bin=\"missing\"/></ICCProfiles></Kziapp>"));
    const tolv::CMangaDocument& doc = target.doc;
    EXPECT_EQ(doc.width, 40);
    EXPECT_EQ(doc.height, 30);
    // A dpi of 0 is replaced by 600 and not stored.
    EXPECT_EQ(doc.getDpi(), 600u);
    // Only the low byte of the colour is kept: 300 - 256 = 44. It is not clamped to 255.
    EXPECT_EQ(doc.background.r, 44);
    EXPECT_EQ(doc.background.g, 77);
    EXPECT_EQ(doc.background.b, 255);
    EXPECT_EQ(doc.checkerBG, 1);
    // The file gives no creation time; the loader says so through the option and leaves the
    // document's 1234 in place.
    EXPECT_EQ(option.noCreateTime, 1);
    EXPECT_EQ(doc.createTime, 1234);
    EXPECT_EQ(doc.colorManagement.getIntent(), 3);
    // The rgb entry names a chunk that is not in the container. That costs the profile but does
    // not fail the load.
    EXPECT_FALSE(doc.colorManagement.hasRgbProfile());
    // The ComicGuide element has no attributes, so its mere presence sets present and the
    // remaining values are defaults.
    const tolv::TComicGuide& guide = doc.comicGuide;
    EXPECT_EQ(guide.present, 1);
    EXPECT_EQ(guide.visible, 0);
    EXPECT_EQ(guide.spread, 0);
    EXPECT_EQ(guide.outerWidth, 2.0);
    EXPECT_EQ(guide.outerHeight, 2.0);
    EXPECT_EQ(guide.innerWidth, 1.0);
    EXPECT_EQ(guide.innerHeight, 1.0);
    EXPECT_EQ(guide.bleed, 0.3);
    EXPECT_EQ(guide.spineWidth, 0.0);
    // Without layers the document gets one empty 32-bit layer of the canvas size.
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(layer(0)->kind, CMangaLayer::kind32);
    EXPECT_EQ(layer(0)->id, 1);
    EXPECT_EQ(layer(0)->getWidth(), 40);
    // A word outside the four intents leaves the intent as it was.
    ASSERT_TRUE(load("<Kziapp width=\"4\" height=\"4\"><ICCProfiles renderingIntent=\"Absolute\"/></Kziapp>"));
    // The 3 is left over from the first load into this document. "Absolute" differs from the
    // accepted word only by its capital, so the words are matched with their case.
    EXPECT_EQ(target.doc.colorManagement.getIntent(), 3);
}

TEST_F(KzpMalformed, SnapsReadTheFirstTenWithExactWordsAndTruncatedCentres)
{
    std::string snaps = "<Snap type=\"Para\" rad=\"2\"/><Snap type=\"radial\" x=\"12.7\" y=\"-3.9\"/>"
                        "<Snap type=\"vanish\"><point x=\"1\" y=\"2\"/><point x=\"3\" y=\"4\"/></Snap>";
    // Three snaps and nine circles make 12, two more than are read. Index 9 is thus the seventh
    // circle, and the last two are dropped.
    for (int i = 0; i < 9; ++i)
        snaps += "<Snap type=\"circle\" name=\"c\"/>";
    ASSERT_TRUE(load("<Kziapp width=\"4\" height=\"4\"><Snaps>" + snaps + "</Snaps></Kziapp>"));
    const std::vector<tolv::TSnapRuler>& list = target.doc.snaps;
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].type, tolv::TSnapRuler::typeParallel);
    // "Para" is not an exact word: the type falls back to parallel and the rad of 2 is not taken
    // over.
    EXPECT_EQ(list[0].angle, 0.0);
    EXPECT_EQ(list[1].type, tolv::TSnapRuler::typeRadial);
    ASSERT_EQ(list[1].points.size(), 1u);
    // Fractions are cut toward zero, so 12.7 gives 12 and -3.9 gives -3, where rounding down would
    // give -4.
    EXPECT_EQ(list[1].points[0].x, 12.0);
    EXPECT_EQ(list[1].points[0].y, -3.0);
    EXPECT_EQ(list[2].type, tolv::TSnapRuler::typeVanish);
    // A vanish snap ends up with four points whatever the file lists; here two are given and the
    // other two are filled with zeros.
    ASSERT_EQ(list[2].points.size(), 4u);
    EXPECT_EQ(list[2].points[1].x, 3.0);
    EXPECT_EQ(list[2].points[2].x, 0.0);
    EXPECT_EQ(list[2].points[3].y, 0.0);
    EXPECT_EQ(list[9].type, tolv::TSnapRuler::typeCircle);
}

TEST_F(KzpMalformed, LayersWithoutASizeOrAKnownKindArePassedOver)
{
    const std::string folder = "type=\"folder\"";
    // Each element is wrong in one respect only: the first five have a valid type and a bad or
    // absent width, the last four a valid size and a bad or absent type.
    const std::string cases[] = {
        "<Layer width=\"0\" height=\"9\" " + folder + "/>",
        "<Layer height=\"9\" " + folder + "/>",
        "<Layer width=\"abc\" height=\"9\" " + folder + "/>",
        "<Layer width=\"32761\" height=\"9\" " + folder + "/>",
        "<Layer width=\"-5\" height=\"9\" " + folder + "/>",
        "<Layer width=\"9\" height=\"9\" type=\"\"/>",
        "<Layer width=\"9\" height=\"9\"/>",
        "<Layer width=\"9\" height=\"9\" type=\"64bpp\"/>",
        "<Layer width=\"9\" height=\"9\" type=\"Folder\"/>",
    };
    for (const std::string& element : cases) {
        SCOPED_TRACE(element);
        // The good layer comes after the bad one, which shows that a skipped element does not end
        // the list. A count of 1 also shows that each load replaces the layers of the round
        // before.
        ASSERT_TRUE(loadLayers(element + "<Layer width=\"9\" height=\"9\" name=\"only\" " + folder + "/>"));
        ASSERT_EQ(target.doc.layers.count(), 1);
        EXPECT_EQ(layer(0)->attributes.name, u"only");
    }
}

TEST_F(KzpMalformed, LayerAttributesReadTheirDefaultsLimitsAndWords)
{
    // Nine layers, each trying a few attributes; the checks below address them by position, so a
    // new one belongs at the end.
    ASSERT_TRUE(loadLayers(
        "<Layer width=\"9\" height=\"9\" type=\"folder\" alpha=\"256\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"folder\" alpha=\"-1\" mode=\"Mul\" folderOpen=\"no\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"8bpp\" bin=\"none\" effect=\"wcEdge\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"8bpp\" halftoneLine=\"x\" halftoneDensityValue=\"y\""
        " halftoneDensityType=\"step\" halftoneType=\"square\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"8bpp\" halftoneType=\"yline\" halftoneDensityType=\"Fixed\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"32bpp\" effect=\"wcEdge\" wcEdgePx=\"25\" wcEdgeAlpha=\"300\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"32bpp\" effect=\"wcEdge2\" wcEdgePx=\"0\" wcEdgeAlpha=\"x\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"vector\" aa=\"off\"/>"
        "<Layer width=\"9\" height=\"9\" type=\"1bpp\" color=\"ff00FF00\" group=\"x\" draft=\"true\" id=\"44\"/>"));
    ASSERT_EQ(target.doc.layers.count(), 9);
    // Layer alpha keeps its low byte: 256 becomes 0 here, and -1 becomes 255 in the next layer.
    EXPECT_EQ(layer(0)->attributes.alpha, 0);
    EXPECT_EQ(layer(0)->attributes.visible, 1);
    EXPECT_TRUE(layer(0)->isFolderOpen());
    EXPECT_EQ(layer(1)->attributes.alpha, 255);
    EXPECT_EQ(layer(1)->attributes.mode, 1);
    EXPECT_TRUE(layer(1)->isFolderOpen());
    // The same word "wcEdge" gives effect 1 on the 32-bit layer at index 5, but it has no effect
    // on an 8-bit layer.
    EXPECT_EQ(layer(2)->attributes.effect, 0);
    EXPECT_EQ(layer(2)->attributes.halftoneLine, 5);
    EXPECT_EQ(layer(2)->attributes.halftoneDensityValue, 1);
    EXPECT_EQ(layer(2)->attributes.halftoneType, 0);
    EXPECT_EQ(layer(2)->attributes.color, 0u);
    EXPECT_EQ(layer(3)->attributes.halftoneLine, 60);
    EXPECT_EQ(layer(3)->attributes.halftoneDensityValue, 10);
    EXPECT_EQ(layer(3)->attributes.halftoneDensityType, 1);
    EXPECT_EQ(layer(3)->attributes.halftoneType, 0);
    EXPECT_EQ(layer(4)->attributes.halftoneType, 3);
    EXPECT_EQ(layer(4)->attributes.halftoneDensityType, 0);
    EXPECT_EQ(layer(5)->attributes.effect, 1);
    // Edge values are clamped, unlike layer alpha: a width of 25 becomes 10 and an alpha of 300
    // becomes 255, while the width of 0 in the next layer becomes 1.
    EXPECT_EQ(layer(5)->attributes.wcEdgePx, 10);
    EXPECT_EQ(layer(5)->attributes.wcEdgeAlpha, 255);
    EXPECT_EQ(layer(6)->attributes.effect, 2);
    EXPECT_EQ(layer(6)->attributes.wcEdgePx, 1);
    EXPECT_EQ(layer(6)->attributes.wcEdgeAlpha, 255);
    EXPECT_EQ(layer(7)->attributes.aa, 2);
    EXPECT_EQ(layer(7)->getVectorCount(), 0);
    // A group that does not convert stops the common attributes: draft stays off.
    EXPECT_EQ(layer(8)->attributes.color, 0xff00ff00u);
    EXPECT_EQ(layer(8)->attributes.draft, 0);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(layer(i)->id, i + 1);
    // Pixel layers without their chunk are listed as unreadable, by name.
    EXPECT_EQ(option.unreadableLayers.size(), 6u);
}

// Files written before control characters were left out of names still read them as written.
TEST_F(KzpMalformed, OlderNamesWithControlCharacterReferencesReadAsWritten)
{
    // XML 1.0 does not allow references to these characters, so a strictly conforming parser would
    // reject the whole part.
    ASSERT_TRUE(loadLayers("<Layer width=\"9\" height=\"9\" type=\"folder\" name=\"a&#x01;b&#x1F;\"/>"));
    ASSERT_EQ(target.doc.layers.count(), 1);
    EXPECT_EQ(layer(0)->attributes.name, u"a\u0001b\u001f");
}

TEST_F(KzpMalformed, IdsAreRenumberedAndParentsThatNameNoSingleLayerGoToTheTop)
{
    ASSERT_TRUE(loadLayers("<Layer width=\"9\" height=\"9\" type=\"folder\" id=\"7\"/>"
                           "<Layer width=\"9\" height=\"9\" type=\"folder\" id=\"7\"/>"
                           "<Layer width=\"9\" height=\"9\" type=\"folder\" id=\"3\" parentId=\"7\"/>"
                           "<Layer width=\"9\" height=\"9\" type=\"folder\" id=\"12\"/>"
                           "<Layer width=\"9\" height=\"9\" type=\"folder\" id=\"x\" parentId=\"12\"/>"
                           "<Layer width=\"9\" height=\"9\" type=\"folder\" parentId=\"99\"/>"));
    // Parents are given in the new ids, which are index plus one. Parent 12 is the fourth layer,
    // so it becomes 4. Parent 7 matches two layers and 99 matches none, so both become -1, the top
    // level.
    const int32_t parents[] = {-1, -1, -1, -1, 4, -1};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(layer(i)->id, i + 1);
        EXPECT_EQ(layer(i)->parentId, parents[i]);
    }
}

TEST_F(KzpMalformed, TheActiveIndexIsClampedAndLettersKeepTheDefault)
{
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += "<Layer width=\"9\" height=\"9\" type=\"folder\"/>";
    struct TCase {
        std::string active;
        int32_t expected;
    };
    // The default is the layer count before reading minus one: the one kept layer gives index 0.
    const TCase cases[] = {
        {" active=\"50\"", 9}, {" active=\"4\"", 4}, {" active=\"x\"", 0}, {"", 0}, {" active=\"-3\"", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.active);
        // The load before this one left ten layers, which would make the default 9. Going back to
        // a single layer makes it 0 for every case.
        ASSERT_TRUE(target.doc.clearToEmpty(64, 48));
        int32_t index = -1;
        target.doc.addLayer32(index, false, false);
        ASSERT_TRUE(loadLayers(ten, c.active));
        EXPECT_EQ(target.doc.getActiveIndex(), c.expected);
    }
}

TEST_F(KzpMalformed, AtMost1024LayersAreRead)
{
    std::string many;
    for (int i = 0; i < 1100; ++i)
        many += "<Layer width=\"1\" height=\"1\" type=\"folder\"/>";
    ASSERT_TRUE(loadLayers(many));
    EXPECT_EQ(target.doc.layers.count(), 1024);
    tolv::TDocInfo info;
    ASSERT_TRUE(tolv::loadKzpInfo(path, info));
    // The summary counts the records in the file, not the layers a load would keep.
    EXPECT_EQ(info.layerCount, 1100);
}

// A part of a million empty folder records (51 MB) is cut to the 1024 layers a document holds
// before it is parsed: the parser never builds the rest, which took 1.7 GB.
TEST_F(KzpMalformed, AMillionFolderRecordsAreCutToTheLayerLimitBeforeParsing)
{
    // 54 bytes, so a million records come to 54,000,000, above the 50,000,000 asserted below.
    const std::string record = "<Layer width=\"1\" height=\"1\" type=\"folder\" name=\"f\"/>\r\n";
    std::string many;
    many.reserve(record.size() * 1000000);
    for (int i = 0; i < 1000000; ++i)
        many += record;
    ASSERT_GT(many.size(), 50000000u);
    // The guide stands after the layer list, so it is lost if the cut removes more than the
    // surplus layers.
    const std::string xml = "<Kziapp width=\"256\" height=\"256\"><Layers>" + many
        + "</Layers><Guides><Guide dir=\"1\" pos=\"7\"/></Guides></Kziapp>";
    // Frees the separate copy of the records, which xml already contains.
    many = std::string();
    ASSERT_TRUE(kzptest::writeContainer(dir, path, xml, {}));
    option = tolv::TLoadOption();
    // The reset must come after the strings are built and the file is written, and before the
    // baseline is taken. Otherwise their higher peak could hide the memory the load itself uses.
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    ASSERT_TRUE(tolv::loadKzpFile(target.doc, path, nullptr, option, nullptr));
    EXPECT_LT(peakResidentRiseSince(before), uint64_t(400) << 20);
    EXPECT_EQ(target.doc.layers.count(), 1024);
    // What follows the cut list is read as before.
    ASSERT_EQ(target.doc.guides().size(), 1u);
    EXPECT_EQ(target.doc.guides()[0].direction, 1);
}

// Only children of the named parent right under the root are cut, and only past the count;
// comments, CDATA and quoted '>' are stepped over.
TEST(XmlChildLimit, CutsTheChildrenPastTheCountOfTheParentUnderTheRoot)
{
    // Parent name, child name and the number of children to keep.
    const tolv::TXmlChildLimit limit{"Layers", "Layer", 2};
    struct Case {
        const char* name;
        std::string text;
        bool cut;
        std::string kept;
    };
    // In the first case the <Layer/> inside the comment is not counted, so the cut starts after
    // the comment. In the nested case inner layers do not count toward the limit, and the
    // </Layers> inside CDATA does not end the parent. Text that ends before the parent is closed
    // is not cut at all.
    const Case cases[] = {
        {"three of two", "<R><Layers><Layer/><Layer a=\">\"/><!-- <Layer/> --><Layer/><Layer/></Layers><X/></R>", true,
         "<R><Layers><Layer/><Layer a=\">\"/><!-- <Layer/> --></Layers><X/></R>"},
        {"two of two", "<R><Layers><Layer/><Layer></Layer></Layers></R>", false, ""},
        {"deeper parent", "<R><A><Layers><Layer/><Layer/><Layer/></Layers></A></R>", false, ""},
        {"nested children",
         "<R><Layers><Layer><Layer/><Layer/><Layer/></Layer><Layer/><Layer><![CDATA[</Layers>]]></Layer></Layers></R>",
         true, "<R><Layers><Layer><Layer/><Layer/><Layer/></Layer><Layer/></Layers></R>"},
        {"unterminated", "<R><Layers><Layer/><Layer/><Layer/>", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t from = 0;
        size_t to = 0;
        ASSERT_EQ(tolv::xmlChildrenPastLimit(c.text, limit, from, to), c.cut);
        if (c.cut) {
            // The range is half open: the text from `from` up to but not including `to` goes, so
            // the closing tag of the parent stays.
            EXPECT_EQ(c.text.substr(0, from) + c.text.substr(to), c.kept);
        }
    }
}

TEST_F(KzpMalformed, PixelChunksThatAreMissingOrDoNotDecodeLeaveAnEmptyLayerByName)
{
    // Three ways to have no pixels: a tile list that announces one tile but ends after its two
    // leading words, a chunk that exists but is empty, and the name "gone", which no chunk has.
    const std::vector<kzptest::TChunk> chunks = {{"layer0img", {1, 0, 0, 0, 99, 0, 0, 0}}, {"layer1img", {}}};
    ASSERT_TRUE(load("<Kziapp width=\"9\" height=\"9\"><Layers>"
                     "<Layer width=\"9\" height=\"9\" type=\"32bpp\" binType=\"2\" bin=\"layer0img\" name=\"bad\"/>"
                     "<Layer width=\"9\" height=\"9\" type=\"8bpp\" binType=\"2\" bin=\"layer1img\" name=\"empty\"/>"
                     "<Layer width=\"9\" height=\"9\" type=\"text\" binType=\"2\" bin=\"gone\" name=\"gone\"/>"
                     "<Layer width=\"9\" height=\"9\" type=\"1bpp\" bin=\"gone\" name=\"hidden\" visible=\"false\"/>"
                     "</Layers></Kziapp>",
                     chunks));
    EXPECT_EQ(option.unreadableLayers, (std::vector<std::u16string>{u"bad", u"empty", u"gone", u"hidden"}));
    // Nothing at all was decoded, so the layers count as unreadable but not as partly read.
    EXPECT_TRUE(option.partlyReadLayers.empty());
    EXPECT_EQ(target.doc.layers.count(), 4);
    EXPECT_FALSE(layer(0)->image32.hasContent());
    // A hidden layer gets no pixels when only visible ones are wanted, and is not listed.
    option = tolv::TLoadOption();
    option.visiblePixelsOnly = true;
    // Called directly because load() would replace the option and lose the flag. The file at the
    // path is still the one written above.
    ASSERT_TRUE(tolv::loadKzpFile(target.doc, path, nullptr, option, nullptr));
    EXPECT_EQ(option.unreadableLayers, (std::vector<std::u16string>{u"bad", u"empty", u"gone"}));
    EXPECT_EQ(layer(3)->attributes.visible, 0);
}

// A damaged layer gives back every tile or row before the damage and is still named as unreadable.
TEST_F(KzpMalformed, PixelChunksDamagedPartWayKeepWhatWasDecoded)
{
    // Appends a word with its low byte first, so 0xFF102030 becomes 30 20 10 FF.
    const auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    // Tile list: (0, 0) a zlib tile of one colour, (1, 0) of a method no reader knows (passed over),
    // (0, 1) a zlib stream that is not zlib, which ends the list.
    std::vector<uint8_t> tilePixels;
    for (int i = 0; i < 128 * 128; ++i)
        put32(tilePixels, 0xFF102030u);
    // qCompress puts four bytes with the uncompressed length before the zlib stream. The tile must
    // hold the bare stream, so they are skipped on the next line.
    const QByteArray framed = qCompress(tilePixels.data(), qsizetype(tilePixels.size()));
    const std::vector<uint8_t> stream(framed.begin() + 4, framed.end());
    std::vector<uint8_t> tiles;
    put32(tiles, 3);
    put32(tiles, 128);
    // Tile header: column, row, method and byte length of the data that follows.
    for (const uint32_t head : {0u, 0u, 0u, uint32_t(stream.size())})
        put32(tiles, head);
    tiles.insert(tiles.end(), stream.begin(), stream.end());
    // Pads the data to a multiple of four so that the next header starts on a word boundary. The
    // length in the header does not include the padding.
    while (tiles.size() % 4)
        tiles.push_back(0);
    // Two records in one run: column 1, row 0, method 5 with four bytes of data, then column 0,
    // row 1, method 0 with four bytes that are no zlib stream.
    for (const uint32_t head : {1u, 0u, 5u, 4u, 0xDEADBEEFu, 0u, 1u, 0u, 4u, 0x01020304u})
        put32(tiles, head);
    // Row list of a 9-pixel-wide layer: rows of 64 pixels; row 2, then a record cut short.
    std::vector<uint8_t> rows;
    put32(rows, 2);
    for (int x = 0; x < 64; ++x)
        put32(rows, 0xFF405060u);
    // Row 3 should be followed by 64 pixels but has one, so the chunk ends inside the record.
    put32(rows, 3);
    put32(rows, 0xFF405060u);
    ASSERT_TRUE(
        load("<Kziapp width=\"256\" height=\"256\"><Layers>"
             "<Layer width=\"256\" height=\"256\" type=\"32bpp\" binType=\"2\" bin=\"layer0img\" name=\"tiles\"/>"
             "<Layer width=\"9\" height=\"9\" type=\"32bpp\" bin=\"layer1img\" name=\"rows\"/>"
             "</Layers></Kziapp>",
             {{"layer0img", tiles}, {"layer1img", rows}}));
    ASSERT_EQ(target.doc.layers.count(), 2);
    // The first tile covers 0 to 127 both ways. The points (130, 5) and (5, 130) fall into the
    // skipped and the broken tile and stay 0.
    EXPECT_EQ(layer(0)->image32.getPixel32(5, 5), 0xFF102030u);
    EXPECT_EQ(layer(0)->image32.getPixel32(127, 127), 0xFF102030u);
    EXPECT_EQ(layer(0)->image32.getPixel32(130, 5), 0u);
    EXPECT_EQ(layer(0)->image32.getPixel32(5, 130), 0u);
    // The last column of the 9-pixel layer; the other 55 pixels of the stored row lie outside it.
    EXPECT_EQ(layer(1)->image32.getPixel32(8, 2), 0xFF405060u);
    EXPECT_EQ(layer(1)->image32.getPixel32(0, 3), 0u);
    EXPECT_EQ(option.unreadableLayers, (std::vector<std::u16string>{u"tiles", u"rows"}));
    // Being partly read comes on top of being unreadable: both names are in both lists.
    EXPECT_EQ(option.partlyReadLayers, (std::vector<std::u16string>{u"tiles", u"rows"}));
}

TEST_F(KzpMalformed, TheThumbnailChunkMustHoldExactlyItsPixels)
{
    const std::string xml = "<Kziapp width=\"7\" height=\"5\"><Thumb width=\"2\" height=\"2\" bin=\"thumb\"/></Kziapp>";
    // Two by two pixels of four bytes each make 16, the only size accepted for this thumbnail.
    std::vector<uint8_t> pixels(16, 0);
    pixels[0] = 0x11;
    pixels[3] = 0xff;
    pixels[15] = 0x80;
    ASSERT_TRUE(kzptest::writeContainer(dir, path, xml, {{"thumb", pixels}}));
    tolv::CImage32 thumbnail;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(tolv::loadKzpThumbnail(thumbnail, path, w, h));
    // The size handed back is that of the document, 7 by 5, not that of the thumbnail.
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    // Byte 0 of a pixel is the low byte of its value and byte 3 the top one. Byte 15 is therefore
    // the top byte of the last pixel, at (1, 1).
    EXPECT_EQ(thumbnail.getPixel(0, 0), 0xff000011u);
    EXPECT_EQ(thumbnail.getPixel(1, 1), 0x80000000u);
    for (const size_t size : {size_t(15), size_t(17), size_t(0)}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(kzptest::writeContainer(dir, path, xml, {{"thumb", std::vector<uint8_t>(size, 1)}}));
        EXPECT_FALSE(tolv::loadKzpThumbnail(thumbnail, path, w, h));
    }
    // With -2 by -2 the product is again 16 bytes, just what the chunk holds, so the signs have to
    // be checked and not only the size.
    for (const std::string& other : {std::string("<Kziapp width=\"7\" height=\"5\"/>"),
                                     std::string("<Kziapp width=\"7\" height=\"5\"><Thumb width=\"-2\" "
                                                 "height=\"-2\" bin=\"thumb\"/></Kziapp>")}) {
        ASSERT_TRUE(kzptest::writeContainer(dir, path, other, {{"thumb", pixels}}));
        EXPECT_FALSE(tolv::loadKzpThumbnail(thumbnail, path, w, h));
    }
}

TEST_F(KzpMalformed, VerificationNeedsTheChunkOfEveryPixelAndTextLayer)
{
    struct TCase {
        std::string layers;
        bool ok;
    };
    // The container holds layer0img in every case. Layers of type vector or folder, or of no type,
    // pass without a chunk even when they name one; the root needs no width or height here.
    const TCase cases[] = {
        {"", true},
        {"<Layers/>", true},
        {"<Layers><Layer type=\"vector\" bin=\"x\"/><Layer type=\"folder\"/><Layer/></Layers>", true},
        {"<Layers><Layer type=\"32bpp\" bin=\"layer0img\"/></Layers>", true},
        {"<Layers><Layer type=\"32bpp\" bin=\"layer1img\"/></Layers>", false},
        {"<Layers><Layer type=\"text\" bin=\"other\"/></Layers>", false},
        {"<Layers><Layer type=\"8bpp\"/></Layers>", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.layers);
        ASSERT_TRUE(
            kzptest::writeContainer(dir, path, "<Kziapp>" + c.layers + "</Kziapp>", {{"layer0img", {0, 0, 0, 0}}}));
        EXPECT_EQ(tolv::verifyKzpFile(path), c.ok);
    }
    ASSERT_TRUE(kzptest::writeContainer(dir, path, "<Kziapp><Layers>", {}));
    EXPECT_FALSE(tolv::verifyKzpFile(path));
}

TEST_F(KzpMalformed, TheSummaryCountsComicFramesOfVectorLayers)
{
    ASSERT_TRUE(kzptest::writeContainer(
        dir, path,
        "<Kziapp width=\"70\" height=\"50\" dpi=\"72\"><Layers>"
        "<Layer type=\"vector\"><S type=\"comic\" innerWidth=\"1\"/><S type=\"rect\"/></Layer>"
        "<Layer type=\"32bpp\"><S type=\"comic\" innerWidth=\"9\"/></Layer>"
        "<Layer type=\"vector\"><S type=\"comic\" innerWidth=\"2\"/><S type=\"comic\" innerWidth=\"3.5\"/>"
        "<S type=\"comic\" innerWidth=\"bad\"/></Layer></Layers></Kziapp>",
        {}));
    tolv::TDocInfo info;
    ASSERT_TRUE(tolv::loadKzpInfo(path, info));
    EXPECT_EQ(info.width, 70);
    EXPECT_EQ(info.height, 50);
    EXPECT_EQ(info.dpi, 72);
    EXPECT_EQ(info.layerCount, 3);
    // Four comic frames lie in vector layers, but the one with the unreadable innerWidth is not
    // counted. The frame in the 32-bit layer and the rect are ignored, and the 3.5 kept below is
    // from the last counted frame.
    EXPECT_EQ(info.comicFrameCount, 3);
    EXPECT_EQ(info.comicFrame.innerWidth, 3.5);
    ASSERT_TRUE(kzptest::writeContainer(dir, path, "<Other/>", {}));
    // The refused read still resets the summary: width is 1 and the layer count 0, not the 70 and
    // 3 of the read before.
    EXPECT_FALSE(tolv::loadKzpInfo(path, info));
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.layerCount, 0);
}

} // namespace
