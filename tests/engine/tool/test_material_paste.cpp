#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/tool/manga_material_paste.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaMaterialPaste;

// A 2 x 2 colour material: texel (u, v) is texels[v][u].
constexpr uint32_t pasteTexels[2][2] = {{0xFF102030u, 0xFF405060u}, {0xFF708090u, 0xFFA0B0C0u}};

class MaterialPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage picture(2, 2, QImage::Format_ARGB32);
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 2; ++u)
                picture.setPixel(u, v, pasteTexels[v][u]);
        ASSERT_TRUE(picture.save(path("tile.png"), "PNG"));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(MaterialPasteTest, UnreadableFilesLoadNothing)
{
    CMangaMaterialPaste paste;
    EXPECT_FALSE(paste.load(path("missing.png").toStdU16String(), false));
    QFile junk(path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x89PNG\r\n\x1a\n-not-really");
    junk.close();
    EXPECT_FALSE(paste.load(path("junk.png").toStdU16String(), false));
    EXPECT_FALSE(paste.isLoaded());
    EditCommandFixture f(16);
    f.add(CMangaLayer::kind32);
    EXPECT_FALSE(paste.place(f.view, 4, 4));
}

// The material's centre texel (1, 1) lies on the drop point and the material repeats around it.
TEST_F(MaterialPasteTest, ApplyFillsTheLayerAroundTheDropPointAsOneUndoStep)
{
    EditCommandFixture f(16);
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), true));
    ASSERT_TRUE(paste.place(f.view, 4, 4));
    EXPECT_TRUE(f.view.preview.isCaptured());
    const int32_t entries = f.entries();
    paste.apply(f.events);
    EXPECT_FALSE(f.view.preview.isCaptured());
    ASSERT_EQ(f.entries(), entries + 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Texture)");
    for (int32_t y = 2; y < 7; ++y)
        for (int32_t x = 2; x < 7; ++x) {
            const int u = ((x - 4) % 2 + 3) % 2;
            const int v = ((y - 4) % 2 + 3) % 2;
            EXPECT_EQ(layer->image32.getPixel32(x, y), pasteTexels[v][u]) << x << ", " << y;
        }
    f.undo();
    EXPECT_EQ(layer->image32.getPixel32(4, 4), 0u);
}

// With repeat the material covers the selection's bounds, or the whole layer without a selection;
// without it only the material's own 2 x 2 pixels about the drop point change.
TEST_F(MaterialPasteTest, RepeatCoversTheLayerAndOtherwiseOnlyTheMaterial)
{
    for (const bool repeat : {true, false}) {
        EditCommandFixture f(16);
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        CMangaMaterialPaste paste;
        ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), repeat));
        ASSERT_TRUE(paste.place(f.view, 4, 4));
        paste.apply(f.events);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool covered = repeat || (x >= 3 && x <= 4 && y >= 3 && y <= 4);
                const uint32_t expected = covered ? pasteTexels[(y + 1) % 2][(x + 1) % 2] : 0u;
                ASSERT_EQ(layer->image32.getPixel32(x, y), expected) << repeat << ": " << x << ", " << y;
            }
    }
    // A selection of (8, 8)-(11, 11) limits the repeated material to itself.
    EditCommandFixture f(16);
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    f.doc.activeSelectionMask()->mask.fillRect(8, 8, 4, 4, 255);
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), true));
    ASSERT_TRUE(paste.place(f.view, 4, 4));
    paste.apply(f.events);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const bool covered = x >= 8 && x < 12 && y >= 8 && y < 12;
            ASSERT_EQ(layer->image32.getPixel32(x, y), covered ? pasteTexels[(y + 1) % 2][(x + 1) % 2] : 0u)
                << x << ", " << y;
        }
}

TEST_F(MaterialPasteTest, MovesAreScaledAndKeptAcrossAngleAndScale)
{
    EditCommandFixture f(16);
    f.add(CMangaLayer::kind32);
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), true));
    ASSERT_TRUE(paste.place(f.view, 4, 4));
    const double zoom = f.view.transform.zoom;
    // A drag of 6 device pixels right and 2 down moves the material by that over the zoom.
    ASSERT_TRUE(paste.moveBy(f.view, 6, 2, true));
    EXPECT_NEAR(paste.centreX(), 4 + 6 / zoom, 1e-9);
    EXPECT_NEAR(paste.centreY(), 4 + 2 / zoom, 1e-9);
    // Scaling keeps the offset in material pixels: the move doubles about the anchor.
    ASSERT_TRUE(paste.setScale(f.view, 2.0, false));
    EXPECT_NEAR(paste.centreX(), 4 + 12 / zoom, 1e-9);
    ASSERT_TRUE(paste.setAngle(f.view, M_PI / 2, false));
    EXPECT_DOUBLE_EQ(paste.angle(), M_PI / 2);
    // A new placement starts over.
    ASSERT_TRUE(paste.place(f.view, 1, 2));
    EXPECT_EQ(paste.centreX(), 1.0);
    EXPECT_EQ(paste.scale(), 1.0);
    EXPECT_EQ(paste.angle(), 0.0);
    // Values that cannot be used are refused.
    EXPECT_FALSE(paste.setScale(f.view, 0.0, false));
    EXPECT_FALSE(paste.setAngle(f.view, NAN, false));
    paste.cancel(f.view);
    EXPECT_FALSE(f.view.preview.isCaptured());
}

TEST_F(MaterialPasteTest, OnlyPixelLayersTakeTheMaterial)
{
    EditCommandFixture f(16);
    f.add(CMangaLayer::kindVector);
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), false));
    EXPECT_FALSE(paste.place(f.view, 4, 4));
    const int32_t entries = f.entries();
    paste.apply(f.events);
    EXPECT_EQ(f.entries(), entries);
}

// At 50 % the material is read from its first halved level at that level's own size: a black
// and white checker of 2 x 2 becomes its one grey texel, where the full material would give
// black and white texels.
TEST_F(MaterialPasteTest, HalfScaleReadsTheFirstLevelAtItsOwnSize)
{
    QImage checker(2, 2, QImage::Format_ARGB32);
    checker.setPixel(0, 0, 0xFF000000u);
    checker.setPixel(1, 0, 0xFFFFFFFFu);
    checker.setPixel(0, 1, 0xFFFFFFFFu);
    checker.setPixel(1, 1, 0xFF000000u);
    ASSERT_TRUE(checker.save(path("checker.png"), "PNG"));
    int32_t level = -1;
    double factor = 0.0;
    ASSERT_TRUE(CMangaMaterialPaste::materialLevel(0.5, level, factor));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(factor, 0.5);
    ASSERT_TRUE(CMangaMaterialPaste::materialLevel(0.51, level, factor));
    EXPECT_EQ(level, 0);
    ASSERT_TRUE(CMangaMaterialPaste::materialLevel(0.2, level, factor));
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(CMangaMaterialPaste::materialLevel(1.0 / 256, level, factor));

    EditCommandFixture f(16);
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("checker.png").toStdU16String(), true));
    ASSERT_TRUE(paste.place(f.view, 8, 8));
    ASSERT_TRUE(paste.setScale(f.view, 0.5, false));
    const int32_t entries = f.entries();
    paste.apply(f.events);
    ASSERT_EQ(f.entries(), entries + 1);
    // (0 + 255 + 255 + 0) / 4, truncated, in every channel; the texel repeats over the layer.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{8, 8}, {9, 8}, {0, 0}, {15, 15}})
        EXPECT_EQ(layer->image32.getPixel32(x, y), 0xFF7F7F7Fu) << x << "," << y;
}

TEST_F(MaterialPasteTest, OneBitMaterialsBecomeEightBitInk)
{
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.setPixel(0, 0, 1);
    mono.setPixel(1, 0, 0);
    ASSERT_TRUE(mono.save(path("tone.png"), "PNG"));
    CMangaMaterialPaste paste;
    ASSERT_TRUE(paste.load(path("tone.png").toStdU16String(), false));
    EXPECT_EQ(paste.depth(), 8);

    EditCommandFixture f(16);
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_TRUE(paste.place(f.view, 4, 4));
    paste.apply(f.events);
    // Texel 1 (the centre) lies on the drop point and texel 0 left of it; drawn once, nothing else.
    EXPECT_NE(layer->image8.getPixel8(3, 4), layer->image8.getPixel8(4, 4));
    EXPECT_EQ(layer->image8.getPixel8(3, 4) + layer->image8.getPixel8(4, 4), 255);
    EXPECT_EQ(layer->image8.getPixel8(5, 4), 0);
    EXPECT_EQ(layer->image8.getPixel8(4, 5), 0);
}

} // namespace
