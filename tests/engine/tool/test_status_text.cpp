/*
 * Checks the texts the event object builds for the pointer position, colour, rectangle size, move
 * offset and tool hint. A fixture wires a tool, paint state and ruler state into the event object
 * and the document, and the tests write their inputs straight into that state before asking for a
 * text. Where several rules can apply, some cases switch on more than one at once, which pins down
 * which rule replaces which. The table-driven tests build a new fixture for each row, because
 * modes, held keys and flags would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/base/number_text.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"
#include "text/engine_text.h"

namespace {

// The status builders against a small document, with the engine texts replaced by "#<id>" so
// that a hint shows which text it chose.
struct StatusTextFixture : EditCommandFixture {
    // The event object and the document are given the addresses of these members. They are
    // destroyed before the base fixture that holds both, so the constructor may wire them up only
    // for the fixture's own lifetime.
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    StatusTextFixture() : EditCommandFixture(64)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        auto table = std::make_unique<tolv::TEngineTextTable>();
        // The bound is inclusive, so the last id has a text too. A hint joined from two texts
        // stays readable: ids 14 and 16 give "#14#16".
        for (int32_t id = 0; id <= tolv::engineTextLastId; ++id)
            (*table)[id] = u"#" + tolv::intToWString(id);
        tolv::setEngineTextTable(std::move(table));
    }
    ~StatusTextFixture()
    {
        // The table is set through a free function and not through the fixture, so it has to be
        // taken down here or it would outlast the test.
        tolv::setEngineTextTable(nullptr);
        doc.snapState = nullptr;
    }
    // Sets the press and the latest move in canvas coordinates without sending any event, so
    // fractions reach the text builders unrounded and no tool reacts.
    void pointer(double pressX, double pressY, double moveX, double moveY)
    {
        events.toolState().pressCanvasX = pressX;
        events.toolState().pressCanvasY = pressY;
        events.toolState().moveCanvasX = moveX;
        events.toolState().moveCanvasY = moveY;
    }
};

} // namespace

// For x = -0.5 both rules give -1, so y = 2.5 tells them apart: floor gives 2, rounding gives 3.
// The move tool belongs with the brush, since -0.0001 reads -1 where rounding would give 0.
TEST(StatusText, PositionFloorsWithBrushAndRoundsHalfAwayWithFillAndSelection)
{
    const struct {
        // A pointer to the member function that selects the tool, called on the row's own fixture.
        void (tolv::CMangaTool::*choose)();
        double x;
        double y;
        const char16_t* text;
    } cases[] = {
        {&tolv::CMangaTool::setBrushTool, -0.5, 2.5, u"( -1, 2 )"},
        {&tolv::CMangaTool::setBucketTool, -0.5, 2.5, u"( -1, 3 )"},
        {&tolv::CMangaTool::setSelectRectTool, -0.5, 2.5, u"( -1, 3 )"},
        {&tolv::CMangaTool::setBrushTool, -2.25, 7.75, u"( -3, 7 )"},
        {&tolv::CMangaTool::setFillRectTool, -2.25, 7.75, u"( -2, 8 )"},
        {&tolv::CMangaTool::setMoveTool, 0.0, -0.0001, u"( 0, -1 )"},
    };
    for (const auto& c : cases) {
        StatusTextFixture f;
        (f.tool.*c.choose)();
        f.pointer(0.0, 0.0, c.x, c.y);
        EXPECT_EQ(f.events.positionText(), c.text) << c.x << ", " << c.y;
    }
}

TEST(StatusText, ColourShowsTheCompositeChannelsWithoutAlpha)
{
    StatusTextFixture f;
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(5, 7, 0xFFFF8000);
    f.pointer(0.0, 0.0, 5.9, 7.9); // truncated to (5, 7)
    EXPECT_EQ(f.events.colourText(), u"RGB ( 255, 128, 0 )");
    // This pixel is written after the first text was read, so a composite kept from that call
    // would fail. Three different channel values also expose a swapped order.
    layer->image32.setPixel(6, 7, 0xFF010203);
    f.pointer(0.0, 0.0, 6.0, 7.0);
    EXPECT_EQ(f.events.colourText(), u"RGB ( 1, 2, 3 )");
}

// The size is taken from the rounded corners, not from the raw distance. In the last row y runs
// from 2.5 to -3.5, which is 6 apart, but the corners round to 3 and -4 and the text says 7.
TEST(StatusText, RectangleSizeIsNeverNegative)
{
    const struct {
        double px, py, mx, my;
        const char16_t* text;
    } cases[] = {
        {10, 20, 110, 70, u"( 10, 20 ) - ( 110, 70 ) = ( 100, 50 )"},
        {110, 70, 10, 20, u"( 110, 70 ) - ( 10, 20 ) = ( 100, 50 )"},
        {-0.5, 2.5, 3.49, -3.5, u"( -1, 3 ) - ( 3, -4 ) = ( 4, 7 )"},
    };
    for (const auto& c : cases) {
        StatusTextFixture f;
        f.pointer(c.px, c.py, c.mx, c.my);
        EXPECT_EQ(f.events.rectangleText(), c.text);
    }
}

// The flags are never cleared between the steps, so each later check has the earlier rules still
// switched on and shows the new one winning. Halves round up here: -3.5 gives -3, while the
// rectangle text turns it into -4.
TEST(StatusText, MoveOffsetFollowsTheLastApplicableRule)
{
    StatusTextFixture f;
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(f.events.moveOffsetText(), u"");
    EXPECT_EQ(f.events.emptyText(), u"");

    // A selection outline dragged from (10.25, 10.25) to (15.75, 9.5):
    // floor(15.75 + 0.5 - 10.25) = 6, floor(9.5 + 0.5 - 10.25) = -1.
    f.pointer(10.25, 10.25, 15.75, 9.5);
    f.events.toolState().selectionOutlineDrag = 1;
    EXPECT_EQ(f.events.moveOffsetText(), u"-> ( 6, -1 )");

    // A pending layer move overrides it: floor(-3.5 + 0.5) = -3, floor(2.49 + 0.5) = 2.
    layer->setMoveOffset(-3.5, 2.49);
    f.events.toolState().movePending = 1;
    EXPECT_EQ(f.events.moveOffsetText(), u"-> ( -3, 2 )");

    // A moving selection overrides both; with Shift latched the smaller axis reads 0.
    f.view.floatingTransform.moveOffsetX = 4.5;
    f.view.floatingTransform.moveOffsetY = -1.6;
    f.events.toolState().selectionMovePending = 1;
    // floor(4.5 + 0.5) = 5 and floor(-1.6 + 0.5) = -2.
    EXPECT_EQ(f.events.moveOffsetText(), u"-> ( 5, -2 )");
}

// Rows that call no tool setter rely on the tool a new CMangaTool starts with, which has to be the
// brush for the shape rows to hold.
TEST(StatusText, HintTakesTheLastApplicableRule)
{
    struct TCase {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and must work
        // through the fixture they receive.
        void (*setUp)(StatusTextFixture&);
        const char16_t* text;
    };
    const TCase cases[] = {
        {"selection rectangle", [](StatusTextFixture& f) { f.tool.setSelectRectTool(); }, u"#5"},
        {"selection pen", [](StatusTextFixture& f) { f.tool.setSelectPenTool(); }, u""},
        {"frame division", [](StatusTextFixture& f) { f.tool.setDivTool(); }, u"#27"},
        {"zoom in chord",
         [](StatusTextFixture& f) {
             // This tool alone gives #27, so the row shows the key chord replacing the tool's
             // hint.
             f.tool.setDivTool();
             f.events.keyTable().press(32);
             f.events.keyTable().press(17);
         },
         u"#14#16"},
        {"zoom out chord dragging sideways",
         [](StatusTextFixture& f) {
             f.tool.setHandTool();
             // Compared with the row above, key 18 and this direction are both changed, and both
             // halves of the joined hint change with them.
             f.settings.zoomDirection = 1;
             f.events.keyTable().press(32);
             f.events.keyTable().press(17);
             f.events.keyTable().press(18);
         },
         u"#15#17"},
        {"brush freehand", [](StatusTextFixture& f) { f.paint.shapeMode = 0; }, u"#9"},
        {"brush line", [](StatusTextFixture& f) { f.paint.shapeMode = 1; }, u"#10"},
        {"brush polyline", [](StatusTextFixture& f) { f.paint.shapeMode = 2; }, u"#12"},
        {"brush polygon", [](StatusTextFixture& f) { f.paint.shapeMode = 3; }, u"#11"},
        {"brush ellipse", [](StatusTextFixture& f) { f.paint.shapeMode = 5; }, u"#13"},
        {"brush curve", [](StatusTextFixture& f) { f.paint.shapeMode = 6; }, u"#12"},
        {"brush chord overridden by the shape",
         [](StatusTextFixture& f) {
             // The same two keys gave #14#16 with the division tool. Here the brush shape rule
             // comes later and wins.
             f.paint.shapeMode = 4;
             f.events.keyTable().press(32);
             f.events.keyTable().press(17);
         },
         u"#13"},
        {"four-point ruler being placed",
         [](StatusTextFixture& f) {
             f.snap.mode = tolv::CMangaSnap::modeFourPoint;
             f.snap.editing = 1;
         },
         u"#18"},
        {"empty curve ruler being placed",
         [](StatusTextFixture& f) {
             f.snap.mode = tolv::CMangaSnap::modeCurve;
             f.snap.editing = 1;
         },
         u"#20"},
        {"started curve ruler",
         [](StatusTextFixture& f) {
             f.snap.mode = tolv::CMangaSnap::modeCurve;
             f.snap.editing = 1;
             // A single control point is enough to turn the #20 of the row above into no text.
             f.snap.controlPoints.push_back({1.0, 1.0});
         },
         u""},
        {"parallel ruler being placed",
         [](StatusTextFixture& f) {
             f.snap.mode = tolv::CMangaSnap::modeParallel;
             f.snap.editing = 1;
         },
         u"#7"},
        {"curve ruler in use", [](StatusTextFixture& f) { f.snap.mode = tolv::CMangaSnap::modeCurve; }, u"#19"},
        {"move tool", [](StatusTextFixture& f) { f.tool.setMoveTool(); }, u"#8"},
        {"rotate tool", [](StatusTextFixture& f) { f.tool.setRotateTool(); }, u""},
        {"gradation", [](StatusTextFixture& f) { f.tool.setGradationTool(); }, u"#8"},
        {"plain edge pen", [](StatusTextFixture& f) { f.paint.strokeInput.getBrush()->kind = 4; }, u"#29"},
        {"edge pen with pressure opacity",
         [](StatusTextFixture& f) {
             f.paint.strokeInput.getBrush()->kind = 4;
             f.paint.strokeInput.getBrush()->alpha = 0.5;
         },
         u"#30"},
        {"script brush with a base point",
         [](StatusTextFixture& f) {
             f.paint.strokeInput.getBrush()->kind = 9;
             f.paint.strokeInput.getBrush()->useBase = 1;
         },
         u"#28"},
        {"edge pen on a locked layer",
         [](StatusTextFixture& f) {
             // The same brush gives #29 on an unlocked layer, so the lock rule must come after the
             // brush rules.
             f.paint.strokeInput.getBrush()->kind = 4;
             f.doc.getActiveLayer()->attributes.locked = 1;
         },
         u"#6"},
        {"selection on a locked layer",
         [](StatusTextFixture& f) {
             f.tool.setLassoTool();
             f.doc.getActiveLayer()->attributes.locked = 1;
         },
         u"#5"},
        {"free transform",
         [](StatusTextFixture& f) {
             // The lock is kept on, although it gave #6 in the edge pen row, to show that an
             // active transform leaves no hint at all.
             f.doc.getActiveLayer()->attributes.locked = 1;
             f.view.floatingTransform.active = 1;
         },
         u""},
    };
    for (const TCase& c : cases) {
        StatusTextFixture f;
        // The layer must exist before setUp runs, because some rows dereference the active layer.
        ASSERT_NE(f.add(tolv::CMangaLayer::kind32), nullptr);
        c.setUp(f);
        EXPECT_EQ(f.events.toolHintText(), c.text) << c.what;
    }
}
