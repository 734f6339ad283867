#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/pyramid/pyramid_levels.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "tests/engine/base/global_pool_guard.h"

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::CMangaTransform;
using tolv::TRect;

namespace {

constexpr int32_t liftSide = 1024;

// Distinct colours and alphas over most of the layer, a band of one colour (uniform tiles at
// every level) and an empty quarter (fill-only slots), so that the levels hold tiles, folded
// tiles and untouched slots side by side.
uint32_t liftRestorePixel(int32_t x, int32_t y)
{
    if (x >= 768)
        return 0;
    if (x >= 384 && x < 512)
        return 0xc0336699u;
    return (uint32_t((x * 37 + y * 11) & 255) << 24) | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) & 0xffffffu);
}

uint8_t liftRestoreInk(int32_t x, int32_t y)
{
    return uint8_t(liftRestorePixel(x, y) >> 24);
}

// A liftSide-square document with one selection and one layer of the kind, in a view.
struct LiftRestoreFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaSelection* selection = nullptr;
    CMangaLayer* layer = nullptr;

    // thumbnailSide 36 and 100 thumbnails are drawn from level 2, 400 from the layer's pixels.
    explicit LiftRestoreFixture(int32_t kind, int32_t thumbnailSide = tolv::TMangaSettings::defaultThumbnailSize)
    {
        settings.setThumbnailSize(thumbnailSide);
        EXPECT_TRUE(document.setCanvasSize(liftSide, liftSide));
        int32_t index = -1;
        selection = document.addSelection(index);
        EXPECT_TRUE(selection && selection->mask.resize(liftSide, liftSide));
        layer =
            kind == CMangaLayer::kind8 ? document.addLayer8(index, false, 0) : document.addLayer32(index, false, false);
        document.setActiveLayer(document.layers.count() - 1);
        for (int32_t y = 0; y < liftSide; ++y)
            for (int32_t x = 0; x < liftSide; ++x) {
                if (kind == CMangaLayer::kind8)
                    layer->image8.setPixel(x, y, liftRestoreInk(x, y));
                else
                    layer->image32.setPixel(x, y, liftRestorePixel(x, y));
            }
        layer->rebuildPyramid();
        view.setDocument(&document);
        view.resize(256, 256, 1.0);
    }
    CMangaTransform& floating() { return view.floatingTransform; }
};

template <class TileImage>
bool liftSameTiles(const CImageTile<TileImage>& got, const CImageTile<TileImage>& want, bool structure,
                   std::string& where)
{
    if (got.width() != want.width() || got.height() != want.height()) {
        where = "size";
        return false;
    }
    for (int32_t y = 0; y < want.height(); ++y)
        for (int32_t x = 0; x < want.width(); ++x) {
            typename CImageTile<TileImage>::Pixel a = 0;
            typename CImageTile<TileImage>::Pixel b = 0;
            if constexpr (CImageTile<TileImage>::isDepth32) {
                a = got.getPixel32(x, y);
                b = want.getPixel32(x, y);
            } else {
                a = got.getPixel8(x, y);
                b = want.getPixel8(x, y);
            }
            if (a != b) {
                where = "pixel " + std::to_string(x) + ", " + std::to_string(y);
                return false;
            }
        }
    if (structure)
        for (int32_t row = 0; row < want.tilesY(); ++row)
            for (int32_t col = 0; col < want.tilesX(); ++col)
                if (got.hasTileAt(col, row) != want.hasTileAt(col, row)) {
                    where = "slot " + std::to_string(col) + ", " + std::to_string(row);
                    return false;
                }
    return true;
}

// The layer's levels (values and which slots hold tiles) and its thumbnail as a rebuild of its
// present pixels makes them.
void expectDerivedCurrent(CMangaLayer& layer, const std::string& what)
{
    std::string where;
    if (layer.kind == CMangaLayer::kind32) {
        CImageTile<CImage32> copy;
        ASSERT_TRUE(copy.copyFrom(layer.image32));
        tolv::CMipmapTile fresh{&copy, tolv::ELevelTiles::halving};
        ASSERT_TRUE(fresh.rebuildLevels());
        tolv::collapseLevels32(fresh, TRect(0, 0, copy.width(), copy.height()));
        for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
            EXPECT_TRUE(liftSameTiles(*layer.pyramid32.levelAt(k), *fresh.levelAt(k), true, where))
                << what << ": level " << k << " " << where;
    } else {
        CImageTile<CImage8> copy;
        ASSERT_TRUE(copy.copyFrom(layer.image8));
        tolv::CImagePyramid<CImage8> fresh{&copy, tolv::ELevelTiles::halving};
        ASSERT_TRUE(fresh.rebuildLevels());
        tolv::collapseLevels8(fresh, TRect(0, 0, copy.width(), copy.height()));
        for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
            EXPECT_TRUE(liftSameTiles(*layer.pyramid8.levelAt(k), *fresh.levelAt(k), true, where))
                << what << ": level " << k << " " << where;
    }
    CImage32 thumbnail;
    CImage8 thumbnailMask;
    ASSERT_TRUE(thumbnail.resize(layer.thumbnail.width, layer.thumbnail.height));
    ASSERT_TRUE(thumbnailMask.resize(layer.thumbnailMask.width, layer.thumbnailMask.height));
    thumbnail.fill(0);
    thumbnailMask.fill(0);
    layer.drawThumbnail(thumbnail, thumbnailMask);
    if (layer.kind == CMangaLayer::kind32)
        EXPECT_EQ(std::memcmp(thumbnail.pixels, layer.thumbnail.pixels, size_t(thumbnail.stride) * thumbnail.height), 0)
            << what << ": thumbnail";
    else
        EXPECT_EQ(std::memcmp(thumbnailMask.pixels, layer.thumbnailMask.pixels,
                              size_t(thumbnailMask.stride) * thumbnailMask.height),
                  0)
            << what << ": thumbnail";
}

// The layer's pixels of its kind.
template <class TileImage>
void expectSamePixels(const CImageTile<TileImage>& got, const CImageTile<TileImage>& want, const std::string& what)
{
    std::string where;
    EXPECT_TRUE(liftSameTiles(got, want, false, where)) << what << ": " << where;
}

// A change made to the layer the way an edit makes one: pixels, then their levels.
void paintLayer(CMangaLayer& layer, const TRect& r, uint32_t colour)
{
    if (layer.kind == CMangaLayer::kind32)
        layer.image32.fillRect(r.x, r.y, r.w, r.h, colour);
    else
        layer.image8.fillRect(r.x, r.y, r.w, r.h, uint8_t(colour >> 24));
    layer.updatePyramidRect(r.x, r.y, r.w, r.h);
}

} // namespace

// Cancelling a lift puts back the pixels of the lifted rectangle and leaves every level and the
// thumbnail as a rebuild would, with the lifted level tiles handed back: for tile-aligned and
// ragged selections, soft edges, both depths, and a layer painted on between the lift and the
// cancel inside the rectangle, across its edge and far from it (the cancel overwrites the
// rectangle with what was lifted and keeps what lies outside).
TEST(LiftRestore, CancelLeavesPixelsLevelsAndThumbnailAsARebuild)
{
    struct Case {
        const char* name;
        int32_t kind;
        TRect selected;
        bool soft;
        TRect painted; // null: no change between lift and cancel
        int32_t thumbnailSide;
    };
    const Case cases[] = {
        {"aligned", CMangaLayer::kind32, TRect(256, 256, 384, 384), false, TRect(), 36},
        {"ragged", CMangaLayer::kind32, TRect(203, 141, 389, 530), false, TRect(), 100},
        {"soft edge", CMangaLayer::kind32, TRect(150, 170, 500, 420), true, TRect(), 400},
        {"painted inside", CMangaLayer::kind32, TRect(256, 256, 384, 384), false, TRect(300, 310, 200, 100), 36},
        {"painted across the edge", CMangaLayer::kind32, TRect(203, 141, 389, 530), true, TRect(500, 600, 200, 150),
         400},
        {"painted far away", CMangaLayer::kind32, TRect(256, 256, 384, 384), false, TRect(20, 900, 700, 60), 100},
        {"8-bit ragged", CMangaLayer::kind8, TRect(203, 141, 389, 530), true, TRect(), 400},
        {"8-bit painted across the edge", CMangaLayer::kind8, TRect(256, 256, 384, 384), false,
         TRect(100, 100, 300, 300), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftRestoreFixture f(c.kind, c.thumbnailSide);
        ASSERT_EQ(c.kind == CMangaLayer::kind32 ? f.layer->thumbnail.width : f.layer->thumbnailMask.width,
                  c.thumbnailSide);
        const TRect& s = c.selected;
        for (int32_t y = s.y; y < s.y + s.h; ++y)
            for (int32_t x = s.x; x < s.x + s.w; ++x) {
                // A soft selection ramps up over 40 pixels from its left and top edges.
                const int32_t ramp = c.soft ? std::min((std::min(x - s.x, y - s.y) + 1) * 255 / 40, 255) : 255;
                f.selection->mask.setPixel(x, y, uint8_t(ramp));
            }
        CImageTile<CImage32> original32;
        CImageTile<CImage8> original8;
        ASSERT_TRUE(original32.copyFrom(f.layer->image32));
        ASSERT_TRUE(original8.copyFrom(f.layer->image8));

        CMangaTransform& t = f.floating();
        t.beginTransform();
        ASSERT_TRUE(t.isActive());
        // Grown by one pixel round the selection, well inside the layer: the levels are kept.
        ASSERT_EQ(TRect(t.x, t.y, t.w, t.h), TRect(s.x - 1, s.y - 1, s.w + 2, s.h + 2));
        ASSERT_TRUE(t.keptLevels.isKept());
        expectDerivedCurrent(*f.layer, "after the lift");

        if (!c.painted.isNull())
            paintLayer(*f.layer, c.painted, 0xff10e020u);
        // What the cancel must leave: the layer as it is now, the lifted rectangle as lifted.
        CImageTile<CImage32> expected32;
        CImageTile<CImage8> expected8;
        ASSERT_TRUE(expected32.copyFrom(f.layer->image32));
        ASSERT_TRUE(expected8.copyFrom(f.layer->image8));
        expected32.copyRect(t.x, t.y, original32, t.x, t.y, t.w, t.h);
        expected8.copyRect(t.x, t.y, original8, t.x, t.y, t.w, t.h);

        t.cancel();
        EXPECT_FALSE(t.keptLevels.isKept());
        if (c.kind == CMangaLayer::kind32)
            expectSamePixels(f.layer->image32, c.painted.isNull() ? original32 : expected32, "pixels");
        else
            expectSamePixels(f.layer->image8, c.painted.isNull() ? original8 : expected8, "pixels");
        expectDerivedCurrent(*f.layer, "after the cancel");
    }
}

// Where the kept tiles cannot serve, the cancel refreshes the rectangle as before: a lift
// reaching near the layer's right edge keeps nothing, and a cancel onto a layer that is not the
// one lifted, or whose edge effect was switched on meanwhile, refreshes instead of handing the
// tiles back.
TEST(LiftRestore, UnservedCasesRefreshInstead)
{
    {
        SCOPED_TRACE("near the edge");
        LiftRestoreFixture f(CMangaLayer::kind32);
        f.selection->mask.fillRect(700, 300, 200, 200, uint8_t(255));
        CImageTile<CImage32> original;
        ASSERT_TRUE(original.copyFrom(f.layer->image32));
        f.floating().beginTransform();
        EXPECT_FALSE(f.floating().keptLevels.isKept());
        f.floating().cancel();
        expectSamePixels(f.layer->image32, original, "pixels");
        expectDerivedCurrent(*f.layer, "near the edge");
    }
    {
        SCOPED_TRACE("no selection");
        LiftRestoreFixture f(CMangaLayer::kind32);
        CImageTile<CImage32> original;
        ASSERT_TRUE(original.copyFrom(f.layer->image32));
        CMangaTransform& t = f.floating();
        t.beginTransform();
        // The content (x below 768) grown by one pixel reaches past the layer: nothing kept.
        ASSERT_EQ(TRect(t.x, t.y, t.w, t.h), TRect(-1, -1, 770, liftSide + 2));
        EXPECT_FALSE(t.keptLevels.isKept());
        EXPECT_EQ(f.layer->image32.getPixel32(300, 300), 0u);
        t.cancel();
        expectSamePixels(f.layer->image32, original, "pixels");
        expectDerivedCurrent(*f.layer, "no selection");
    }
    {
        SCOPED_TRACE("another layer");
        LiftRestoreFixture f(CMangaLayer::kind32);
        f.selection->mask.fillRect(256, 256, 256, 256, uint8_t(255));
        CMangaTransform& t = f.floating();
        t.beginTransform();
        ASSERT_TRUE(t.keptLevels.isKept());
        // Another layer of the same kind, size and levels takes the backup.
        int32_t index = f.document.layers.count() - 1;
        CMangaLayer* other = f.document.addLayer32(index, false, false);
        ASSERT_NE(other, nullptr);
        other->image32.fillRect(0, 0, liftSide, liftSide, 0xff808080u);
        other->rebuildPyramid();
        t.restoreOriginal(other);
        EXPECT_FALSE(t.keptLevels.isKept());
        expectDerivedCurrent(*other, "another layer");
    }
    {
        SCOPED_TRACE("levels owed by a stroke");
        LiftRestoreFixture f(CMangaLayer::kind32);
        f.selection->mask.fillRect(256, 256, 256, 256, uint8_t(255));
        CImageTile<CImage32> original;
        f.layer->image32.fillRect(300, 300, 40, 40, 0xff0000ffu);
        f.layer->updateStrokeRect(300, 300, 40, 40);
        ASSERT_TRUE(f.layer->hasOwedLevels());
        ASSERT_TRUE(original.copyFrom(f.layer->image32));
        CMangaTransform& t = f.floating();
        t.beginTransform();
        EXPECT_FALSE(t.keptLevels.isKept());
        t.cancel();
        expectSamePixels(f.layer->image32, original, "pixels");
        f.layer->settleStrokeLevels(tolv::CMipmapTile::levelCount - 1);
        expectDerivedCurrent(*f.layer, "owed levels");
    }
    {
        SCOPED_TRACE("edge effect switched on");
        LiftRestoreFixture f(CMangaLayer::kind32);
        f.selection->mask.fillRect(256, 256, 256, 256, uint8_t(255));
        CImageTile<CImage32> original;
        ASSERT_TRUE(original.copyFrom(f.layer->image32));
        CMangaTransform& t = f.floating();
        t.beginTransform();
        f.layer->attributes.effect = 1;
        f.layer->resizeEdgeImages();
        f.layer->updateEdgeEffect(nullptr);
        t.cancel();
        expectSamePixels(f.layer->image32, original, "pixels");
        expectDerivedCurrent(*f.layer, "edge effect");
        // The edge image follows the pixels put back, as a whole rebuild leaves it.
        CImageTile<CImage32> edge;
        ASSERT_TRUE(edge.copyFrom(f.layer->edgeImage));
        f.layer->updateEdgeEffect(nullptr);
        expectSamePixels(f.layer->edgeImage, edge, "edge image");
    }
}

// A cut of whole tiles leaves them as fill-only slots, not tiles of zeros, so that their levels
// reduce without reading pixels.
TEST(LiftRestore, WholeTilesCutBecomeFills)
{
    LiftRestoreFixture f(CMangaLayer::kind32);
    f.selection->mask.fillRect(256, 128, 256, 384, uint8_t(255));
    f.floating().beginTransform();
    for (int32_t row = 1; row < 4; ++row)
        for (int32_t col = 2; col < 4; ++col) {
            uint32_t fill = 1;
            EXPECT_EQ(f.layer->image32.tileAndFill(col, row, fill), nullptr) << col << ", " << row;
            EXPECT_EQ(fill, 0u) << col << ", " << row;
        }
    // The grown border of the lift stays a pixel wide and untouched.
    EXPECT_EQ(f.layer->image32.getPixel32(255, 200), liftRestorePixel(255, 200));
    EXPECT_EQ(f.layer->image32.getPixel32(256, 200), 0u);
    expectDerivedCurrent(*f.layer, "after the cut");
}

// The slots the masking changes keep the pixels as lifted in the backup while the floating
// pixels are transformed afterwards (the backup holds the very tiles the lift copied until the
// floating image writes them), for a plain mirror and a soft edge that leaves slots half
// erased.
TEST(LiftRestore, BackupKeepsTheLiftedPixelsWhenTheFloatingImageIsWritten)
{
    LiftRestoreFixture f(CMangaLayer::kind32);
    const TRect s(150, 170, 500, 420);
    for (int32_t y = s.y; y < s.y + s.h; ++y)
        for (int32_t x = s.x; x < s.x + s.w; ++x)
            f.selection->mask.setPixel(x, y, uint8_t(std::min((std::min(x - s.x, y - s.y) + 1) * 255 / 40, 255)));
    CMangaTransform& t = f.floating();
    t.beginTransform();
    ASSERT_TRUE(t.isActive());
    t.image32.flipHorizontal();
    t.image32.fillRect(0, 0, 200, 100, 0xff0000ffu);
    int32_t held = 0;
    const int32_t side = t.image32.tileWidth();
    for (int32_t row = 0; row < t.image32.tilesY(); ++row)
        for (int32_t col = 0; col < t.image32.tilesX(); ++col) {
            if (!t.backupHeld[size_t(row) * size_t(t.image32.tilesX()) + size_t(col)])
                continue;
            ++held;
            for (int32_t y = row * side; y < std::min((row + 1) * side, t.h); ++y)
                for (int32_t x = col * side; x < std::min((col + 1) * side, t.w); ++x)
                    ASSERT_EQ(t.backup32.getPixel32(x, y), liftRestorePixel(t.x + x, t.y + y))
                        << "slot " << col << ", " << row << " pixel " << x << ", " << y;
        }
    EXPECT_GT(held, 0);
}

// The floating pixels' levels are built when a zoomed-out view first composites them, on the
// serial path and before the band jobs of the parallel one, and equal a rebuild; both paths
// draw the same bytes.
TEST(LiftRestore, FloatingLevelsAreBuiltWhenTheViewNeedsThem)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    const TRect region(0, 0, liftSide, liftSide);
    CImage32 drawn[2];
    for (int32_t parallel = 0; parallel < 2; ++parallel) {
        SCOPED_TRACE(parallel);
        tolv::setMultiThreadEnabled(parallel != 0);
        if (parallel)
            guard.pool()->setMaxThreadCount(4);
        LiftRestoreFixture f(CMangaLayer::kind32);
        f.selection->mask.fillRect(203, 141, 389, 530, uint8_t(255));
        CMangaTransform& t = f.floating();
        t.beginTransform();
        EXPECT_NE(t.levelsPending, 0);
        ASSERT_TRUE(drawn[parallel].resize(liftSide / 4, liftSide / 4));
        if (parallel)
            f.view.compositor.compositeParallel(drawn[parallel], region, 2, 0.25, true);
        else
            f.view.compositor.composite(drawn[parallel], region, 2, 0.25, true, -1, 0);
        EXPECT_EQ(t.levelsPending, 0);
        CImageTile<CImage32> copy;
        ASSERT_TRUE(copy.copyFrom(t.image32));
        tolv::CMipmapTile fresh{&copy};
        ASSERT_TRUE(fresh.rebuildLevels());
        std::string where;
        for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
            EXPECT_TRUE(liftSameTiles(*t.pyramid32.levelAt(k), *fresh.levelAt(k), false, where))
                << "level " << k << " " << where;
        t.cancel();
        EXPECT_EQ(t.levelsPending, 0);
    }
    tolv::setMultiThreadEnabled(saved);
    EXPECT_EQ(std::memcmp(drawn[0].pixels, drawn[1].pixels, size_t(drawn[0].stride) * drawn[0].height), 0);
}
