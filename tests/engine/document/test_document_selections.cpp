/*
 * Checks that assigning a selection copies its contents but not its change state, and that a
 * document limits how many selections it holds.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "tests/engine/selection/selection_test_helpers.h"

namespace {

using namespace selection_test;

TEST(MangaSelection, AssignCopiesEverythingButTheChangeStamp)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    CMangaSelection source;
    source.setDocument(&doc);
    selSize(source, 300, 200);
    selPaintSample(source);
    ASSERT_TRUE(source.rebuildPyramid());
    source.outline.build(source.mask);
    source.selectState = CMangaSelection::stateOther;
    // Marks the source as changed, so the unchanged state expected of the copy cannot simply have
    // been copied over.
    source.touch();

    CMangaSelection copy;
    ASSERT_TRUE(copy.assign(source));
    EXPECT_EQ(copy.document(), &doc);
    // The copied pyramid must refer to the copy's own mask, not to the source's.
    EXPECT_EQ(copy.pyramid.base(), &copy.mask);
    selExpectSameTiled(copy.mask, source.mask, "mask");
    selExpectSameDisplay(copy, source);
    EXPECT_EQ(copy.outline.edges, source.outline.edges);
    EXPECT_EQ(copy.outline.width, 300);
    EXPECT_EQ(copy.selectState, CMangaSelection::stateOther);
    EXPECT_FALSE(copy.isChanged());
    EXPECT_EQ(copy.changeTime(), 0);
}

TEST(MangaSelection, DocumentHoldsAtMost16Selections)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    for (int32_t i = 0; i < 16; ++i) {
        CMangaSelection* sel = doc.addSelection();
        ASSERT_NE(sel, nullptr) << i;
        EXPECT_EQ(sel->document(), &doc);
        EXPECT_EQ(doc.selections.currentIndex(), i);
    }
    // The 17th request returns null and leaves both the count and the current selection as they
    // were.
    EXPECT_EQ(doc.addSelection(), nullptr);
    EXPECT_EQ(doc.selections.count(), 16);
    EXPECT_EQ(doc.selections.currentIndex(), 15);
}
} // namespace
