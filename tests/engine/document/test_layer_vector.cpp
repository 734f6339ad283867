/*
 * Vector layers are tested here through a fixture that ties a layer to its own document and fills
 * the layer's object list. Rendering tests compare target pixels with the rectangles that were
 * added, at full size, at half size and in the small preview. The remaining tests set selection
 * flags and the current index directly, then check the insert position, path centre, selection and
 * rotation that the layer derives from them. Objects are addressed by index, in the order they
 * were added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaVector;
using tolv::TRect;

// The layer points at the document member and the document at the settings member, so a fixture
// must stay where it was built; a copy would still point into the original. Settings are declared
// first because the document takes their address, and reverse destruction removes the layer before
// the document it refers to.
struct TVectorLayerFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    CMangaLayer layer;

    TVectorLayerFixture(int32_t w, int32_t h)
    {
        document.width = w;
        document.height = h;
        layer.document = &document;
        layer.kind = CMangaLayer::kindVector;
    }

    CMangaVector& add(uint32_t kind, const TRect& rect, uint32_t colour)
    {
        int32_t index = -1;
        CMangaVector* object = layer.vectors.appendNew(index);
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_NE(object, nullptr);
        object->document = &document;
        object->prop.kind = kind;
        object->prop.color = colour;
        object->rect = rect;
        // Tests keep this reference while adding further objects, so they rely on the list not
        // moving its objects when it grows.
        return *object;
    }

    CMangaVector& addPath(uint32_t kind, const tolv::TPointList& points)
    {
        // The rectangle stays empty because the points carry a path's geometry.
        CMangaVector& object = add(kind, TRect(), 0xff000000u);
        object.points = points;
        return object;
    }

    // Selection flags as given, current index as given, without the list's own fix-ups.
    void setSelection(const std::vector<int32_t>& selected, int32_t current)
    {
        layer.vectors.clearSelection();
        for (const int32_t i : selected)
            layer.vectors.setSelected(i, true);
        // Setting the index on the inner list allows a current object that is not selected, a
        // state InsertIndex needs.
        layer.vectors.objects.setCurrent(current);
    }
};

constexpr uint32_t vectorRed = 0xffff0000u;
constexpr uint32_t vectorBlue = 0xff0000ffu;

// Every pixel of the target is colour inside the rectangle and 0 outside.
void expectOnlyRect(const tolv::CImageTile<tolv::CImage32>& target, const TRect& rect, uint32_t colour)
{
    // ASSERT stops at the first wrong pixel, so a bad render gives one message rather than one for
    // each pixel.
    for (int32_t y = 0; y < target.height(); ++y)
        for (int32_t x = 0; x < target.width(); ++x)
            ASSERT_EQ(target.getPixel32(x, y), rect.contains(x, y) ? colour : 0u) << x << "," << y;
}

} // namespace

TEST(LayerVector, RenderedBandsMeetWithoutSeamsAndReachTheLastRow)
{
    // 600 rows: bands at 0, 256 and 512. A box across the first seam and one in the last rows.
    TVectorLayerFixture f(300, 600);
    // Rows 250 to 269 lie on both sides of the seam at 256; the blue box below fills rows 590 to
    // 599, ending on the last row.
    f.add(CMangaVector::kindRect, TRect(10, 250, 20, 20), vectorRed);
    f.add(CMangaVector::kindRect, TRect(100, 590, 30, 10), vectorBlue);
    CMangaVector& hidden = f.add(CMangaVector::kindRect, TRect(200, 100, 50, 50), vectorBlue);
    hidden.prop.visible = 0;
    tolv::CImageTile<tolv::CImage32> target;
    ASSERT_TRUE(target.resize(300, 600));
    f.layer.renderVectorLayer(target, nullptr);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            // The hidden box has no branch here, so its area is expected to be 0 like the
            // background.
            const uint32_t expected = TRect(10, 250, 20, 20).contains(x, y) ? vectorRed
                : TRect(100, 590, 30, 10).contains(x, y)                    ? vectorBlue
                                                                            : 0u;
            ASSERT_EQ(target.getPixel32(x, y), expected) << x << "," << y;
        }
}

TEST(LayerVector, RenderScalesToTheTargetAndLeavesAnEmptyListEmpty)
{
    TVectorLayerFixture f(300, 600);
    tolv::CImageTile<tolv::CImage32> target;
    // Half the document size in both directions, so the box at (10, 250) sized 20 x 20 should land
    // at (5, 125) sized 10 x 10.
    ASSERT_TRUE(target.resize(150, 300));
    f.layer.renderVectorLayer(target, nullptr);
    EXPECT_EQ(target.allocatedTileCount(), 0);
    EXPECT_FALSE(target.hasContent());

    f.add(CMangaVector::kindRect, TRect(10, 250, 20, 20), vectorRed);
    f.layer.renderVectorLayer(target, nullptr);
    // Half size: pixel centres 5.5 .. 14.5 and 125.5 .. 134.5 lie inside.
    expectOnlyRect(target, TRect(5, 125, 10, 10), vectorRed);

    // Only vector layers render.
    f.layer.kind = CMangaLayer::kind32;
    // The red box from the previous render must go first, or hasContent would be true whatever the
    // next call did.
    target.clear();
    f.layer.renderVectorLayer(target, nullptr);
    EXPECT_FALSE(target.hasContent());
}

TEST(LayerVector, PreviewDrawsVisibleObjectsOverWhatIsThere)
{
    TVectorLayerFixture f(200, 100);
    f.add(CMangaVector::kindRect, TRect(0, 0, 100, 50), vectorRed);
    f.add(CMangaVector::kindRect, TRect(100, 50, 100, 50), vectorBlue).prop.visible = 0;
    tolv::CImage32 preview(20, 10);
    preview.fill(0);
    // This green pixel lies where the hidden blue box would be drawn, so its survival shows both
    // that the preview is not cleared and that the hidden object is skipped.
    preview.setPixel(19, 9, 0xff00ff00u);
    f.layer.renderVectorPreview(preview);
    EXPECT_EQ(preview.getPixel(0, 0), vectorRed);
    // The scale is 200 / 20 = 10, so the 100 x 50 box covers 10 x 5 preview pixels and (9, 4) is
    // its last one.
    EXPECT_EQ(preview.getPixel(9, 4), vectorRed);
    EXPECT_EQ(preview.getPixel(10, 4), 0u);
    EXPECT_EQ(preview.getPixel(9, 5), 0u);
    EXPECT_EQ(preview.getPixel(19, 9), 0xff00ff00u);

    // The layer's own preview is drawn afresh and stretched into its thumbnail.
    f.layer.nominalWidth = 200;
    f.layer.nominalHeight = 100;
    f.layer.resizeThumbnail();
    ASSERT_TRUE(f.layer.vectorPreview.resize(20, 10));
    f.layer.refreshVectorPreview();
    EXPECT_EQ(f.layer.vectorPreview.getPixel(0, 0), vectorRed);
    // The green pixel belonged to the separate preview above; here the corner is 0 because only
    // the hidden box reaches it.
    EXPECT_EQ(f.layer.vectorPreview.getPixel(19, 9), 0u);
    EXPECT_EQ(f.layer.thumbnail.getPixel(0, 0), vectorRed);
    EXPECT_EQ(f.layer.thumbnail.getPixel(f.layer.thumbnail.width - 1, f.layer.thumbnail.height - 1), 0u);
}

TEST(LayerVector, InsertIndex)
{
    TVectorLayerFixture f(100, 100);
    EXPECT_EQ(f.layer.insertIndex(), 0);
    for (int32_t i = 0; i < 7; ++i)
        f.add(CMangaVector::kindRect, TRect(i, i, 1, 1), vectorRed);
    f.setSelection({2, 5}, 5);
    EXPECT_EQ(f.layer.insertIndex(), 6);
    // The current index 3 differs from the selected index 2, and the result 4 shows that the
    // position follows the current object, not the selection.
    f.setSelection({2}, 3);
    EXPECT_EQ(f.layer.insertIndex(), 4);
    f.setSelection({}, 0);
    EXPECT_EQ(f.layer.insertIndex(), 1);
}

TEST(LayerVector, SelectedPathCentreAndQueries)
{
    TVectorLayerFixture f(100, 100);
    f.addPath(CMangaVector::kindPolygon, {{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    f.addPath(CMangaVector::kindLine, {{30, 40}, {30, 60}});
    f.add(CMangaVector::kindRect, TRect(80, 80, 10, 10), vectorRed);
    // Non-zero start values prove that the call writes zeros when no path is selected.
    double x = 5.0;
    double y = 5.0;
    f.setSelection({2}, 2);
    EXPECT_EQ(f.layer.getSelectedPathCenter(x, y), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_FALSE(f.layer.hasSelectedPathObjects());

    f.setSelection({0, 1, 2}, 2);
    EXPECT_EQ(f.layer.getSelectedPathCenter(x, y), 2);
    // The result is the mean of the two path centres, (10, 10) and (30, 50), which gives (20, 30).
    // The centre of their joint bounds would be (15, 30), and the selected box at index 2 takes no
    // part.
    EXPECT_DOUBLE_EQ(x, 20.0);
    EXPECT_DOUBLE_EQ(y, 30.0);
    EXPECT_TRUE(f.layer.hasSelectedPathObjects());
    // Locking the layer turns the answer to false although the selection is unchanged; the
    // visibility query below still succeeds on the locked layer.
    f.layer.attributes.locked = 1;
    EXPECT_FALSE(f.layer.hasSelectedPathObjects());

    EXPECT_TRUE(f.layer.hasVisibleObject());
    for (int32_t i = 0; i < 3; ++i)
        f.layer.vectors.at(i)->prop.visible = 0;
    EXPECT_FALSE(f.layer.hasVisibleObject());
}

TEST(LayerVector, SelectVectorObjects)
{
    TVectorLayerFixture f(100, 100);
    for (int32_t i = 0; i < 5; ++i)
        f.add(CMangaVector::kindRect, TRect(i, i, 1, 1), vectorRed);
    // Indices 99 and -1 match no object and must be ignored, leaving 3 as the current one.
    f.layer.selectVectorObjects({1, 3, 99, -1});
    const bool expected[5] = {false, true, false, true, false};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.layer.vectors.isSelected(i), expected[i]) << i;
    EXPECT_EQ(f.layer.vectors.currentIndex(), 3);

    // Nothing listed: the current object stays selected.
    f.layer.selectVectorObjects({});
    // Object 1 loses its flag, so the count falls from two to one, not to zero.
    EXPECT_EQ(f.layer.vectors.countSelected(), 1);
    EXPECT_TRUE(f.layer.vectors.isSelected(3));
}

TEST(LayerVector, RotateSelectedTurnsPathsAndAddsTheAngle)
{
    TVectorLayerFixture f(100, 100);
    CMangaVector& path = f.addPath(CMangaVector::kindPolygon, {{20, 10}, {10, 10}});
    CMangaVector& box = f.add(CMangaVector::kindRect, TRect(0, 0, 4, 4), vectorRed);
    CMangaVector& other = f.addPath(CMangaVector::kindLine, {{20, 10}});
    // The line at index 2 is left out to serve as the unselected control.
    f.setSelection({0, 1}, 1);
    f.layer.rotateSelected(std::numbers::pi / 2, 10.0, 10.0);
    // A quarter turn about (10, 10), y down: (20, 10) goes to (10, 20).
    EXPECT_NEAR(path.points[0].x, 10.0, 1e-9);
    EXPECT_NEAR(path.points[0].y, 20.0, 1e-9);
    // This point lies on the pivot, so the turn must leave it in place.
    EXPECT_NEAR(path.points[1].x, 10.0, 1e-9);
    EXPECT_NEAR(path.rotation, std::numbers::pi / 2, 1e-12);
    // A box keeps its geometry and turns by its rotation; unselected objects stay.
    EXPECT_EQ(box.rect, TRect(0, 0, 4, 4));
    EXPECT_NEAR(box.rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(other.points[0].x, 20.0);
    EXPECT_EQ(other.rotation, 0.0);
}
