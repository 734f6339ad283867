/*
 * Writes small documents as PSD files and checks the result in two ways: by reading the bytes back
 * through a parser of its own, and by loading the file with readPsd. The parser walks header,
 * resources and layer records by their offsets, so a mistake shared by writer and reader still
 * shows. The tests cover the flat and the layered form, folders, background, materials and the
 * merged image, and what is left on disk after failed or killed saves. Each test works in its own
 * temporary directory.
 */
#include "engine/io/psd_write.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/io/psd_read.h"
#include "tests/support/ended_process.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, the same as an empty file.
Bytes psdWriteFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

// Reads n bytes, highest first, as PSD stores its numbers. Bytes past the end count as 0, so a
// short file gives wrong values to compare instead of a read out of range. Example: 0x01 0x5E with
// n = 2 gives 350.
uint32_t psdWriteBe(const Bytes& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | (at + size_t(i) < b.size() ? b[at + size_t(i)] : 0);
    return v;
}

// What a layer record of a written file says, read field by field from the layout.
struct TPsdWrittenRecord {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<uint32_t> channelLengths;
    std::string key;
    uint8_t opacity = 0, clipping = 0, flags = 0;
    std::string name;
    std::u16string unicodeName;
    // Stays -1 for a record without an "lsct" block, which is how the tests tell ordinary layers
    // from folder records.
    int32_t section = -1;
};

struct TPsdWritten {
    uint16_t channels = 0, depth = 0, mode = 0;
    Bytes resources;
    uint32_t sectionLength = 0;
    // Kept signed, since the sign carries a meaning of its own apart from the number of records.
    int16_t layerCount = 0;
    std::vector<TPsdWrittenRecord> records;
};

// Walks the file with one running offset p, moved on by the lengths found in the file. The merged
// image at the end is not parsed; the tests that need it compare the file's last bytes.
TPsdWritten psdWriteParse(const Bytes& b)
{
    TPsdWritten out;
    out.channels = uint16_t(psdWriteBe(b, 12, 2));
    out.depth = uint16_t(psdWriteBe(b, 22, 2));
    out.mode = uint16_t(psdWriteBe(b, 24, 2));
    // The header takes 26 bytes and is followed by the colour mode data, a 4-byte length and its
    // content. With no such data p becomes 30.
    size_t p = 26 + 4 + psdWriteBe(b, 26, 4);
    const uint32_t resources = psdWriteBe(b, p, 4);
    out.resources.assign(b.begin() + std::ptrdiff_t(p + 4), b.begin() + std::ptrdiff_t(p + 4 + resources));
    p += 4 + resources;
    out.sectionLength = psdWriteBe(b, p, 4);
    // A length of zero is the flat form: there are no records to walk, and records stays empty.
    if (out.sectionLength == 0)
        return out;
    // Steps over two 4-byte lengths, that of the whole section and that of the layer info inside
    // it, to reach the layer count.
    p += 8;
    out.layerCount = int16_t(psdWriteBe(b, p, 2));
    const uint32_t count = uint32_t(std::abs(out.layerCount));
    p += 2;
    for (uint32_t i = 0; i < count && p < b.size(); ++i) {
        TPsdWrittenRecord r;
        r.top = int32_t(psdWriteBe(b, p, 4));
        r.left = int32_t(psdWriteBe(b, p + 4, 4));
        r.bottom = int32_t(psdWriteBe(b, p + 8, 4));
        r.right = int32_t(psdWriteBe(b, p + 12, 4));
        const uint32_t channels = psdWriteBe(b, p + 16, 2);
        // The rectangle takes 16 bytes and the channel count 2.
        p += 18;
        // A channel entry has 6 bytes, a 2-byte id and a 4-byte data length; only the length is
        // kept.
        for (uint32_t c = 0; c < channels; ++c, p += 6)
            r.channelLengths.push_back(psdWriteBe(b, p + 2, 4));
        // The blend key follows the 4-byte signature. Opacity, clipping and flags are the next
        // three bytes, then one filler byte before the length of the extra data.
        r.key.assign(b.begin() + std::ptrdiff_t(p + 4), b.begin() + std::ptrdiff_t(p + 8));
        r.opacity = b[p + 8];
        r.clipping = b[p + 9];
        r.flags = b[p + 10];
        const uint32_t extra = psdWriteBe(b, p + 12, 4);
        p += 16;
        const size_t end = p + extra;
        // Passes the lengths of the mask data and of the blending ranges. This takes both blocks
        // to be empty; a writer that fills them needs a parser that adds their lengths here.
        p += 8;
        const uint8_t nameLength = b[p];
        r.name.assign(b.begin() + std::ptrdiff_t(p + 1), b.begin() + std::ptrdiff_t(p + 1 + nameLength));
        // The name with its length byte is padded to a multiple of 4. A length of 3 takes 7 / 4 *
        // 4 = 4 bytes, a length of 4 takes 8, and 255 takes 256.
        p += (nameLength + 4) / 4 * 4;
        // The tagged blocks fill the rest of the extra data. A block has a 12-byte head of
        // signature, key and length, so fewer than 12 bytes left cannot hold another.
        while (p + 12 <= end) {
            const std::string key(b.begin() + std::ptrdiff_t(p + 4), b.begin() + std::ptrdiff_t(p + 8));
            const uint32_t length = psdWriteBe(b, p + 8, 4);
            // The block starts with the number of UTF-16 units, and the units follow from offset
            // 16 of the block on.
            if (key == "luni")
                for (uint32_t k = 0; k < psdWriteBe(b, p + 12, 4); ++k)
                    r.unicodeName.push_back(char16_t(psdWriteBe(b, p + 16 + 2 * k, 2)));
            if (key == "lsct")
                r.section = int32_t(psdWriteBe(b, p + 12, 4));
            p += 12 + length;
        }
        // The next record is found from the extra length, not from where the block walk stopped,
        // so leftover padding does not shift it.
        p = end;
        out.records.push_back(r);
    }
    return out;
}

// Looks for the bytes anywhere in the resources, so the tests do not depend on the order in which
// the resources are written.
bool psdWriteHasBlock(const Bytes& resources, const Bytes& block)
{
    return std::search(resources.begin(), resources.end(), block.begin(), block.end()) != resources.end();
}

tolv::CMangaLayer* psdWriteAdd32(tolv::CMangaDocument& document, const char16_t* name)
{
    int32_t index = -1;
    tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
    layer->setName(name);
    return layer;
}

} // namespace

// One opaque canvas-sized layer on transparency is written flat with its planes.
TEST(PsdWrite, SingleOpaqueLayerIsFlat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    // The last argument picks the pixel format of the first layer: in these tests 2 goes with
    // image32, 1 with image8 and 0 with image1.
    ASSERT_TRUE(document.reset(3, 2, 2));
    document.setDpi(350);
    document.layers.at(0)->image32.fillAllTiles(0xFF102030u);
    EXPECT_FALSE(tolv::psdNeedsLayers(document));

    struct Case {
        uint8_t withoutAlpha;
        uint16_t channels;
    };
    for (const Case c : {Case{0, 4}, Case{1, 3}}) {
        tolv::TPsdWriteOptions options;
        // Uncompressed planes can be compared byte for byte at the end of the file.
        options.compress = 0;
        options.flatWithoutAlpha = c.withoutAlpha;
        const QString path = dir.filePath("flat.psd");
        ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));
        const Bytes b = psdWriteFileBytes(path);
        const TPsdWritten w = psdWriteParse(b);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.depth, 8);
        EXPECT_EQ(w.mode, 3);
        EXPECT_EQ(w.sectionLength, 0u);
        // Resolution 350 is 350 << 16 in both directions; TargetLayer names layer 0.
        const Bytes resolution = {'8', 'B', 'I', 'M', 0x03, 0xED, 10, 'R', 'e', 's',  'o',  'l', 'u',
                                  't', 'i', 'o', 'n', 0,    0,    0,  0,   16,  0x01, 0x5E, 0,   0,
                                  0,   1,   0,   2,   0x01, 0x5E, 0,  0,   0,   1,    0,    2};
        EXPECT_TRUE(psdWriteHasBlock(w.resources, resolution));
        const Bytes target = {'8', 'B', 'I', 'M', 0x04, 0x00, 11, 'T', 'a', 'r', 'g', 'e',
                              't', 'L', 'a', 'y', 'e',  'r',  0,  0,   0,   2,   0,   0};
        EXPECT_TRUE(psdWriteHasBlock(w.resources, target));
        // Two zero bytes are the compression code for raw data. A plane of 3 x 2 pixels adds 6
        // bytes. With 3 channels the size reaches 2 + 18 = 20 after blue, so the 0xFF alpha plane
        // is left out; with 4 channels it goes in and the total is 26.
        Bytes planes = {0, 0};
        for (const uint8_t v : {0x10, 0x20, 0x30, 0xFF})
            if (planes.size() < 2 + 6u * c.channels)
                planes.insert(planes.end(), 6, v);
        // The merged image is the last part of a PSD, so its planes are the tail of the file.
        EXPECT_EQ(Bytes(b.end() - std::ptrdiff_t(planes.size()), b.end()), planes);
    }

    // 8-bit layers are written as grey ink, 1-bit layers as bitmaps.
    tolv::TPsdWriteOptions options;
    options.compress = 0;
    tolv::CMangaDocument gray(nullptr, nullptr);
    ASSERT_TRUE(gray.reset(9, 1, 1));
    gray.layers.at(0)->image8.setPixel(0, 0, 0xFF);
    // Ink is dark where the value is high, while grey in the file is light where it is high: 0xFF
    // becomes 0x00, 0x40 becomes 255 - 64 = 0xBF, and the untouched pixels become 0xFF.
    gray.layers.at(0)->image8.setPixel(8, 0, 0x40);
    const QString grayPath = dir.filePath("gray.psd");
    ASSERT_TRUE(tolv::writePsd(grayPath.toStdU16String(), gray, options, nullptr, nullptr, nullptr));
    Bytes b = psdWriteFileBytes(grayPath);
    EXPECT_EQ(psdWriteParse(b).mode, 1);
    EXPECT_EQ(Bytes(b.end() - 9, b.end()), Bytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF}));

    tolv::CMangaDocument bits(nullptr, nullptr);
    ASSERT_TRUE(bits.reset(9, 1, 0));
    // Nine pixels need two bytes, the leftmost pixel in the highest bit. Pixels 0 and 7 give 0x81,
    // pixel 8 gives 0x80 with the rest of the byte zero. Set pixels stay 1 here, unlike the
    // inversion of the grey case.
    bits.layers.at(0)->image1.setPixel(0, 0, 1);
    bits.layers.at(0)->image1.setPixel(7, 0, 1);
    bits.layers.at(0)->image1.setPixel(8, 0, 1);
    const QString bitsPath = dir.filePath("bits.psd");
    ASSERT_TRUE(tolv::writePsd(bitsPath.toStdU16String(), bits, options, nullptr, nullptr, nullptr));
    b = psdWriteFileBytes(bitsPath);
    EXPECT_EQ(psdWriteParse(b).mode, 0);
    EXPECT_EQ(psdWriteParse(b).depth, 1);
    EXPECT_EQ(Bytes(b.end() - 2, b.end()), Bytes({0x81, 0x80}));
}

// Groups are written as bounding entry, contents bottom up, folder record; flags and keys.
TEST(PsdWrite, LayeredRecordsFollowTheTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.clearToEmpty(4, 4));
    tolv::CMangaLayer* a = psdWriteAdd32(document, u"a");
    a->image32.setPixel(1, 2, 0xFFFF0000u);
    // Mode 4 on layer a is expected as "norm" in the table below, while the folder with mode 0 is
    // expected as "pass".
    a->attributes.mode = 4;
    tolv::CMangaLayer* b = psdWriteAdd32(document, u"b");
    // Hidden gives flag 0x02 and protected alpha 0x01. With the 0x08 that all the expected records
    // carry, this layer's flags are 0x0B.
    b->attributes.visible = 0;
    b->attributes.protectAlpha = 1;
    int32_t index = -1;
    tolv::CMangaLayer* folder = document.addFolder(index, false);
    folder->setName(u"f");
    folder->attributes.mode = 0;
    // Both layers were added before the folder, so they lie below it in the list; the parent id is
    // what puts them inside.
    a->parentId = folder->id;
    b->parentId = folder->id;
    tolv::CMangaLayer* empty = document.addFolder(index, false);
    empty->setName(u"e");
    empty->setFolderOpen(false);
    tolv::CMangaLayer* mask = psdWriteAdd32(document, u"m");
    // A masking layer is written hidden: its flags are expected as 0x0A although visible is not
    // touched here.
    mask->attributes.masking = 1;
    mask->attributes.clipping = 1;
    mask->attributes.alpha = 77;
    // The record's byte string has a one-byte length and holds 255 characters at most, so this
    // name is cut there and kept whole only in the Unicode block.
    const std::string longName(300, 'n');
    tolv::CMangaLayer* named = psdWriteAdd32(document, std::u16string(longName.begin(), longName.end()).c_str());
    named->image32.setPixel(3, 3, 0xFF00FF00u);
    // Set to something other than the last layer added, so that the check at the end notices a
    // writer that moves the active layer.
    document.setActiveLayer(1);

    tolv::TPsdWriteOptions options;
    const QString path = dir.filePath("tree.psd");
    ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));
    const TPsdWritten w = psdWriteParse(psdWriteFileBytes(path));
    struct Expect {
        std::u16string name;
        int32_t section;
        const char* key;
        uint8_t flags;
    };
    // In file order, bottom first. Section 3 is the nameless entry that closes a group from below,
    // 1 an open folder and 2 a closed one. The empty folder still gets both of its records.
    const Expect expected[] = {
        {u"", 3, "norm", 0x08},   {u"a", -1, "norm", 0x08},
        {u"b", -1, "norm", 0x0B}, {u"f", 1, "pass", 0x08},
        {u"", 3, "norm", 0x08},   {u"e", 2, "pass", 0x08},
        {u"m", -1, "norm", 0x0A}, {std::u16string(longName.begin(), longName.end()), -1, "norm", 0x08},
    };
    // Six layers give eight records, as each of the two folders adds a bounding entry. A failure
    // must stop the test here, because fixed record numbers are used below.
    ASSERT_EQ(w.records.size(), std::size(expected));
    // The negative count marks the merged image's fourth channel as its transparency.
    EXPECT_EQ(w.layerCount, -int16_t(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(w.records[i].unicodeName, expected[i].name) << i;
        EXPECT_EQ(w.records[i].section, expected[i].section) << i;
        EXPECT_EQ(w.records[i].key, expected[i].key) << i;
        EXPECT_EQ(w.records[i].flags, expected[i].flags) << i;
        EXPECT_EQ(w.records[i].channelLengths.size(), 4u) << i;
    }
    EXPECT_EQ(w.records[7].name, longName.substr(0, 255));
    EXPECT_EQ(w.records[6].opacity, 77);
    EXPECT_EQ(w.records[6].clipping, 1);
    // One pixel of content: its rectangle and channels of 2 + 2 + 2 bytes packed.
    EXPECT_EQ(w.records[1].top, 2);
    // Right and bottom are exclusive: the pixel at (1, 2) gives left 1, top 2, right 2, bottom 3.
    EXPECT_EQ(w.records[1].left, 1);
    EXPECT_EQ(w.records[1].bottom, 3);
    EXPECT_EQ(w.records[1].right, 2);
    // The 6 bytes are the compression code, the packed size of the single row, and a PackBits head
    // with its one byte of data.
    for (const uint32_t length : w.records[1].channelLengths)
        EXPECT_EQ(length, 6u);
    // The document is as it was.
    EXPECT_EQ(document.layers.count(), 6);
    EXPECT_EQ(document.getActiveIndex(), 1);
}

// An opaque background is written as a bottom layer "BG"; the document does not keep it.
TEST(PsdWrite, OpaqueBackgroundAddsBgAndRoundTrips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(130, 3, 2));
    // Zero makes the page opaque in the background colour; the merged image test sets 1 to keep it
    // transparent.
    document.checkerBG = 0;
    document.background.r = 0x20;
    document.background.g = 0x40;
    document.background.b = 0x60;
    tolv::CMangaLayer* layer = document.layers.at(0);
    layer->setName(u"ink");
    layer->attributes.alpha = 200;
    layer->attributes.mode = 7;
    // The blue values 0 to 129 all differ, and a PackBits run holds at most 128 bytes, so the
    // packed pass has to split this row.
    for (int32_t x = 0; x < 130; ++x)
        layer->image32.setPixel(x, 1, 0x80000000u | uint32_t(x));
    // Guide locations count in 1/32 of a pixel, so the half pixel survives: 100.5 * 32 = 3216. The
    // 1 is the direction, found again as the last byte of the block.
    document.guides().push_back({1, 100.5});

    // Raw and packed files must read back alike. Both passes use one path, so the second save also
    // replaces an existing file.
    for (const uint8_t compress : {uint8_t(0), uint8_t(1)}) {
        tolv::TPsdWriteOptions options;
        options.compress = compress;
        const QString path = dir.filePath("bg.psd");
        ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));
        EXPECT_EQ(document.layers.count(), 1);
        const TPsdWritten w = psdWriteParse(psdWriteFileBytes(path));
        ASSERT_EQ(w.records.size(), 2u);
        EXPECT_EQ(w.records[0].unicodeName, u"BG");
        // The guide at 100.5 has location 3216 (0x0C90).
        EXPECT_TRUE(psdWriteHasBlock(w.resources, {0, 0, 0, 1, 0, 0, 0x0C, 0x90, 1}));

        tolv::CMangaDocument read(nullptr, nullptr);
        tolv::TPsdReadOptions readOptions;
        ASSERT_TRUE(tolv::readPsd(path.toStdU16String(), read, readOptions, nullptr));
        ASSERT_EQ(read.layers.count(), 2);
        EXPECT_EQ(read.layers.at(0)->attributes.name, u"BG");
        EXPECT_EQ(read.layers.at(0)->image32.getPixel32(5, 2), 0xFF204060u);
        const tolv::CMangaLayer* back = read.layers.at(1);
        EXPECT_EQ(back->attributes.name, u"ink");
        EXPECT_EQ(back->attributes.alpha, 200);
        EXPECT_EQ(back->attributes.mode, 7);
        for (int32_t x = 0; x < 130; ++x)
            EXPECT_EQ(back->image32.getPixel32(x, 1), 0x80000000u | uint32_t(x));
        // Row 0 of the ink layer stays transparent: the background went into its own layer and was
        // not painted under this one.
        EXPECT_EQ(back->image32.getPixel32(4, 0), 0u);
        EXPECT_EQ(read.getActiveIndex(), 0);
        ASSERT_EQ(read.guides().size(), 1u);
        EXPECT_EQ(read.guides()[0].position, 100.5);
    }
}

// A 64-bit layer and a lone folder still make a valid layered file; failures keep the target.
TEST(PsdWrite, LayersWithoutPixelsAndFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument folderOnly(nullptr, nullptr);
    ASSERT_TRUE(folderOnly.clearToEmpty(4, 4));
    int32_t index = -1;
    folderOnly.addFolder(index, false);
    // A folder alone is enough to rule out the flat form.
    EXPECT_TRUE(tolv::psdNeedsLayers(folderOnly));

    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(4, 4, 2));
    // Only the kind is changed, which gives a layer whose pixels the writer has no 32-bit source
    // for.
    document.layers.at(0)->kind = tolv::CMangaLayer::kind64;
    psdWriteAdd32(document, u"top")->image32.setPixel(0, 0, 0xFF000000u);
    const QString path = dir.filePath("deep.psd");
    ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, {}, nullptr, nullptr, nullptr));
    const TPsdWritten w = psdWriteParse(psdWriteFileBytes(path));
    ASSERT_EQ(w.records.size(), 2u);
    // Such a layer still gets a rectangle one pixel wide, with channel data of the same 6 bytes as
    // a layer with a single pixel.
    EXPECT_EQ(w.records[0].right - w.records[0].left, 1);
    for (const uint32_t length : w.records[0].channelLengths)
        EXPECT_EQ(length, 6u);
    tolv::CMangaDocument read(nullptr, nullptr);
    tolv::TPsdReadOptions readOptions;
    EXPECT_TRUE(tolv::readPsd(path.toStdU16String(), read, readOptions, nullptr));

    // A file that cannot be written leaves the old one as it was and nothing beside it.
    const Bytes before = psdWriteFileBytes(path);
    // The directory "missing" does not exist, so the target cannot be created. The listing below
    // would also show a partial file left behind in the outer directory.
    EXPECT_FALSE(
        tolv::writePsd(dir.filePath("missing/x.psd").toStdU16String(), document, {}, nullptr, nullptr, nullptr));
    EXPECT_EQ(psdWriteFileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"deep.psd"}));

    // Without a CMYK transform no file is made.
    const QString cmyk = dir.filePath("cmyk.psd");
    EXPECT_FALSE(tolv::writePsdCmyk(cmyk.toStdU16String(), document, {}, nullptr, nullptr));
    EXPECT_FALSE(QFile::exists(cmyk));
}

// A save first removes what a save of the same picture killed part way left beside it (its
// "<name>.part<pid>" of a process that has ended); that of a running process, and of another picture, stays.
TEST(PsdWrite, ASaveRemovesTheKilledSavesPartBesideThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ended = QString::number(endedProcess());
    // The parent process stands for one that is still running. This process's own id would not do,
    // because it belongs to the part name of the very save being tested.
    const QStringList kept = {"page.psd.part" + QString::number(getppid()), "other.psd.part" + ended};
    // Three files are laid out, and just the last has both the name of the picture being saved and
    // the id of an ended process.
    for (const QString& name : kept + QStringList{"page.psd.part" + ended}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a picture");
    }
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(4, 4, 1));
    ASSERT_TRUE(tolv::writePsd(dir.filePath("page.psd").toStdU16String(), document, {}, nullptr, nullptr, nullptr));
    QStringList expected = kept + QStringList{"page.psd"};
    // The directory is listed by name, so the expected names must be sorted as well. Joined
    // strings show both whole lists when the test fails.
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
              expected.join(' ').toStdString());
}

// A layer with materials is written as its pixels in its colour with the materials drawn over.
TEST(PsdWrite, MaterialsAreComposited)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(4, 2, 1));
    tolv::CMangaLayer* layer = document.layers.at(0);
    // The 8-bit pixel holds only coverage; the layer colour turns 255 into the opaque red
    // 0xFFFF0000 read back below.
    layer->attributes.color = 0xFFFF0000u;
    layer->image8.setPixel(0, 0, 255);
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(1, 1));
    ASSERT_NE(layer->materials.addImageMaterial(picture, {}, false), nullptr);
    ASSERT_TRUE(layer->materials.image.resize(4, 2));
    // The green pixel is set by hand in the image the materials are drawn to, so the expected
    // result does not depend on how a material is rendered.
    layer->materials.image.setPixel(2, 1, 0xFF00FF00u);
    // The lone 8-bit layer of the flat test is written as grey; with materials the layer carries
    // colours of its own and needs a record.
    EXPECT_TRUE(tolv::psdNeedsLayers(document));

    const QString path = dir.filePath("materials.psd");
    ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, {}, nullptr, nullptr, nullptr));
    const TPsdWritten w = psdWriteParse(psdWriteFileBytes(path));
    ASSERT_EQ(w.records.size(), 1u);
    // The union of the pixel at (0, 0) and the material's pixel at (2, 1).
    EXPECT_EQ(w.records[0].left, 0);
    EXPECT_EQ(w.records[0].top, 0);
    EXPECT_EQ(w.records[0].right, 3);
    EXPECT_EQ(w.records[0].bottom, 2);
    tolv::CMangaDocument read(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(tolv::readPsd(path.toStdU16String(), read, options, nullptr));
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(2, 1), 0xFF00FF00u);
    // (1, 0) lies inside the written rectangle but under neither source, so it must come back
    // transparent.
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(1, 0) >> 24, 0u);
}

// The merged image of a layered file stores its colours over white with the transparency as its
// fourth plane, which readers remove again: half red is 255, (0 x 128 + 255 x 127 + 127) / 255 =
// 127 and 127; a transparent pixel is white.
TEST(PsdWrite, MergedImageIsStoredOverWhite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(2, 1, 2));
    document.checkerBG = 1;
    document.layers.at(0)->image32.setPixel(0, 0, 0x80FF0000u);
    // The second layer has no pixels and does not change the merged colours, but it is counted:
    // two records with the transparency sign give -2.
    psdWriteAdd32(document, u"empty");
    tolv::TPsdWriteOptions options;
    options.compress = 0;
    const QString path = dir.filePath("merged.psd");
    ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));
    const Bytes b = psdWriteFileBytes(path);
    EXPECT_EQ(psdWriteParse(b).layerCount, -2);
    // After the two bytes of the raw code come red, green, blue and transparency, two pixels each.
    // The first pixel reads 255, 127, 127 with 128; the empty second one reads 255, 255, 255 with
    // 0.
    const Bytes merged = {0, 0, 255, 255, 127, 255, 127, 255, 128, 0};
    EXPECT_EQ(Bytes(b.end() - std::ptrdiff_t(merged.size()), b.end()), merged);
}
