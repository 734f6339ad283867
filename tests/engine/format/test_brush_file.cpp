/*
 * Builds brush files both byte by byte and through the writer, reads them back, and checks the
 * record, the return value and the files left on disk. The chunk builders at the top can give
 * headers that disagree with their data, and brushChunks takes apart what the writer produced, so
 * reader and writer are also tested without each other. The fixture supplies a temporary folder
 * with a bitmap and a script folder, into which tips and scripts are extracted. The bitmap folder
 * is passed with each call, while the script folder is set once in SetUp, before a test touches a
 * brush file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/format/brush_file.h"
#include "engine/paint/brush_info.h"
#include "engine/script/script_folder.h"

namespace {

using tolv::TBrushInfo;

// One chunk as the container lays it out, with the header fields given separately so that they
// can disagree with the data.
QByteArray brushChunk(const QByteArray& name, const QByteArray& data, uint32_t compression, uint32_t stored,
                      uint32_t raw)
{
    // The header takes 132 bytes: 4 of magic, 16 for four numbers, 48 zeros and 64 for the name.
    // The name therefore starts at offset 68 and the data at 132, the offsets brushChunks reads
    // from.
    QByteArray bytes("PAC ");
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char(v >> (8 * i)));
    };
    // The sum is 32-bit and may wrap: a stored size of 0xfffffff0 gives a total of 116, which
    // looks like a plausible small entry.
    put(stored + 132);
    put(compression);
    put(stored);
    put(raw);
    bytes.append(48, '\0');
    // A shorter name is padded with zeros; one of 64 bytes or more fills the field and leaves no
    // terminator.
    QByteArray field = name.left(64);
    field.append(64 - field.size(), '\0');
    return bytes + field + data;
}

// A consistent, uncompressed entry: both sizes are the real length of the data.
QByteArray brushChunk(const QByteArray& name, const QByteArray& data)
{
    return brushChunk(name, data, 0, uint32_t(data.size()), uint32_t(data.size()));
}

// Least significant byte first, so 12345 (0x3039) becomes the bytes 39 30 00 00.
QByteArray brushInt(int32_t value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char(uint32_t(value) >> (8 * i)));
    return bytes;
}

// The attributes go in unescaped, so a test can place a character reference in a value and have
// the XML parser decode it.
QByteArray brushProperty(const QByteArray& attributes)
{
    return brushChunk("_Property_", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Brush " + attributes + " />\n");
}

struct TBrushChunk {
    std::string name;
    uint32_t compression;
    uint32_t stored;
    uint32_t raw;
    QByteArray data;
};

// The chunks of a container our writer made.
std::vector<TBrushChunk> brushChunks(const QByteArray& file)
{
    std::vector<TBrushChunk> chunks;
    // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
    // otherwise widen with leading ones and spoil the higher bytes.
    auto get = [&](qsizetype at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(file[at + i])) << (8 * i);
        return v;
    };
    // The walk ends when fewer than 132 bytes remain. A wrong header field only records a failure
    // and the walk goes on, so callers check the number of chunks before they index into the
    // result.
    for (qsizetype at = 0; at + 132 <= file.size();) {
        EXPECT_EQ(file.mid(at, 4), QByteArray("PAC "));
        const uint32_t stored = get(at + 12);
        EXPECT_EQ(get(at + 4), stored + 132);
        EXPECT_EQ(file.mid(at + 20, 48), QByteArray(48, '\0'));
        // constData() ends the name at its first zero, which drops the padding.
        chunks.push_back(
            {file.mid(at + 68, 64).constData(), get(at + 8), stored, get(at + 16), file.mid(at + 132, stored)});
        at += 132 + qsizetype(stored);
    }
    return chunks;
}

// GoogleTest creates a new fixture object for each test, so files left by one test cannot change
// which names are free in another.
struct BrushFile : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("nest/bitmap"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("nest/script"));
        tolv::setBrushScriptFolder(scriptFolder());
    }
    void TearDown() override { tolv::setBrushScriptFolder(u""); }

    std::u16string bitmapFolder() const { return (dir.path() + "/nest/bitmap/").toStdU16String(); }
    std::u16string scriptFolder() const { return (dir.path() + "/nest/script").toStdU16String(); }
    std::u16string path(const char* name) const { return (dir.path() + "/" + name).toStdU16String(); }

    // Opening with WriteOnly truncates, so a second put to the same name replaces the content. A
    // failed assertion here leaves only this helper; the calling test runs on.
    void put(const QString& file, const QByteArray& bytes) const
    {
        QFile out(dir.path() + "/" + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so only a
    // comparison with non-empty bytes proves that it exists.
    QByteArray get(const QString& file) const
    {
        QFile in(dir.path() + "/" + file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Every file below the temporary folder, relative to it.
    QStringList files() const
    {
        // The search is not recursive but goes through the four folders listed here, so a folder
        // added to the fixture must be added to the list too. Hidden files count, and sorting lets
        // tests compare whole lists.
        QStringList out;
        QDir root(dir.path());
        for (const QString& sub : {QString("."), QString("nest"), QString("nest/bitmap"), QString("nest/script")})
            for (const QString& name : QDir(root.filePath(sub)).entryList(QDir::Files | QDir::Hidden))
                out << QDir::cleanPath(sub + "/" + name);
        out.sort();
        return out;
    }

    // The bytes land in in.kzb each time, replacing the previous input, which is why that name
    // appears in the expected listings.
    bool read(const QByteArray& bytes, TBrushInfo& brush)
    {
        put("in.kzb", bytes);
        return tolv::readBrushFile(path("in.kzb"), brush, bitmapFolder());
    }

    QTemporaryDir dir;
};

// The name is the telling check: a property entry that was applied but has no name attribute
// leaves an empty name, so NONAME shows that none was applied.
void expectDefaultPen(const TBrushInfo& brush)
{
    const TBrushInfo fresh;
    EXPECT_EQ(brush.kind, uint32_t(tolv::kBrushPen));
    EXPECT_EQ(brush.name, u"NONAME");
    EXPECT_EQ(brush.storedSize, fresh.storedSize);
    EXPECT_EQ(brush.alpha, fresh.alpha);
    EXPECT_TRUE(brush.tipFile.empty());
    EXPECT_TRUE(brush.scriptFile.empty());
}

// Each kind written and read into a fresh pen keeps every stored field; a tip or script comes back
// under a free name beside the original, byte for byte.
TEST_F(BrushFile, EveryKindRoundTrips)
{
    put("nest/bitmap/tip.png", "tip image bytes");
    put("nest/script/s.bs",
        "function param1() return 'Width', 0, 40, 30 end\n"
        "function param2() return 'On', 0, 1, 1 end\n");
    for (uint32_t kind = 0; kind < tolv::kBrushKindCount; ++kind) {
        SCOPED_TRACE(kind);
        TBrushInfo brush;
        brush.setKind(kind);
        if (kind == tolv::kBrushScript) {
            brush.scriptFile = u"s.bs";
            // Count and ranges are entered by hand to match what the two script functions return,
            // because nothing has loaded the script into this record yet.
            brush.params.count = 2;
            brush.params.min[0] = 0;
            brush.params.max[0] = 40;
            brush.params.min[1] = 0;
            brush.params.max[1] = 1;
        }
        brush.tipFile = brush.usesTipImage() ? u"tip.png" : u"";
        brush.name = u"Brush \u7B46 " + std::u16string(1, char16_t(u'a' + kind));
        // Group and size are set to values that must not come back: the reader leaves the group at
        // -1 and sets size from the stored size, 37.5 instead of 12.
        brush.group = 4;
        brush.size = 12.0;
        brush.storedSize = 37.5;
        brush.alpha = 0.8;
        brush.minR = 0.25;
        brush.control = 1.5;
        brush.correction = 3;
        brush.pressWidth = 0;
        brush.pressTrans = 1;
        brush.softEdge = brush.hasSoftEdgeOption() ? 1 : 0;
        brush.iriNuki = kind == tolv::kBrushPen ? 1 : 0;
        // Even places take their maximum and odd ones one less, so the script brush stores 40 and
        // 0, different from the 30 and 1 its script returns as last values.
        for (int32_t i = 0; i < brush.params.count; ++i)
            brush.params.value[i] = brush.params.max[i] - (i % 2);
        ASSERT_TRUE(tolv::writeBrushFile(path("out.kzb"), brush, bitmapFolder()));

        TBrushInfo back;
        ASSERT_TRUE(tolv::readBrushFile(path("out.kzb"), back, bitmapFolder()));
        EXPECT_EQ(back.kind, kind);
        EXPECT_EQ(back.name, brush.name);
        EXPECT_EQ(back.storedSize, 37.5);
        EXPECT_EQ(back.size, 37.5);
        EXPECT_EQ(back.group, -1);
        EXPECT_EQ(back.alpha, 0.8);
        EXPECT_EQ(back.minR, 0.25);
        EXPECT_EQ(back.control, 1.5);
        EXPECT_EQ(back.correction, 3);
        EXPECT_EQ(back.pressWidth, 0);
        EXPECT_EQ(back.pressTrans, 1);
        EXPECT_EQ(back.softEdge, brush.softEdge);
        EXPECT_EQ(back.iriNuki, brush.iriNuki);
        ASSERT_EQ(back.params.count, brush.params.count);
        for (int32_t i = 0; i < brush.params.count; ++i)
            EXPECT_EQ(back.params.value[i], brush.params.value[i]) << i;
        if (brush.usesTipImage()) {
            EXPECT_EQ(back.tipFile, u"tip_2.png");
            EXPECT_EQ(get("nest/bitmap/tip_2.png"), QByteArray("tip image bytes"));
            // The copy is removed so that the next kind with a tip finds tip_2.png free again. The
            // script copy can stay, since only one kind extracts a script, and it shows up in the
            // final listing.
            QFile::remove(dir.path() + "/nest/bitmap/tip_2.png");
        }
        if (kind == tolv::kBrushScript) {
            EXPECT_EQ(back.scriptFile, u"s_2.bs");
            EXPECT_EQ(get("nest/script/s_2.bs"), get("nest/script/s.bs"));
            // The test never set a label, so this one comes from the extracted script.
            EXPECT_EQ(back.params.label[0], u"Width");
        }
    }
    EXPECT_EQ(files(), QStringList({"nest/bitmap/tip.png", "nest/script/s.bs", "nest/script/s_2.bs", "out.kzb"}));
}

// The entries in their order, stored, with the XML printed with its declaration and "\n" endings.
TEST_F(BrushFile, WriterLaysOutItsEntries)
{
    TBrushInfo pen;
    pen.name = u"P";
    pen.storedSize = 15;
    pen.minR = 0.8;
    pen.alpha = 0.5;
    pen.iriNuki = 1;
    ASSERT_TRUE(tolv::writeBrushFile(path("pen.kzb"), pen, bitmapFolder()));
    std::vector<TBrushChunk> chunks = brushChunks(get("pen.kzb"));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].name, "_Version_");
    EXPECT_EQ(chunks[0].data, brushInt(1));
    EXPECT_EQ(chunks[1].name, "_Property_");
    // The control, pressWidth and pressTrans values were not set above; they are the defaults of a
    // new record, so changing a default changes this text.
    EXPECT_EQ(chunks[1].data,
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                         "<Brush type=\"pen\" name=\"P\" R=\"15\" minR=\"0.8\" control=\"1\" "
                         "alpha=\"0.5\" pressWidth=\"true\" pressTrans=\"false\" iriNuki=\"true\" />\n"));
    EXPECT_EQ(chunks[2].name, "_BrushFormat_");
    EXPECT_EQ(chunks[2].data, brushInt(12345));
    for (const TBrushChunk& chunk : chunks) {
        EXPECT_EQ(chunk.compression, 0u);
        EXPECT_EQ(chunk.raw, chunk.stored);
    }

    // A bitmap brush carries its tip as the fourth entry; the air brush writes no soft edge.
    put("nest/bitmap/t.png", "PNG");
    TBrushInfo bitmap;
    bitmap.initBitmapBrush(u"t.png", u"B");
    ASSERT_TRUE(tolv::writeBrushFile(path("b.kzb"), bitmap, bitmapFolder()));
    chunks = brushChunks(get("b.kzb"));
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[2].name, "_ImageFile_");
    EXPECT_EQ(chunks[2].data, QByteArray("PNG"));
    // The format entry stays last: the tip takes index 2 and pushes it to index 3.
    EXPECT_EQ(chunks[3].name, "_BrushFormat_");

    TBrushInfo air;
    air.setKind(tolv::kBrushAir);
    ASSERT_TRUE(tolv::writeBrushFile(path("a.kzb"), air, bitmapFolder()));
    EXPECT_FALSE(brushChunks(get("a.kzb"))[1].data.contains("softEdge"));

    // A target that cannot be written fails and leaves nothing.
    EXPECT_FALSE(tolv::writeBrushFile(path("missing/x.kzb"), pen, bitmapFolder()));
}

// A script brush whose script is gone is written without it and still names the script.
TEST_F(BrushFile, MissingScriptIsLeftOut)
{
    TBrushInfo brush;
    brush.setKind(tolv::kBrushScript);
    brush.scriptFile = u"gone.bs";
    ASSERT_TRUE(tolv::writeBrushFile(path("s.kzb"), brush, bitmapFolder()));
    for (const TBrushChunk& chunk : brushChunks(get("s.kzb")))
        EXPECT_NE(chunk.name, "_BrushScript_");
    TBrushInfo back;
    // Reading succeeds although neither the file nor the folder has the script, and no empty
    // script is created in its place.
    ASSERT_TRUE(tolv::readBrushFile(path("s.kzb"), back, bitmapFolder()));
    EXPECT_EQ(back.kind, uint32_t(tolv::kBrushScript));
    EXPECT_EQ(back.scriptFile, u"gone.bs");
    EXPECT_FALSE(QFile::exists(dir.path() + "/nest/script/gone.bs"));
}

TEST_F(BrushFile, OlderFilesMoveTheirOptions)
{
    TBrushInfo scatter;
    ASSERT_TRUE(read(brushProperty("type=\"scatter\" name=\"S\" R=\"40\" option0=\"40\" option1=\"50\" option2=\"20\" "
                                   "option3=\"1\" option4=\"1\" option5=\"0\" option6=\"0\""),
                     scatter));
    EXPECT_EQ(scatter.kind, uint32_t(tolv::kBrushScatter));
    // Seven stored options become nine values. The first three stay 40, 50 and 20; places 3 to 5
    // hold 0, 50 and 100 instead of the stored 1, 1 and 0, and places 6 to 8 hold 1, 0 and 0.
    const int32_t expected[] = {40, 50, 20, 0, 50, 100, 1, 0, 0};
    ASSERT_EQ(scatter.params.count, 9);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(scatter.params.value[i], expected[i]) << i;

    // The same with a version entry of 1 is read as it is.
    TBrushInfo current;
    ASSERT_TRUE(read(brushChunk("_Version_", brushInt(1))
                         + brushProperty("type=\"scatter\" option3=\"1\" option4=\"1\" option5=\"0\""),
                     current));
    // Moving the options would have put 0, 50 and 100 here, so each of the three places tells the
    // two paths apart.
    EXPECT_EQ(current.params.value[3], 1);
    EXPECT_EQ(current.params.value[4], 1);
    EXPECT_EQ(current.params.value[5], 0);
}

// The reading rules of single attributes, each from a file that holds only its property entry.
TEST_F(BrushFile, AttributesFollowTheirRules)
{
    struct Case {
        const char* attributes;
        uint32_t kind;
        // An absent R reads as 0, and 1e300 is limited to 1000. The 10 in the row with 12abc is
        // not from the file: reading stopped before a size was assigned.
        double size;
        // An absent alpha also reads as 0 and -4 is raised to 0, while "nan" counts as a bad
        // number and leaves 1.
        double alpha;
        // The flags are not read alike: "maybe" turns softEdge on, but "yes" leaves iriNuki off
        // and "TRUE" leaves pressWidth off.
        uint8_t softEdge;
        uint8_t iriNuki;
        uint8_t pressWidth;
        // Both an absent value and -7 give -1. The 3 after the bad alpha is never reached, so that
        // row expects -1 as well.
        int32_t correction;
    } cases[] = {
        {"type=\"pen\" R=\"15\"", 0, 15, 0, 0, 0, 0, -1},
        {"type=\"pen\" alpha=\"0.5\"", 0, 0, 0.5, 0, 0, 0, -1},
        {"type=\"pen\" iriNuki=\"true\" correction=\"-7\"", 0, 0, 0, 0, 1, 0, -1},
        {"type=\"pen\" iriNuki=\"yes\" correction=\"4\"", 0, 0, 0, 0, 0, 0, 4},
        {"type=\"wc\" softEdge=\"maybe\"", 2, 0, 0, 1, 0, 0, -1},
        {"type=\"wc\" softEdge=\"false\"", 2, 0, 0, 0, 0, 0, -1},
        {"type=\"erase\"", 3, 0, 0, 0, 0, 0, -1},
        {"type=\"pattern\" softEdge=\"true\"", 14, 0, 0, 1, 0, 0, -1},
        {"type=\"unknown\" pressWidth=\"TRUE\" R=\"2\"", 0, 2, 0, 0, 0, 0, -1},
        // A number with letters ends the reading there: the kind and the flags stay, nothing later.
        {"type=\"air\" pressWidth=\"true\" R=\"12abc\" alpha=\"0.5\"", 1, 10, 1, 0, 0, 1, -1},
        {"type=\"pen\" R=\"5\" alpha=\"nan\" correction=\"3\"", 0, 5, 1, 0, 0, 0, -1},
        {"type=\"pen\" R=\"1e300\" alpha=\"-4\"", 0, 1000, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TBrushInfo brush;
        ASSERT_TRUE(read(brushProperty(c.attributes), brush));
        EXPECT_EQ(brush.kind, c.kind);
        EXPECT_EQ(brush.storedSize, c.size);
        EXPECT_EQ(brush.size, c.size);
        EXPECT_EQ(brush.alpha, c.alpha);
        EXPECT_EQ(brush.softEdge, c.softEdge);
        EXPECT_EQ(brush.iriNuki, c.iriNuki);
        EXPECT_EQ(brush.pressWidth, c.pressWidth);
        EXPECT_EQ(brush.correction, c.correction);
        // Empty even in the rows cut short by a bad number, so the name is assigned before the
        // numbers are read.
        EXPECT_EQ(brush.name, u"");
    }
}

TEST_F(BrushFile, FormatAndContainerDecideAcceptance)
{
    const QByteArray tip = brushChunk("_ImageFile_", "tip");
    const QByteArray bitmap = brushProperty("type=\"bitmap\" name=\"B\" file=\"t.png\"");
    // Another format value: refused, nothing changed or extracted.
    TBrushInfo refused;
    // The property and the tip come before the format entry and are valid in themselves, so the
    // reader has to check the format before it applies or extracts anything.
    EXPECT_FALSE(read(bitmap + tip + brushChunk("_BrushFormat_", brushInt(12346)), refused));
    expectDefaultPen(refused);
    // A picture is no container: an old file without entries.
    TBrushInfo picture;
    // At 308 bytes the input is longer than one entry header, so it is the missing magic and not
    // the length that makes it a file without entries.
    EXPECT_TRUE(read(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, 'x'), picture));
    expectDefaultPen(picture);
    // One listing covers both reads above, since the second input replaced the first under the
    // same name.
    EXPECT_EQ(files(), QStringList{"in.kzb"});

    // The same bitmap brush read twice extracts its tip twice.
    TBrushInfo first;
    TBrushInfo second;
    ASSERT_TRUE(read(bitmap + tip + brushChunk("_BrushFormat_", brushInt(12345)), first));
    ASSERT_TRUE(tolv::readBrushFile(path("in.kzb"), second, bitmapFolder()));
    EXPECT_EQ(first.tipFile, u"t.png");
    EXPECT_EQ(second.tipFile, u"t_2.png");
    EXPECT_EQ(get("nest/bitmap/t_2.png"), QByteArray("tip"));
}

// Damaged and forged files: a clean refusal or a default record, and no file outside the folders.
TEST_F(BrushFile, MalformedFilesFailCleanly)
{
    const QByteArray format = brushChunk("_BrushFormat_", brushInt(12345));
    const QByteArray air = brushProperty("type=\"air\" name=\"A\"");
    // Exactly 64 letters fill the name field without a terminator, so reading it as a C string
    // would run on into the data.
    QByteArray longName = brushChunk(QByteArray(64, 'A'), "x");
    struct Case {
        const char* what;
        QByteArray bytes;
        // True with kind 0 means the file was accepted but gave no usable property. Sizes that do
        // not fit refuse the whole file, even when a good property and format come first, while a
        // property that merely fails to inflate or parse leaves the defaults. A short version
        // entry is tolerated; a short format entry is not.
        bool result;
        uint32_t kind;
    } cases[] = {
        {"empty", QByteArray(), true, 0},
        {"truncated header", brushChunk("_Property_", "x").left(100), true, 0},
        {"header only", air.left(132), false, 0},
        {"length past the end", brushChunk("_Property_", "<Brush/>", 0, 5000, 5000), false, 0},
        {"negative length", brushChunk("_Property_", "<Brush/>", 0, 0xfffffff0u, 0xfffffff0u), false, 0},
        {"later chunk past the end", air + format + brushChunk("x", "abc", 0, 99, 99), false, 0},
        {"huge declared size", air + brushChunk("_ImageFile_", "abc", 1, 3, 0xffffffffu) + format, false, 0},
        {"huge property", brushChunk("_Property_", "abcd", 1, 4, 2u << 20) + format, false, 0},
        {"64-byte name", longName + air + format, true, 1},
        {"format of 0 bytes", air + brushChunk("_BrushFormat_", ""), false, 0},
        {"format of 3 bytes", air + brushChunk("_BrushFormat_", brushInt(12345).left(3)), false, 0},
        {"version of 0 bytes", brushChunk("_Version_", "") + air + format, true, 1},
        {"version of 3 bytes", brushChunk("_Version_", QByteArray("\1\0\0", 3)) + air + format, true, 1},
        {"not XML", brushChunk("_Property_", "<Brush type=\"air\"") + format, true, 0},
        {"binary XML", brushChunk("_Property_", QByteArray(40, '\xff')) + format, true, 0},
        {"nested Brush", brushChunk("_Property_", "<Root><Brush type=\"air\"/></Root>") + format, true, 0},
        {"no Brush", brushChunk("_Property_", "<Pen type=\"air\"/>") + format, true, 0},
        {"deep nesting", brushChunk("_Property_", QByteArray(20000, '<')) + format, true, 0},
        {"zlib property", brushChunk("_Property_", "garbage", 1, 7, 200) + format, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBrushInfo brush;
        EXPECT_EQ(read(c.bytes, brush), c.result);
        EXPECT_EQ(brush.kind, c.kind);
        // Refused rows expect kind 0 too, so this also checks that a refusal leaves the record
        // untouched.
        if (c.kind == 0)
            expectDefaultPen(brush);
        EXPECT_EQ(files(), QStringList{"in.kzb"});
    }
}

// The "file" attribute is reduced to a bare name inside the folder before it is used at all.
TEST_F(BrushFile, FileNamesStayInsideTheirFolders)
{
    const QByteArray tip = brushChunk("_ImageFile_", "tip");
    const QByteArray format = brushChunk("_BrushFormat_", brushInt(12345));
    struct Case {
        const char* file;
        // What remains after folder parts, with either slash, a leading dot, the colon and the tab
        // are dropped. For ".." and "a/" nothing remains; the read still succeeds, but the tip is
        // not extracted.
        const char16_t* named;
        const char* written;
    } cases[] = {
        {"../../.bashrc", u"bashrc", "nest/bitmap/bashrc"},
        {"/tmp/abs.png", u"abs.png", "nest/bitmap/abs.png"},
        {"..\\..\\win.png", u"win.png", "nest/bitmap/win.png"},
        {"c:x&#9;y.png", u"cxy.png", "nest/bitmap/cxy.png"},
        {"..", u"", nullptr},
        {"a/", u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TBrushInfo brush;
        ASSERT_TRUE(read(brushProperty(QByteArray("type=\"bitmap\" file=\"") + c.file + "\"") + tip + format, brush));
        EXPECT_EQ(brush.tipFile, c.named);
        QStringList expected{"in.kzb"};
        if (c.written)
            expected << c.written;
        expected.sort();
        EXPECT_EQ(files(), expected);
        if (c.written)
            QFile::remove(dir.path() + "/" + c.written);
    }

    // A script name that leaves the folder neither extracts anything outside it nor is read there.
    put("nest/evil.bs", "function param1() return 'Leak', 0, 9, 9 end\n");
    TBrushInfo script;
    ASSERT_TRUE(
        read(brushProperty("type=\"program\" file=\"../evil.bs\"") + brushChunk("_BrushScript_", "x = 1\n") + format,
             script));
    EXPECT_EQ(script.scriptFile, u"evil.bs");
    // The extracted script defines no parameter function, whereas the one in the parent folder
    // does, so a count of 0 shows which of them was read.
    EXPECT_EQ(script.params.count, 0);
    EXPECT_EQ(get("nest/script/evil.bs"), QByteArray("x = 1\n"));
    EXPECT_EQ(get("nest/evil.bs"), QByteArray("function param1() return 'Leak', 0, 9, 9 end\n"));

    // The writer reads only from inside the folders too.
    put("nest/secret.png", "secret");
    TBrushInfo forged;
    forged.initBitmapBrush(u"../secret.png", u"F");
    ASSERT_TRUE(tolv::writeBrushFile(path("f.kzb"), forged, bitmapFolder()));
    const std::vector<TBrushChunk> chunks = brushChunks(get("f.kzb"));
    // The file nest/secret.png exists, so following the path would have added an image entry and
    // made four. The tip is left out and the write still succeeds.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[2].name, "_BrushFormat_");
}

} // namespace
