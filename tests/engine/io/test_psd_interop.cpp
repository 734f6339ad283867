// Interoperability with independent PSD tools: files our writer makes open in psd-tools with the
// same layers and merged image and in ImageMagick with the same merged image and layer count;
// files ImageMagick and psd-tools write open in ours with the pixels those tools decode.
// Skipped when the tools are not installed (scripts/setup installs them).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"
#include "tests/support/interop_tools.h"

namespace {

// The merged image as the document composites it on transparency.
std::vector<uint32_t> psdInteropComposite(tolv::CMangaDocument& document)
{
    // One band of 128 rows is reused for the whole document, so its rows must be copied out before
    // the next band is rendered into it.
    tolv::CImage32 band;
    band.resize(document.width, 128);
    tolv::TRenderOptions options;
    options.background = 0;
    std::vector<uint32_t> pixels;
    // The outer test stops after the last band that holds document rows, the inner one cuts that
    // band short. A height of 200 takes bands 0 and 1 and copies 128 + 72 rows; a height of 8
    // takes 8 rows of band 0.
    for (int32_t n = 0; n * 128 < document.height; ++n) {
        tolv::renderDocumentBand(document, band, options, n, 0);
        for (int32_t y = 0; y < 128 && n * 128 + y < document.height; ++y)
            pixels.insert(pixels.end(), band.rowRead(y), band.rowRead(y) + document.width);
    }
    return pixels;
}

// A document with a 32-bit layer, an 8-bit layer in colour, a group holding a hidden multiply
// layer at half opacity, and a shifted layer.
void psdInteropDocument(tolv::CMangaDocument& document)
{
    // Fatal gtest assertions need a function returning void, so the document is filled through a
    // reference instead of being returned.
    ASSERT_TRUE(document.clearToEmpty(16, 8));
    int32_t index = -1;
    tolv::CMangaLayer* base = document.addLayer32(index, false, false);
    base->setName(u"base");
    // The opaque base covers the whole canvas, so every merged pixel is opaque. That lets the test
    // compare merged images exactly, without the tolerance that semi-transparent pixels need.
    base->image32.fillRect(0, 0, 16, 8, 0xFF204060u);
    tolv::CMangaLayer* ink = document.addLayer8(index, false, 0);
    ink->setName(u"ink");
    ink->attributes.color = 0xFF0000FFu;
    // The rectangle is x, y, width, height, which psd-tools reports as the bounds 2,1,7,4. The
    // 8-bit value acts as coverage of the layer colour: 200 in blue reads back as c80000ff.
    ink->image8.fillRect(2, 1, 5, 3, 200);
    tolv::CMangaLayer* child = document.addLayer32(index, false, false);
    child->setName(u"child");
    child->image32.fillRect(8, 2, 4, 4, 0xFFFF8000u);
    // Being hidden, the child adds nothing to the merged image, and psd-tools reports 0,0,0,0 as
    // the bounds of its group.
    child->attributes.visible = 0;
    child->attributes.alpha = 128;
    // Mode 2 must arrive as MULTIPLY, and mode 7 on the top layer as SCREEN.
    child->attributes.mode = 2;
    // The folder is added after its child and takes it in through parentId below. The psd-tools
    // listing names the group first and then the child.
    tolv::CMangaLayer* group = document.addFolder(index, false);
    group->setName(u"grp");
    child->parentId = group->id;
    tolv::CMangaLayer* top = document.addLayer32(index, false, false);
    top->setName(u"top");
    top->image32.fillRect(12, 5, 3, 2, 0x8000FF00u);
    top->attributes.mode = 7;
}

// Prints one line per layer and then a single line with all merged pixels, so callers can find the
// merged image as the last line. Pixels are written as alpha, red, green, blue in hex, the order
// of our 32-bit values. The sampled pixel (0, 0) belongs to the layer's own image, so it is the
// top left corner of its bounds, not of the canvas. A group gets '-' instead.
const char* const psdInteropDescribe = R"(
import sys
from psd_tools import PSDImage
p = PSDImage.open(sys.argv[1])
for l in p.descendants():
    parent = l.parent.name if l.parent is not p else '-'
    mode = l._record.blend_mode.name
    px = '-'
    if l.kind != 'group':
        im = l.topil()
        if im is not None:
            r, g, b, a = im.convert('RGBA').getpixel((0, 0))
            px = '%02x%02x%02x%02x' % (a, r, g, b)
    print('%s|%s|%d|%d|%s|%d,%d,%d,%d|%s|%s' % ((l.name, l.kind, l.visible, l.opacity, mode) + tuple(l.bbox) + (parent, px)))
im = p.topil().convert('RGBA')
print(' '.join('%02x%02x%02x%02x' % (a, r, g, b) for (r, g, b, a) in im.getdata()))
)";

} // namespace

TEST(PsdInterop, OurFilesOpenInPsdToolsAndImageMagick)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasPython("psd_tools, PIL") && interop::hasImageMagick(),
                             "psd-tools or ImageMagick");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    psdInteropDocument(document);
    const std::vector<uint32_t> merged = psdInteropComposite(document);
    // Eight lowercase hex digits padded with zeros, exactly as the script prints them, because the
    // comparison below is between strings.
    QStringList mergedWords;
    for (const uint32_t p : merged)
        mergedWords << QString("%1").arg(p, 8, 16, QChar('0'));

    // Both settings are written from the same document and must read back the same, so the
    // expected values are prepared once, before the loop.
    for (const uint8_t compress : {uint8_t(1), uint8_t(0)}) {
        tolv::TPsdWriteOptions options;
        options.compress = compress;
        const QString path = dir.filePath("ours.psd");
        ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));

        const interop::TRun run = interop::run(REDUD_PYTHON3, {"-c", psdInteropDescribe, path});
        ASSERT_EQ(run.exitCode, 0);
        // Trimming removes the final line break, which would otherwise add an empty seventh entry.
        // Six lines are five layers and the merged image.
        QStringList lines = QString::fromUtf8(run.out).trimmed().split('\n');
        ASSERT_EQ(lines.size(), 6);
        // Bottom first, as psd-tools lists them: name, kind, visibility, opacity, the record's blend
        // key, bounds (a group's are those of its visible children), parent, first pixel of the
        // layer's own image.
        const QStringList expected = {
            "base|pixel|1|255|NORMAL|0,0,16,8|-|ff204060", "ink|pixel|1|255|NORMAL|2,1,7,4|-|c80000ff",
            "grp|group|1|255|PASS_THROUGH|0,0,0,0|-|-",    "child|pixel|0|128|MULTIPLY|8,2,12,6|grp|ffff8000",
            "top|pixel|1|255|SCREEN|12,5,15,7|-|8000ff00",
        };
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString());
        EXPECT_EQ(lines[5].split(' '), mergedWords);

        // Five layers make six records, because a group is closed by a record of its own: base,
        // ink, group end, child, group, top.
        const interop::TRun identify = interop::run(REDUD_IMAGEMAGICK_IDENTIFY, {path});
        ASSERT_EQ(identify.exitCode, 0);
        // The merged image and one image per layer record (the group's two records included).
        EXPECT_EQ(QString::fromUtf8(identify.out).trimmed().split('\n').size(), 1 + 6);
        // Index 0 is the merged image in ImageMagick's reading; the layer records follow from 1.
        EXPECT_EQ(interop::magickPixels(path + "[0]"), merged);
    }
}

// Semi-transparent pixels of the merged image read back in both tools with their colour and
// transparency, within the rounding of colours stored over white (at most 255 / (2 x alpha) + 1).
TEST(PsdInterop, MergedTransparencyReadsTheSameInPsdToolsAndImageMagick)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasPython("psd_tools, PIL") && interop::hasImageMagick(),
                             "psd-tools or ImageMagick");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.clearToEmpty(6, 1));
    document.checkerBG = 1;
    int32_t index = -1;
    tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
    // The alphas are 255, 128, 40, 10, 0 and 192, so the colour tolerance below is tried from its
    // smallest value up to 13, and once with no colour to compare.
    const uint32_t pixels[6] = {0xFF804020u, 0x80804020u, 0x28C840F0u, 0x0A10E070u, 0x00000000u, 0xC0FFFFFFu};
    for (int32_t x = 0; x < 6; ++x)
        layer->image32.setPixel(x, 0, pixels[x]);
    document.addLayer32(index, false, false)->setName(u"empty");
    const std::vector<uint32_t> merged = psdInteropComposite(document);
    const QString path = dir.filePath("alpha.psd");
    for (const uint8_t compress : {uint8_t(1), uint8_t(0)}) {
        tolv::TPsdWriteOptions options;
        options.compress = compress;
        ASSERT_TRUE(tolv::writePsd(path.toStdU16String(), document, options, nullptr, nullptr, nullptr));
        const interop::TRun run = interop::run(REDUD_PYTHON3, {"-c", psdInteropDescribe, path});
        ASSERT_EQ(run.exitCode, 0);
        // Only the last line matters here; the layer lines before it are not checked.
        const QStringList words = QString::fromUtf8(run.out).trimmed().split('\n').last().split(' ');
        std::vector<uint32_t> theirs;
        for (const QString& word : words)
            theirs.push_back(word.toUInt(nullptr, 16));
        const std::vector<uint32_t> magick = interop::magickPixels(path + "[0]");
        // These sizes are fatal checks because the loop below uses one index for all three
        // vectors.
        ASSERT_EQ(theirs.size(), merged.size());
        ASSERT_EQ(magick.size(), merged.size());
        for (size_t i = 0; i < merged.size(); ++i) {
            const int32_t alpha = int32_t(merged[i] >> 24);
            EXPECT_EQ(theirs[i] >> 24, merged[i] >> 24) << "psd-tools pixel " << i;
            EXPECT_EQ(magick[i] >> 24, merged[i] >> 24) << "ImageMagick pixel " << i;
            // A fully transparent pixel has no colour to recover, and the tolerance below would
            // divide by zero.
            if (alpha == 0)
                continue;
            // Undoing the blend over white scales a rounding error of one half by 255 / alpha.
            // Alpha 10 allows 255 / 20 = 12, plus 1, so 13; alpha 40 allows 3 + 1 = 4; from alpha
            // 128 up only 1 is left.
            const int32_t tolerance = 255 / (2 * alpha) + 1;
            // Covers blue, green and red; alpha has already been compared exactly above.
            for (int32_t shift = 0; shift < 24; shift += 8) {
                const int32_t ours = int32_t(merged[i] >> shift & 0xFF);
                EXPECT_NEAR(int32_t(theirs[i] >> shift & 0xFF), ours, tolerance) << "psd-tools pixel " << i;
                EXPECT_NEAR(int32_t(magick[i] >> shift & 0xFF), ours, tolerance) << "ImageMagick pixel " << i;
            }
        }
    }
}

TEST(PsdInterop, OtherToolsFilesOpenInOurs)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasPython("psd_tools, PIL") && interop::hasImageMagick(),
                             "psd-tools or ImageMagick");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ImageMagick writes one layer record even for a single image; every record is a 32-bit layer.
    struct Case {
        const char* name;
        QStringList make;
        int32_t layers;
        int32_t kind;
    };
    // In the layered case the first image, plain orange, becomes the merged image and only the two
    // gradients become layers, hence 2.
    const Case cases[] = {
        {"rgb.psd", {"-size", "5x4", "gradient:red-blue"}, 1, tolv::CMangaLayer::kind32},
        {"gray.psd", {"-size", "5x4", "gradient:white-black", "-colorspace", "Gray"}, 1, tolv::CMangaLayer::kind32},
        {"cmyk.psd", {"-size", "5x4", "gradient:cyan-yellow", "-colorspace", "CMYK"}, 1, tolv::CMangaLayer::kind32},
        {"layered.psd",
         {"-size", "5x4", "xc:orange", "(", "-size", "5x4", "gradient:red-blue", ")", "(", "-size", "5x4",
          "gradient:green-black", ")"},
         2,
         tolv::CMangaLayer::kind32},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_EQ(interop::run(REDUD_IMAGEMAGICK_CONVERT, c.make + QStringList({"-depth", "8", path})).exitCode, 0);
        tolv::CMangaDocument document(nullptr, nullptr);
        tolv::TPsdReadOptions options;
        ASSERT_TRUE(tolv::readPsd(path.toStdU16String(), document, options, nullptr)) << c.name;
        // Fatal, because the loop below fetches layers by index up to the expected count.
        ASSERT_EQ(document.layers.count(), c.layers) << c.name;
        EXPECT_EQ(document.width, 5);
        EXPECT_EQ(document.height, 4);
        for (int32_t i = 0; i < c.layers; ++i) {
            tolv::CMangaLayer* layer = document.layers.at(i);
            EXPECT_EQ(layer->kind, c.kind) << c.name;
            // With several layers, layer i is image i + 1, since image 0 is the merged one. With a
            // single layer the merged image serves as the reference.
            const QString source = c.layers == 1 ? path + "[0]" : QString("%1[%2]").arg(path).arg(i + 1);
            const std::vector<uint32_t> theirs = interop::magickPixels(source);
            ASSERT_EQ(theirs.size(), 20u) << c.name;
            for (int32_t p = 0; p < 20; ++p) {
                const uint32_t t = theirs[size_t(p)];
                uint32_t ours = 0;
                // An 8-bit layer stores ink, 0 for white, so the grey is 255 minus the value.
                // Multiplying by 0x010101 copies it into red, green and blue: a stored 178 gives
                // 77 = 0x4D and the pixel 0xFF4D4D4D.
                if (layer->kind == tolv::CMangaLayer::kind8)
                    ours = 0xFF000000u | uint32_t(255 - layer->image8.getPixel8(p % 5, p / 5)) * 0x010101u;
                else
                    ours = layer->image32.getPixel32(p % 5, p / 5);
                // Going up to shift 24 includes alpha. Each byte may differ by 1, since both sides
                // round their own conversions.
                for (int32_t shift = 0; shift < 32; shift += 8)
                    EXPECT_NEAR(int32_t(ours >> shift & 0xFF), int32_t(t >> shift & 0xFF), 1)
                        << c.name << " pixel " << p << " shift " << shift;
            }
        }
    }

    // psd-tools writes merged images without layer records: RGB with alpha (opaque in ours) and grey.
    const QString rgb = dir.filePath("pt_rgb.psd");
    const QString gray = dir.filePath("pt_gray.psd");
    // One pixel, (2, 1), has alpha 128 and a colour of its own, to show what happens to alpha in a
    // file without layers.
    const char* make = R"(
import sys
from PIL import Image
from psd_tools import PSDImage
im = Image.new('RGBA', (6, 4), (10, 20, 30, 255))
im.putpixel((2, 1), (200, 100, 50, 128))
PSDImage.frompil(im).save(sys.argv[1])
PSDImage.frompil(Image.new('L', (6, 4), 77)).save(sys.argv[2])
)";
    ASSERT_EQ(interop::run(REDUD_PYTHON3, {"-c", make, rgb, gray}).exitCode, 0);
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    ASSERT_TRUE(tolv::readPsd(rgb.toStdU16String(), document, options, nullptr));
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.layers.at(0)->image32.getPixel32(0, 0), 0xFF0A141Eu);
    // 200, 100, 50 is C8 64 32: the colour arrives unchanged while the alpha of 128 is replaced by
    // 255.
    EXPECT_EQ(document.layers.at(0)->image32.getPixel32(2, 1), 0xFFC86432u);
    // The document still holds the RGB image. Reading again has to replace that layer, as layer 0
    // is now expected to be an 8-bit one.
    ASSERT_TRUE(tolv::readPsd(gray.toStdU16String(), document, options, nullptr));
    ASSERT_EQ(document.layers.at(0)->kind, tolv::CMangaLayer::kind8);
    // Grey 77 is held as ink, 255 - 77 = 178, here in the last pixel of the 6 x 4 image.
    EXPECT_EQ(document.layers.at(0)->image8.getPixel8(5, 3), 255 - 77);
}
