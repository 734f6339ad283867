/*
 * Builds small documents, turns a layer's pixels into a selection with selectPixels, and reads the
 * active selection mask back. Mode 0 takes a colour pixel's opacity and mode 1 its darkness, while
 * 8-bit and 1-bit layers give the same mask in both modes. The last argument chooses between
 * replacing the old mask and merging with it. The final test goes the other way and crops the
 * canvas to a mask that is already there.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;
using tolv::CMangaSelection;
using tolv::TRect;

namespace {

struct PixelSelectFixture : EditCommandFixture {
    CMangaSelection& selection() { return *doc.activeSelectionMask(); }
    uint8_t at(int32_t x, int32_t y) { return selection().mask.getPixel8(x, y); }
};

} // namespace

TEST(SelectPixels, OpacityAndDarknessOfEachDepth)
{
    // The top byte of pixel is its alpha. mode0 and mode1 are the mask values expected for each
    // mode, so opaque white gives 255 by opacity but 0 by darkness.
    struct Case {
        uint32_t pixel;
        uint8_t mode0;
        uint8_t mode1;
    };
    const Case cases[] = {
        {0x80ffffffu, 128, 0},   {0xffffffffu, 255, 0},
        {0xff000000u, 255, 255}, {0xff808080u, 255, 127}, // 255 x (255 - 128) / 255
        {0x00000000u, 0, 0},
    };
    for (const Case& c : cases) {
        for (int32_t mode : {0, 1}) {
            // A fresh document for each pair keeps the mask and the last entry free of the
            // previous case.
            PixelSelectFixture f;
            CMangaLayer& layer = *f.add(CMangaLayer::kind32);
            layer.image32.setPixel(40, 30, c.pixel);
            f.events.selectPixels(f.doc.getActiveIndex(), mode, false);
            EXPECT_EQ(f.at(40, 30), mode ? c.mode1 : c.mode0) << std::hex << c.pixel << " " << mode;
            EXPECT_EQ(f.at(41, 30), 0);
            EXPECT_EQ(f.lastEntry().name, "Select Pixels");
            EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);
        }
    }
    for (int32_t mode : {0, 1}) {
        PixelSelectFixture f;
        CMangaLayer& ink = *f.add(CMangaLayer::kind8);
        ink.image8.setPixel(7, 7, 90);
        f.events.selectPixels(f.doc.getActiveIndex(), mode, false);
        EXPECT_EQ(f.at(7, 7), 90);
        CMangaLayer& bits = *f.add(CMangaLayer::kind1);
        bits.image1.setPixel(9, 200, 1);
        f.events.selectPixels(f.doc.getActiveIndex(), mode, false);
        EXPECT_EQ(f.at(9, 200), 255);
        // The second call does not add, so the 90 left by the 8-bit layer is gone.
        EXPECT_EQ(f.at(7, 7), 0);
    }
}

TEST(SelectPixels, AddKeepsTheLargerValue)
{
    PixelSelectFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    layer.image32.setPixel(10, 10, 0x40000000u);
    layer.image32.setPixel(11, 10, 0xc0000000u);
    // The layer's alphas are 64 and 192 against a mask of 100: the first pixel keeps 100, the
    // second rises to 192. At (200, 200) the layer is empty, so 77 stands.
    f.selection().mask.setPixel(10, 10, 100);
    f.selection().mask.setPixel(11, 10, 100);
    f.selection().mask.setPixel(200, 200, 77);
    f.events.selectPixels(f.doc.getActiveIndex(), 0, true);
    EXPECT_EQ(f.at(10, 10), 100);
    EXPECT_EQ(f.at(11, 10), 192);
    EXPECT_EQ(f.at(200, 200), 77);
}

TEST(SelectPixels, FoldersTextAndVectorLayers)
{
    PixelSelectFixture f;
    CMangaLayer& folder = *f.add(CMangaLayer::kindFolder);
    // Taken before the next add, which makes the new layer the active one.
    const int32_t folderIndex = f.doc.getActiveIndex();
    CMangaLayer& inside = *f.add(CMangaLayer::kind32, folder.id);
    inside.image32.fillRect(20, 20, 5, 5, 0xff000000u);
    f.events.selectPixels(folderIndex, 0, false);
    EXPECT_EQ(f.at(22, 22), 255);
    EXPECT_EQ(f.at(30, 30), 0);

    PixelSelectFixture t;
    int32_t index = -1;
    ASSERT_NE(t.doc.addTextLayer(index, false), nullptr);
    t.selection().mask.fillRect(0, 0, 10, 10, 255);
    t.events.selectPixels(index, 0, false);
    // A text layer is accepted and recorded, but it yields no pixels, so replacing empties the
    // mask.
    EXPECT_EQ(t.entries(), 1);
    EXPECT_FALSE(t.selection().mask.hasContent());

    PixelSelectFixture v;
    v.add(CMangaLayer::kindVector);
    v.events.selectPixels(v.doc.getActiveIndex(), 0, false);
    // Index 99 names no layer; like the vector layer it leaves no entry.
    v.events.selectPixels(99, 0, false);
    EXPECT_EQ(v.entries(), 0);
}

TEST(SelectPixels, TrimToTheSelection)
{
    PixelSelectFixture f;
    f.add(CMangaLayer::kind32);
    // With nothing selected the call reports no change and the canvas keeps its size.
    EXPECT_EQ(f.events.trimCanvasToSelection(false, nullptr).bits(), 0u);
    EXPECT_EQ(f.doc.width, 256);

    f.selection().mask.fillRect(10, 20, 50, 40, 255);
    f.selection().selectState = CMangaSelection::stateRect;
    EXPECT_EQ(f.events.trimCanvasToSelection(true, nullptr).bits(), 0x11u);
    EXPECT_EQ(f.doc.width, 50);
    EXPECT_EQ(f.doc.height, 40);
    EXPECT_FALSE(f.selection().mask.hasContent());

    PixelSelectFixture g;
    g.add(CMangaLayer::kind32);
    g.selection().mask.fillRect(10, 20, 50, 40, 255);
    // The hole at the corner does not shrink the bounds, since the rest of row 20 and column 10 is
    // still selected. The mask survives this crop, shifted by (-10, -20): the hole lands on (0, 0)
    // and the last selected pixel (59, 59) on (49, 39).
    g.selection().mask.setPixel(10, 20, 0);
    g.selection().selectState = CMangaSelection::stateOther;
    EXPECT_EQ(g.events.trimCanvasToSelection(false, nullptr).bits(), 0x11u);
    EXPECT_EQ(g.doc.width, 50);
    EXPECT_EQ(g.selection().mask.getPixel8(0, 0), 0);
    EXPECT_EQ(g.selection().mask.getPixel8(1, 0), 255);
    EXPECT_EQ(g.selection().mask.getPixel8(49, 39), 255);
}
