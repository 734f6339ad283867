/*
 * Checks the floating transform at two levels: its geometry on a bare CMangaTransform, and its
 * lifting of pixels through a fixture whose view ties together a document, a layer and a selection
 * mask. A lift starts with beginMove or beginTransform, which fills the transform's rectangle and
 * floating image from the active layer. It then ends by cancel, by clear, or by restoreOriginal
 * followed by commitMove. The pixel tests read both the layer and the floating image, since a
 * cutting lift changes the two together. The last test rebuilds the expected result with separate
 * mask blends and compares every pixel and reduced level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

using tolv::CMangaLayer;
using tolv::CMangaTransform;
using tolv::TPoint2;

namespace {

constexpr double floatingPi = std::numbers::pi;

// A 256 x 256 document with one selection mask and one layer of the given kind, in a view.
struct FloatingFixture {
    // Declared before the document, whose initializer takes its address: members are constructed
    // in this order and destroyed in reverse, so the settings outlive the document.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaSelection* selection = nullptr;
    CMangaLayer* layer = nullptr;

    // Every kind other than kind32 and kind8 gets a 1-bit layer. The checks are EXPECT because
    // gtest's ASSERT macros return from the function, which a constructor does not allow; a failed
    // setup is reported but the test body still runs.
    explicit FloatingFixture(int32_t kind)
    {
        EXPECT_TRUE(document.setCanvasSize(256, 256));
        int32_t index = -1;
        selection = document.addSelection(index);
        EXPECT_TRUE(selection && selection->mask.resize(256, 256));
        if (kind == CMangaLayer::kind32)
            layer = document.addLayer32(index, false, false);
        else if (kind == CMangaLayer::kind8)
            layer = document.addLayer8(index, false, 0);
        else
            layer = document.addLayer1(index, false);
        view.setDocument(&document);
        view.resize(256, 256, 1.0);
    }
    // The view's own transform, returned by reference, so a lift works on the fixture's layer and
    // selection.
    CMangaTransform& floating() { return view.floatingTransform; }
    // Covers x to x + w - 1 and y to y + h - 1; the other mask pixels keep their values, so
    // several calls can build up one selection.
    void selectRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value)
    {
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i)
                selection->mask.setPixel(i, j, value);
    }
};

// The tolerance absorbs the rounding left by sines and cosines, for example of a quarter turn,
// which is not exact in floating point.
void expectPoint(const TPoint2& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(FloatingTransform, AnglesOffsetsAndShiftAxis)
{
    CMangaTransform t;
    const struct {
        double in;
        double stored;
    } angles[] = {{-floatingPi / 2, 3 * floatingPi / 2}, {2 * floatingPi, 0.0}, {1.0, 1.0}, {-2 * floatingPi, 0.0}};
    // Angles are stored within one turn: -pi/2 gains 2 pi and becomes 3 pi/2, while a full turn
    // either way becomes 0.
    for (const auto& c : angles) {
        t.setAngle(c.in);
        EXPECT_NEAR(t.getAngle(), c.stored, 1e-12) << c.in;
    }

    // Whole pixels with a scale of 1 x 1 or the centre-scaling switch on; raw otherwise.
    t.translateX = 2.4;
    // A negative half tells the rounding rules apart: -2.5 must give -2, where rounding halves
    // away from zero would give -3.
    t.translateY = -2.5;
    t.setCentreScaling(false);
    EXPECT_EQ(t.getOffsetX(), 2.0);
    EXPECT_EQ(t.getOffsetY(), -2.0);
    // One axis away from 1 is enough to leave the whole-pixel case, so 2.4 comes back unrounded
    // until centre scaling is switched on again.
    t.scaleX = 1.5;
    EXPECT_EQ(t.getOffsetX(), 2.4);
    t.setCentreScaling(true);
    EXPECT_EQ(t.getOffsetX(), 2.0);

    const struct {
        double dx, dy, shiftX, shiftY;
    } moves[] = {{5.0, 3.0, 5.0, 0.0}, {3.0, 3.0, 3.0, 3.0}, {-1.0, 4.0, 0.0, 4.0}};
    // With the argument true the smaller of the two movements is dropped: (5, 3) becomes (5, 0)
    // and (-1, 4) becomes (0, 4). A tie keeps both. With false the movement comes back as it was
    // given.
    for (const auto& m : moves) {
        t.moveOffsetX = 0.0;
        t.moveOffsetY = 0.0;
        t.moveBy(m.dx, m.dy);
        EXPECT_EQ(t.getMoveOffsetX(true), m.shiftX);
        EXPECT_EQ(t.getMoveOffsetY(true), m.shiftY);
        EXPECT_EQ(t.getMoveOffsetX(false), m.dx);
    }
}

TEST(FloatingTransform, ChangedOnlyAwayFromTheIdentity)
{
    CMangaTransform t;
    EXPECT_FALSE(t.isChanged());
    t.flip = 1;
    EXPECT_TRUE(t.isChanged());
    t.flip = 0;
    // The free mode counts as a change by itself, even though no corner has been moved.
    t.mode = CMangaTransform::modeFree;
    EXPECT_TRUE(t.isChanged());
    t.mode = CMangaTransform::modeMesh;
    t.toggleFlip();
    EXPECT_FALSE(t.getFlip()); // a mesh keeps its flip
    t.mode = CMangaTransform::modeNormal;
    // Starts from the flip the mesh mode left at 0, so one toggle in normal mode must turn it on.
    t.toggleFlip();
    EXPECT_TRUE(t.getFlip());
}

TEST(FloatingTransform, CornersMeshAndOutline)
{
    CMangaTransform t;
    t.x = 10;
    t.y = 20;
    t.w = 40;
    t.h = 20;
    t.translateX = 5.0;
    t.angle = floatingPi / 2;
    t.cornersFromRect();
    // Centre (35, 30); (u, v) = (-20, -10) turned a quarter right is (10, -20).
    expectPoint(t.getCorner(0), 45, 10);
    // Corners run clockwise from the top left of the unturned rectangle. Corner 1 is (u, v) = (20,
    // -10), which turns to (10, 20) and lands at (45, 50).
    expectPoint(t.getCorner(1), 45, 50);
    expectPoint(t.getCorner(2), 25, 50);
    expectPoint(t.getCorner(3), 25, 10);
    EXPECT_NEAR(t.cornerScale(), 1.0, 1e-12);
    double cx = 0;
    double cy = 0;
    t.cornerCentroid(cx, cy);
    EXPECT_NEAR(cx, 35.0, 1e-12);
    EXPECT_NEAR(cy, 30.0, 1e-12);

    t.angle = 0.0;
    t.scaleX = t.scaleY = 2.0;
    // The corners are derived again after the fields are assigned. The half sizes 20 and 10 double
    // to 40 and 20 about the centre (35, 30), so the first corner is (-5, 10).
    t.cornersFromRect();
    expectPoint(t.getCorner(0), -5, 10);
    EXPECT_NEAR(t.cornerScale(), 2.0, 1e-12);

    // A 2 x 2 mesh is the four corners; a 3 x 3 one has the centre in its middle.
    t.setMeshSize(2, 2);
    // Setting a mesh size also switches the transform to mesh mode. The points are then addressed
    // by column first, row second.
    EXPECT_TRUE(t.isMeshMode());
    expectPoint(t.getMeshPoint(0, 0), -5, 10);
    expectPoint(t.getMeshPoint(1, 0), 75, 10);
    expectPoint(t.getMeshPoint(1, 1), 75, 50);
    expectPoint(t.getMeshPoint(0, 1), -5, 50);
    t.setMeshSize(3, 3);
    expectPoint(t.getMeshPoint(1, 1), 35, 30);
    // Column 9 is held to 2 and row -1 to 0, which is the top right point.
    expectPoint(t.getMeshPoint(9, -1), 75, 10); // indices held to the mesh
    t.meshCentroid(cx, cy);
    EXPECT_NEAR(cx, 35.0, 1e-12);
    // Moves the mesh points as well as the corners: (-5, 10) becomes (-3.5, 9.75).
    t.offsetCorners(1.5, -0.25);
    expectPoint(t.getMeshPoint(0, 0), -3.5, 9.75);
    // Cuts towards zero rather than down: -3.5 becomes -3, where a floor would give -4.
    t.truncateMeshPoint(0);
    expectPoint(t.getMeshPoint(0, 0), -3, 9);
    t.truncateMeshPoint(99); // ignored
    // Half a turn about the origin negates both coordinates, so (-3, 9) becomes (3, -9).
    t.rotateMesh(0, 0, floatingPi);
    expectPoint(t.getMeshPoint(0, 0), 3, -9);

    // The outline: handle order top-left, top, ... left of the scaled rectangle about its centre.
    t.scaleX = t.scaleY = 1.0;
    t.translateX = 0.0;
    tolv::TPointList outline;
    // The outline comes from the rectangle fields and not from the mesh, whose points have been
    // shifted and turned by now. Even indices are corners and odd ones edge middles: 1 is the top
    // middle (30, 20), 4 the bottom right (50, 40).
    t.getOutline(outline);
    ASSERT_EQ(outline.size(), 8u);
    expectPoint(outline[0], 10, 20);
    expectPoint(outline[1], 30, 20);
    expectPoint(outline[4], 50, 40);
    expectPoint(outline[7], 10, 30);
}

TEST(FloatingTransform, DefaultMeshIsFiveByFive)
{
    CMangaTransform t;
    EXPECT_EQ(t.meshColumns, 5);
    EXPECT_EQ(t.meshRows, 5);
    EXPECT_EQ(t.meshPoints.size(), 25u);
    EXPECT_TRUE(t.isCentreScaling());
}

TEST(FloatingTransform, RotateHandleAboveTheTopMiddle)
{
    FloatingFixture f(CMangaLayer::kind32);
    CMangaTransform& t = f.floating();
    TPoint2 top;
    TPoint2 handle;
    EXPECT_FALSE(t.getRotateHandle(top, handle)); // only while active
    t.active = 1;
    t.x = 20;
    t.y = 40;
    t.w = 60;
    t.h = 20;
    ASSERT_TRUE(t.getRotateHandle(top, handle));
    double vx = 0;
    double vy = 0;
    // The middle of the top edge is x = 20 + 60 / 2 = 50 at y = 40 in the document. The handle is
    // then measured from its screen position, 40 screen units higher.
    f.view.canvasToScreen(50, 40, vx, vy);
    EXPECT_NEAR(top.x, vx, 1e-9);
    EXPECT_NEAR(top.y, vy, 1e-9);
    EXPECT_NEAR(handle.x, vx, 1e-9);
    EXPECT_NEAR(handle.y, vy - 40.0, 1e-9);
}

TEST(FloatingTransform, LiftWithoutSelectionTakesTheContent)
{
    FloatingFixture f(CMangaLayer::kind32);
    for (int32_t y = 30; y < 40; ++y)
        for (int32_t x = 10; x < 20; ++x)
            f.layer->image32.setPixel(x, y, 0xff102030u);
    CMangaTransform& t = f.floating();
    // With an untouched selection mask the lifted rectangle is the bounds of the layer's content.
    // The argument false asks for a copy, true for a cut.
    t.beginMove(false);
    EXPECT_TRUE(t.isMoving());
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.y, 30);
    EXPECT_EQ(t.w, 10);
    EXPECT_EQ(t.h, 10);
    EXPECT_EQ(t.image32.getPixel32(0, 0), 0xff102030u);
    EXPECT_EQ(f.layer->image32.getPixel32(10, 30), 0xff102030u); // copied, not cut
    t.clear();

    // A free transform cuts and grows by one pixel.
    t.beginTransform();
    EXPECT_TRUE(t.isActive());
    // The content starts at x = 10, so one extra pixel on each side gives x = 9 and w = 10 + 2 =
    // 12. Floating pixel (1, 1) is therefore document pixel (10, 30).
    EXPECT_EQ(t.x, 9);
    EXPECT_EQ(t.w, 12);
    EXPECT_EQ(t.image32.getPixel32(1, 1), 0xff102030u);
    EXPECT_EQ(f.layer->image32.getPixel32(10, 30), 0u);
    t.cancel();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(f.layer->image32.getPixel32(10, 30), 0xff102030u);
    // The last pixel of the block must return too, while the first one diagonally beyond it must
    // stay empty.
    EXPECT_EQ(f.layer->image32.getPixel32(19, 39), 0xff102030u);
    EXPECT_EQ(f.layer->image32.getPixel32(20, 40), 0u);
}

TEST(FloatingTransform, EmptyLayerLiftsNothing)
{
    FloatingFixture f(CMangaLayer::kind32);
    // Without content or selection there is no rectangle to lift; the call must cope with that and
    // leave a size of 0 x 0.
    f.floating().beginMove(true);
    EXPECT_EQ(f.floating().w, 0);
    EXPECT_EQ(f.floating().h, 0);
}

TEST(FloatingTransform, SelectionMasksAndCutsEveryDepth)
{
    for (const int32_t kind : {CMangaLayer::kind32, CMangaLayer::kind8, CMangaLayer::kind1}) {
        FloatingFixture f(kind);
        // The fill reaches well past the selection, so the ring that the growth adds holds real
        // pixels and shows whether the mask is applied to them.
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                if (kind == CMangaLayer::kind32)
                    f.layer->image32.setPixel(x, y, 0xff112233u);
                else if (kind == CMangaLayer::kind8)
                    f.layer->image8.setPixel(x, y, 200);
                else
                    f.layer->image1.setPixel(x, y, 1);
            }
        // Selection content spans x = 10..19, y = 10..19; grow lifts 9..20.
        f.selectRect(10, 10, 10, 10, 255);
        CMangaTransform& t = f.floating();
        t.beginTransform();
        EXPECT_EQ(t.x, 9) << kind;
        EXPECT_EQ(t.y, 9) << kind;
        EXPECT_EQ(t.w, 12) << kind;
        EXPECT_EQ(t.h, 12) << kind;
        // The ring outside the selection is masked off the floating image but kept in the backup
        // and on the layer; the selected pixels left the layer.
        if (kind == CMangaLayer::kind32) {
            EXPECT_EQ(t.image32.getPixel32(0, 0), 0u);
            EXPECT_EQ(t.image32.getPixel32(1, 1), 0xff112233u);
            EXPECT_EQ(t.backup32.getPixel32(0, 0), 0xff112233u);
            EXPECT_EQ(f.layer->image32.getPixel32(9, 9), 0xff112233u);
            EXPECT_EQ(f.layer->image32.getPixel32(10, 10), 0u);
        } else if (kind == CMangaLayer::kind8) {
            EXPECT_EQ(t.image8.getPixel8(0, 0), 0);
            EXPECT_EQ(t.image8.getPixel8(1, 1), 200);
            EXPECT_EQ(t.backup8.getPixel8(0, 0), 200);
            EXPECT_EQ(f.layer->image8.getPixel8(9, 9), 200);
            EXPECT_EQ(f.layer->image8.getPixel8(10, 10), 0);
        } else {
            EXPECT_EQ(t.image1.getPixel1(0, 0), 0);
            EXPECT_EQ(t.image1.getPixel1(1, 1), 1);
            EXPECT_EQ(t.backup1.getPixel1(0, 0), 1);
            EXPECT_EQ(f.layer->image1.getPixel1(9, 9), 1);
            EXPECT_EQ(f.layer->image1.getPixel1(10, 10), 0);
        }
        // Puts the cut pixels back on the layer without ending the lift, which is why clear
        // follows.
        t.restoreOriginal(f.layer);
        if (kind == CMangaLayer::kind32)
            EXPECT_EQ(f.layer->image32.getPixel32(15, 15), 0xff112233u);
        else if (kind == CMangaLayer::kind8)
            EXPECT_EQ(f.layer->image8.getPixel8(15, 15), 200);
        else
            EXPECT_EQ(f.layer->image1.getPixel1(15, 15), 1);
        t.clear();
    }
}

TEST(FloatingTransform, PartialSelectionReducesTheLiftedAlpha)
{
    FloatingFixture f(CMangaLayer::kind32);
    f.layer->image32.setPixel(40, 40, 0xff112233u);
    f.selectRect(40, 40, 1, 1, 128);
    // A move does not grow the rectangle as a transform does, so floating pixel (0, 0) is the
    // selected pixel (40, 40) itself. Only its alpha is scaled; the colour bytes stay 112233.
    f.floating().beginMove(false);
    // alpha 255 x 128 / 255 by the engine's division: ((32640 + 1) + (32641 >> 8)) >> 8 = 128.
    EXPECT_EQ(f.floating().image32.getPixel32(0, 0), 0x80112233u);
}

TEST(FloatingTransform, MoveCommitWritesOnlyWholePixelMoves)
{
    FloatingFixture f(CMangaLayer::kind32);
    for (int32_t y = 30; y < 34; ++y)
        for (int32_t x = 30; x < 34; ++x)
            f.layer->image32.setPixel(x, y, 0xff0000ffu);
    f.selectRect(30, 30, 4, 4, 255);
    CMangaTransform& t = f.floating();

    // An offset that rounds to (0, 0) writes nothing: the layer keeps what restoreOriginal gave back.
    t.beginMove(true);
    t.moveBy(0.4, -0.3);
    t.restoreOriginal(f.layer);
    t.commitMove();
    EXPECT_FALSE(t.isMoving());
    EXPECT_EQ(f.layer->image32.getPixel32(30, 30), 0xff0000ffu);

    t.beginMove(true);
    t.moveBy(5.0, 1.0);
    // Read while the lift is still in progress, as commitMove ends it. The growth is on both
    // sides: (25, 29, 14, 6) after the offset, (23, 27, 18, 10) after the margin, which covers
    // both the hole and the destination.
    const tolv::TRect dirty = t.getDirtyRect(*f.layer, false);
    // (30, 30, 4, 4) grown by 5 and 1 for the cut, then by 2.
    EXPECT_EQ(dirty, tolv::TRect(23, 27, 18, 10));
    t.restoreOriginal(f.layer);
    // The layer is whole again at this point, so the commit itself has to empty the source and
    // write the block at the offset. The block's last pixel (33, 33) goes to (38, 34), and (39,
    // 34) lies just past it.
    t.commitMove();
    EXPECT_EQ(f.layer->image32.getPixel32(30, 30), 0u);
    EXPECT_EQ(f.layer->image32.getPixel32(35, 31), 0xff0000ffu);
    EXPECT_EQ(f.layer->image32.getPixel32(38, 34), 0xff0000ffu);
    EXPECT_EQ(f.layer->image32.getPixel32(39, 34), 0u);

    // A copy keeps the original in place; its dirty rectangle moves with the offset.
    t.beginMove(false);
    t.moveBy(0.0, 10.0);
    EXPECT_EQ(t.getDirtyRect(*f.layer, false), tolv::TRect(28, 38, 8, 8));
}

TEST(FloatingTransform, FolderLiftCutsEveryMemberAndRestoresIt)
{
    FloatingFixture f(CMangaLayer::kind32); // the member, below its folder
    int32_t index = -1;
    CMangaLayer* folder = f.document.addFolder(index, false);
    ASSERT_NE(folder, nullptr);
    // Membership is held by the member's parentId, so this assignment is what puts the layer in
    // the folder.
    f.layer->parentId = folder->id;
    for (int32_t y = 20; y < 30; ++y)
        for (int32_t x = 40; x < 50; ++x)
            f.layer->image32.setPixel(x, y, 0xff204060u);
    f.layer->rebuildPyramid();
    // The lift works on the active layer, so the folder has to be made active for its members to
    // be gathered.
    f.document.setActiveLayer(f.document.indexOfLayerId(folder->id));
    CMangaTransform& t = f.floating();
    t.beginTransform();
    // The members' content, grown by one; the floating image is the folder's composite.
    EXPECT_EQ(t.x, 39);
    EXPECT_EQ(t.y, 19);
    EXPECT_EQ(t.w, 12);
    EXPECT_EQ(t.h, 12);
    EXPECT_EQ(t.image32.getPixel32(1, 1), 0xff204060u);
    EXPECT_EQ(t.image32.getPixel32(0, 0), 0u);
    EXPECT_EQ(t.folderCopies.size(), 2u); // the member and the folder itself
    EXPECT_EQ(f.layer->image32.getPixel32(45, 25), 0u);
    t.cancel();
    EXPECT_EQ(f.layer->image32.getPixel32(45, 25), 0xff204060u);
    // A cancel also drops the saved copies once the members have their pixels back.
    EXPECT_TRUE(t.folderCopies.empty());
}

namespace {

// Varies alpha and colour separately, so that partly transparent pixels are blended as well. The
// products wrap as unsigned numbers and are cut to 24 bits: (1, 0) has alpha 37 and colour
// 0x3779b1, giving 0x253779b1.
uint32_t liftPatternPixel(int32_t x, int32_t y)
{
    return (uint32_t((x * 37 + y * 11) & 255) << 24) | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) & 0xffffffu);
}

// Every pixel of both images equal; the first difference reported.
void expectSameTiles(const tolv::CImageTile<tolv::CImage32>& got, const tolv::CImageTile<tolv::CImage32>& want,
                     const char* what)
{
    // A failed ASSERT leaves only this helper, so the calling test carries on. The sizes must
    // agree before the loop reads both images by the same coordinates.
    ASSERT_EQ(got.width(), want.width()) << what;
    ASSERT_EQ(got.height(), want.height()) << what;
    for (int32_t y = 0; y < want.height(); ++y)
        for (int32_t x = 0; x < want.width(); ++x)
            if (got.getPixel32(x, y) != want.getPixel32(x, y)) {
                ADD_FAILURE() << what << " differs at " << x << ", " << y;
                return;
            }
}

// The layer's reduced levels as a rebuild of its present pixels makes them.
void expectLevelsCurrent(CMangaLayer& layer, const char* what)
{
    // The levels are rebuilt over a copy so that the layer under test stays untouched. The copy is
    // declared first because the fresh tile set holds its address.
    tolv::CImageTile<tolv::CImage32> copy;
    ASSERT_TRUE(copy.copyFrom(layer.image32));
    tolv::CMipmapTile fresh{&copy, tolv::ELevelTiles::halving};
    ASSERT_TRUE(fresh.rebuildLevels());
    // Starts at 1 because level 0 is the full-size image from which the others are made.
    for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
        expectSameTiles(*layer.pyramid32.levelAt(k), *fresh.levelAt(k), what);
}

} // namespace

// A selection of a fully selected tile (as a fill and as a tile of 255s), a tile of mixed
// coverage and an unselected tile, on a layer at an offset that puts the mask tiles across the
// layer's: the lifted and the cut pixels are those of the per-pixel blends, the levels follow,
// and a cancel puts every pixel back.
TEST(FloatingTransform, LiftByMaskTilesMatchesThePixelBlends)
{
    FloatingFixture f(CMangaLayer::kind32);
    // Layer pixel (x, y) lies at document (x + 5, y - 3), so going from document to layer
    // coordinates subtracts 5 and adds 3.
    f.layer->attributes.ofsx = 5;
    f.layer->attributes.ofsy = -3;
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            f.layer->image32.setPixel(x, y, liftPatternPixel(x, y));
    f.layer->rebuildPyramid();
    f.selection->mask.fillRect(0, 0, 128, 128, uint8_t(255));
    for (int32_t y = 20; y < 100; ++y)
        for (int32_t x = 140; x < 230; ++x)
            f.selection->mask.setPixel(x, y, uint8_t((x * 7 + y * 3) & 255));
    f.selectRect(128, 128, 128, 128, 255);

    tolv::CImageTile<tolv::CImage32> original;
    ASSERT_TRUE(original.copyFrom(f.layer->image32));
    CMangaTransform& t = f.floating();
    t.beginTransform();
    // The selected parts together span columns 0 to 255; grown by one on each side they start at
    // -1 and are 258 wide, so the lift reaches beyond the canvas.
    ASSERT_EQ(t.x, -1);
    ASSERT_EQ(t.w, 258);

    tolv::TLayerBlend outside;
    outside.op = tolv::PASTE_ERASE_ALPHA_OUTSIDE;
    tolv::CImageTile<tolv::CImage32> lifted;
    ASSERT_TRUE(lifted.resize(t.w, t.h));
    // Takes the same area from the untouched pixels, with the lift's origin converted to layer
    // coordinates.
    lifted.copyRect(0, 0, original, t.x - 5, t.y + 3, t.w, t.h);
    // The mask starts at document (0, 0), which is (-t.x, -t.y) = (1, 1) in the floating image.
    // This blend removes what lies outside the selection.
    tolv::blendImage8To32(outside, lifted, -t.x, -t.y, f.selection->mask);
    expectSameTiles(t.image32, lifted, "lifted");

    tolv::TLayerBlend inside;
    inside.op = tolv::PASTE_ERASE_ALPHA;
    tolv::CImageTile<tolv::CImage32> cut;
    ASSERT_TRUE(cut.copyFrom(original));
    // The complementary blend removes what lies inside the selection. In layer coordinates the
    // mask's origin is (-5, 3).
    tolv::blendImage8To32(inside, cut, -5, 3, f.selection->mask);
    expectSameTiles(f.layer->image32, cut, "cut");
    expectLevelsCurrent(*f.layer, "levels after the cut");

    t.cancel();
    expectSameTiles(f.layer->image32, original, "restored");
    // The levels were changed by the cut, so restoring only the full-size pixels would leave them
    // out of date.
    expectLevelsCurrent(*f.layer, "levels after the cancel");
}
