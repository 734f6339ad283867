/*
 * Feeds key presses and releases to the edit controller and checks the key mode, the flags derived
 * from it and the returned bits. The fixture keeps two records in step: the physical key state and
 * the key events the controller receives. Time comes from a clock variable the tests set
 * themselves, so the length of a tap is exact. The later tests cover keys that act on unfinished
 * input: Escape, Enter and Delete, and finally the input reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A global and a plain function, because the clock is installed as a function pointer and cannot
// carry a fixture with it.
int64_t keyModeClockNow = 0;
int64_t keyModeClock()
{
    return keyModeClockNow;
}

// A 128-pixel document with the pointer over the canvas; keys reach the controller as the
// canvas window hands them on, and letters stay physically held while they are down.
struct KeyModeFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    KeyModeFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        view.resize(200, 200, 1.0);
        view.transform.setZoom(1.0);
        EXPECT_NE(add(tolv::CMangaLayer::kind32), nullptr);
        tool.setBrushTool();
        // Puts the pointer on the canvas; Shift alone gives the straight line mode only there.
        events.toolState().moveCanvasX = 10;
        events.toolState().moveCanvasY = 10;
        tolv::clearPhysicalKeys();
        keyModeClockNow = 0;
        tolv::setMsecClock(keyModeClock);
    }
    ~KeyModeFixture()
    {
        // The document belongs to the base class and outlives snap, so the pointer is taken back
        // before snap is destroyed. The clock is uninstalled as well, so that later tests do not
        // read the frozen time.
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
        tolv::setMsecClock(nullptr);
    }
    // The physical state is changed before the event is sent, so the controller already sees the
    // key as held while it handles the press. up() does the same with the release.
    uint32_t down(uint32_t key)
    {
        tolv::setPhysicalKeyHeld(int(key), true);
        return events.keyDown(nullptr, key).bits();
    }
    uint32_t up(uint32_t key)
    {
        tolv::setPhysicalKeyHeld(int(key), false);
        return events.keyUp(nullptr, key).bits();
    }
};

using tolv::KeyMode;

// These are Windows virtual-key codes.
constexpr uint32_t keyModeShift = 0x10;
constexpr uint32_t keyModeCtrl = 0x11;
constexpr uint32_t keyModeAlt = 0x12;
constexpr uint32_t keyModeSpace = 0x20;
constexpr uint32_t keyModeA = 0x41;
constexpr uint32_t keyModeNonConvert = 0x1d;

// One key event: down (true) or up, and the key mode expected after it.
struct TKeyStep {
    bool down;
    uint32_t key;
    KeyMode mode;
};

} // namespace

// The mode depends on what is held and on how it came about. Space and Ctrl give zoomIn, and Alt
// on top gives zoomOut, yet releasing Alt ends in none and does not fall back to zoomIn. Likewise
// Ctrl stays at none after Space is released, even when its press is repeated.
TEST(KeyModes, ChordSequences)
{
    const std::vector<std::vector<TKeyStep>> sequences = {
        {{true, keyModeSpace, KeyMode::scroll},
         {true, keyModeCtrl, KeyMode::zoomIn},
         {false, keyModeSpace, KeyMode::none},
         {true, keyModeCtrl, KeyMode::none}},
        {{true, keyModeSpace, KeyMode::scroll},
         {true, keyModeCtrl, KeyMode::zoomIn},
         {true, keyModeAlt, KeyMode::zoomOut},
         {false, keyModeAlt, KeyMode::none}},
        {{true, keyModeA, KeyMode::pickLayer}, {true, keyModeShift, KeyMode::none}},
        {{true, keyModeAlt, KeyMode::eyedropper}, {true, keyModeCtrl, KeyMode::brushSize}},
        {{true, keyModeNonConvert, KeyMode::rotateView}},
        {{true, keyModeSpace, KeyMode::scroll}, {true, keyModeShift, KeyMode::rotateView}},
        {{true, keyModeSpace, KeyMode::scroll}, {true, keyModeAlt, KeyMode::rotateView}},
        {{true, keyModeShift, KeyMode::straightLine}, {false, keyModeShift, KeyMode::none}},
        {{true, keyModeCtrl, KeyMode::none}, {true, keyModeShift, KeyMode::none}},
        // A letter keeps the table: Alt released beside A leaves A alone held.
        {{true, keyModeA, KeyMode::pickLayer},
         {true, keyModeAlt, KeyMode::none},
         {false, keyModeAlt, KeyMode::pickLayer}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        KeyModeFixture f;
        for (size_t i = 0; i < sequences[s].size(); ++i) {
            const TKeyStep& step = sequences[s][i];
            if (step.down)
                f.down(step.key);
            else
                f.up(step.key);
            EXPECT_EQ(f.events.currentKeyMode(), step.mode) << "sequence " << s << " step " << i;
        }
    }
}

// With the clone brush, Alt means setting the source, where the brush tool gives the eyedropper.
TEST(KeyModes, ToolAndPointerReplacements)
{
    KeyModeFixture f;
    f.tool.setCloneBrushTool();
    f.down(keyModeAlt);
    EXPECT_EQ(f.events.currentKeyMode(), KeyMode::cloneSource);
    f.up(keyModeAlt);

    // Shift alone off the canvas is no key mode.
    KeyModeFixture g;
    g.events.toolState().moveCanvasX = -20;
    g.down(keyModeShift);
    EXPECT_EQ(g.events.currentKeyMode(), KeyMode::none);
}

// Entering scroll mode copies the last view position, 33 and 44, as the origin of the navigation.
// Shift on top of Space swaps scroll for rotate, so the two flags are not set together. Releasing
// Shift ends navigation altogether, although Space is still held.
TEST(KeyModes, ScrollAndRotateModesFollowTheKeys)
{
    KeyModeFixture f;
    f.events.toolState().lastViewX = 33;
    f.events.toolState().lastViewY = 44;
    f.down(keyModeSpace);
    EXPECT_EQ(f.events.toolState().scrollMode, 1);
    EXPECT_EQ(tolv::TEventTestProbe::navigationOriginX(f.events), 33);
    EXPECT_EQ(tolv::TEventTestProbe::navigationOriginY(f.events), 44);
    EXPECT_EQ(tolv::TEventTestProbe::navigating(f.events), 1);
    f.down(keyModeShift);
    EXPECT_EQ(f.events.toolState().scrollMode, 0);
    EXPECT_EQ(f.events.toolState().rotateMode, 1);
    f.up(keyModeShift);
    EXPECT_EQ(f.events.toolState().rotateMode, 0);
    EXPECT_EQ(tolv::TEventTestProbe::navigating(f.events), 0);

    // An auto-repeated press changes nothing and answers 0.
    KeyModeFixture g;
    g.down(keyModeA);
    // A mode that A does not produce is planted here; if the repeated press were evaluated again,
    // it would be overwritten with pickLayer.
    tolv::TEventTestProbe::setKeyMode(g.events, KeyMode::brushSize);
    EXPECT_EQ(g.down(keyModeA), 0u);
    EXPECT_EQ(g.events.currentKeyMode(), KeyMode::brushSize);
}

// The limit is exclusive: after 199 ms the release turns the view upright and reports 0x10, after
// 200 ms it leaves the angle at 0.5 and reports 0.
TEST(KeyModes, ShortTapOfTheRotateKeyPutsTheViewUpright)
{
    const struct {
        int64_t held;
        uint32_t flags;
        double angle;
    } cases[] = {{150, 0x10, 0.0}, {199, 0x10, 0.0}, {200, 0, 0.5}, {250, 0, 0.5}};
    for (const auto& c : cases) {
        KeyModeFixture f;
        f.view.transform.setRotation(0.5);
        keyModeClockNow = 1000;
        f.down(keyModeNonConvert);
        keyModeClockNow = 1000 + c.held;
        EXPECT_EQ(f.up(keyModeNonConvert), c.flags) << c.held;
        EXPECT_DOUBLE_EQ(f.view.transform.angle, c.angle) << c.held;
    }
}

// Escape puts the ruler's backup back in place of the edited points, so one control point becomes
// two again and the closed flag returns with them. It also drops the clicked points of an
// unfinished shape.
TEST(KeyModes, EscapeRestoresAnEditedRulerAndEnterFinishesAPolygon)
{
    KeyModeFixture f;
    f.snap.setMode(tolv::CMangaSnap::modeCurve);
    f.snap.editing = 1;
    f.snap.curveBackup = {{1, 1}, {2, 2}};
    f.snap.controlPoints = {{5, 5}};
    f.snap.closedBackup = 1;
    f.events.enteredShape().clickPoints = {{3, 3}};
    EXPECT_EQ(f.down(0x1b), 0x40u);
    EXPECT_EQ(f.snap.editing, 0);
    EXPECT_EQ(f.snap.controlPoints.size(), 2u);
    EXPECT_EQ(f.snap.closed, 1);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    // The release is needed: without it the second press would count as an auto-repeat, which
    // answers 0 whatever the ruler's state.
    f.up(0x1b);
    EXPECT_EQ(f.down(0x1b), 0u); // nothing edited any more

    KeyModeFixture g;
    g.tool.setSelectPolygonTool();
    g.events.enteredShape().clickPoints = {{10, 10}, {60, 10}, {10, 60}};
    // Enter reports what the completed shape changed, so that the window refreshes after it.
    EXPECT_EQ(g.down(0x0d), 0x8013u);
    EXPECT_TRUE(g.events.enteredShape().clickPoints.empty());
    ASSERT_EQ(g.entries(), 1);
    EXPECT_EQ(g.lastEntry().name, "Select (Polygon)");
    // (20,20) lies inside the triangle, whose slanted side runs where x + y is 70.
    EXPECT_NE(g.doc.activeSelectionMask()->mask.getPixel8(20, 20), 0);
}

// Index 1 is the point (2,2); after the removal (3,3) moves up into its place. The grabbed index
// becomes -1, since the point it named no longer exists.
TEST(KeyModes, DeleteRemovesTheGrabbedCurvePoint)
{
    KeyModeFixture f;
    f.tool.setSelectPolygonTool();
    f.events.enteredShape().points = {{1, 1}, {2, 2}, {3, 3}};
    f.events.enteredShape().grabbedIndex = 1;
    f.down(0x2e);
    EXPECT_EQ(f.up(0x2e), 0u);
    ASSERT_EQ(f.events.enteredShape().points.size(), 2u);
    EXPECT_EQ(f.events.enteredShape().points[1].x, 3.0);
    EXPECT_EQ(f.events.enteredShape().grabbedIndex, -1);
    EXPECT_TRUE(f.events.keyTable().isNoKeyHeld());
    // With Alt held nothing is removed.
    f.events.enteredShape().grabbedIndex = 0;
    f.down(0x12);
    f.down(0x2e);
    f.up(0x2e);
    EXPECT_EQ(f.events.enteredShape().points.size(), 2u);
}

// Pointer state and clicked points go in both cases. With false the held A survives and so does
// its mode; with true the key table is emptied and the mode falls to none.
TEST(KeyModes, ResetInputForgetsKeysOnlyWhenAsked)
{
    KeyModeFixture f;
    f.down(keyModeA);
    f.events.enteredShape().clickPoints = {{1, 1}};
    f.events.toolState().pointerDown = 1;
    f.events.resetInput(false);
    EXPECT_EQ(f.events.toolState().pointerDown, 0);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    EXPECT_EQ(f.events.currentKeyMode(), KeyMode::pickLayer);
    f.events.resetInput(true);
    EXPECT_EQ(f.events.currentKeyMode(), KeyMode::none);
    EXPECT_TRUE(f.events.keyTable().isNoKeyHeld());
}
