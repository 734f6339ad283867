/*
 * Checks the full PSD read into a document, first what good files become and then how bad ones are
 * refused. A test fills a psdfix::TFile, psdfix::build turns it into bytes, and psdReadBytes hands
 * them to readPsdMemory; the expectations then look at the document's layers and at the options,
 * which carry warnings and the reason for a refusal back to the caller. Resources and layers have
 * to be in the description before it is built. The malformed cases start from one good file and
 * spoil one thing at a time.
 */
#include "engine/io/psd_read.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/io/psd_probe.h"
#include "tests/engine/io/psd_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The false flag marks plain samples. Where a test sets it to true, the bytes start with their own
// compression word, followed for packed rows by the length of each row.
psdfix::TChannel psdReadRaw(int16_t id, int32_t n, uint8_t value)
{
    return {id, Bytes(size_t(n), value), false};
}

// Bottom and right are exclusive: top 1, left 2, bottom 3, right 5 is three pixels wide and two
// high, so each colour channel needs six samples.
psdfix::TLayer psdReadLayer(int32_t top, int32_t left, int32_t bottom, int32_t right,
                            std::vector<psdfix::TChannel> channels, const char* name)
{
    psdfix::TLayer layer;
    layer.top = top;
    layer.left = left;
    layer.bottom = bottom;
    layer.right = right;
    layer.channels = std::move(channels);
    layer.name = name;
    return layer;
}

// A layer of w x h pixels in one RGBA colour.
psdfix::TLayer psdReadSolid(int32_t top, int32_t left, int32_t w, int32_t h, uint32_t argb, const char* name)
{
    const int32_t n = w * h;
    // Channel ids 0, 1 and 2 are red, green and blue and -1 is alpha, so 0x80102030 fills them
    // with 0x10, 0x20, 0x30 and 0x80. A size of zero gives four empty channels, which the folder
    // and divider records use.
    return psdReadLayer(top, left, top + h, left + w,
                        {psdReadRaw(0, n, uint8_t(argb >> 16)), psdReadRaw(1, n, uint8_t(argb >> 8)),
                         psdReadRaw(2, n, uint8_t(argb)), psdReadRaw(-1, n, uint8_t(argb >> 24))},
                        name);
}

// The merged image of an RGB file, opaque white.
psdfix::TFile psdReadRgbFile(uint32_t w, uint32_t h)
{
    psdfix::TFile f;
    f.width = w;
    f.height = h;
    f.merged.assign(size_t(w) * h * 3, 0xFF);
    return f;
}

tolv::CMangaLayer* psdReadLayerAt(tolv::CMangaDocument& document, int32_t index)
{
    return document.layers.at(index);
}

// Canvas coordinates are shifted by the layer's own offset, so the expectations do not depend on
// where the reader places the image: with ofsx at -10, canvas x 13 is image column 23. Places
// outside a record are expected to read as 0.
uint32_t psdReadCanvasPixel(tolv::CMangaLayer* layer, int32_t x, int32_t y)
{
    return layer->image32.getPixel32(x - layer->attributes.ofsx, y - layer->attributes.ofsy);
}

// The options are taken by non-const reference because the read writes its warnings and problem
// into them.
bool psdReadBytes(const Bytes& bytes, tolv::CMangaDocument& document, tolv::TPsdReadOptions& options)
{
    return tolv::readPsdMemory(bytes.data(), bytes.size(), document, options, nullptr);
}

} // namespace

// Layers take their rectangles, names, opacity, flags and keys; three channels are opaque.
TEST(PsdRead, LayerRecordsBecomeLayers)
{
    psdfix::TFile f = psdReadRgbFile(8, 6);
    psdfix::TLayer shifted = psdReadSolid(-20, -10, 24, 22, 0x80102030u, "shifted");
    shifted.opacity = 100;
    // Bit 0 protects the transparency and bit 1 hides the layer, so 3 gives protectAlpha 1 and
    // visible 0.
    shifted.flags = 0x03;
    shifted.key = "mul ";
    f.layers.push_back(shifted);
    // No channel -1 is given, so alpha has to come out as 0xFF within the 3 x 2 pixels.
    psdfix::TLayer three =
        psdReadLayer(1, 2, 3, 5, {psdReadRaw(0, 6, 9), psdReadRaw(1, 6, 8), psdReadRaw(2, 6, 7)}, "three");
    three.clipping = 1;
    // A blend key the reader does not know is no error; the layer gets mode 1. The Unicode name
    // below wins over the short name "three".
    three.key = "what";
    three.unicodeName = u"\u65e5\u672c";
    f.layers.push_back(three);
    // Without a Unicode name the short name is Mac Roman: 0x8E is e acute.
    psdfix::TLayer keyed = psdReadSolid(0, 0, 1, 1, 0xFF000000u, "Caf\x8E");
    keyed.key = "lum ";
    keyed.clipping = 2;
    f.layers.push_back(keyed);

    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    EXPECT_EQ(document.width, 8);
    EXPECT_EQ(document.height, 6);
    ASSERT_EQ(document.layers.count(), 3);
    // No resource names an active layer here, so the last record, the topmost, becomes active.
    EXPECT_EQ(document.getActiveIndex(), 2);

    tolv::CMangaLayer* a = psdReadLayerAt(document, 0);
    EXPECT_EQ(a->attributes.name, u"shifted");
    EXPECT_EQ(a->attributes.alpha, 100);
    EXPECT_EQ(a->attributes.protectAlpha, 1);
    EXPECT_EQ(a->attributes.visible, 0);
    EXPECT_EQ(a->attributes.mode, 2);
    // The rectangle from (-10, -20) puts its first pixel off the canvas and its last at (13, 1).
    EXPECT_EQ(psdReadCanvasPixel(a, 0, 0), 0x80102030u);
    EXPECT_EQ(psdReadCanvasPixel(a, 13, 1), 0x80102030u);
    EXPECT_EQ(psdReadCanvasPixel(a, -10, -20), 0x80102030u);
    EXPECT_EQ(psdReadCanvasPixel(a, 0, 2), 0u);

    tolv::CMangaLayer* b = psdReadLayerAt(document, 1);
    EXPECT_EQ(b->attributes.name, u"\u65e5\u672c");
    EXPECT_EQ(b->attributes.clipping, 1);
    EXPECT_EQ(b->attributes.mode, 1);
    EXPECT_EQ(psdReadCanvasPixel(b, 2, 1), 0xFF090807u);
    EXPECT_EQ(psdReadCanvasPixel(b, 4, 2), 0xFF090807u);
    EXPECT_EQ(psdReadCanvasPixel(b, 5, 2), 0u);
    EXPECT_EQ(psdReadCanvasPixel(b, 1, 1), 0u);

    tolv::CMangaLayer* c = psdReadLayerAt(document, 2);
    EXPECT_EQ(c->attributes.name, u"Caf\u00e9");
    EXPECT_EQ(c->attributes.mode, 18);
    EXPECT_EQ(c->attributes.clipping, 0);
}

// Dividers, children and folder records: one folder per group, parents by nesting, no divider.
TEST(PsdRead, SectionsBecomeFolders)
{
    psdfix::TFile f = psdReadRgbFile(4, 4);
    // Section type 3 is the divider that bounds a group at its bottom. Records run from the bottom
    // layer up, so it comes before the group's children.
    const auto divider = [] {
        psdfix::TLayer l = psdReadSolid(0, 0, 0, 0, 0, "</Layer group>");
        l.section = 3;
        return l;
    };
    // Type 1 is an open folder and type 2 a closed one. The key "pass" has to become mode 0.
    const auto folder = [](const char* name, int32_t type) {
        psdfix::TLayer l = psdReadSolid(0, 0, 0, 0, 0, name);
        l.section = type;
        l.sectionKey = "pass";
        return l;
    };
    // Reading upwards, the first divider starts outer and the second starts inner. The record
    // "inner" ends the group begun last, which holds b, and "outer" ends the one holding a and
    // inner. Seven records less two dividers leave five layers.
    f.layers = {divider(),
                psdReadSolid(0, 0, 1, 1, 0xFFFF0000u, "a"),
                divider(),
                psdReadSolid(0, 0, 1, 1, 0xFF00FF00u, "b"),
                folder("inner", 2),
                folder("outer", 1),
                psdReadSolid(0, 0, 1, 1, 0xFF0000FFu, "top")};
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    ASSERT_EQ(document.layers.count(), 5);
    const char16_t* names[] = {u"a", u"b", u"inner", u"outer", u"top"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(psdReadLayerAt(document, i)->attributes.name, names[i]);
    tolv::CMangaLayer* inner = psdReadLayerAt(document, 2);
    tolv::CMangaLayer* outer = psdReadLayerAt(document, 3);
    EXPECT_TRUE(inner->isFolder());
    EXPECT_FALSE(inner->isFolderOpen());
    EXPECT_TRUE(outer->isFolder());
    EXPECT_TRUE(outer->isFolderOpen());
    EXPECT_EQ(outer->attributes.mode, 0);
    // A parent is named by its layer id, not its index, and -1 means none. A folder stands after
    // its children in the list, so the id a child needs belongs to a record that comes later in
    // the file.
    EXPECT_EQ(psdReadLayerAt(document, 0)->parentId, outer->id);
    EXPECT_EQ(psdReadLayerAt(document, 1)->parentId, inner->id);
    EXPECT_EQ(inner->parentId, outer->id);
    EXPECT_EQ(outer->parentId, -1);
    EXPECT_EQ(psdReadLayerAt(document, 4)->parentId, -1);
}

// Resolution 300 and 72 give 186; a guide at 3200 lies at 100; resource 1024 picks the layer.
TEST(PsdRead, ResourcesSetResolutionGuidesAndActiveLayer)
{
    psdfix::TFile f = psdReadRgbFile(4, 4);
    psdfix::TBytes res;
    // Each resolution is 16.16 fixed point. The two directions differ, and the document gets their
    // mean: (300 + 72) / 2 = 186.
    res.u32(300u << 16);
    res.u16(1);
    res.u16(2);
    res.u32(72u << 16);
    res.u16(1);
    res.u16(2);
    psdfix::resource(f.resources, 1005, res.b);
    psdfix::TBytes guides;
    // The header is the version, two grid spacings and the number of guides; each guide is then a
    // position in 32nds of a pixel and a direction byte. So 3200 / 32 = 100 and 16 / 32 = 0.5.
    guides.u32(1);
    guides.u32(576);
    guides.u32(576);
    guides.u32(2);
    guides.u32(3200);
    guides.u8(1);
    guides.u32(16);
    guides.u8(0);
    psdfix::resource(f.resources, 1032, guides.b);
    // Index 0 differs from the 1 that a file without this resource would give, so the expectation
    // fails if the resource is ignored.
    psdfix::resource(f.resources, 1024, {0x00, 0x00});
    f.layers = {psdReadSolid(0, 0, 1, 1, 0xFF000000u, "a"), psdReadSolid(0, 0, 1, 1, 0xFF000000u, "b")};

    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    EXPECT_EQ(document.getDpi(), 186u);
    ASSERT_EQ(document.guides().size(), 2u);
    EXPECT_EQ(document.guides()[0].position, 100.0);
    EXPECT_EQ(document.guides()[0].direction, 1);
    EXPECT_EQ(document.guides()[1].position, 0.5);
    EXPECT_EQ(document.getActiveIndex(), 0);
}

// Files without layer records load their merged image at the depth of their kind.
TEST(PsdRead, MergedImagesLoadAtTheirDepth)
{
    tolv::TPsdReadOptions options;
    {
        psdfix::TFile f;
        f.channels = 1;
        f.mode = 1;
        f.width = 2;
        f.height = 1;
        f.merged = {0x00, 0xC0};
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
        ASSERT_EQ(document.layers.count(), 1);
        tolv::CMangaLayer* layer = psdReadLayerAt(document, 0);
        EXPECT_EQ(layer->kind, tolv::CMangaLayer::kind8);
        EXPECT_EQ(layer->image8.getPixel8(0, 0), 255);
        EXPECT_EQ(layer->image8.getPixel8(1, 0), 0x3F);
    }
    {
        // Width 9: two bytes a row, the first pixel in the high bit of the first byte.
        psdfix::TFile f;
        f.channels = 1;
        f.mode = 0;
        f.depth = 1;
        f.width = 9;
        f.height = 1;
        f.merged = {0x81, 0x80};
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
        tolv::CMangaLayer* layer = psdReadLayerAt(document, 0);
        EXPECT_EQ(layer->kind, tolv::CMangaLayer::kind1);
        const uint8_t expected[9] = {1, 0, 0, 0, 0, 0, 0, 1, 1};
        for (int32_t x = 0; x < 9; ++x)
            EXPECT_EQ(layer->image1.getPixel1(x, 0), expected[x]) << x;
    }
    {
        // An RGB file with a fourth channel stays opaque; packed planes decode too.
        psdfix::TFile f;
        f.channels = 4;
        f.width = 2;
        f.height = 1;
        f.mergedCompression = 1;
        f.merged = {0, 2, 0, 2, 0, 2, 0, 2, 0xFF, 0x10, 0xFF, 0x20, 0x01, 0x30, 0x31, 0xFF, 0x00};
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
        tolv::CMangaLayer* layer = psdReadLayerAt(document, 0);
        EXPECT_EQ(layer->kind, tolv::CMangaLayer::kind32);
        // The fourth plane is a run of zeros (0xFF, 0x00), yet alpha stays 0xFF: here a fourth
        // channel is not taken as transparency, unlike in readPsdFlatImage32.
        EXPECT_EQ(layer->image32.getPixel32(0, 0), 0xFF102030u);
        EXPECT_EQ(layer->image32.getPixel32(1, 0), 0xFF102031u);
    }
    {
        psdfix::TFile f;
        f.channels = 1;
        f.mode = 2;
        f.width = 2;
        f.height = 1;
        // The palette is three tables of 256 bytes, red, green and blue, so index 1 finds its
        // colour at 1, 257 and 513.
        f.colourData.assign(768, 0);
        f.colourData[1] = 0xAA;
        f.colourData[256 + 1] = 0xBB;
        f.colourData[512 + 1] = 0xCC;
        f.merged = {0, 1};
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
        tolv::CMangaLayer* layer = psdReadLayerAt(document, 0);
        EXPECT_EQ(layer->image32.getPixel32(0, 0), 0xFF000000u);
        EXPECT_EQ(layer->image32.getPixel32(1, 0), 0xFFAABBCCu);
    }
}

// An 8-bit CMYK file without a profile converts by the formula and says so.
TEST(PsdRead, CmykWithoutProfileWarns)
{
    psdfix::TFile f;
    f.channels = 4;
    f.mode = 4;
    f.width = 1;
    f.height = 1;
    // CMYK samples are stored inverted: 0 is full ink and 255 none. Full cyan alone gives
    // 0xFF00FFFF.
    f.merged = {0, 255, 255, 255};
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    EXPECT_EQ(options.warnings, 1u);
    EXPECT_EQ(psdReadLayerAt(document, 0)->image32.getPixel32(0, 0), 0xFF00FFFFu);

    // The same description now gains a layer of full magenta while its merged image stays cyan, so
    // 0x40FF00FF shows that the layer was read. Id 3 is black here, and alpha is not inverted.
    f.layers = {psdReadLayer(0, 0, 1, 1,
                             {psdReadRaw(0, 1, 255), psdReadRaw(1, 1, 0), psdReadRaw(2, 1, 255), psdReadRaw(3, 1, 255),
                              psdReadRaw(-1, 1, 0x40)},
                             "cmyk")};
    tolv::CMangaDocument layered(nullptr, nullptr);
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), layered, options));
    EXPECT_EQ(psdReadLayerAt(layered, 0)->image32.getPixel32(0, 0), 0x40FF00FFu);
}

// A count of -3 reads three records; packed layer channels decode row by row.
TEST(PsdRead, NegativeCountAndPackedChannels)
{
    psdfix::TFile f = psdReadRgbFile(2, 2);
    // Compression word 1, row lengths 2 and 3, then the rows. In a packed row a control byte n
    // above 128 repeats the next byte 257 - n times, so 0xFF, 0x55 is two of 0x55; an n below 128
    // copies n + 1 bytes, so 0x01 copies 0x66 and 0x77.
    const psdfix::TChannel packed{0, {0, 1, 0, 2, 0, 3, 0xFF, 0x55, 0x01, 0x66, 0x77}, true};
    for (int i = 0; i < 3; ++i) {
        psdfix::TLayer l = psdReadSolid(0, 0, 2, 2, 0xFF000000u, "x");
        l.channels[0] = packed;
        f.layers.push_back(l);
    }
    f.layerCount = -3;
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    ASSERT_EQ(document.layers.count(), 3);
    // The last layer comes out right only if the packed data of the two before it was stepped over
    // exactly.
    tolv::CMangaLayer* layer = psdReadLayerAt(document, 2);
    EXPECT_EQ(layer->image32.getPixel32(0, 0), 0xFF550000u);
    EXPECT_EQ(layer->image32.getPixel32(1, 0), 0xFF550000u);
    EXPECT_EQ(layer->image32.getPixel32(0, 1), 0xFF660000u);
    EXPECT_EQ(layer->image32.getPixel32(1, 1), 0xFF770000u);
}

// Each byte comes from the last channel of its id, plain or packed alike; a user mask (-2) and an
// id of no colour (3) take no part. The record covering the whole canvas and the one beside the
// origin read alike.
TEST(PsdRead, LastChannelOfEachIdGivesItsByte)
{
    psdfix::TFile f = psdReadRgbFile(3, 2);
    // Green packed: row 0 a run of three 0x40, row 1 the literal 7, 8, 9.
    const psdfix::TChannel green{1, {0, 1, 0, 2, 0, 4, 0xFE, 0x40, 0x02, 7, 8, 9}, true};
    // Red comes twice, so 0x10 to 0x15 replaces 1 to 6. The mask holds one byte where the plain
    // colour channels hold six, so the reader has to step by each channel's own length to find the
    // next one.
    const std::vector<psdfix::TChannel> channels = {
        {0, {1, 2, 3, 4, 5, 6}, false},
        green,
        {0, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15}, false},
        {-2, {0xAA}, false},
        {3, {9, 9, 9, 9, 9, 9}, false},
        {2, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25}, false},
        {-1, {0xFF, 0x80, 0x00, 0xFF, 0x01, 0x02}, false},
    };
    // The first record matches the 3 x 2 canvas exactly; the second has the same size but starts
    // on row 1, so its last row falls below the canvas.
    f.layers.push_back(psdReadLayer(0, 0, 2, 3, channels, "whole"));
    f.layers.push_back(psdReadLayer(1, 0, 3, 3, channels, "lower"));
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    ASSERT_EQ(document.layers.count(), 2);
    // Pixel (1, 0) takes the second byte of each plane: alpha 0x80, red 0x11, green 0x40, blue
    // 0x21. Where alpha is 0 the colour is kept and not cleared, as in 0x00124022.
    const uint32_t expected[2][3] = {{0xFF104020u, 0x80114021u, 0x00124022u}, {0xFF130723u, 0x01140824u, 0x02150925u}};
    tolv::CMangaLayer* whole = psdReadLayerAt(document, 0);
    tolv::CMangaLayer* lower = psdReadLayerAt(document, 1);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(psdReadCanvasPixel(whole, x, y), expected[y][x]) << x << "," << y;
            EXPECT_EQ(psdReadCanvasPixel(lower, x, y + 1), expected[y][x]) << x << "," << y;
        }
    EXPECT_EQ(psdReadCanvasPixel(lower, 1, 0), 0u);
}

// A record of three channels across tiles away from the origin: opaque inside it, nothing
// around it in the tiles it meets.
TEST(PsdRead, ThreeChannelsAcrossTilesAreOpaqueInsideTheirRecord)
{
    psdfix::TFile f = psdReadRgbFile(300, 2);
    Bytes red(400);
    // The record is 200 columns by 2 rows, and column x holds x - 69 in both: x = 127 gives 58 =
    // 0x3A and x = 269 gives 200 = 0xC8.
    for (size_t i = 0; i < red.size(); ++i)
        red[i] = uint8_t(i % 200 + 1);
    f.layers.push_back(
        psdReadLayer(0, 70, 2, 270, {{0, red, false}, psdReadRaw(1, 400, 0), psdReadRaw(2, 400, 5)}, "band"));
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(psdReadBytes(psdfix::build(f), document, options));
    tolv::CMangaLayer* band = psdReadLayerAt(document, 0);
    // Columns 69 and 270 touch the record's edges: setting alpha for a whole tile would turn them
    // opaque. Columns 127 and 128 are neighbours across a multiple of 128 and must continue the
    // ramp without a jump.
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(psdReadCanvasPixel(band, 69, y), 0u);
        EXPECT_EQ(psdReadCanvasPixel(band, 70, y), 0xFF010005u);
        EXPECT_EQ(psdReadCanvasPixel(band, 127, y), 0xFF3A0005u);
        EXPECT_EQ(psdReadCanvasPixel(band, 128, y), 0xFF3B0005u);
        EXPECT_EQ(psdReadCanvasPixel(band, 269, y), 0xFFC80005u);
        EXPECT_EQ(psdReadCanvasPixel(band, 270, y), 0u);
        EXPECT_EQ(psdReadCanvasPixel(band, 299, y), 0u);
    }
}

// Every malformed file fails and leaves the caller's document as it was.
TEST(PsdRead, MalformedFilesChangeNothing)
{
    psdfix::TFile good = psdReadRgbFile(4, 3);
    good.layers = {psdReadSolid(0, 0, 2, 2, 0xFF112233u, "a"), psdReadSolid(1, 1, 2, 2, 0x80445566u, "b")};
    const Bytes base = psdfix::build(good);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // Each edit works on a fresh copy of the good file, so a case holds one fault and edits do not
    // add up.
    const auto edited = [&](const char* what, const std::function<void(psdfix::TFile&)>& edit) {
        psdfix::TFile f = good;
        edit(f);
        cases.push_back({what, psdfix::build(f)});
    };
    edited("16 bits", [](psdfix::TFile& f) { f.depth = 16; });
    edited("mode 7", [](psdfix::TFile& f) { f.mode = 7; });
    edited("zero width", [](psdfix::TFile& f) { f.width = 0; });
    edited("width beyond 32760", [](psdfix::TFile& f) { f.width = 40000; });
    edited("no channels", [](psdfix::TFile& f) { f.channels = 0; });
    edited("huge layer", [](psdfix::TFile& f) { f.layers[0].right = 70000; });
    edited("inverted layer", [](psdfix::TFile& f) { f.layers[0].bottom = -5; });
    edited("zip channel", [](psdfix::TFile& f) { f.layers[0].channels[0] = {0, {0, 2, 1, 1, 1, 1}, true}; });
    // The first row states three bytes, but its control byte 0x05 asks for six literals and just
    // two follow.
    edited("broken packed row", [](psdfix::TFile& f) {
        f.layers[0].channels[0] = {0, {0, 1, 0, 3, 0, 2, 0x05, 1, 2, 0xFF, 7}, true};
    });
    edited("channel longer than its data", [](psdfix::TFile& f) { f.layers[1].channels[3].raw.resize(2); });
    edited("layer count beyond 1024", [](psdfix::TFile& f) { f.layerCount = 2000; });
    Bytes signature = base;
    signature[0] = 'X';
    cases.push_back({"signature", signature});
    // The merged image (the last 36 bytes behind its compression word) is not needed for the layers,
    // but a file cut inside it is refused as well.
    for (size_t cut : {size_t(0), size_t(10), size_t(26), size_t(40), base.size() / 2, base.size() - 36 - 10,
                       base.size() - 37, base.size() - 20, base.size() - 1})
        cases.push_back({"cut", Bytes(base.begin(), base.begin() + std::ptrdiff_t(cut))});
    Bytes section = base;
    section[26 + 4 + 4 + 3] = 0xFF; // layer section length far past the end
    cases.push_back({"section length", section});

    for (const Case& c : cases) {
        // The document starts with a size, resolution and single layer that differ from the good
        // file's 4 x 3 and two layers, so a read that changed one of them before failing would
        // show.
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(document.reset(5, 7, 1));
        document.setDpi(123);
        tolv::TPsdReadOptions options;
        EXPECT_FALSE(psdReadBytes(c.bytes, document, options)) << c.what;
        EXPECT_EQ(document.width, 5) << c.what;
        EXPECT_EQ(document.height, 7) << c.what;
        EXPECT_EQ(document.getDpi(), 123u) << c.what;
        ASSERT_EQ(document.layers.count(), 1) << c.what;
        EXPECT_EQ(psdReadLayerAt(document, 0)->kind, tolv::CMangaLayer::kind8) << c.what;
    }
    // The unedited bytes do load, so the refusals above come from the edits and not from a fault
    // in the base.
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    EXPECT_TRUE(psdReadBytes(base, document, options));
    EXPECT_FALSE(tolv::readPsd(u"/nonexistent/file.psd", document, options, nullptr));
}

// A refusal names the feature the reader does not take, or the byte where the file is damaged.
TEST(PsdRead, RefusalsSayWhy)
{
    using tolv::TOpenFailure;
    using tolv::TOpenFeature;
    psdfix::TFile good = psdReadRgbFile(4, 3);
    good.layers = {psdReadSolid(0, 0, 2, 2, 0xFF112233u, "a")};
    const Bytes base = psdfix::build(good);
    struct Case {
        const char* what;
        Bytes bytes;
        TOpenFailure failure;
        TOpenFeature feature;
        uint64_t offset;
    };
    std::vector<Case> cases;
    // The offset defaults to 0, which is also what refusals for an unsupported feature or for size
    // are expected to report; damage reports a position.
    const auto edited = [&](const char* what, const std::function<void(psdfix::TFile&)>& edit, TOpenFailure failure,
                            TOpenFeature feature, uint64_t offset = 0) {
        psdfix::TFile f = good;
        edit(f);
        cases.push_back({what, psdfix::build(f), failure, feature, offset});
    };
    const TOpenFailure unsupported = TOpenFailure::unsupported;
    const TOpenFailure damaged = TOpenFailure::damaged;
    edited(
        "16 bits", [](psdfix::TFile& f) { f.depth = 16; }, unsupported, TOpenFeature::depth16);
    edited(
        "32 bits", [](psdfix::TFile& f) { f.depth = 32; }, unsupported, TOpenFeature::depth32);
    edited(
        "multichannel", [](psdfix::TFile& f) { f.mode = 7; }, unsupported, TOpenFeature::colourModeMultichannel);
    edited(
        "duotone", [](psdfix::TFile& f) { f.mode = 8; }, unsupported, TOpenFeature::colourModeDuotone);
    edited(
        "Lab", [](psdfix::TFile& f) { f.mode = 9; }, unsupported, TOpenFeature::colourModeLab);
    edited(
        "mode 6", [](psdfix::TFile& f) { f.mode = 6; }, unsupported, TOpenFeature::colourModeOther);
    edited(
        "ZIP layer channel",
        [](psdfix::TFile& f) {
            f.layers[0].channels[0] = {0, {0, 2, 1, 1, 1, 1}, true};
        },
        unsupported, TOpenFeature::zipChannels);
    edited(
        "ZIP with prediction",
        [](psdfix::TFile& f) {
            f.layers[0].channels[1] = {1, {0, 3, 1, 1}, true};
        },
        unsupported, TOpenFeature::zipChannels);
    // The layers alone would be enough for the document, yet a ZIP merged image behind them still
    // refuses the file.
    edited(
        "ZIP merged image behind layers", [](psdfix::TFile& f) { f.mergedCompression = 2; }, unsupported,
        TOpenFeature::zipChannels);
    edited(
        "ZIP merged image of a flat file",
        [](psdfix::TFile& f) {
            f.layers.clear();
            f.mergedCompression = 2;
        },
        unsupported, TOpenFeature::zipChannels);
    edited(
        "too wide", [](psdfix::TFile& f) { f.width = 40000; }, TOpenFailure::tooLarge, TOpenFeature::none);
    edited(
        "layer count beyond 1024", [](psdfix::TFile& f) { f.layerCount = 2000; }, TOpenFailure::tooLarge,
        TOpenFeature::none);
    // Offsets: the header is 26 bytes, then the empty colour data and resource lengths (4 + 4), the
    // section and info lengths (4 + 4) and the layer count (2): the first record starts at 44.
    edited(
        "no channels", [](psdfix::TFile& f) { f.channels = 0; }, damaged, TOpenFeature::none, 12);
    // The depth word lies at 22, behind the signature (4), version (2), reserved bytes (6),
    // channel count (2), height (4) and width (4). A bitmap must have depth 1, so the good file's
    // 8 gets the blame, not the mode at 24.
    edited(
        "bitmap of 8 bits", [](psdfix::TFile& f) { f.mode = 0; }, damaged, TOpenFeature::none, 22);
    edited(
        "inverted layer", [](psdfix::TFile& f) { f.layers[0].bottom = -5; }, damaged, TOpenFeature::none, 44);
    // Version 2 is a real format that is not taken, so it is unsupported; version 3 counts as
    // damage at byte 4, where the version word starts.
    Bytes large = base;
    large[5] = 2;
    cases.push_back({"large document format", large, unsupported, TOpenFeature::largeDocumentFormat, 0});
    Bytes version = base;
    version[5] = 3;
    cases.push_back({"version 3", version, damaged, TOpenFeature::none, 4});
    Bytes signature = base;
    signature[1] = 'b';
    cases.push_back({"signature", signature, damaged, TOpenFeature::none, 0});
    // Cut inside the layer section, whose stated length then runs past the end: the damage is where
    // the file was cut, not where the length stands.
    for (size_t cut : {size_t(48), size_t(60)})
        cases.push_back({"cut in the layer section", Bytes(base.begin(), base.begin() + std::ptrdiff_t(cut)), damaged,
                         TOpenFeature::none, cut});
    // The merged image is the last 4 x 3 x 3 = 36 bytes, so both cuts fall within its samples. The
    // expected offset is the length of what remains.
    for (size_t cut : {base.size() - 1, base.size() - 30})
        cases.push_back({"cut in the merged image", Bytes(base.begin(), base.begin() + std::ptrdiff_t(cut)), damaged,
                         TOpenFeature::none, cut});

    for (const Case& c : cases) {
        tolv::CMangaDocument document(nullptr, nullptr);
        tolv::TPsdReadOptions options;
        EXPECT_FALSE(psdReadBytes(c.bytes, document, options)) << c.what;
        EXPECT_EQ(options.problem.failure, c.failure) << c.what;
        EXPECT_EQ(options.problem.feature, c.feature) << c.what;
        EXPECT_EQ(options.problem.offset, c.offset) << c.what;
    }
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    // A failure as if left from an earlier read is put in first: a successful read has to clear
    // it.
    options.problem.failure = TOpenFailure::damaged;
    EXPECT_TRUE(psdReadBytes(base, document, options));
    EXPECT_EQ(options.problem.failure, TOpenFailure::none);
}

// A FIFO named like a PSD, and a folder, are refused at once by the read, the probe and the flat reads,
// where opening the FIFO would wait for a writer for ever; the document is left as it was.
TEST(PsdRead, APathThatNamesNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("x.psd");
    // Mode 0600 lets the owner read and write, so the refusal is not for want of permission.
    // encodeName turns the name into the bytes the system call takes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(document.reset(4, 3, tolv::CMangaLayer::kind32));
        tolv::TPsdReadOptions options;
        // A fault here can show as a test that does not end, not as a failed expectation.
        EXPECT_FALSE(tolv::readPsd(path.toStdU16String(), document, options, nullptr));
        EXPECT_EQ(document.width, 4);
        tolv::TPsdSummary summary;
        EXPECT_FALSE(tolv::probePsdSummary(path.toStdU16String(), summary));
        tolv::CImage32 flat;
        EXPECT_FALSE(tolv::readPsdFlatImage32(path.toStdU16String(), flat));
    }
}
