/*
 * Runs the mirror and upside-down commands on single layers and folders and checks where marker
 * pixels land, what the undo entry is called and which kind it has. Pixels, selection and active
 * layer are set up before the command, because its result depends on all three. On a 256-pixel
 * layer a whole flip sends x to 255 - x or y to 255 - y, so 40 becomes 215 and 41 becomes 214;
 * with a partial selection only its bounding box is reversed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "edit_command_fixture.h"
#include "engine/selection/manga_selection.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaSelection;

// An L shape at (x, y): (x, y), (x, y + 1) and (x + 1, y + 1) selected.
void selectFlipShape(EditCommandFixture& f, int32_t x, int32_t y, int32_t state)
{
    CMangaSelection* selection = f.doc.activeSelectionMask();
    // A fatal assertion leaves only this helper, not the calling test, and it compiles only while
    // the helper returns void.
    ASSERT_NE(selection, nullptr);
    selection->mask.setPixel(x, y, 255);
    selection->mask.setPixel(x, y + 1, 255);
    selection->mask.setPixel(x + 1, y + 1, 255);
    // The state is set by hand because it, not the mask pixels, picks the way of flipping: the
    // same L shape gives a region8 entry as stateRect and a layerAndSelection entry as stateOther.
    selection->selectState = state;
}

struct TLayerFlipCase {
    const char* name;
    bool horizontal;
    int32_t selection; // -1 none, else the selection state of the L shape
    bool selectAll;
    tolv::UndoKind undoKind;
    // Where the value 9 put at (40, 41) ends up, and what the unselected (41, 40) holds after.
    int32_t toX, toY;
    // A whole-layer flip brings in an empty pixel from the far side, hence 0. Inside the box
    // 40..41 x becomes 81 - x, so the 128 from (40, 40) arrives here.
    uint8_t atNeighbour;
};

TEST(LayerFlip, EightBitLayerFlipsByItsSelection)
{
    // The layer holds 9 at (40, 41), 127 at (41, 40) and 128 at (40, 40).
    const TLayerFlipCase cases[] = {
        {"no selection, mirror", true, -1, false, tolv::UndoKind::layerImage, 215, 41, 0},
        {"no selection, upside down", false, -1, false, tolv::UndoKind::layerImage, 40, 214, 0},
        {"select all", true, -1, true, tolv::UndoKind::layerImage, 215, 41, 0},
        // A rectangle-kind selection flips the box of its bounds (40..41, 40..41) whole.
        {"rectangle", true, CMangaSelection::stateRect, false, tolv::UndoKind::region8, 41, 41, 128},
        // A free shape moves only its part: 128 lands on the unselected 127 and the larger stays.
        {"free shape", true, CMangaSelection::stateOther, false, tolv::UndoKind::layerAndSelection, 41, 41, 128},
    };
    for (const TLayerFlipCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->image8.width(), 256);
        layer->image8.setPixel(40, 41, 9);
        layer->image8.setPixel(41, 40, 127);
        layer->image8.setPixel(40, 40, 128);
        // The -1 of the cases without a shape relies on the selection states being non-negative.
        if (c.selection >= 0)
            selectFlipShape(f, 40, 40, c.selection);
        if (c.selectAll) {
            f.doc.activeSelectionMask()->mask.fillAllTiles(255);
            f.doc.activeSelectionMask()->selectState = CMangaSelection::stateAll;
        }
        // Taken after the markers are written, so the undo has to restore them and not a blank
        // layer.
        const uint64_t before = editPixelDigest(*layer);
        EXPECT_EQ(c.horizontal ? f.events.mirrorLayer().bits() : f.events.upsideDownLayer().bits(), 0x121u);
        EXPECT_EQ(layer->image8.getPixel8(c.toX, c.toY), 9);
        EXPECT_EQ(layer->image8.getPixel8(41, 40), c.atNeighbour);
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, c.horizontal ? "Layer Mirror" : "Layer Upside Down");
        EXPECT_EQ(f.lastEntry().kind, c.undoKind);
        f.undo();
        EXPECT_EQ(editPixelDigest(*layer), before);
    }
}

TEST(LayerFlip, FreeShapeSelectionFlipsWithTheContent)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(10, 20, 0xFF112233u);
    // The box spans x 10..11, so x becomes 21 - x. Row 20 swaps its selected and unselected pixel,
    // while row 21 is selected at both ends and looks the same afterwards.
    selectFlipShape(f, 10, 20, CMangaSelection::stateOther);
    EXPECT_EQ(f.events.mirrorLayer().bits(), 0x121u);
    const tolv::CImageTile<tolv::CImage8>& mask = f.doc.activeSelectionMask()->mask;
    EXPECT_EQ(mask.getPixel8(10, 20), 0);
    EXPECT_EQ(mask.getPixel8(11, 20), 255);
    EXPECT_EQ(mask.getPixel8(10, 21), 255);
    EXPECT_EQ(mask.getPixel8(11, 21), 255);
    EXPECT_EQ(layer->image32.getPixel32(11, 20), 0xFF112233u);
    EXPECT_EQ(layer->image32.getPixel32(10, 20), 0u);
}

TEST(LayerFlip, FolderFlipsItsMembersAndAnEmptyFolderRecordsNothing)
{
    {
        EditCommandFixture f;
        CMangaLayer* member = f.add(CMangaLayer::kind1);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        ASSERT_TRUE(member && folder);
        member->parentId = folder->id;
        member->image1.setPixel(3, 0, 1);
        f.doc.setActiveLayer(1);
        EXPECT_EQ(f.events.upsideDownLayer().bits(), 0xB21u);
        // Row 0 goes to 255 - 0 although the folder, not the member, is the active layer.
        EXPECT_EQ(member->image1.getPixel1(3, 255), 1);
        EXPECT_EQ(member->image1.getPixel1(3, 0), 0);
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Folder Upside Down");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::folderContent);
    }
    {
        EditCommandFixture f;
        ASSERT_NE(f.add(CMangaLayer::kindFolder), nullptr);
        // The returned bits are not zero even here, so they can't be used to tell whether an undo
        // entry was recorded.
        EXPECT_EQ(f.events.mirrorLayer().bits(), 0xA20u);
        EXPECT_EQ(f.entries(), 0);
    }
}

} // namespace
