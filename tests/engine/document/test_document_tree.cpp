#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/document/manga_document.h"

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TRect;

namespace {

constexpr int32_t treeK1 = CMangaLayer::kind1;
constexpr int32_t treeK8 = CMangaLayer::kind8;
constexpr int32_t treeK32 = CMangaLayer::kind32;
constexpr int32_t treeVec = CMangaLayer::kindVector;
constexpr int32_t treeText = CMangaLayer::kindText;
constexpr int32_t treeDir = CMangaLayer::kindFolder;

// One layer of a test stack, bottom first. Ids are the positions plus 1 unless given.
struct TTreeLayer {
    int32_t kind = treeK32;
    int32_t parentId = -1;
    int32_t mode = 1;
    uint8_t clipping = 0;
    uint8_t masking = 0;
};

void treeBuild(CMangaDocument& doc, std::initializer_list<TTreeLayer> stack)
{
    for (const TTreeLayer& t : stack) {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        ASSERT_NE(layer, nullptr);
        layer->document = &doc;
        layer->id = index + 1;
        layer->kind = t.kind;
        layer->parentId = t.parentId;
        layer->attributes.mode = t.mode;
        layer->attributes.clipping = t.clipping;
        layer->attributes.masking = t.masking;
    }
}

// Bottom first: 0 and 1 in folder 3 (index 2), which with 3 sits in folder 5 (index 4); 5 at the top
// level; 6 in a folder with id 40 that does not exist.
void treeNested(CMangaDocument& doc)
{
    treeBuild(doc, {{treeK32, 3}, {treeK8, 3}, {treeDir, 5}, {treeK32, 5}, {treeDir, -1}, {treeK32, 40}});
}

CMangaLayer& treeLayer(CMangaDocument& doc, int32_t index)
{
    return *doc.getLayer(index);
}

} // namespace

TEST(DocumentTree, FolderMembershipAndDepth)
{
    CMangaDocument doc(nullptr, nullptr);
    treeNested(doc);
    struct TMemberCase {
        int32_t index, folderId;
        bool inside;
    };
    const TMemberCase cases[] = {
        {0, 3, true},
        {0, 5, true},
        {0, -1, true},
        {0, 1, false},
        {3, 3, false},
        {3, 5, true},
        {4, -1, true},
        {4, 5, false},
        // The layer whose folder is missing reaches neither the top level nor any other folder.
        {5, 40, true},
        {5, -1, false},
        {5, 5, false},
        {6, -1, false},
        {-1, -1, false},
    };
    for (const TMemberCase& c : cases) {
        EXPECT_EQ(doc.isInsideFolder(c.index, c.folderId), c.inside) << c.index << " in " << c.folderId;
        EXPECT_EQ(doc.isInFolderChain(c.index, c.folderId), c.inside) << c.index << " in " << c.folderId;
    }
    const int32_t depths[] = {2, 2, 1, 1, 0, 0};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(doc.getLayerDepth(i), depths[i]) << i;
    EXPECT_EQ(doc.getLayerDepth(9), 0);

    EXPECT_EQ(doc.getFolderContents(4), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(doc.getFolderContents(2), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(doc.getFolderContents(0).empty());

    int32_t first = 77;
    int32_t last = 88;
    EXPECT_FALSE(doc.getFolderRange(3, first, last));
    EXPECT_EQ(first, 77);
    EXPECT_EQ(last, 88);
    EXPECT_TRUE(doc.getFolderRange(4, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    // An empty folder: first -1, last untouched.
    treeLayer(doc, 5).kind = treeDir;
    last = 88;
    EXPECT_FALSE(doc.getFolderRange(5, first, last));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, 88);

    bool clipped = true;
    treeLayer(doc, 1).attributes.masking = 1;
    EXPECT_EQ(doc.getLayerDepthAndClip(1, clipped), 2);
    EXPECT_TRUE(clipped);
    EXPECT_EQ(doc.getLayerDepthAndClip(0, clipped), 2);
    EXPECT_FALSE(clipped);
    clipped = true;
    EXPECT_EQ(doc.getLayerDepthAndClip(-1, clipped), 0);
    EXPECT_TRUE(clipped);
}

TEST(DocumentTree, FolderChainThatLoopsEndsTheWalk)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{treeK32, 2}, {treeDir, 3}, {treeDir, 2}});
    EXPECT_FALSE(doc.isInsideFolder(0, -1));
    EXPECT_FALSE(doc.isLayerShown(0));
    EXPECT_LE(doc.getLayerDepth(0), 4);
    EXPECT_EQ(doc.topLevelIndex(0), -1);
}

TEST(DocumentTree, SelectedIndicesExpandFlaggedFolders)
{
    CMangaDocument doc(nullptr, nullptr);
    // A flagged folder at 5 holding 2..4, a flagged layer at 0.
    treeBuild(doc, {{}, {}, {treeK32, 6}, {treeDir, 6}, {treeK32, 4}, {treeDir}, {}});
    doc.layers.clearSelection();
    doc.layers.setSelected(0, true);
    doc.layers.setSelected(5, true);
    EXPECT_EQ(doc.getSelectedLayerIndices(), (std::vector<int32_t>{0, 2, 3, 4, 5}));
    doc.layers.clearSelection();
    EXPECT_TRUE(doc.getSelectedLayerIndices().empty());
}

TEST(DocumentTree, InheritedVisibilityLocksDraftsGroupsAndOpenFolders)
{
    CMangaDocument doc(nullptr, nullptr);
    treeNested(doc);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(doc.isLayerShown(i)) << i;
    EXPECT_FALSE(doc.isLayerShown(5)); // missing folder
    EXPECT_FALSE(doc.isLayerShown(6));

    treeLayer(doc, 4).attributes.visible = 0;
    EXPECT_FALSE(doc.isLayerShown(0));
    EXPECT_FALSE(doc.isLayerShown(3));
    treeLayer(doc, 4).attributes.visible = 1;
    treeLayer(doc, 1).attributes.visible = 0;
    EXPECT_FALSE(doc.isLayerShown(1));
    EXPECT_TRUE(doc.isLayerShown(0));

    EXPECT_FALSE(doc.isLayerLocked(0));
    treeLayer(doc, 2).attributes.locked = 1;
    EXPECT_TRUE(doc.isLayerLocked(0));
    EXPECT_TRUE(doc.isLayerLocked(2));
    EXPECT_FALSE(doc.isLayerLocked(3));
    EXPECT_FALSE(doc.isLayerLocked(5));
    treeLayer(doc, 5).attributes.locked = 1;
    EXPECT_TRUE(doc.isLayerLocked(5));

    treeLayer(doc, 4).attributes.draft = 1;
    EXPECT_TRUE(doc.isDraftInTree(0));
    EXPECT_FALSE(doc.isDraftInTree(5));

    treeLayer(doc, 2).group = 7;
    EXPECT_TRUE(doc.isInLinkGroup(1, 7));
    EXPECT_FALSE(doc.isInLinkGroup(3, 7));
    EXPECT_TRUE(doc.isInLinkGroup(3, -1));

    EXPECT_TRUE(doc.areAncestorsOpen(0));
    EXPECT_TRUE(doc.areAncestorsOpen(5));
    treeLayer(doc, 4).setFolderOpen(false);
    EXPECT_FALSE(doc.areAncestorsOpen(0));
    EXPECT_FALSE(doc.areAncestorsOpen(3));
    EXPECT_TRUE(doc.areAncestorsOpen(4));
}

TEST(DocumentTree, BlendingParentAppliesPassThroughFolders)
{
    CMangaDocument doc(nullptr, nullptr);
    // A normal folder (id 4) holding a pass-through folder of alpha 255 (id 3) holding one of alpha
    // 128 (id 2) holding the layer.
    treeBuild(doc, {{treeK32, 2}, {treeDir, 3, 0}, {treeDir, 4, 0}, {treeDir, -1, 1}});
    treeLayer(doc, 1).attributes.alpha = 128;
    bool isVisible = true;
    int32_t opacity = 255;
    EXPECT_EQ(doc.findBlendingParent(0, isVisible, opacity), 3);
    EXPECT_EQ(opacity, 128);
    EXPECT_TRUE(isVisible);

    treeLayer(doc, 2).attributes.visible = 0;
    opacity = 200;
    EXPECT_EQ(doc.findBlendingParent(0, isVisible, opacity), 3);
    EXPECT_EQ(opacity, 100); // 128 x 200 / 255 = 100, then 255 x 100 / 255
    EXPECT_FALSE(isVisible);

    // Without a normal folder above nothing is returned, but the folders passed still apply.
    treeLayer(doc, 3).attributes.mode = 0;
    treeLayer(doc, 3).attributes.alpha = 51;
    isVisible = true;
    opacity = 255;
    EXPECT_EQ(doc.findBlendingParent(0, isVisible, opacity), -1);
    EXPECT_EQ(opacity, 25); // 128, then 128, then 51 x 128 / 255 = 25
    EXPECT_EQ(doc.findBlendingParent(3, isVisible, opacity), -1);
}

TEST(DocumentTree, ClippingBasesAndGroups)
{
    CMangaDocument doc(nullptr, nullptr);
    // B normal, C1 clipping, T pass-through folder with clipping set, C2 clipping, N normal.
    treeBuild(doc, {{}, {treeK32, -1, 1, 1}, {treeDir, -1, 0, 1}, {treeK32, -1, 1, 1}, {}});
    bool found = false;
    EXPECT_EQ(doc.getClipBaseIndex(1, found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(doc.getClipBaseIndex(3, found), 0);
    EXPECT_EQ(doc.getClipGroupBase(doc.getLayer(1), 1), -1);
    EXPECT_EQ(doc.getClipGroupBase(doc.getLayer(3), 3), 0);
    EXPECT_EQ(doc.getClipGroupBase(doc.getLayer(0), 0), -1);
    EXPECT_TRUE(doc.hasClippingAbove(0));
    EXPECT_FALSE(doc.hasClippingAbove(1)); // itself clipping
    EXPECT_FALSE(doc.hasClippingAbove(4)); // nothing above
    EXPECT_FALSE(doc.hasClippingAbove(9));

    // A normal layer needs no base; a clipping layer at the bottom has none.
    found = false;
    EXPECT_EQ(doc.getClipBaseIndex(0, found), -1);
    EXPECT_TRUE(found);
    treeLayer(doc, 0).attributes.masking = 1;
    EXPECT_EQ(doc.getClipBaseIndex(1, found), -1);
    EXPECT_FALSE(found);

    // A layer of another folder between does not end the search but is not a base.
    CMangaDocument nested(nullptr, nullptr);
    treeBuild(nested, {{}, {treeK32, 4}, {treeK32, -1, 1, 1}, {treeDir}});
    EXPECT_EQ(nested.getClipBaseIndex(2, found), 0);
    EXPECT_TRUE(found);
    // The next layer above in the same folder decides, skipping other folders' layers.
    EXPECT_TRUE(nested.hasClippingAbove(0));
}

TEST(DocumentTree, ClipBaseCacheComesFromTheNearestBase)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{}, {treeK32, 9}, {treeK32, -1, 1, 1}, {treeK32, -1, 1, 1}});
    ASSERT_TRUE(treeLayer(doc, 0).getClipCacheImage(3)->resize(5, 4));
    *treeLayer(doc, 0).getClipCacheRect(3) = TRect(1, 2, 5, 4);
    TRect rect;
    tolv::CImage32* image = doc.getClipBaseCache(3, rect, 3);
    EXPECT_EQ(image, treeLayer(doc, 0).getClipCacheImage(3));
    EXPECT_EQ(rect, TRect(1, 2, 5, 4));
    // A negative slot is slot 0; slot 12 has no cache.
    EXPECT_EQ(doc.getClipBaseCache(2, rect, -1), treeLayer(doc, 0).getClipCacheImage(0));
    EXPECT_EQ(doc.getClipBaseCache(2, rect, 12), nullptr);
    // A base is its own.
    EXPECT_EQ(doc.getClipBaseCache(0, rect, 1), treeLayer(doc, 0).getClipCacheImage(1));
    treeLayer(doc, 0).attributes.clipping = 1;
    EXPECT_EQ(doc.getClipBaseCache(3, rect, 1), nullptr);
}

TEST(DocumentTree, FolderContentBoundsUniteShownUnlockedPixelLayers)
{
    CMangaDocument doc(nullptr, nullptr);
    // Folder id 5 holds layers 0..3.
    treeBuild(doc, {{treeK32, 5}, {treeK8, 5}, {treeK1, 5}, {treeK32, 5}, {treeDir}});
    ASSERT_TRUE(treeLayer(doc, 0).image32.resize(400, 400));
    treeLayer(doc, 0).image32.setPixel(130, 10, 0xff0000ffu);
    treeLayer(doc, 0).attributes.ofsx = -128;
    ASSERT_TRUE(treeLayer(doc, 1).image8.resize(400, 400));
    treeLayer(doc, 1).image8.setPixel(300, 260, 200);
    ASSERT_TRUE(treeLayer(doc, 2).image1.resize(400, 400));
    treeLayer(doc, 2).image1.setPixel(5, 350, 1);
    treeLayer(doc, 2).attributes.visible = 0;
    ASSERT_TRUE(treeLayer(doc, 3).image32.resize(400, 400));
    treeLayer(doc, 3).image32.setPixel(390, 390, 0xff000000u);
    treeLayer(doc, 3).attributes.locked = 1;

    TRect rect(1, 1, 1, 1);
    // Not a folder active: the null rectangle.
    doc.layers.setCurrentAndSelectOnly(0);
    EXPECT_TRUE(doc.getFolderContentBounds(rect, true).isNull());
    EXPECT_TRUE(rect.isNull());
    EXPECT_TRUE(doc.hasMovableContent(doc.getLayer(0)));

    doc.layers.setCurrentAndSelectOnly(4);
    // Tight: (2, 10) from the 32-bit layer shifted by -128 and (300, 260) from the 8-bit layer.
    EXPECT_EQ(doc.getFolderContentBounds(rect, true), TRect(2, 10, 299, 251));
    EXPECT_EQ(rect, TRect(2, 10, 299, 251));
    // Tiles: (128..255, 0..127) shifted to (0, 0) and (256..383, 256..383).
    EXPECT_EQ(doc.getFolderContentBounds(rect, false), TRect(0, 0, 384, 384));
    EXPECT_TRUE(doc.hasMovableContent(doc.getLayer(4)));
    EXPECT_TRUE(doc.canMoveActiveContent());

    treeLayer(doc, 0).image32.clear();
    treeLayer(doc, 1).image8.clear();
    EXPECT_FALSE(doc.hasMovableContent(doc.getLayer(4)));
    EXPECT_FALSE(doc.hasMovableContent(doc.getLayer(1)));
    EXPECT_FALSE(doc.canMoveActiveContent());
}

TEST(DocumentTree, EditAndPaintAvailability)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{treeK32, 4}, {treeVec, 4}, {treeDir, 4}, {treeDir}, {treeText}, {treeK32, 77}});
    // Layer 2 is a folder inside folder 4 (index 3).
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(doc.canEditLayer(i)) << i;
    EXPECT_FALSE(doc.canEditLayer(6));
    // A missing folder: a pixel layer is still editable, a vector layer not (it is not shown).
    EXPECT_TRUE(doc.canEditLayer(5));
    treeLayer(doc, 5).kind = treeVec;
    EXPECT_FALSE(doc.canEditLayer(5));

    treeLayer(doc, 0).attributes.locked = 1; // own flags are not looked at for pixel layers
    EXPECT_TRUE(doc.canEditLayer(0));
    treeLayer(doc, 2).attributes.visible = 0; // a folder's own flags are
    EXPECT_FALSE(doc.canEditLayer(2));
    treeLayer(doc, 3).attributes.locked = 1;
    EXPECT_FALSE(doc.canEditLayer(0));
    EXPECT_FALSE(doc.canEditLayer(1));
    EXPECT_FALSE(doc.canEditLayer(3));
    EXPECT_TRUE(doc.canEditLayer(4));

    struct TPaintCase {
        int32_t kind;
        uint8_t visible, locked;
        bool paintable, pixelEditable;
    };
    const TPaintCase cases[] = {
        {treeK1, 1, 0, true, true},     {treeK8, 1, 0, true, true},
        {treeK32, 1, 0, true, true},    {CMangaLayer::kind64, 1, 0, true, false},
        {treeK32, 0, 0, false, false},  {treeK32, 1, 1, false, false},
        {treeVec, 1, 0, false, false}, // no object yet
        {treeText, 1, 0, false, false}, {treeDir, 1, 0, false, false},
    };
    CMangaDocument single(nullptr, nullptr);
    treeBuild(single, {{}});
    CMangaLayer& layer = treeLayer(single, 0);
    for (const TPaintCase& c : cases) {
        layer.kind = c.kind;
        layer.attributes.visible = c.visible;
        layer.attributes.locked = c.locked;
        EXPECT_EQ(single.isActivePaintable(), c.paintable) << c.kind << int(c.visible) << int(c.locked);
        EXPECT_EQ(single.isActivePixelEditable(), c.pixelEditable) << c.kind << int(c.visible) << int(c.locked);
    }
    layer.kind = treeVec;
    layer.attributes.visible = 1;
    layer.attributes.locked = 0;
    ASSERT_NE(layer.vectors.insertNew(0), nullptr);
    EXPECT_TRUE(single.isActivePaintable());
    EXPECT_FALSE(single.isActivePixelEditable());

    CMangaDocument empty(nullptr, nullptr);
    EXPECT_FALSE(empty.isActivePaintable());
    EXPECT_FALSE(empty.canMergeDown());
    EXPECT_FALSE(empty.canLowerActive());
    EXPECT_FALSE(empty.canRaiseActive());
    EXPECT_FALSE(empty.canClipOrMask(true));
    EXPECT_FALSE(empty.canTransformActive());
}

TEST(DocumentTree, MergeDownRules)
{
    struct TMergeCase {
        int32_t upperKind, lowerKind;
        int32_t upperMode, lowerMode;
        uint8_t upperClipping;
        bool expect;
    };
    const TMergeCase cases[] = {
        {treeK32, treeK32, 1, 5, 0, true},  {treeK8, treeK32, 1, 5, 0, true}, // whatever the modes
        {treeK1, treeK32, 3, 1, 1, true},                                     // clipping or not
        {treeK8, treeK8, 2, 2, 0, true},    {treeK8, treeK8, 2, 3, 0, false},    {treeK1, treeK8, 1, 1, 0, true},
        {treeK1, treeK8, 1, 2, 0, false},   {treeK1, treeK8, 1, 1, 1, false}, // a clipped layer only onto a 32-bit base
        {treeK1, treeK1, 1, 1, 0, true},    {treeK8, treeK1, 1, 1, 0, false},    {treeK32, treeK8, 1, 1, 0, false},
        {treeVec, treeK32, 1, 1, 0, false}, {treeK32, treeText, 1, 1, 0, false}, {treeK32, treeDir, 1, 1, 0, false},
    };
    for (const TMergeCase& c : cases) {
        CMangaDocument doc(nullptr, nullptr);
        treeBuild(doc, {{c.lowerKind, -1, c.lowerMode}, {c.upperKind, -1, c.upperMode, c.upperClipping}});
        EXPECT_EQ(doc.canMergeDown(), c.expect) << c.upperKind << " onto " << c.lowerKind;
    }

    // A clipped 32-bit layer merges onto a 32-bit layer only when that carries a clipping group.
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{}, {treeK32, -1, 1, 1}});
    EXPECT_TRUE(doc.canMergeDown());
    treeLayer(doc, 0).attributes.masking = 1;
    EXPECT_FALSE(doc.canMergeDown());
    treeLayer(doc, 0).attributes.masking = 0;
    treeLayer(doc, 0).attributes.locked = 1;
    EXPECT_FALSE(doc.canMergeDown());
    treeLayer(doc, 0).attributes.locked = 0;
    treeLayer(doc, 1).parentId = 9;
    EXPECT_FALSE(doc.canMergeDown());
    doc.layers.setCurrentAndSelectOnly(0);
    EXPECT_FALSE(doc.canMergeDown());
}

TEST(DocumentTree, LayerCommandAvailability)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{treeK32, 3}, {}, {treeDir}});
    doc.layers.setCurrentAndSelectOnly(0);
    EXPECT_TRUE(doc.canLowerActive()); // bottom, but inside a folder
    EXPECT_TRUE(doc.canRaiseActive());
    treeLayer(doc, 0).parentId = -1;
    EXPECT_FALSE(doc.canLowerActive());
    doc.layers.setCurrentAndSelectOnly(2);
    EXPECT_TRUE(doc.canLowerActive());
    EXPECT_FALSE(doc.canRaiseActive());
    EXPECT_FALSE(doc.canMergeFolder()); // nothing left inside
    treeLayer(doc, 1).parentId = 3;
    EXPECT_TRUE(doc.canMergeFolder());

    // Linking: no folder outside a link group.
    EXPECT_FALSE(doc.canLinkLayer(1));
    treeLayer(doc, 2).group = 4;
    EXPECT_TRUE(doc.canLinkLayer(1));
    EXPECT_FALSE(doc.canLinkLayer(3));

    // Clipping toggles.
    doc.layers.setCurrentAndSelectOnly(1);
    treeLayer(doc, 0).attributes.clipping = 1;
    EXPECT_FALSE(doc.canToggleClipping(0));
    EXPECT_FALSE(doc.canToggleClipping(1)); // only a clipping layer below
    EXPECT_TRUE(doc.canToggleClipping(2));
    treeLayer(doc, 1).attributes.masking = 1;
    EXPECT_FALSE(doc.canToggleClipping(2));
    EXPECT_TRUE(doc.canClipOrMask(false));
    treeLayer(doc, 1).attributes.masking = 0;
    treeLayer(doc, 1).attributes.clipping = 1;
    EXPECT_TRUE(doc.canToggleClipping(0));
    EXPECT_FALSE(doc.canClipOrMask(true));
    treeLayer(doc, 1).attributes.clipping = 0;
    EXPECT_TRUE(doc.canClipOrMask(true));
    EXPECT_FALSE(doc.canClipOrMask(false));

    // Transforms need a single selection of a shown, unlocked layer with content.
    ASSERT_TRUE(treeLayer(doc, 1).image32.resize(10, 10));
    treeLayer(doc, 1).image32.setPixel(1, 1, 0xff000000u);
    EXPECT_TRUE(doc.canTransformActive());
    treeLayer(doc, 2).attributes.locked = 1; // its folder
    EXPECT_FALSE(doc.canTransformActive());
    EXPECT_TRUE(doc.canMoveActiveContent());
    treeLayer(doc, 2).attributes.locked = 0;
    doc.layers.setSelected(0, true);
    EXPECT_FALSE(doc.canTransformActive());
    EXPECT_FALSE(doc.canMoveActiveContent());
}

TEST(DocumentTree, MaterialOrderAvailability)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{}});
    tolv::CMangaMaterialList& list = treeLayer(doc, 0).materials.list;
    EXPECT_FALSE(doc.canLowerMaterial());
    EXPECT_FALSE(doc.canRaiseMaterial());
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(list.insertNew(i), nullptr);
    list.setCurrentAndSelectOnly(0);
    EXPECT_FALSE(doc.canLowerMaterial());
    EXPECT_TRUE(doc.canRaiseMaterial());
    list.setCurrentAndSelectOnly(2);
    EXPECT_TRUE(doc.canLowerMaterial());
    EXPECT_FALSE(doc.canRaiseMaterial());
}

TEST(DocumentTree, MovesOfTheLayerList)
{
    CMangaDocument doc(nullptr, nullptr);
    // Folder id 3 (index 2) holds folder id 2 (index 1), which holds 0; 3 and 4 at the top level. A
    // target is the drop position: the moved layer ends up directly below the layer standing there.
    treeBuild(doc, {{treeK32, 2}, {treeDir, 3}, {treeDir}, {}, {}});
    struct TMoveCase {
        int32_t target, source;
        bool allowed, noOp;
    };
    const TMoveCase single[] = {
        {4, 4, false, true},                       // its own row
        {5, 4, false, false},                      // directly above its own place: only into a folder there
        {3, 4, true, false},                       // one row down
        {0, 4, true, false},                       // to the bottom
        {1, 4, true, false},                       // into the inner folder from outside
        {2, 2, false, true},                       // a folder onto itself
        {1, 2, false, true},                       // into the folder inside it
        {0, 2, false, true},                       // among its own contents
        {3, 2, false, false},                      // directly above it
        {4, 2, true, false},  {5, 2, true, false}, // above, up to the top of the list
        {0, 1, false, true},                       // the inner folder among its contents
        {3, 1, true, false},                       // and out of its folder upwards
    };
    doc.layers.setCurrentAndSelectOnly(4);
    for (const TMoveCase& c : single) {
        bool noOp = !c.noOp;
        EXPECT_EQ(doc.canMoveLayer(c.target, c.source, noOp), c.allowed) << c.source << " to " << c.target;
        EXPECT_EQ(noOp, c.noOp) << c.source << " to " << c.target;
    }

    // Several flagged: the outer folder (with 0 and 1) and 3 span 0..3; only moves outside the span.
    doc.layers.setSelected(2, true);
    doc.layers.setSelected(3, true);
    doc.layers.setSelected(4, false);
    const TMoveCase several[] = {{1, 3, false, true}, {3, 3, false, true}, {4, 3, true, false}, {5, 3, true, false}};
    for (const TMoveCase& c : several) {
        bool noOp = !c.noOp;
        EXPECT_EQ(doc.canMoveLayer(c.target, c.source, noOp), c.allowed) << c.source << " to " << c.target;
        EXPECT_EQ(noOp, c.noOp) << c.source << " to " << c.target;
    }
}

TEST(DocumentTree, WholeDocumentQuestions)
{
    CMangaDocument doc(nullptr, nullptr);
    EXPECT_FALSE(doc.anyLayerClipping());
    EXPECT_EQ(doc.countNonFolderLayers(), 0);
    treeBuild(doc, {{treeK1}, {treeK8}, {treeVec}, {treeVec}, {treeDir}, {treeK32}});
    EXPECT_FALSE(doc.anyLayerClipping());
    EXPECT_FALSE(doc.anyMaskingLayer());
    EXPECT_TRUE(doc.anyVectorLayer());
    EXPECT_FALSE(doc.anyHalftoneLayer());
    EXPECT_FALSE(doc.anyColouredMonoLayer());
    EXPECT_EQ(doc.countNonFolderLayers(), 5);

    treeLayer(doc, 5).attributes.clipping = 1;
    treeLayer(doc, 4).attributes.masking = 1;
    EXPECT_TRUE(doc.anyLayerClipping());
    EXPECT_TRUE(doc.anyMaskingLayer());

    // Halftone counts on 8-bit layers only; colour on 1- and 8-bit layers only.
    treeLayer(doc, 0).attributes.halftoneType = 1;
    treeLayer(doc, 5).attributes.color = 0xff123456u;
    treeLayer(doc, 1).attributes.color = 0xffffffffu;
    EXPECT_FALSE(doc.anyHalftoneLayer());
    EXPECT_FALSE(doc.anyColouredMonoLayer());
    treeLayer(doc, 1).attributes.halftoneType = 2;
    treeLayer(doc, 0).attributes.color = 0x80000000u;
    EXPECT_TRUE(doc.anyHalftoneLayer());
    EXPECT_TRUE(doc.anyColouredMonoLayer());

    EXPECT_EQ(doc.countComicObjects(), 0);
    const uint32_t kinds[][2] = {{30, 1}, {30, 30}};
    for (int32_t l = 0; l < 2; ++l)
        for (uint32_t kind : kinds[l])
            treeLayer(doc, 2 + l).vectors.insertNew(0)->prop.kind = kind;
    EXPECT_EQ(doc.countComicObjects(), 3);
    // Objects of a layer that is no longer a vector layer do not count.
    treeLayer(doc, 3).kind = treeK32;
    EXPECT_EQ(doc.countComicObjects(), 1);
}

TEST(DocumentTree, RasterizingNeedsAFolderOrVectorLayerAndRoom)
{
    CMangaDocument doc(nullptr, nullptr);
    treeBuild(doc, {{}});
    const int32_t kinds[] = {treeK1, treeK8, treeK32, treeText, treeVec, treeDir};
    const bool expect[] = {false, false, false, false, true, true};
    for (int32_t i = 0; i < 6; ++i) {
        treeLayer(doc, 0).kind = kinds[i];
        EXPECT_EQ(doc.canRasterizeActive(), expect[i]) << kinds[i];
    }
    for (int32_t i = 1; i < CMangaDocument::maxLayers; ++i) {
        int32_t index = -1;
        ASSERT_NE(doc.layers.appendNew(index), nullptr);
    }
    doc.layers.setCurrentAndSelectOnly(0);
    EXPECT_FALSE(doc.canRasterizeActive());
    EXPECT_FALSE(doc.canMergeFolder());
}
