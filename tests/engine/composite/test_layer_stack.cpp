#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/composite/stack_fixture.h"

using stacktest::CStackFixture;
using stacktest::folder;
using stacktest::kind32;
using tolv::TStackLayer;

namespace {

// 0 and 1 a clip group in the through folder 10 (opacity 128) inside the buffered folder 20; 4 a
// draft at the top level; 5 in a folder that does not exist.
CStackFixture treeStack()
{
    CStackFixture f;
    f.add(kind32, 1, 10);
    f.add(kind32, 2, 10);
    f.attributes(1).clipping = 1;
    f.add(folder, 10, 20);
    f.attributes(2).alpha = 128;
    f.add(folder, 20, -1);
    f.attributes(3).mode = 1;
    f.add(kind32, 3, -1);
    f.attributes(4).draft = 1;
    f.add(kind32, 4, 30);
    f.link();
    return f;
}

TEST(LayerStack, BlendingParentPassesThroughFoldersOpacityAndVisibility)
{
    CStackFixture f = treeStack();
    bool visible = true;
    int32_t opacity = 200;
    EXPECT_EQ(f.stack.blendingParent(0, visible, opacity), 3);
    EXPECT_EQ(opacity, 200 * 128 / 255);
    EXPECT_TRUE(visible);

    f.attributes(2).visible = 0;
    opacity = 255;
    EXPECT_EQ(f.stack.blendingParent(1, visible, opacity), 3);
    EXPECT_FALSE(visible);

    // The top level and a missing folder blend into the output, opacity untouched.
    for (int32_t index : {4, 5}) {
        visible = true;
        opacity = 77;
        EXPECT_EQ(f.stack.blendingParent(index, visible, opacity), -1) << index;
        EXPECT_EQ(opacity, 77) << index;
    }
    EXPECT_EQ(f.stack.blendingParent(6, visible, opacity), -1);
}

TEST(LayerStack, ClipGroupRules)
{
    CStackFixture f = treeStack();
    EXPECT_TRUE(f.stack.hasClippingAbove(0));
    EXPECT_FALSE(f.stack.hasClippingAbove(1)); // clipped itself
    EXPECT_FALSE(f.stack.hasClippingAbove(4)); // nothing above in its folder
    bool found = false;
    EXPECT_EQ(f.stack.clipBaseIndex(1, found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(f.stack.clipBaseIndex(0, found), -1);
    EXPECT_TRUE(found);
    EXPECT_EQ(f.stack.clipGroupBase(1), 0);
    EXPECT_EQ(f.stack.clipGroupBase(0), -1);

    // A second clipped layer makes the first no longer the group's top.
    CStackFixture g;
    g.add(kind32, 1, -1);
    g.add(kind32, 2, -1);
    g.add(kind32, 3, -1);
    g.attributes(1).clipping = 1;
    g.attributes(2).masking = 1;
    g.link();
    EXPECT_EQ(g.stack.clipGroupBase(1), -1);
    EXPECT_EQ(g.stack.clipGroupBase(2), 0);

    // A clipped layer alone at the bottom of its folder has no base.
    CStackFixture h;
    h.add(kind32, 1, -1);
    h.attributes(0).clipping = 1;
    h.link();
    EXPECT_EQ(h.stack.clipBaseIndex(0, found), -1);
    EXPECT_FALSE(found);
}

TEST(LayerStack, ClipBaseCacheIsTheBasesSlot)
{
    CStackFixture f = treeStack();
    f.cache(0).clipCacheRect[3] = tolv::TRect(1, 2, 3, 4);
    tolv::TRect rect;
    EXPECT_EQ(f.stack.clipBaseCache(1, rect, 3), &f.cache(0).clipCacheImage[3]);
    EXPECT_EQ(rect, tolv::TRect(1, 2, 3, 4));
    EXPECT_EQ(f.stack.clipBaseCache(1, rect, -1), &f.cache(0).clipCacheImage[0]);
    EXPECT_EQ(f.stack.clipBaseCache(1, rect, 12), nullptr);
    EXPECT_EQ(f.stack.clipBaseCache(4, rect, 0), &f.cache(4).clipCacheImage[0]);
}

TEST(LayerStack, FolderMembershipAndDrafts)
{
    CStackFixture f = treeStack();
    EXPECT_TRUE(f.stack.isInsideFolder(0, 10));
    EXPECT_TRUE(f.stack.isInsideFolder(0, 20));
    EXPECT_FALSE(f.stack.isInsideFolder(4, 10));
    EXPECT_TRUE(f.stack.isInsideFolder(5, 30));
    EXPECT_TRUE(f.stack.isDraftInTree(4));
    EXPECT_FALSE(f.stack.isDraftInTree(0));
    f.attributes(3).draft = 1;
    EXPECT_TRUE(f.stack.isDraftInTree(0));

    // Folders naming each other end the walk instead of looping.
    CStackFixture loop;
    loop.add(kind32, 1, 40);
    loop.add(folder, 40, 41);
    loop.add(folder, 41, 40);
    loop.link();
    EXPECT_FALSE(loop.stack.isDraftInTree(0));
    EXPECT_FALSE(loop.stack.isInsideFolder(0, 99));
}

TEST(LayerStack, InvalidateCacheSlotMarksEveryLayer)
{
    CStackFixture f = treeStack();
    for (int32_t i = 0; i < f.stack.count(); ++i) {
        f.cache(i).setCacheFlag(false, 4);
        f.cache(i).setCacheFlag(false, 5);
    }
    f.stack.invalidateCacheSlot(5);
    for (int32_t i = 0; i < f.stack.count(); ++i)
        EXPECT_TRUE(f.cache(i).getCacheFlag(5)) << i;
    EXPECT_FALSE(f.cache(0).getCacheFlag(4));
}

TEST(LayerCompositeCache, SlotsOutsideTheRange)
{
    tolv::CLayerCompositeCache cache;
    EXPECT_TRUE(cache.getCacheFlag(0)); // new caches start owed
    cache.setCacheFlag(false, 40);      // out of range: slot 0
    EXPECT_FALSE(cache.getCacheFlag(0));
    EXPECT_FALSE(cache.getCacheFlag(-1));
    EXPECT_EQ(cache.getCacheImage(-3), &cache.cacheImage[0]);
    EXPECT_EQ(cache.getCacheImage(11), &cache.cacheImage[11]);
    EXPECT_EQ(cache.getCacheImage(12), nullptr);
    EXPECT_EQ(cache.getClipCacheRect(12), nullptr);
}

} // namespace
