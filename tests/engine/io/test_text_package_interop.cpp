// Packages made by Python's zipfile (stored and deflated entries) with PNG entries written by
// ImageMagick import to the expected layers and pixels. Skipped when the tools are not installed.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/io/text_package.h"
#include "tests/support/interop_tools.h"

namespace {

// Run with "-c", so the arguments start at argv[1]. The id is 'Cap' but the entry is text_cap.png,
// so the text pixels arrive only if the import matches the two despite the case.
const char* const packageInteropMake = R"(
import sys, zipfile, json
canvas, text, out = sys.argv[1], sys.argv[2], sys.argv[3]
mode = zipfile.ZIP_DEFLATED if sys.argv[4] == 'deflated' else zipfile.ZIP_STORED
items = {'body': {'items': [{'text': 'caption', 'id': 'Cap', 'position': {'x': 7, 'y': 9}, 'fgcolor': '#336699'}]}}
with zipfile.ZipFile(out, 'w', mode) as z:
    z.writestr('version', 'v3.0')
    z.write(canvas, 'canvas.png')
    z.writestr('text.json', json.dumps(items))
    z.write(text, 'text_cap.png')
)";

} // namespace

TEST(TextPackageInterop, ZipfileAndImageMagickPackagesImport)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasPython("zipfile") && interop::hasImageMagick(), "Python or ImageMagick");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString canvas = dir.filePath("canvas.png");
    const QString text = dir.filePath("text.png");
    // The gradient changes from row to row, so rows imported in the wrong order fail the
    // comparison.
    ASSERT_EQ(
        interop::run(REDUD_IMAGEMAGICK_CONVERT, {"-size", "6x4", "gradient:red-blue", "-depth", "8", canvas}).exitCode,
        0);
    // The PNG32: prefix forces an RGBA file, which keeps the half alpha in a channel of its own.
    ASSERT_EQ(interop::run(REDUD_IMAGEMAGICK_CONVERT,
                           {"-size", "3x2", "xc:#336699", "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%",
                            "-depth", "8", "PNG32:" + text})
                  .exitCode,
              0);
    const std::vector<uint32_t> canvasPixels = interop::magickPixels(canvas);
    const std::vector<uint32_t> textPixels = interop::magickPixels(text);
    // The loops below index these vectors without a check, so a wrong size has to end the test
    // here.
    ASSERT_EQ(canvasPixels.size(), 24u);
    ASSERT_EQ(textPixels.size(), 6u);
    for (const char* mode : {"stored", "deflated"}) {
        const QString package = dir.filePath(QString("package_%1.dci").arg(mode));
        ASSERT_EQ(interop::run(REDUD_PYTHON3, {"-c", packageInteropMake, canvas, text, package, mode}).exitCode, 0);
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_EQ(tolv::importCanvasTextPackage(document, package.toStdU16String(), nullptr), tolv::PACKAGE_OK) << mode;
        ASSERT_EQ(document.layers.count(), 2);
        EXPECT_EQ(document.width, 6);
        // p runs row by row: p = 8 is x 2, y 1. The OR makes the layer's pixel opaque, so only its
        // colour is compared.
        for (int32_t p = 0; p < 24; ++p)
            EXPECT_EQ(document.layers.at(0)->image32.getPixel32(p % 6, p / 6) | 0xFF000000u, canvasPixels[size_t(p)])
                << mode << " " << p;
        // The name comes from the item's 'text', not its id, and the colour gains full alpha
        // although the JSON gives none.
        const tolv::CMangaLayer* layer = document.layers.at(1);
        EXPECT_EQ(layer->attributes.name, u"caption");
        EXPECT_EQ(layer->tofsx, 7);
        EXPECT_EQ(layer->tofsy, 9);
        EXPECT_EQ(layer->textStyle.color, 0xFF336699u);
        // No OR here: the half alpha has to survive the import too.
        for (int32_t p = 0; p < 6; ++p)
            EXPECT_EQ(layer->image32.getPixel32(p % 3, p / 3), textPixels[size_t(p)]) << mode << " " << p;
    }
}
