#include <gtest/gtest.h>

#include <cstdint>

#include "engine/history/manga_undo.h"
#include "tests/engine/history/undo_exec_fixture.h"

namespace {

using tolv::CMangaLayer;
using tolv::TRect;

// A region entry is taken back only while every recorded tile still matches the layer: an edit
// that changed nothing leaves no step, one changed pixel keeps it.
TEST_F(UndoExecTest, AnUnchangedRegionEntryIsTakenBack)
{
    struct TCase {
        const char* what;
        int32_t kind;
        // Changes the layer after the push; null for no change.
        void (*edit)(CMangaLayer&);
        bool withdrawn;
    };
    const TCase cases[] = {
        {"32-bit, unchanged", CMangaLayer::kind32, nullptr, true},
        {"32-bit, one pixel", CMangaLayer::kind32, [](CMangaLayer& l) { l.image32.setPixel(300, 200, 0xFF000001u); },
         false},
        // A tile made where a fill was, holding the same pixels, is no change.
        {"32-bit, a pixel written with what it held", CMangaLayer::kind32,
         [](CMangaLayer& l) { l.image32.setPixel(5, 5, 0u); }, true},
        {"8-bit, unchanged", CMangaLayer::kind8, nullptr, true},
        {"8-bit, one byte", CMangaLayer::kind8, [](CMangaLayer& l) { l.image8.setPixel(0, 255, 1); }, false},
        {"1-bit, one bit", CMangaLayer::kind1, [](CMangaLayer& l) { l.image1.setPixel(511, 0, 1); }, false},
    };
    int32_t id = 1;
    for (const TCase& c : cases) {
        undo.clear();
        CMangaLayer* layer = addLayer(c.kind, id++);
        // A change of another kind stays below whatever happens to the region entry.
        undo.pushLayerAttributes(0, layer->attributes, "Opacity");
        undo.markSaved();
        const uint64_t changes = undo.getChangeCounter();
        const TRect whole(0, 0, 512, 256);
        if (c.kind == CMangaLayer::kind32)
            undo.pushRegion32(layer->image32, whole, doc.getActiveIndex(), "");
        else if (c.kind == CMangaLayer::kind8)
            undo.pushRegion8(layer->image8, whole, doc.getActiveIndex(), "");
        else
            undo.pushRegion1(layer->image1, whole, doc.getActiveIndex(), "");
        ASSERT_EQ(undo.getUndoCount(), 2) << c.what;
        if (c.edit)
            c.edit(*layer);
        EXPECT_EQ(undo.withdrawUnchangedRegion(*layer), c.withdrawn) << c.what;
        EXPECT_EQ(undo.getUndoCount(), c.withdrawn ? 1 : 2) << c.what;
        // Taken back, the document stands at its save point again; the counter still moved.
        EXPECT_EQ(undo.hasUnsavedChanges(), !c.withdrawn) << c.what;
        EXPECT_EQ(undo.getChangeCounter(), changes + 1) << c.what;
        const tolv::UndoKind region = c.kind == CMangaLayer::kind32 ? tolv::UndoKind::region32
            : c.kind == CMangaLayer::kind8                          ? tolv::UndoKind::region8
                                                                    : tolv::UndoKind::region1;
        EXPECT_EQ(undo.entryAt(undo.getHead() - 1).kind, c.withdrawn ? tolv::UndoKind::attributes : region) << c.what;
    }
}

// Only a region entry of the layer's kind is taken back.
TEST_F(UndoExecTest, OnlyARegionEntryOfTheLayersKindIsTakenBack)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    EXPECT_FALSE(undo.withdrawUnchangedRegion(*layer));
    undo.pushLayerAttributes(0, layer->attributes, "Opacity");
    EXPECT_FALSE(undo.withdrawUnchangedRegion(*layer));
    CMangaLayer* grey = addLayer(CMangaLayer::kind8, 2);
    undo.pushRegion8(grey->image8, TRect(0, 0, 512, 256), 1, "");
    // The newest entry is of another depth than the layer asked about.
    EXPECT_FALSE(undo.withdrawUnchangedRegion(*layer));
    EXPECT_EQ(undo.getUndoCount(), 2);
    EXPECT_TRUE(undo.withdrawUnchangedRegion(*grey));
    EXPECT_EQ(undo.getUndoCount(), 1);
    EXPECT_EQ(undo.entryAt(undo.getHead() - 1).kind, tolv::UndoKind::attributes);
}

} // namespace
