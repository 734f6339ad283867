/*
 * Checks the cross-hair that a script brush asking for a base point shows while Ctrl is held, and
 * the base point that a Ctrl click sets. The tests feed key and pointer events to the controller,
 * then read the outcome from three places: the screen pixels, the view's script cursor, and the
 * snap state that receives the pointer and the origin. Key events carry no position, so a test
 * without a prior move first writes the last view position into the tool state. The last test runs
 * a real mirror script to show that the clicked point reaches the stroke.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/script/script_folder.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

constexpr uint32_t kKeyCtrl = 17;
constexpr uint32_t kKeyShift = 16;
constexpr uint32_t kClean = 0xFF000000u;

// The brush tool with a script brush that asks for a base point, a 200 x 150 view whose last
// clean render is plain black, so that the cross-hair's pixels can be told exactly.
struct BaseCrossFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;

    // The base fixture has already attached the controller without a tool or paint state; the
    // second attach supplies both, since the cross-hair depends on the current tool and brush.
    BaseCrossFixture()
    {
        // Held keys are kept outside the fixture, so they are cleared here and again in the
        // destructor. The case that holds Shift never releases it, and would otherwise affect the
        // next fixture.
        tolv::clearPhysicalKeys();
        layer = add(tolv::CMangaLayer::kind32);
        events.attach(&view, &tool, &history, &paint);
        doc.snapState = &snap;
        tool.setBrushTool();
        paint.defaultBrush.kind = tolv::kBrushScript;
        paint.defaultBrush.useBase = 1;
        paint.strokeInput.setBrush(&paint.defaultBrush);
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        view.update();
        blackenClean();
        doc.snapshotActiveLayer();
    }
    ~BaseCrossFixture()
    {
        // The snap state belongs to this derived fixture and is destroyed before the document in
        // the base, so the document must drop its pointer first.
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    void blackenClean()
    {
        view.cleanImage.fill(kClean);
        view.screenImage.fill(kClean);
    }
    // The held state changes before the event is sent, so a handler that asks for the physical key
    // gets the same answer as the event.
    void keyDown(uint32_t key)
    {
        tolv::setPhysicalKeyHeld(int(key), true);
        events.keyDown(nullptr, key);
    }
    void keyUp(uint32_t key)
    {
        tolv::setPhysicalKeyHeld(int(key), false);
        events.keyUp(nullptr, key);
    }
    uint32_t at(int32_t x, int32_t y) const { return view.screenImage.getPixelUnchecked(x, y); }
    // Half-opaque red or white over black.
    static bool halfRed(uint32_t p) { return p >> 24 == 0xFF && half((p >> 16) & 0xFF) && (p & 0xFFFF) == 0; }
    static bool halfWhite(uint32_t p)
    {
        return p >> 24 == 0xFF && half((p >> 16) & 0xFF) && half((p >> 8) & 0xFF) && half(p & 0xFF);
    }
    // Half of 255 is 127.5, so the range accepts rounding either way and a small blending error.
    static bool half(uint32_t c) { return c >= 127 && c <= 129; }
    // The cross-hair through view (x, y) and nothing else on the black screen.
    void expectCrossAt(int32_t x, int32_t y, const char* what) const
    {
        // The samples include both ends of the view, so a line that stops short fails. They must
        // also stay clear of the crossing: for a cross at (60, 40) the column covers x 60 and 61,
        // and sampling there would find ink in the rows expected to be black. Pixel reads are
        // unchecked, so x must lie in 1 to 197 and y in 1 to 147.
        for (const int32_t cx : {0, 10, 150, 199}) {
            EXPECT_TRUE(halfRed(at(cx, y))) << what << " row at x " << cx;
            EXPECT_TRUE(halfWhite(at(cx, y + 1))) << what << " twin row at x " << cx;
            EXPECT_EQ(at(cx, y + 2), kClean) << what;
            EXPECT_EQ(at(cx, y - 1), kClean) << what;
        }
        for (const int32_t cy : {0, 5, 120, 149}) {
            EXPECT_TRUE(halfRed(at(x, cy))) << what << " column at y " << cy;
            EXPECT_TRUE(halfWhite(at(x + 1, cy))) << what << " twin column at y " << cy;
            EXPECT_EQ(at(x + 2, cy), kClean) << what;
            EXPECT_EQ(at(x - 1, cy), kClean) << what;
        }
    }
    bool screenBlack() const
    {
        for (int32_t y = 0; y < view.screenImage.height; ++y)
            for (int32_t x = 0; x < view.screenImage.width; ++x)
                if (at(x, y) != kClean)
                    return false;
        return true;
    }
};

} // namespace

TEST(BaseCross, CtrlAloneShowsTheCrossHairThroughThePointer)
{
    BaseCrossFixture f;
    f.events.toolState().lastViewX = 60;
    f.events.toolState().lastViewY = 40;
    f.keyDown(kKeyCtrl);
    EXPECT_EQ(tolv::TEventTestProbe::crossHair(f.events), 1);
    EXPECT_EQ(f.view.scriptCursor, 1);
    f.expectCrossAt(60, 40, "Ctrl");
    f.keyUp(kKeyCtrl);
    EXPECT_EQ(tolv::TEventTestProbe::crossHair(f.events), 0);
    // Releasing Ctrl removes the cross-hair but leaves the script cursor on, because that mark
    // follows the brush and not the key.
    EXPECT_EQ(f.view.scriptCursor, 1);
}

TEST(BaseCross, NoCrossHairOutsideTheScriptBrushOrWithOtherKeys)
{
    using TSetUp = std::function<void(BaseCrossFixture&)>;
    const struct {
        const char* what;
        TSetUp setUp;
    } cases[] = {
        {"a plain pen", [](BaseCrossFixture& f) { f.paint.defaultBrush.kind = tolv::kBrushPen; }},
        {"a script without a base point", [](BaseCrossFixture& f) { f.paint.defaultBrush.useBase = 0; }},
        {"the eraser tool", [](BaseCrossFixture& f) { f.tool.setEraserTool(); }},
        {"a free transform", [](BaseCrossFixture& f) { f.view.floatingTransform.active = 1; }},
        {"Shift held before", [](BaseCrossFixture& f) { f.keyDown(kKeyShift); }},
    };
    for (const auto& c : cases) {
        BaseCrossFixture f;
        f.events.toolState().lastViewX = 60;
        f.events.toolState().lastViewY = 40;
        c.setUp(f);
        // Blackened after the set-up, which may itself send a key event, so that red found later
        // can only come from the Ctrl press.
        f.blackenClean();
        f.keyDown(kKeyCtrl);
        EXPECT_EQ(tolv::TEventTestProbe::crossHair(f.events), 0) << c.what;
        // Row 40 is the last pointer row, where the red line would run if the cross-hair were
        // drawn.
        EXPECT_FALSE(BaseCrossFixture::halfRed(f.at(10, 40))) << c.what;
        f.view.floatingTransform.active = 0;
    }
}

TEST(BaseCross, MovesDrawTheCrossHairWhileCtrlIsHeldAndHandTheScriptThePointer)
{
    BaseCrossFixture f;
    f.events.toolState().lastViewX = 60;
    f.events.toolState().lastViewY = 40;
    f.keyDown(kKeyCtrl);
    // Wipes the cross drawn at (60, 40) by the key press, so the later check of row 40 shows that
    // the move drew only at its own position.
    f.blackenClean();
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 0, 90, 70, 1.0).bits(), 0u);
    f.expectCrossAt(90, 70, "move");
    EXPECT_EQ(f.at(10, 40), kClean);
    double cx = 0, cy = 0;
    f.view.screenToCanvas(90, 70, cx, cy);
    EXPECT_DOUBLE_EQ(f.snap.scriptPointerX, cx);
    EXPECT_DOUBLE_EQ(f.snap.scriptPointerY, cy);

    // Without Ctrl the move draws no cross-hair but still hands the pointer on.
    f.keyUp(kKeyCtrl);
    f.blackenClean();
    f.events.toolPointerMove(nullptr, 0, 30, 20, 1.0);
    EXPECT_TRUE(f.screenBlack());
    f.view.screenToCanvas(30, 20, cx, cy);
    EXPECT_DOUBLE_EQ(f.snap.scriptPointerX, cx);
    EXPECT_EQ(f.view.scriptCursor, 1);

    // Another brush takes the base-point mark off the view.
    f.paint.defaultBrush.kind = tolv::kBrushPen;
    // The brush was changed directly in the paint state, so a further move is sent before the mark
    // is checked.
    f.events.toolPointerMove(nullptr, 0, 31, 20, 1.0);
    EXPECT_EQ(f.view.scriptCursor, 0);
}

TEST(BaseCross, CtrlClickPlacesTheBasePointThatTheScriptMirrorsAbout)
{
    // The mirror script draws the stroke again across the vertical line through the base point:
    // a stroke from x 120 to 150 about the base point (100, 100) also inks x 50 to 80.
    BaseCrossFixture f;
    tolv::setBrushScriptFolder(u"");
    f.paint.defaultBrush.setKind(tolv::kBrushScript);
    f.paint.defaultBrush.scriptFile = u"symm_x.bs";
    ASSERT_EQ(tolv::refreshScriptBrush(f.paint.defaultBrush, true), "");
    ASSERT_EQ(f.paint.defaultBrush.useBase, 1);
    f.paint.defaultBrush.size = 10;

    double sx = 0, sy = 0;
    // The click position is derived from canvas (100, 100) through the view and converted back by
    // the controller, hence the small tolerance on the origin below.
    f.view.canvasToScreen(100, 100, sx, sy);
    f.keyDown(kKeyCtrl);
    const uint64_t before = editPixelDigest(*f.layer);
    f.events.toolPointerDown(nullptr, 1, sx, sy, 1.0);
    f.events.toolPointerUp(nullptr, 1, sx, sy, 1.0);
    f.keyUp(kKeyCtrl);
    EXPECT_NEAR(f.snap.scriptOriginX, 100.0, 1e-9);
    EXPECT_NEAR(f.snap.scriptOriginY, 100.0, 1e-9);
    EXPECT_EQ(f.view.scriptCursor, 1);
    EXPECT_EQ(editPixelDigest(*f.layer), before); // Ctrl placed the point and painted nothing

    f.events.toolState().pressAccepted = 1; // the stroke's own press, accepted
    // Eleven points, 3 apart, run from x 120 to 150, where the pen is then lifted.
    for (int32_t i = 0; i <= 10; ++i) {
        tolv::TStrokePoint p;
        p.x = 120 + 3 * i;
        p.y = 100;
        p.pressure = 1.0;
        p.time = uint64_t(i) * 100;
        f.events.strokeHandler().addPoint(nullptr, p, false);
    }
    f.events.strokeHandler().penUp(nullptr, 150, 100, 1.0);
    EXPECT_NE(f.layer->image32.getPixel32(135, 100) >> 24, 0u);
    // Mirrored about x 100, the stroke's middle at 135 lands on 2 * 100 - 135 = 65. The base point
    // itself lies 20 pixels from either stroke, twice the brush size, and so stays empty.
    EXPECT_NE(f.layer->image32.getPixel32(65, 100) >> 24, 0u);
    EXPECT_EQ(f.layer->image32.getPixel32(100, 100) >> 24, 0u);
}
