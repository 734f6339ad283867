/*
 * Tests the engine, which holds one snap state, settings record, stroke state and tool and hands
 * the snap state and settings to the documents it creates. The engine tests mostly use a private
 * instance, because changing modes or releasing the shared one would carry over into other tests.
 * Further down, the tool and the stroke state are tested on their own: how the current group and
 * sub-tool answer the tool questions, how shape modes affect them, and how colours are stored and
 * turned into grey.
 */
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"

#include <gtest/gtest.h>

namespace {

// A private engine, so that tests of release and of the modes leave the process engine alone.
class EnginePrivate : public tolv::CMangaEngine {};

} // namespace

TEST(MangaEngine, InstanceIsCreatedOnceAndKeepsItsMembers)
{
    tolv::CMangaEngine& first = tolv::CMangaEngine::instance();
    // The member pointers are kept for comparison: a second call to instance must find the same
    // objects and not build new ones.
    tolv::CMangaSnap* snap = first.snap();
    tolv::TMangaSettings* settings = first.settings();
    tolv::CMangaRedudState* redudState = first.redudState();
    tolv::CMangaTool* tool = first.tool();
    ASSERT_NE(snap, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(redudState, nullptr);
    ASSERT_NE(tool, nullptr);

    tolv::CMangaEngine& second = tolv::CMangaEngine::instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.snap(), snap);
    EXPECT_EQ(second.settings(), settings);
    EXPECT_EQ(second.redudState(), redudState);
    EXPECT_EQ(second.tool(), tool);
}

TEST(MangaEngine, NewEngineRunsInModeZeroWithTheViewSpeedUpsOn)
{
    EnginePrivate engine;
    EXPECT_EQ(engine.getMode(), 0u);
    EXPECT_EQ(engine.settings()->viewScrollBuffer, 1);
    EXPECT_EQ(engine.settings()->viewTileCache, 1);
    EXPECT_EQ(engine.getDefaultButton(), 0);
    EXPECT_TRUE(engine.isBrushTool());
    // A settings record of its own keeps both switches off until the engine sets its mode.
    const tolv::TMangaSettings plain;
    EXPECT_EQ(plain.viewScrollBuffer, 0);
    EXPECT_EQ(plain.viewTileCache, 0);
}

TEST(MangaEngine, ModesSetTheViewSpeedUps)
{
    // Mode 0 switches both settings on, modes 1 and 2 switch them off, and the higher values tried
    // here leave them as they are. Mode 5 is tried from both states to show that it really changes
    // nothing.
    const struct {
        uint32_t mode;
        uint8_t before; // both switches before the call
        uint8_t after;
    } cases[] = {
        {0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {5, 1, 1}, {5, 0, 0}, {0xffffffffu, 1, 1},
    };
    for (const auto& c : cases) {
        EnginePrivate engine;
        // A new engine starts with both switches on, so the starting state is set here and not
        // assumed.
        engine.setViewScrollBuffer(c.before);
        engine.setViewTileCache(c.before);
        engine.setMode(c.mode);
        // The mode is stored as given, even when it has no effect on the switches.
        EXPECT_EQ(engine.getMode(), c.mode);
        EXPECT_EQ(engine.settings()->viewScrollBuffer, c.after) << "mode " << c.mode;
        EXPECT_EQ(engine.settings()->viewTileCache, c.after) << "mode " << c.mode;
    }
}

TEST(MangaEngine, SettingsSettersAndViewAids)
{
    EnginePrivate engine;
    // A reference to the engine's own record, so the effect of each call below can be read through
    // it directly.
    tolv::TMangaSettings& settings = *engine.settings();
    EXPECT_EQ(settings.viewMarginBand, 1);
    EXPECT_EQ(settings.grid.enabled, 1);
    engine.resetViewAids();
    EXPECT_EQ(settings.viewMarginBand, 0);
    EXPECT_EQ(settings.grid.enabled, 0);
    EXPECT_EQ(settings.guidesVisible, 1); // only the band and the grid
    engine.setViewMarginBand(1);
    EXPECT_EQ(settings.viewMarginBand, 1);
    engine.setViewScrollBuffer(0);
    engine.setViewTileCache(0);
    EXPECT_EQ(settings.viewScrollBuffer, 0);
    EXPECT_EQ(settings.viewTileCache, 0);

    engine.setDefaultButton(4);
    EXPECT_EQ(engine.getDefaultButton(), 4);
}

TEST(MangaEngine, ToolShortcutsSelectTheirTools)
{
    using Select = void (tolv::CMangaEngine::*)();
    using Is = bool (tolv::CMangaTool::*)() const;
    // Brush and eraser share group 0, so the group alone does not tell them apart. The eraser row
    // therefore expects isBrushTool to be false although the group matches.
    const struct {
        Select select;
        Is is;
        int32_t group;
        bool brush;
        bool hand;
    } cases[] = {
        {&tolv::CMangaEngine::selectBrushTool, &tolv::CMangaTool::isBrushTool, 0, true, false},
        {&tolv::CMangaEngine::selectEraserTool, &tolv::CMangaTool::isEraserTool, 0, false, false},
        {&tolv::CMangaEngine::selectFillTool, &tolv::CMangaTool::isFillRectTool, 1, false, false},
        {&tolv::CMangaEngine::selectSelectionTool, &tolv::CMangaTool::isSelectRectTool, 5, false, false},
        {&tolv::CMangaEngine::selectHandTool, &tolv::CMangaTool::isHandTool, 7, false, true},
        {&tolv::CMangaEngine::selectGradationTool, &tolv::CMangaTool::isGradationTool, 9, false, false},
    };
    // One engine serves all the rows, so each selection also has to replace the tool chosen before
    // it.
    EnginePrivate engine;
    for (const auto& c : cases) {
        (engine.*c.select)();
        EXPECT_TRUE((engine.tool()->*c.is)()) << "group " << c.group;
        EXPECT_EQ(engine.tool()->info().group, c.group);
        EXPECT_EQ(engine.isBrushTool(), c.brush) << "group " << c.group;
        EXPECT_EQ(engine.isHandTool(), c.hand) << "group " << c.group;
    }
}

TEST(MangaEngine, DocumentsAreBoundToTheSharedState)
{
    EnginePrivate engine;
    std::unique_ptr<tolv::CMangaDocument> a = engine.createDocument();
    std::unique_ptr<tolv::CMangaDocument> b = engine.createDocument();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    // The documents hold pointers to the engine's objects, not copies. The engine is declared
    // first and is therefore destroyed after them.
    EXPECT_EQ(a->snapState, engine.snap());
    EXPECT_EQ(a->settings, engine.settings());
    EXPECT_EQ(b->settings, engine.settings());

    // Documents of the process engine are bound to that engine's state and not to that of the
    // private one above.
    std::unique_ptr<tolv::CMangaDocument> shared = tolv::CMangaEngine::instance().createDocument();
    EXPECT_EQ(shared->settings, tolv::CMangaEngine::instance().settings());
    EXPECT_EQ(shared->snapState, tolv::CMangaEngine::instance().snap());
}

TEST(MangaEngine, ReleaseClearsTheMembersAndLaterCallsAreHarmless)
{
    EnginePrivate engine;
    engine.release();
    EXPECT_EQ(engine.snap(), nullptr);
    EXPECT_EQ(engine.redudState(), nullptr);
    EXPECT_EQ(engine.settings(), nullptr);
    EXPECT_EQ(engine.tool(), nullptr);
    // With no settings left to write to, the mode is still remembered.
    engine.setMode(1);
    EXPECT_EQ(engine.getMode(), 1u);
    engine.resetViewAids();
    engine.setViewMarginBand(1);
    engine.selectHandTool();
    // Without a tool both questions are answered with false, even right after selectHandTool.
    EXPECT_FALSE(engine.isBrushTool());
    EXPECT_FALSE(engine.isHandTool());
    // A document can still be created, but its settings pointer is null, so code that uses it has
    // to check.
    std::unique_ptr<tolv::CMangaDocument> orphan = engine.createDocument();
    EXPECT_EQ(orphan->settings, nullptr);
    engine.release(); // twice, and once more by the destructor
}

TEST(MangaTool, GroupsRememberTheirSubTools)
{
    tolv::CMangaTool tool;
    // A reference, so the checks further down see the state after the later tool changes.
    const tolv::TToolInfo& info = tool.info();
    EXPECT_EQ(info.group, 0);
    EXPECT_EQ(info.brushSubTool, 0);
    EXPECT_EQ(info.shapeBrush, 0);
    EXPECT_EQ(info.keepStrokeMask, 0);
    EXPECT_TRUE(tool.isBrushTool());
    tool.setEraserTool();
    tool.setHandTool();
    // The eraser is still the remembered sub-tool of its group, but the answer also depends on the
    // current group, which is now that of the hand tool.
    EXPECT_FALSE(tool.isEraserTool());
    EXPECT_EQ(info.brushSubTool, 3); // still remembered while another group is current
    tool.setGradationTool();
    EXPECT_EQ(info.viewSubTool, 0);
    // The view sub-tool still has the value of the hand tool, and again it is the current group
    // that makes the answer false.
    EXPECT_FALSE(tool.isHandTool());
}

TEST(MangaTool, CurveAndMultiClickInputFollowToolAndShapeMode)
{
    tolv::CMangaTool tool;
    tolv::CMangaRedudState state;
    // In the brush group, mode 6 takes curve input and modes 2 and 3 take points click by click; 0
    // and 5 do neither. The eraser follows the same rule as the brush, while the hand tool ignores
    // the mode: mode 2 gives true for brush and eraser and false for the hand.
    const struct {
        bool eraser; // another sub-tool of the brush group
        bool hand;   // a tool outside the group
        int32_t mode;
        bool curve;
        bool polyline;
    } cases[] = {
        {false, false, 0, false, false}, {false, false, 2, false, true}, {false, false, 3, false, true},
        {false, false, 6, true, false},  {true, false, 2, false, true},  {true, false, 6, true, false},
        {false, true, 2, false, false},  {false, true, 6, false, false}, {false, false, 5, false, false},
    };
    for (const auto& c : cases) {
        // The hand flag is looked at first because it leaves the brush group altogether. The
        // eraser flag only matters inside it.
        if (c.hand)
            tool.setHandTool();
        else if (c.eraser)
            tool.setEraserTool();
        else
            tool.setBrushTool();
        state.shapeMode = c.mode;
        EXPECT_EQ(tool.isCurveShapeBrush(state), c.curve) << c.mode << c.eraser << c.hand;
        EXPECT_EQ(tool.isMultiClickTool(state), c.polyline) << c.mode << c.eraser << c.hand;
        EXPECT_EQ(tool.isBrushGroup(), !c.hand);
    }
    // The last row left the brush tool selected, and it is not a path tool.
    EXPECT_FALSE(tool.isPathTool());

    // Tools outside the brush group that collect points click by click, in any shape mode; the
    // rectangle fill and selection drag a box instead.
    state.shapeMode = 0;
    const struct {
        void (tolv::CMangaTool::*select)();
        bool multiClick;
    } others[] = {
        {&tolv::CMangaTool::setSelectPolygonTool, true}, {&tolv::CMangaTool::setFillPolygonTool, true},
        {&tolv::CMangaTool::setFillLineTool, true},      {&tolv::CMangaTool::setFillFrameTool, true},
        {&tolv::CMangaTool::setFillRectTool, false},     {&tolv::CMangaTool::setSelectRectTool, false},
    };
    for (const auto& o : others) {
        (tool.*o.select)();
        EXPECT_EQ(tool.isMultiClickTool(state), o.multiClick);
        EXPECT_FALSE(tool.isCurveShapeBrush(state));
    }
}

TEST(MangaRedudState, StrokeInputReadsTheCurrentBrush)
{
    tolv::CMangaRedudState state;
    // The brush is changed after the state was built. The stroke input must see the new values, so
    // it refers to defaultBrush and holds no copy of it.
    state.defaultBrush.size = 24.0;
    state.defaultBrush.alpha = 0.5;
    EXPECT_EQ(state.strokeInput.getBrush()->size, 24.0);
    EXPECT_EQ(state.strokeInput.getBrush()->alpha, 0.5);
    // Switches the source of the brush values without altering either brush.
    state.strokeInput.setBrush(&state.cloneBrush);
    EXPECT_EQ(state.strokeInput.getBrush(), &state.cloneBrush);
}

TEST(MangaRedudState, ColoursAreOpaqueAndGreyIsThePlainMean)
{
    tolv::CMangaRedudState state;
    EXPECT_EQ(state.getForeColor(), 0xff000000u);
    EXPECT_EQ(state.getBackColor(), 0xffffffffu);
    // The scale is inverted: black gives 255 and white gives 0.
    EXPECT_EQ(state.getForeColor8(), 255);
    // The alpha byte passed in is replaced by 0xff, so 0x00123456 is stored as 0xff123456.
    state.setForeColor(0x00123456);
    EXPECT_EQ(state.getForeColor(), 0xff123456u);
    state.setBackColor(0x00000000);
    EXPECT_EQ(state.getBackColor(), 0xff000000u);

    // The result is 255 minus the sum of the three channels divided by 3, without weights. A
    // single full channel gives 255 / 3 = 85 and so 170, whichever channel it is. The division
    // truncates before the subtraction, so very dark colours still give 255.
    const struct {
        uint32_t colour;
        int grey;
    } cases[] = {
        {0xff808080, 127},                    // 255 - 384 / 3
        {0xff7f7f7f, 128},                    // 255 - 381 / 3
        {0xffffffff, 0},   {0xff0000ff, 170}, // 255 - 255 / 3
        {0xff010000, 255},                    // 1 / 3 truncates to 0
        {0xff020101, 254},                    // 4 / 3 = 1
    };
    for (const auto& c : cases) {
        state.setForeColor(c.colour);
        EXPECT_EQ(state.getForeColor8(), c.grey) << std::hex << c.colour;
    }
}
