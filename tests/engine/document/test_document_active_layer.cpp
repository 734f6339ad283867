/*
 * Checks how a document switches its active layer and keeps copies of that layer and of the
 * selection mask, from which a cancelled stroke is undone. Activating a layer moves the current
 * index, anchor and selection flags, takes the copy in the layer's own depth and sizes the stroke
 * images. The tests then edit the layer or mask directly and call a snapshot to bring the copy up
 * to date, or a restore to write the copy back. The order matters throughout: an edit made before
 * the copy is part of it, one made after is what a restore undoes.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

// A document of w x h with one selection of its size.
struct ActiveDocFixture {
    CMangaDocument doc{nullptr, nullptr};

    ActiveDocFixture(int32_t w, int32_t h)
    {
        doc.width = w;
        doc.height = h;
        tolv::CMangaSelection* selection = doc.addSelection();
        selection->mask.resize(w, h);
        selection->pyramid.resetLevels();
    }

    // Appends a layer on top of the list with all three pixel images at document size, whatever
    // its kind, so a test can paint any depth without preparing it. Ids are taken as given and may
    // repeat. A parentId of -1 leaves the layer outside any folder; otherwise it is the id of a
    // folder, which may be appended later.
    CMangaLayer* add(int32_t kind, int32_t id, int32_t parentId = -1)
    {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->id = id;
        layer->parentId = parentId;
        layer->image32.resize(doc.width, doc.height);
        layer->image8.resize(doc.width, doc.height);
        layer->image1.resize(doc.width, doc.height);
        layer->pyramid32.resetLevels();
        layer->pyramid8.resetLevels();
        layer->pyramid1.resetLevels();
        return layer;
    }
};

std::vector<int32_t> activeFlagged(const CMangaDocument& doc)
{
    return doc.layers.getFlaggedIndices();
}

} // namespace

TEST(DocumentActiveLayer, SetActiveLayerClampsAndSelectsOnlyTheNewLayer)
{
    struct TCase {
        int32_t asked;
        int32_t active;
    };
    // With three layers the valid indices are 0 to 2, so 9 ends at 2 and -5 at 0.
    const TCase cases[] = {{9, 2}, {-5, 0}, {1, 1}, {2, 2}};
    for (const TCase& c : cases) {
        ActiveDocFixture f(64, 64);
        for (int32_t i = 0; i < 3; ++i)
            f.add(CMangaLayer::kind32, i + 1);
        // Flags two layers beforehand so that a leftover flag would show. For index 1 the new
        // layer is already flagged, and layer 0 must still lose its flag.
        f.doc.layers.setSelected(0, true);
        f.doc.layers.setSelected(1, true);
        f.doc.setActiveLayer(c.asked);
        EXPECT_EQ(f.doc.layers.currentIndex(), c.active) << c.asked;
        EXPECT_EQ(f.doc.layers.anchor(), c.active) << c.asked;
        EXPECT_EQ(activeFlagged(f.doc), std::vector<int32_t>{c.active}) << c.asked;
    }
}

TEST(DocumentActiveLayer, KeepSelectionMovesOnlyActiveAndAnchorInsideTheSelection)
{
    ActiveDocFixture f(64, 64);
    for (int32_t i = 0; i < 4; ++i)
        f.add(CMangaLayer::kind32, i + 1);
    // Selects layer 2 alone; the two flags added next make the selection 0, 1, 2 and leave layer 3
    // outside it.
    f.doc.setActiveLayer(2);
    f.doc.layers.setSelected(0, true);
    f.doc.layers.setSelected(1, true);

    f.doc.setActiveLayerKeepSelection(0);
    EXPECT_EQ(f.doc.layers.currentIndex(), 0);
    EXPECT_EQ(f.doc.layers.anchor(), 0);
    EXPECT_EQ(activeFlagged(f.doc), (std::vector<int32_t>{0, 1, 2}));

    // A layer outside the selection starts a new one; past the end is clamped to it.
    f.doc.setActiveLayerKeepSelection(7);
    EXPECT_EQ(f.doc.layers.currentIndex(), 3);
    EXPECT_EQ(activeFlagged(f.doc), std::vector<int32_t>{3});
}

TEST(DocumentActiveLayer, ByIdTakesTheFirstLayerWithTheIdAndIgnoresUnknownIds)
{
    ActiveDocFixture f(64, 64);
    f.add(CMangaLayer::kind32, 5);
    f.add(CMangaLayer::kind32, 8);
    f.add(CMangaLayer::kind32, 8);
    f.add(CMangaLayer::kind32, 9);
    // No layer has id 42, so the current index stays at 3, where appending the last layer left it.
    f.doc.setActiveLayerById(42);
    EXPECT_EQ(f.doc.layers.currentIndex(), 3);
    // Indices 1 and 2 both carry id 8; the lower index wins.
    f.doc.setActiveLayerById(8);
    EXPECT_EQ(f.doc.layers.currentIndex(), 1);
}

TEST(DocumentActiveLayer, SnapshotKeepsOnlyTheActiveDepthTileForTile)
{
    ActiveDocFixture f(300, 200);
    CMangaLayer* colour = f.add(CMangaLayer::kind32, 1);
    colour->image32.setPixel(5, 5, 0xff112233u);
    CMangaLayer* grey = f.add(CMangaLayer::kind8, 2);
    grey->image8.setPixel(130, 10, 77);
    // Tiles are 128 pixels wide and high, so pixel (130, 10) lies in tile (1, 0), which needs real
    // storage. Tile (2, 1) is given a uniform value instead and must reach the copy as a fill,
    // without storage.
    grey->image8.setTileFill(2, 1, 9);

    f.doc.setActiveLayer(0);
    ASSERT_EQ(f.doc.layerCopy32.getPixel32(5, 5), 0xff112233u);
    f.doc.setActiveLayer(1);

    // Moving from the colour layer to the grey one empties the 32-bit copy, so its old pixel reads
    // 0.
    EXPECT_EQ(f.doc.layerCopy32.allocatedTileCount(), 0);
    EXPECT_EQ(f.doc.layerCopy32.getPixel32(5, 5), 0u);
    EXPECT_EQ(f.doc.layerCopy1.allocatedTileCount(), 0);
    const tolv::CImageTile<tolv::CImage8>& copy = f.doc.layerCopy8;
    ASSERT_EQ(copy.width(), 300);
    ASSERT_EQ(copy.height(), 200);
    EXPECT_EQ(copy.allocatedTileCount(), 1);
    ASSERT_NE(copy.tileAt(1, 0), nullptr);
    EXPECT_EQ(copy.getPixel8(130, 10), 77);
    // The copy may hold the layer's own tiles, but an edit of the layer leaves it as it was.
    grey->image8.setPixel(130, 10, 200);
    // A second write to the same tile: if the first gave the layer its own tile, this one must not
    // reach the copy either.
    grey->image8.setPixel(131, 10, 201);
    EXPECT_EQ(copy.getPixel8(130, 10), 77);
    EXPECT_EQ(copy.getPixel8(131, 10), 0);
    uint8_t fill = 0;
    EXPECT_EQ(copy.tileAndFill(2, 1, fill), nullptr);
    EXPECT_EQ(fill, 9);
    // The layer-sized stroke images follow the layer, the canvas-sized ones the canvas.
    EXPECT_EQ(f.doc.strokeBuffers.layer8().width(), 300);
    EXPECT_EQ(f.doc.strokeBuffers.layer32().height(), 200);
    EXPECT_EQ(f.doc.strokeBuffers.coverage8().width(), 300);
}

TEST(DocumentActiveLayer, RectangleRefreshTouchesOnlyTheTilesUnderIt)
{
    ActiveDocFixture f(300, 200);
    CMangaLayer* layer = f.add(CMangaLayer::kind8, 1);
    f.doc.setActiveLayer(0);
    layer->image8.setPixel(20, 20, 50);
    layer->image8.setPixel(140, 20, 60);

    // The rectangle lies in tile (0, 0), and that tile is copied whole, so the edit at (20, 20)
    // arrives although it is outside the rectangle. The edit at (140, 20) is in tile (1, 0) and
    // stays out.
    f.doc.snapshotActiveLayerRect(100, 100, 10, 10);
    EXPECT_EQ(f.doc.layerCopy8.getPixel8(20, 20), 50);
    EXPECT_EQ(f.doc.layerCopy8.getPixel8(140, 20), 0);

    // A tile that became uniform in the layer becomes a fill in the copy.
    layer->image8.setTileFill(0, 0, 33);
    f.doc.snapshotActiveLayerRect(0, 0, 1, 1);
    uint8_t fill = 0;
    EXPECT_EQ(f.doc.layerCopy8.tileAndFill(0, 0, fill), nullptr);
    EXPECT_EQ(fill, 33);

    // The whole image makes a full copy.
    f.doc.snapshotActiveLayerRect(0, 0, 300, 200);
    EXPECT_EQ(f.doc.layerCopy8.getPixel8(140, 20), 60);
}

TEST(DocumentActiveLayer, NullRectangleChangesNoCopyButEmptiesLayerStrokeImages)
{
    ActiveDocFixture f(200, 200);
    CMangaLayer* layer = f.add(CMangaLayer::kind32, 1);
    f.doc.setActiveLayer(0);
    // Painted after the copy was taken, so the copy still reads 0 here unless the empty rectangle
    // wrongly refreshes it.
    layer->image32.setPixel(3, 3, 0xff0000ffu);
    f.doc.strokeBuffers.layer8().setPixel(1, 1, 200);
    f.doc.strokeBuffers.layer32().setPixel(1, 1, 0xffffffffu);

    f.doc.snapshotActiveLayerRect(0, 0, 0, 0);
    EXPECT_EQ(f.doc.layerCopy32.getPixel32(3, 3), 0u);
    EXPECT_EQ(f.doc.strokeBuffers.layer8().allocatedTileCount(), 0);
    EXPECT_EQ(f.doc.strokeBuffers.layer32().allocatedTileCount(), 0);
    EXPECT_EQ(f.doc.strokeBuffers.layer8().width(), 200);
}

TEST(DocumentActiveLayer, CancelledStrokeRestoresLayerAndLevelsInsideTheRectangle)
{
    struct TCase {
        int32_t kind;
    };
    for (const TCase c : {TCase{CMangaLayer::kind32}, TCase{CMangaLayer::kind8}, TCase{CMangaLayer::kind1}}) {
        ActiveDocFixture f(256, 256);
        CMangaLayer* layer = f.add(c.kind, 1);
        layer->image32.fillRect(0, 0, 256, 256, 0xff404040u);
        layer->image8.fillRect(0, 0, 256, 256, 64);
        layer->image1.setPixel(10, 10, 1);
        layer->rebuildPyramid();
        f.doc.setActiveLayer(0);

        // The stroke paints over (8, 8, 4, 4); the dirty rectangle (0, 0, 16, 16) is restored.
        layer->image32.fillRect(8, 8, 4, 4, 0xffff0000u);
        layer->image8.fillRect(8, 8, 4, 4, 255);
        layer->image1.fillRect(8, 8, 4, 4, 0);
        // Brings the stroke into the reduced levels too; without this the level checks below would
        // pass even if the restore left the levels alone.
        layer->updatePyramidRect(8, 8, 4, 4);
        f.doc.restoreActiveLayerRect(tolv::TRect(0, 0, 16, 16));

        if (c.kind == CMangaLayer::kind32) {
            EXPECT_EQ(layer->image32.getPixel32(9, 9), 0xff404040u);
            // Level 1 halves both coordinates: its pixel (4, 4) stands for 8..9 in each direction,
            // inside the stroke.
            EXPECT_EQ(layer->pyramid32.levelAt(1)->getPixel32(4, 4), 0xff404040u);
        } else if (c.kind == CMangaLayer::kind8) {
            EXPECT_EQ(layer->image8.getPixel8(9, 9), 64);
            EXPECT_EQ(layer->pyramid8.levelAt(1)->getPixel8(4, 4), 64);
        } else {
            EXPECT_EQ(layer->image1.getPixel1(10, 10), 1);
            EXPECT_EQ(layer->image1.getPixel1(9, 9), 0);
            // Level 1 of a 1-bit image is coverage: one set pixel of four gives 64.
            EXPECT_EQ(layer->pyramid1.levelAt(1)->getPixel8(5, 5), 64);
        }
    }
}

TEST(DocumentActiveLayer, RestoreWholeLayerRebuildsFromTheCopy)
{
    ActiveDocFixture f(200, 200);
    CMangaLayer* layer = f.add(CMangaLayer::kind32, 1);
    layer->image32.setPixel(150, 150, 0xff00ff00u);
    f.doc.setActiveLayer(0);
    // Both edits must go: the cleared pixel returns and the stray one at (1, 1) disappears.
    layer->image32.clear();
    layer->image32.setPixel(1, 1, 0xff0000ffu);
    f.doc.restoreActiveLayer();
    EXPECT_EQ(layer->image32.getPixel32(150, 150), 0xff00ff00u);
    EXPECT_EQ(layer->image32.getPixel32(1, 1), 0u);
}

TEST(DocumentActiveLayer, SelectionCopyRefreshAndRestore)
{
    ActiveDocFixture f(300, 300);
    f.add(CMangaLayer::kind32, 1);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    selection->mask.fillRect(0, 0, 300, 300, 255);
    selection->pyramid.rebuildLevels();
    f.doc.snapshotSelection();
    EXPECT_EQ(f.doc.selectionCopy.getPixel8(200, 200), 255);

    // Only the rectangle is refreshed, not its tiles.
    selection->mask.fillRect(10, 10, 20, 20, 0);
    // Covers 10..14 in each direction, while the mask was cleared over 10..29. Pixel (20, 20) is
    // therefore 0 in the mask but still 255 in the copy.
    f.doc.snapshotSelectionRect(10, 10, 5, 5);
    EXPECT_EQ(f.doc.selectionCopy.getPixel8(12, 12), 0);
    EXPECT_EQ(f.doc.selectionCopy.getPixel8(20, 20), 255);

    // A cancelled selection stroke: the mask and its levels come back in the rectangle.
    selection->mask.fillRect(100, 100, 8, 8, 0);
    selection->pyramid.updateRect(100, 100, 8, 8);
    f.doc.restoreSelectionRect(tolv::TRect(96, 96, 16, 16));
    EXPECT_EQ(selection->mask.getPixel8(103, 103), 255);
    // Level 1 pixel (51, 51) stands for 102..103, inside the cleared square 100..107, so 255 shows
    // that the restore also recomputed the level.
    EXPECT_EQ(selection->pyramid.levelAt(1)->getPixel8(51, 51), 255);
    EXPECT_EQ(selection->mask.getPixel8(12, 12), 0);
}

TEST(DocumentActiveLayer, WithoutLayersOnlySelectionCopyAndStrokeImagesAreRefreshed)
{
    ActiveDocFixture f(150, 120);
    f.doc.activeSelectionMask()->mask.setPixel(7, 7, 99);
    // With an empty list there is nothing to clamp to: the index stays -1, yet the call still
    // refreshes the selection copy and sizes the canvas-sized stroke image. Layer-sized images and
    // copies keep width 0.
    f.doc.setActiveLayer(3);
    EXPECT_EQ(f.doc.layers.currentIndex(), -1);
    EXPECT_EQ(f.doc.selectionCopy.getPixel8(7, 7), 99);
    EXPECT_EQ(f.doc.strokeBuffers.coverage8().width(), 150);
    EXPECT_EQ(f.doc.strokeBuffers.layer8().width(), 0);
    EXPECT_EQ(f.doc.layerCopy32.width(), 0);
}

TEST(DocumentActiveLayer, SetLayerAtPutsAnObjectBackAndSelectsOnlyTheActiveLayer)
{
    ActiveDocFixture f(64, 64);
    for (int32_t i = 0; i < 3; ++i)
        f.add(CMangaLayer::kind32, i + 1);
    f.doc.setActiveLayer(1);
    f.doc.layers.setSelected(0, true);

    CMangaLayer* taken = f.doc.layers.at(2);
    // Emptying the slot does not destroy the layer, so the pointer fetched before can be put back.
    f.doc.setLayerAt(2, nullptr);
    EXPECT_EQ(f.doc.layers.at(2), nullptr);
    // Indices 5 and -1 are outside the three slots and are ignored.
    f.doc.setLayerAt(5, taken);
    f.doc.setLayerAt(-1, taken);
    f.doc.setLayerAt(2, taken);
    EXPECT_EQ(f.doc.layers.at(2), taken);
    // Layer 0 was flagged by hand above; putting a layer back reduces the selection to the active
    // one.
    EXPECT_EQ(activeFlagged(f.doc), std::vector<int32_t>{1});
}

TEST(DocumentActiveLayer, AnimationFollowsTheFrameOfTheActiveLayer)
{
    ActiveDocFixture f(64, 64);
    f.add(CMangaLayer::kind32, 1);
    // This layer belongs to the folder with id 3 appended next, and the two form one frame. The
    // frames are thus layer 0, the folder with its child, and layer 3, so activating index 1 gives
    // frame 1 and index 3 gives frame 2.
    f.add(CMangaLayer::kind32, 2, 3);
    f.add(CMangaLayer::kindFolder, 3);
    f.add(CMangaLayer::kind32, 4);
    f.doc.animation.enabled = 1;
    f.doc.setActiveLayer(1);
    EXPECT_EQ(f.doc.animation.currentFrame, 1);
    f.doc.setActiveLayer(3);
    EXPECT_EQ(f.doc.animation.currentFrame, 2);
    // Outside animation mode the frame is left alone.
    f.doc.animation.enabled = 0;
    f.doc.setActiveLayer(0);
    EXPECT_EQ(f.doc.animation.currentFrame, 2);
}
