/*
 * Checks how a view drives and reads its two scroll bars, and how a report of changed layer pixels
 * spreads to the data derived from them. In the bar tests, slider doubles record the numbers the
 * view sets; a test then edits a double's value and lets the view turn it back into a pan. In the
 * refresh tests, the layer image is changed first and the view notified after. The tests then look
 * at the image pyramid, composite tiles, dirty rectangle, before-edit copy and modified flags.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "engine/view/view_slider.h"
#include "tests/engine/view/view_render_fixture.h"

using tolv::TRect;

namespace {

// Keeps whatever it is given, without clamping to min and max, so a value outside the range would
// show in a test.
class FakeSlider : public tolv::CViewSlider {
public:
    void setRange(int32_t minimum, int32_t maximum) override
    {
        min = minimum;
        max = maximum;
    }
    int32_t maximum() const override { return max; }
    void setPageStep(int32_t step) override { page = step; }
    int32_t value() const override { return current; }
    void setValue(int32_t v) override
    {
        current = v;
        // Counts writes of an equal value too, which lets a test tell a skipped update from a
        // repeated one.
        ++sets;
    }

    // Starts at -1, so a check for 0 passes only after setRange has been called.
    int32_t min = -1;
    int32_t max = 0;
    int32_t page = 0;
    int32_t current = 0;
    int32_t sets = 0;
};

} // namespace

TEST(ViewScrollBars, RangesAndValuesFollowThePan)
{
    // Document 256 x 192 at zoom 0.5 in a 100 x 80 view: ranges 128 + 200 and 96 + 160.
    ViewRenderFixture f(100, 80);
    FakeSlider h;
    FakeSlider v;
    f.view.transform.setZoom(0.5);
    f.view.transform.setPan(30, -20);
    f.view.updateScrollBars(); // nothing without bars
    f.view.setScrollBars(&h, &v);
    f.view.updateScrollBars();
    EXPECT_EQ(h.min, 0);
    EXPECT_EQ(h.max, 328);
    EXPECT_EQ(v.max, 256);
    EXPECT_EQ(h.page, 100);
    EXPECT_EQ(v.page, 80);
    // With no pan a bar stands at half its maximum, 328 / 2 = 164 and 256 / 2 = 128. A positive
    // pan lowers the value: 30 gives 134, and -20 gives 148.
    EXPECT_EQ(h.current, 164 - 30);
    EXPECT_EQ(v.current, 128 + 20);
    // An unchanged value is not set again.
    const int32_t sets = h.sets + v.sets;
    f.view.syncScrollBars();
    EXPECT_EQ(h.sets + v.sets, sets);
    // Mirrored, the horizontal bar runs the other way.
    f.view.transform.xFactor = -1.0;
    f.view.syncScrollBars();
    // Reflected within the range, 134 becomes 194, which is 164 + 30: just the sign of the pan's
    // share flips.
    EXPECT_EQ(h.current, 328 - 134);
    // Half a turn: the bars move against the pan.
    f.view.transform.xFactor = 1.0;
    // xFactor had to return to 1 first, since mirror and half turn together would cancel for the
    // horizontal bar.
    f.view.transform.setRotation(std::numbers::pi);
    f.view.syncScrollBars();
    EXPECT_EQ(h.current, 164 + 30);
    EXPECT_EQ(v.current, 128 - 20);
}

TEST(ViewScrollBars, MovingABarPansTheViewBack)
{
    struct Case {
        double degrees;
        bool mirror;
    };
    // At 90 degrees the horizontal bar works on panY, and at 30 degrees each bar changes both pan
    // components, so rotation has to be undone as well as the mirror.
    const Case cases[] = {{0, false}, {0, true}, {90, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ViewRenderFixture f(100, 80);
        FakeSlider h;
        FakeSlider v;
        f.view.setScrollBars(&h, &v);
        f.view.transform.setRotation(c.degrees * std::numbers::pi / 180.0);
        f.view.transform.xFactor = c.mirror ? -1.0 : 1.0;
        f.view.updateScrollBars();
        // Writes the fields directly, as a user's drag would move the sliders, bypassing setValue.
        h.current -= 40;
        v.current += 25;
        f.view.scrollFromScrollBars();
        // Syncing again gives the same values: the pan round-trips through the bars.
        const int32_t hv = h.current;
        const int32_t vv = v.current;
        f.view.syncScrollBars();
        // Sliders hold whole numbers while a rotated pan has fractions, so the way back may be one
        // off.
        EXPECT_NEAR(h.current, hv, 1);
        EXPECT_NEAR(v.current, vv, 1);
        if (c.degrees == 0) {
            // Unrotated, the bars move the document the other way on screen.
            EXPECT_DOUBLE_EQ(f.view.transform.panX, c.mirror ? -40.0 : 40.0);
            EXPECT_DOUBLE_EQ(f.view.transform.panY, -25.0);
        }
    }
    // Without bars nothing moves.
    ViewRenderFixture f(100, 80);
    f.view.transform.setPan(7, 8);
    f.view.scrollFromScrollBars();
    EXPECT_EQ(f.view.transform.panX, 7.0);
}

TEST(ViewLayerRefresh, RectangleRefreshesLevelsAndDirtiesTheCanvasPlace)
{
    ViewRenderFixture f(40, 30);
    f.layer->attributes.ofsx = -128;
    f.layer->attributes.ofsy = 0;
    f.layer->image32.fillRect(130, 10, 4, 4, 0xffff0000u);
    tolv::CMangaLayerRefresh& refresh = f.view;
    refresh.notifyLayerChanged(*f.layer, TRect(130, 10, 4, 4));
    // The offset takes layer x 130 to canvas 130 - 128 = 2.
    EXPECT_EQ(f.document.getDirtyRect(), TRect(2, 10, 4, 4));
    // Level 1 averages 2 x 2 pixels: (65, 5) covers (130..131, 10..11), all red now.
    EXPECT_EQ(f.layer->pyramid32.levelAt(1)->getPixel32(65, 5), 0xffff0000u);
}

// A layer at (100, 50): the composite tiles and the dirty area take the rectangle moved by the
// offset, the pyramid and the before-edit copy the rectangle as it is.
TEST(ViewLayerRefresh, OffsetMovesCompositeAndDirtyButNotPyramidOrCopy)
{
    ViewRenderFixture f(40, 30);
    f.document.compositeCacheOn = 1;
    f.document.compositeValid.setAll(true); // 2 x 2 tiles of 128
    f.document.getDirtyRect().clear();
    f.document.modified = 0;
    f.layer->setModifiedFlag(false);
    f.layer->attributes.ofsx = 100;
    f.layer->attributes.ofsy = 50;
    f.layer->image32.fillRect(30, 90, 5, 5, 0xffff0000u);
    // This second square is painted but not reported. It sits where the first would land with the
    // offset added, so a pyramid or copy refreshed at the shifted place would pick up red here and
    // fail the checks at (65, 70) and (130, 140).
    f.layer->image32.fillRect(130, 140, 5, 5, 0xffff0000u);
    f.view.notifyLayerRect(*f.layer, 30, 90, 5, 5);
    EXPECT_EQ(f.document.getDirtyRect(), TRect(130, 140, 5, 5));
    // Without the offset, (30, 90) would lie in tile 0, so this flag staying set shows that the
    // offset was applied.
    EXPECT_TRUE(f.document.compositeValid.test(0));
    EXPECT_TRUE(f.document.compositeValid.test(1));
    EXPECT_TRUE(f.document.compositeValid.test(2));
    EXPECT_FALSE(f.document.compositeValid.test(3)); // canvas (130, 140) lies in tile (1, 1)
    EXPECT_EQ(f.layer->pyramid32.levelAt(1)->getPixel32(15, 45), 0xffff0000u);
    EXPECT_NE(f.layer->pyramid32.levelAt(1)->getPixel32(65, 70), 0xffff0000u);
    EXPECT_EQ(f.document.layerCopy32.getPixel32(30, 90), 0xffff0000u);
    EXPECT_NE(f.document.layerCopy32.getPixel32(130, 140), 0xffff0000u);
    EXPECT_TRUE(f.document.isModified());
    EXPECT_TRUE(f.layer->isModified());
}

TEST(ViewLayerRefresh, ClearedLayerDropsItsLevelsAndRefreshesEverything)
{
    ViewRenderFixture f(40, 30);
    f.document.compositeValid.setAll(true);
    f.document.getDirtyRect().clear();
    f.layer->image32.clear();
    f.view.notifyLayerCleared(*f.layer);
    EXPECT_EQ(f.layer->pyramid32.levelAt(1)->getPixel32(10, 10), 0u);
    EXPECT_FALSE(f.document.compositeValid.test(0));
    // No rectangle is passed for a cleared layer, so the whole canvas becomes dirty.
    EXPECT_EQ(f.document.getDirtyRect(), TRect(0, 0, 256, 192));
    EXPECT_EQ(f.document.layerCopy32.getPixel32(5, 5), 0u);
    EXPECT_TRUE(f.layer->isModified());
}

TEST(ViewLayerRefresh, WholeLayerRebuildsAndInvalidatesTheComposite)
{
    // Either way the pyramid is rebuilt, the composite dropped and both modified flags set. With
    // true the canvas also becomes dirty and the before-edit copy follows; with false the dirty
    // rectangle stays null.
    for (bool snapshot : {false, true}) {
        ViewRenderFixture f(40, 30);
        // One flag per 128-pixel tile: 256 x 192 takes 2 columns and 2 rows, and index 3 is read
        // below.
        f.document.compositeValid.resize(4);
        f.document.compositeValid.setAll(true);
        f.document.getDirtyRect().clear();
        f.document.modified = 0;
        f.layer->setModifiedFlag(false);
        f.layer->image32.fillRect(0, 0, 256, 192, 0xff00ff00u);
        f.view.notifyLayerRebuilt(*f.layer, snapshot);
        EXPECT_EQ(f.layer->pyramid32.levelAt(2)->getPixel32(10, 10), 0xff00ff00u);
        EXPECT_FALSE(f.document.compositeValid.test(0));
        EXPECT_FALSE(f.document.compositeValid.test(3));
        EXPECT_TRUE(f.layer->isModified());
        EXPECT_TRUE(f.document.isModified());
        if (snapshot) {
            EXPECT_EQ(f.document.getDirtyRect(), TRect(0, 0, 256, 192));
            EXPECT_EQ(f.document.layerCopy32.getPixel32(5, 5), 0xff00ff00u);
        } else {
            EXPECT_TRUE(f.document.getDirtyRect().isNull());
        }
    }
}
