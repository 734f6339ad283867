#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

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
    ASSERT_TRUE(paste.load(path("tile.png").toStdU16String(), false));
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

} // namespace
