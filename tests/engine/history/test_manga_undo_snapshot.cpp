/*
 * Captures manga layers, changes the live layers, restores them and compares what comes back.
 * Shared helpers build a layer with one patch of pixels and resize or read whichever image its
 * kind uses, so one test body can run over several kinds. Single layers go through
 * CMangaUndoLayer, with pixels either written to a tile block or shared with the layer; whole
 * documents, ranges and index sets go through CMangaUndoLayerList. Capture has to come before the
 * change, since it keeps the layer as it is at that moment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::CMangaUndoLayer;
using tolv::CMangaUndoLayerList;

// Sizes the image of the layer's kind, emptied.
bool snapshotResize(CMangaLayer& layer, int32_t w, int32_t h)
{
    // Kinds other than kind1 and kind8 fall through to image32, so kindText is sized as a 32-bit
    // layer. snapshotPixel has to pick its image by the same rule.
    if (layer.kind == CMangaLayer::kind1)
        return layer.image1.resize(w, h);
    if (layer.kind == CMangaLayer::kind8)
        return layer.image8.resize(w, h);
    return layer.image32.resize(w, h);
}

// A layer of the kind, 300 x 200, with pixels in slot (1, 1) only and a recognisable alpha.
CMangaLayer* snapshotLayer(CMangaDocument& document, int32_t kind, uint8_t alpha)
{
    // The layer joins the document before its image is sized, so a failed resize returns null with
    // the layer still in the list.
    int32_t index = -1;
    CMangaLayer* layer = document.layers.appendNew(index);
    if (!layer)
        return nullptr;
    layer->document = &document;
    layer->kind = kind;
    layer->attributes.alpha = alpha;
    layer->id = 100 + index;
    if (!snapshotResize(*layer, 300, 200))
        return nullptr;
    // Slot (1, 1) starts at x 128 and y 128 and ends at 255 in both, so the patch, x 140 to 249
    // and y 130 to 179, stays inside it. The patterns make pixel (201, 150) nonzero at each depth:
    // (201 + 150) & 1 is 1, 201 ^ 150 is 95, and the 32-bit value is 0xFF00C996. The tests use
    // that pixel to tell kept content from cleared content.
    for (int32_t y = 130; y < 180; ++y)
        for (int32_t x = 140; x < 250; ++x) {
            if (kind == CMangaLayer::kind1)
                layer->image1.setPixel(x, y, uint8_t((x + y) & 1));
            else if (kind == CMangaLayer::kind8)
                layer->image8.setPixel(x, y, uint8_t(x ^ y));
            else
                layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(x << 8 | y));
        }
    return layer;
}

// Pixel (x, y) of the layer's image of its kind.
uint32_t snapshotPixel(const CMangaLayer& layer, int32_t x, int32_t y)
{
    if (layer.kind == CMangaLayer::kind1)
        return layer.image1.getPixel1(x, y);
    if (layer.kind == CMangaLayer::kind8)
        return layer.image8.getPixel8(x, y);
    return layer.image32.getPixel32(x, y);
}

TEST(MangaUndoSnapshot, LayerComesBackWithAttributesAndOnlyItsOccupiedTiles)
{
    for (const int32_t kind : {CMangaLayer::kind1, CMangaLayer::kind8, CMangaLayer::kind32, CMangaLayer::kindText}) {
        CMangaDocument document(nullptr, nullptr);
        CMangaLayer* layer = snapshotLayer(document, kind, 77);
        ASSERT_NE(layer, nullptr) << kind;
        layer->textStyle.lines = {u"caption"};
        const uint32_t inside = snapshotPixel(*layer, 201, 150);
        ASSERT_NE(inside, 0u) << kind;

        CMangaUndoLayer snapshot;
        ASSERT_TRUE(snapshot.capture(*layer, &document)) << kind;
        EXPECT_EQ(snapshot.width, 300);
        EXPECT_EQ(snapshot.height, 200);
        // Only slot (1, 1) holds anything, so one record follows the count.
        const tolv::CMangaUndoTiles* block = kind == CMangaLayer::kind1 ? snapshot.tiles1.get()
            : kind == CMangaLayer::kind8                                ? snapshot.tiles8.get()
                                                                        : snapshot.tiles32.get();
        ASSERT_NE(block, nullptr) << kind;
        EXPECT_EQ(block->list.stream.data()[0], 1) << kind;
        EXPECT_GE(snapshot.memorySize(), block->memorySize());

        layer->attributes.alpha = 5;
        layer->textStyle.lines.clear();
        ASSERT_TRUE(snapshotResize(*layer, 600, 400));
        // The fill gives content to slots the snapshot has no record for. Pixel (10, 10) lies in
        // slot (0, 0), so its expected 0 shows that restore also clears unrecorded slots.
        if (kind == CMangaLayer::kind32)
            layer->image32.fillRect(0, 0, 600, 400, 0xFF123456u);
        ASSERT_TRUE(snapshot.restore(*layer, &document)) << kind;
        EXPECT_EQ(layer->attributes.alpha, 77) << kind;
        EXPECT_EQ(layer->getWidth(), 300) << kind;
        EXPECT_EQ(snapshotPixel(*layer, 201, 150), inside) << kind;
        EXPECT_EQ(snapshotPixel(*layer, 10, 10), 0u) << kind;
        if (layer->hasImage32()) {
            EXPECT_EQ(layer->textStyle.lines, std::vector<std::u16string>{u"caption"}) << kind;
        }
    }
}

// A snapshot holding the layer's tiles: it counts its half of the one tile while the layer holds
// it too, all of it once the layer lets go, and keeps its pixels through writes to the layer on
// either side of a restore.
TEST(MangaUndoSnapshot, SharedTilesCountTheirShareAndAreNeverWrittenThrough)
{
    // A tile has 16384 pixels: 2048 bytes at one bit each, 16384 at one byte and 65536 at four
    // bytes.
    struct {
        int32_t kind;
        uint64_t tileBytes; // 128 x 128 pixels of the kind's depth
    } const cases[] = {{CMangaLayer::kind1, 2048},
                       {CMangaLayer::kind8, 16384},
                       {CMangaLayer::kind32, 65536},
                       {CMangaLayer::kindText, 65536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMangaDocument document(nullptr, nullptr);
        CMangaLayer* layer = snapshotLayer(document, c.kind, 77);
        ASSERT_NE(layer, nullptr);
        const uint32_t inside = snapshotPixel(*layer, 201, 150);
        const uint32_t corner = snapshotPixel(*layer, 140, 130);
        ASSERT_NE(inside, 0u);

        CMangaUndoLayer snapshot;
        // The store has to be chosen before capture, which then leaves all three packed blocks
        // null and holds on to the layer's own tiles.
        snapshot.pixelStore = tolv::UndoPixelStore::shared;
        ASSERT_TRUE(snapshot.capture(*layer, &document));
        EXPECT_EQ(snapshot.tiles1, nullptr);
        EXPECT_EQ(snapshot.tiles8, nullptr);
        EXPECT_EQ(snapshot.tiles32, nullptr);
        // Subtracting the layer part leaves the bytes charged for pixels. The sum is taken anew at
        // each call, because the charge changes when the live layer lets go of a tile, without any
        // call on the snapshot.
        const auto pixelBytes = [&] { return snapshot.memorySize() - uint64_t(snapshot.layer->memorySize()); };
        EXPECT_EQ(pixelBytes(), c.tileBytes / 2);

        // Written in place, as a merge writes the lower layer: the slot gets a copy of its own.
        if (c.kind == CMangaLayer::kind1)
            layer->image1.fillRect(0, 0, 300, 200, 1);
        else if (c.kind == CMangaLayer::kind8)
            layer->image8.fillRect(0, 0, 300, 200, 9);
        else
            layer->image32.fillRect(0, 0, 300, 200, 0xFF00FF00u);
        EXPECT_EQ(pixelBytes(), c.tileBytes);
        ASSERT_TRUE(snapshotResize(*layer, 150, 100));
        EXPECT_EQ(pixelBytes(), c.tileBytes);

        // The first round restores over an image of another size, the second over the right size
        // with pixel (201, 150) repainted. If that paint reached the shared tile, the second round
        // would read a wrong value there.
        for (int32_t round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(snapshot.restore(*layer, &document));
            EXPECT_EQ(layer->getWidth(), 300);
            EXPECT_EQ(layer->attributes.alpha, 77);
            EXPECT_EQ(snapshotPixel(*layer, 201, 150), inside);
            EXPECT_EQ(snapshotPixel(*layer, 140, 130), corner);
            EXPECT_EQ(snapshotPixel(*layer, 10, 10), 0u);
            EXPECT_EQ(pixelBytes(), c.tileBytes / 2);
            // A paint on the restored layer stays the layer's own.
            if (c.kind == CMangaLayer::kind1)
                layer->image1.setPixel(201, 150, inside ^ 1);
            else if (c.kind == CMangaLayer::kind8)
                layer->image8.setPixel(201, 150, uint8_t(inside + 1));
            else
                layer->image32.setPixel(201, 150, inside + 1);
        }
    }
}

TEST(MangaUndoSnapshot, EmptyLayerKeepsACountOfZero)
{
    CMangaDocument document(nullptr, nullptr);
    int32_t index = -1;
    CMangaLayer* layer = document.layers.appendNew(index);
    layer->kind = CMangaLayer::kind1;
    ASSERT_TRUE(layer->image1.resize(500, 500));
    CMangaUndoLayer snapshot;
    ASSERT_TRUE(snapshot.capture(*layer, &document));
    ASSERT_NE(snapshot.tiles1, nullptr);
    // None of the 4 x 4 slots has content, so the four bytes of the count are all that is written.
    // The block still exists, and restoring it has to remove the pixel painted at (3, 3) rather
    // than do nothing.
    EXPECT_EQ(snapshot.tiles1->list.stream.position(), 4);
    layer->image1.setPixel(3, 3, 1);
    ASSERT_TRUE(snapshot.restore(*layer, &document));
    EXPECT_EQ(layer->image1.width(), 500);
    EXPECT_FALSE(layer->image1.hasContent());
}

TEST(MangaUndoSnapshot, MaterialsAreCopiedOrCleared)
{
    CMangaDocument document(nullptr, nullptr);
    CMangaLayer* layer = snapshotLayer(document, CMangaLayer::kind32, 255);
    CMangaUndoLayer without;
    ASSERT_TRUE(without.capture(*layer, &document));
    // A layer without materials is kept as a null pointer, which restore must treat as an empty
    // list: the final step of this test expects the count to drop from 1 to 0.
    EXPECT_EQ(without.materials, nullptr);

    int32_t index = -1;
    tolv::CMangaMaterial* material = layer->materials.list.appendNew(index);
    material->type = 1;
    material->placement.x1 = 321.0;
    CMangaUndoLayer with;
    ASSERT_TRUE(with.capture(*layer, &document));
    ASSERT_NE(with.materials, nullptr);

    // Changing the live material shows that the snapshot has its own copy; a shared one would come
    // back as 5.0.
    layer->materials.list.at(0)->placement.x1 = 5.0;
    ASSERT_TRUE(with.restore(*layer, &document));
    ASSERT_EQ(layer->materials.list.count(), 1);
    EXPECT_EQ(layer->materials.list.at(0)->placement.x1, 321.0);
    ASSERT_TRUE(without.restore(*layer, &document));
    EXPECT_EQ(layer->materials.list.count(), 0);
}

TEST(MangaUndoSnapshot, WholeListRestoresLayersSelectionAndActiveLayer)
{
    CMangaDocument document(nullptr, nullptr);
    document.width = 300;
    document.height = 200;
    snapshotLayer(document, CMangaLayer::kind8, 10);
    snapshotLayer(document, CMangaLayer::kind32, 20);
    snapshotLayer(document, CMangaLayer::kind1, 30);
    document.layers.setCurrentAndSelectOnly(1);
    tolv::CMangaSelection* selection = document.addSelection();
    ASSERT_TRUE(selection->mask.resize(300, 200));
    // The arguments are left, top, width and height, so x runs from 10 to 39. The checks after the
    // restore read (10, 20), the first set pixel, and (40, 20), the first one past the right edge.
    selection->mask.fillRect(10, 20, 30, 40, 255);
    selection->selectState = 1;

    CMangaUndoLayerList list;
    ASSERT_TRUE(list.capture(document));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.activeIndex, 1);
    EXPECT_GT(list.memorySize(), 0u);

    document.layers.removeAt(2);
    document.layers.at(0)->attributes.alpha = 99;
    document.width = 50;
    ASSERT_TRUE(list.restore(document));
    ASSERT_EQ(document.layers.count(), 3);
    EXPECT_EQ(document.width, 300);
    EXPECT_EQ(document.layers.currentIndex(), 1);
    const uint8_t alphas[] = {10, 20, 30};
    for (int32_t i = 0; i < 3; ++i) {
        const CMangaLayer& layer = *document.layers.at(i);
        EXPECT_EQ(layer.attributes.alpha, alphas[i]) << i;
        EXPECT_EQ(layer.document, &document) << i;
        EXPECT_NE(snapshotPixel(layer, 201, 150), 0u) << i;
    }
    // Looked up again through the current index, so the check does not depend on restore keeping
    // the object that selection points to.
    const tolv::CMangaSelection* restored = document.selections.at(document.selections.currentIndex());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->selectState, 1);
    EXPECT_EQ(restored->mask.getPixel8(10, 20), 255);
    EXPECT_EQ(restored->mask.getPixel8(40, 20), 0);
    EXPECT_FALSE(restored->outline.edges.empty());
}

TEST(MangaUndoSnapshot, RangeAndIndexSnapshotsRestoreOnlyInPlace)
{
    CMangaDocument document(nullptr, nullptr);
    for (uint8_t alpha : {1, 2, 3, 4})
        snapshotLayer(document, CMangaLayer::kind8, alpha);
    CMangaUndoLayerList range;
    ASSERT_TRUE(range.captureRange(document, 1, 2));
    CMangaUndoLayerList picked;
    // The indices come in descending order, and restoreIndices gets the same list: alpha 4 has to
    // return to layer 3 and alpha 1 to layer 0, while range brings 2 and 3 back to layers 1 and 2.
    ASSERT_TRUE(picked.captureIndices(document, {3, 0}));
    EXPECT_EQ(range.count, 2);
    EXPECT_EQ(range.memorySize(), 0u) << "no selection block: not counted";
    for (int32_t i = 0; i < 4; ++i)
        document.layers.at(i)->attributes.alpha = 0;

    EXPECT_FALSE(range.restore(document)) << "only a whole list restores as a whole";
    EXPECT_EQ(document.layers.count(), 4);
    ASSERT_TRUE(range.restoreRange(document, 1));
    ASSERT_TRUE(picked.restoreIndices(document, {3, 0}));
    const uint8_t expected[] = {1, 2, 3, 4};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(document.layers.at(i)->attributes.alpha, expected[i]) << i;
    // A range longer than any layer list is refused.
    CMangaUndoLayerList tooLong;
    EXPECT_FALSE(tooLong.captureRange(document, 0, 1 << 20));
}

} // namespace
