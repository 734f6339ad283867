/*
 * Checks PNG files and documents against each other in both directions: a PNG read from memory is
 * applied to a document, and a document is exported in several depths, with opaque or transparent
 * backgrounds and with or without a colour profile. Exported files are decoded by libpng's
 * simplified reader, so a mistake shared by the engine's own writer and reader would still show;
 * the engine's reader is used on an export where the profile's bytes and name are compared. Tests
 * that write files do so in a temporary folder of their own.
 */
#include "engine/io/png_document.h"

#include <gtest/gtest.h>
#include <png.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/png_write.h"
#include "engine/io/png_read.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/engine/tile/png_fixture.h"

namespace {

// What libpng's simplified reader sees in a file: its header and its pixels as RGBA.
struct TPngDocumentDecoded {
    // Stays false until the whole picture has decoded. The other fields may already be filled when
    // it is false, so callers check it before they index the pixels.
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_byte colourType = 0;
    png_byte depth = 0;
    bool hasIccp = false;
    std::vector<uint8_t> rgba;
};

TPngDocumentDecoded pngDocumentDecode(const QString& path)
{
    TPngDocumentDecoded out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = file.readAll();
    // The 8-byte signature and the IHDR chunk (4 length, 4 type, 13 data, 4 CRC) make 33 bytes.
    // Within them the depth is at 8 + 8 + 4 + 4 = 24, after width and height, and the colour type
    // follows at 25. They are taken from the raw bytes because the decoded RGBA no longer tells
    // how the file stored its pixels.
    if (bytes.size() < 33)
        return out;
    out.depth = png_byte(bytes[24]);
    out.colourType = png_byte(bytes[25]);
    out.hasIccp = bytes.indexOf("iCCP") >= 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), size_t(bytes.size())))
        return out;
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: 5 x
    // 300 in RGBA takes 6000 bytes. The row stride of 0 passed below means rows packed without
    // gaps.
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    return out;
}

// A document of one 32-bit layer with a red pixel at (x, y).
void pngDocumentMake(tolv::CMangaDocument& document, int32_t w, int32_t h, int32_t x, int32_t y)
{
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // goes on, marked as failed.
    ASSERT_TRUE(document.reset(w, h, 2));
    tolv::CMangaLayer* layer = document.layers.at(0);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(x, y, 0xffff0000u);
}

} // namespace

// A read PNG becomes the document: its size, depth, resolution and embedded profile.
TEST(PngDocument, ReadImagesBecomeDocuments)
{
    pngfix::TPngRecipe recipe;
    recipe.width = 3;
    recipe.height = 2;
    recipe.colour = PNG_COLOR_TYPE_RGB;
    // Six RGB pixels, row after row: black first, four white, then 10, 20, 30, which must come out
    // at (2, 1) as 0xff0a141e. Distinct first and last pixels show swapped channels or rows. The
    // 11811 pixels per metre are 11811 x 0.0254 = 299.9994 per inch, expected as 300.
    recipe.samples = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 10, 20, 30};
    recipe.physPerMetre = 11811;
    recipe.icc = colourfix::wideRgb();
    const std::vector<uint8_t> bytes = pngfix::encode(recipe);
    tolv::TPNGReadInfo info;
    ASSERT_EQ(tolv::readPngMemory(bytes.data(), bytes.size(), info), tolv::PNG_READ_OK);
    EXPECT_EQ(info.profileName, "test");
    EXPECT_EQ(info.iccProfile, recipe.icc);

    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(tolv::applyToDocument(info, document));
    EXPECT_EQ(document.width, 3);
    EXPECT_EQ(document.height, 2);
    EXPECT_EQ(document.getDpi(), 300u);
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.layers.at(0)->kind, 2);
    EXPECT_EQ(document.layers.at(0)->image32.getPixel32(0, 0), 0xff000000u);
    EXPECT_EQ(document.layers.at(0)->image32.getPixel32(2, 1), 0xff0a141eu);
    EXPECT_TRUE(document.getColorManagement().isEnabled());
    EXPECT_EQ(document.getColorManagement().rgbProfileBytes(), recipe.icc);

    // Without iCCP the colour management stays as it was; a failed read changes nothing.
    recipe.icc.clear();
    const std::vector<uint8_t> plain = pngfix::encode(recipe);
    tolv::TPNGReadInfo plainInfo;
    ASSERT_EQ(tolv::readPngMemory(plain.data(), plain.size(), plainInfo), tolv::PNG_READ_OK);
    tolv::CMangaDocument fresh(nullptr, nullptr);
    ASSERT_TRUE(tolv::applyToDocument(plainInfo, fresh));
    EXPECT_FALSE(fresh.getColorManagement().isEnabled());
    EXPECT_FALSE(fresh.getColorManagement().hasRgbProfile());

    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the
    // chunk before it. The failed result is then applied to the document filled earlier, which
    // must keep its width and layer.
    const std::vector<uint8_t> cut(plain.begin(), plain.end() - 20);
    tolv::TPNGReadInfo failed;
    EXPECT_EQ(tolv::readPngMemory(cut.data(), cut.size(), failed), tolv::PNG_READ_FAILED);
    EXPECT_FALSE(tolv::applyToDocument(failed, document));
    EXPECT_EQ(document.width, 3);
    EXPECT_EQ(document.layers.at(0)->kind, 2);
}

// The export's form follows the depth and whether the background is opaque, and its rows come
// in bands: a 300-row document decodes whole.
TEST(PngDocument, ExportFormsFollowDepthAndBackground)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    // The red pixel is the last of the last row, so it is found only if every band was written, in
    // order.
    pngDocumentMake(document, 5, 300, 4, 299);
    struct TCase {
        int32_t depthKind;
        uint32_t background;
        png_byte colourType;
        png_byte depth;
    };
    // Alpha 255 in the background gives a form without transparency and alpha 0 one that has it.
    // At depth kind 0, for example, white paper gives 1-bit grey and clear paper a 1-bit palette.
    const TCase cases[] = {
        {2, 0xffffffffu, PNG_COLOR_TYPE_RGB, 8},  {2, 0x00ffffffu, PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {1, 0xffffffffu, PNG_COLOR_TYPE_GRAY, 8}, {1, 0x00ffffffu, PNG_COLOR_TYPE_PALETTE, 8},
        {0, 0xffffffffu, PNG_COLOR_TYPE_GRAY, 1}, {0, 0x00ffffffu, PNG_COLOR_TYPE_PALETTE, 1},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString("e%1_%2.png").arg(c.depthKind).arg(c.background >> 24));
        tolv::TExportOptions options;
        options.mode = tolv::TExportOptions::modeDocument;
        options.background = c.background;
        ASSERT_EQ(tolv::exportDocumentPng(path.toStdU16String(), document, options, c.depthKind, false, false),
                  tolv::PNG_WRITE_OK)
            << c.depthKind;
        const TPngDocumentDecoded decoded = pngDocumentDecode(path);
        ASSERT_TRUE(decoded.ok) << c.depthKind;
        EXPECT_EQ(decoded.colourType, c.colourType) << c.depthKind;
        EXPECT_EQ(decoded.depth, c.depth) << c.depthKind;
        EXPECT_EQ(decoded.width, 5u);
        EXPECT_EQ(decoded.height, 300u);
        // (299 x 5 + 4) x 4 = 5996, the last four of the 6000 bytes. Red is compared only at depth
        // kind 2, as the other kinds do not store colour.
        const uint8_t* last = &decoded.rgba[(299 * 5 + 4) * 4];
        if (c.depthKind == 2) {
            EXPECT_EQ(last[0], 255);
            EXPECT_EQ(last[1], 0);
            EXPECT_EQ(last[3], 255);
        }
        // The layer is empty here, so this pixel shows the background's own alpha.
        const uint8_t* first = &decoded.rgba[0];
        EXPECT_EQ(first[3], (c.background >> 24) ? 255 : 0) << c.depthKind;
    }

    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeSelection; // no selection: nothing to export
    const QString never = dir.filePath("never.png");
    EXPECT_EQ(tolv::exportDocumentPng(never.toStdU16String(), document, options, 2, false, false),
              tolv::PNG_WRITE_NO_OPTIONS);
    EXPECT_FALSE(QFile::exists(never));
    // The mode goes back to the whole document, so that the next refusal comes from the missing
    // folder and not from the absent selection.
    options.mode = tolv::TExportOptions::modeDocument;
    const QString unwritable = dir.filePath("missing/a.png");
    EXPECT_EQ(tolv::exportDocumentPng(unwritable.toStdU16String(), document, options, 2, false, false),
              tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_FALSE(QFile::exists(unwritable));
}

// The RGB profile is embedded only on request, only in 32 bits and only with colour management on.
TEST(PngDocument, ProfilesAreEmbeddedOnlyWhenAskedAndOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    pngDocumentMake(document, 2, 2, 0, 0);
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    ASSERT_TRUE(document.getColorManagement().setRgbProfile(wide.data(), wide.size()));
    struct TCase {
        bool enabled;
        bool embed;
        int32_t depthKind;
        bool expected;
    };
    // The first case meets all three conditions, and each later one drops a single condition, so a
    // failure names the one that was ignored.
    const TCase cases[] = {
        {true, true, 2, true},
        {false, true, 2, false},
        {true, false, 2, false},
        {true, true, 1, false},
    };
    for (const TCase& c : cases) {
        document.getColorManagement().setEnabled(c.enabled);
        // The cases share one path. The first leaves a file with a profile there, so the later
        // ones also show that an export replaces the old content.
        const QString path = dir.filePath("p.png");
        tolv::TExportOptions options;
        options.mode = tolv::TExportOptions::modeDocument;
        options.background = 0x00ffffffu;
        ASSERT_EQ(tolv::exportDocumentPng(path.toStdU16String(), document, options, c.depthKind, c.embed, false),
                  tolv::PNG_WRITE_OK);
        const TPngDocumentDecoded decoded = pngDocumentDecode(path);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.hasIccp, c.expected) << c.enabled << c.embed << c.depthKind;
        if (c.expected) {
            tolv::TPNGReadInfo info;
            ASSERT_EQ(tolv::readPngFile(path.toStdU16String(), info), tolv::PNG_READ_OK);
            EXPECT_EQ(info.iccProfile, wide);
            // The test hands the exporter no name. The name is stored in the chunk beside the
            // profile's bytes, which is why the same profile was called "test" in the fixture's
            // file above.
            EXPECT_EQ(info.profileName, "Wide test RGB");
        }
    }
}
