#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/shape_preview_style.h"
#include "tests/engine/view/view_event_stub.h"
#include "tests/engine/view/view_render_fixture.h"

using tolv::CMangaLayer;
using tolv::CMangaRedudState;
using tolv::CMangaTool;
using tolv::TShapePreviewStyle;

namespace {

constexpr uint32_t toolPreviewCleanPixel = 0xff112233u;
constexpr uint32_t toolPreviewStalePixel = 0xffaabbccu;

// A view whose event controller is wired to its own brush tool (option set) and paint state.
struct ToolPreviewFixture : ViewRenderFixture {
    ViewEventStub events;
    CMangaTool tool;
    CMangaRedudState state;

    ToolPreviewFixture() : ViewRenderFixture(64, 48)
    {
        events.attach(view, &tool, &state);
        tool.setBrushTool();
        tool.setToolOption(1);
    }

    void enterPoints()
    {
        events.shapeInput.points = {{10, 10}, {20, 15}, {30, 5}};
        events.shapeInput.grabbedIndex = 1;
        events.shapeInput.secondIndex = 0;
        events.shapeInput.removeIconIndex = 1;
    }

    // Marks the screen image apart from the clean image, runs the preview and tells whether it
    // drew: only a drawn preview restores the clean render and presents it.
    bool previewDrawn()
    {
        view.cleanImage.fill(toolPreviewCleanPixel);
        view.screenImage.fill(toolPreviewStalePixel);
        view.presentList.clear();
        view.drawToolPreview();
        const bool restored = view.screenImage.getPixel(5, 5) == toolPreviewCleanPixel;
        EXPECT_EQ(restored, !view.presentList.empty());
        return restored;
    }
};

} // namespace

TEST(ToolPreview, ModeMemoryKeepsPointsOnlyWithinPolylineModesOrCurveMode)
{
    ToolPreviewFixture f;
    struct Step {
        int32_t mode;
        bool kept;
    };
    // The memory starts empty, so the first preview of any mode starts afresh.
    const Step steps[] = {{2, false}, {3, true},  {2, true},  {6, false}, {6, true}, {3, false},
                          {0, false}, {0, false}, {1, false}, {6, false}, {2, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mode);
        f.enterPoints();
        f.state.shapeMode = s.mode;
        f.view.drawToolPreview();
        EXPECT_EQ(f.events.shapeInput.points.size(), s.kept ? 3u : 0u);
        EXPECT_EQ(f.events.shapeInput.grabbedIndex, s.kept ? 1 : -1);
        EXPECT_EQ(f.events.shapeInput.secondIndex, s.kept ? 0 : -1);
        EXPECT_EQ(f.events.shapeInput.removeIconIndex, s.kept ? 1 : -1);
        EXPECT_EQ(f.view.previewModeMemory[0], s.mode == 2 || s.mode == 3 ? 1 : 0);
        EXPECT_EQ(f.view.previewModeMemory[1], s.mode == 6 ? 1 : 0);
    }
}

TEST(ToolPreview, ZeroOptionOrOtherToolLeavesPointsAndMemoryAlone)
{
    ToolPreviewFixture f;
    f.state.shapeMode = 2;
    f.view.drawToolPreview();
    // Option 0: no mode change clears, and the memory keeps the polyline mode.
    f.tool.setToolOption(0);
    for (int32_t mode : {6, 0, 3}) {
        f.enterPoints();
        f.state.shapeMode = mode;
        f.view.drawToolPreview();
        EXPECT_EQ(f.events.shapeInput.points.size(), 3u) << mode;
        EXPECT_EQ(f.view.previewModeMemory[0], 1);
        EXPECT_EQ(f.view.previewModeMemory[1], 0);
    }
    // The memory still says polyline, so mode 3 with the option back keeps the points.
    f.tool.setToolOption(1);
    f.view.drawToolPreview();
    EXPECT_EQ(f.events.shapeInput.points.size(), 3u);
    // The eraser is of the brush group but is not the brush: nothing happens at all.
    f.tool.setEraserTool();
    f.state.shapeMode = 0;
    EXPECT_FALSE(f.previewDrawn());
    EXPECT_EQ(f.events.shapeInput.points.size(), 3u);
    EXPECT_EQ(f.view.previewModeMemory[0], 1);
}

TEST(ToolPreview, DrawnOnlyForShapeModesWhileTheKeysAllowIt)
{
    ToolPreviewFixture f;
    f.enterPoints();
    for (int32_t mode : {0, 1, 2, 3, 4, 5, 6}) {
        f.state.shapeMode = mode;
        EXPECT_EQ(f.previewDrawn(), mode == 2 || mode == 3 || mode == 6) << mode;
    }

    // The controller's held keys can turn the preview off.
    f.state.shapeMode = 2;
    f.events.previewKeys = false;
    EXPECT_FALSE(f.previewDrawn());
    f.events.previewKeys = true;
    EXPECT_TRUE(f.previewDrawn());
}

TEST(ToolPreview, NothingWithoutControllerToolOrDocument)
{
    ToolPreviewFixture f;
    f.state.shapeMode = 2;
    f.events.tool = nullptr;
    EXPECT_FALSE(f.previewDrawn());
    f.events.tool = &f.tool;
    f.view.setEventController(nullptr);
    EXPECT_FALSE(f.previewDrawn());
    f.view.setEventController(&f.events);
    f.view.setDocument(nullptr);
    EXPECT_FALSE(f.previewDrawn());
}

TEST(ToolPreview, EveryInvalidateEndsWithThePreview)
{
    ToolPreviewFixture f;
    f.enterPoints();
    f.state.shapeMode = 0;
    f.view.update();
    // The preview of a mode outside the shape modes cleared the input after the render.
    EXPECT_TRUE(f.events.shapeInput.points.empty());
    // While the document is busy only the screen is presented: no preview, points kept.
    f.enterPoints();
    f.document.setBusy(true);
    f.view.update();
    EXPECT_EQ(f.events.shapeInput.points.size(), 3u);
}

TEST(ShapePreviewStyle, ColourFollowsTheActiveLayerDepth)
{
    CMangaRedudState state;
    // Blue 0x90, green 0x60, red 0x30: mean 96, so the 8-bit ink value is 159 and shows as
    // grey 255 - 159 = 96.
    state.setForeColor(0xff306090u);
    struct Case {
        int32_t kind;
        uint32_t colour;
    };
    const Case cases[] = {
        {CMangaLayer::kind32, 0xff306090u}, {CMangaLayer::kind8, 0xff606060u}, {CMangaLayer::kind1, 0xff000000u}};
    for (const Case& c : cases) {
        CMangaLayer layer;
        layer.kind = c.kind;
        EXPECT_EQ(tolv::shapePreviewColour(layer, state), c.colour) << c.kind;
    }
}

TEST(ShapePreviewStyle, OpacityTruncatesAfterAddingNearlyAHalf)
{
    struct Case {
        double opacity;
        uint8_t byte;
    };
    // 127.5 + 0.45 = 127.95; 229.5 + 0.45 = 229.95; 0.998 * 255 = 254.49 + 0.45 = 254.94;
    // 0.0018 * 255 = 0.459 + 0.45 = 0.909. Out-of-range and NaN values stay within the byte.
    const Case cases[] = {{0.5, 127},  {0.9, 229}, {0.998, 254},
                          {0.0018, 0}, {1.0, 255}, {0.0, 0},
                          {2.0, 255},  {-0.5, 0},  {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tolv::shapePreviewOpacity(c.opacity), c.byte) << c.opacity;
}

TEST(ShapePreviewStyle, SizeClosedAndPreviewKind)
{
    CMangaRedudState state;
    state.defaultBrush.size = 12.5;
    state.defaultBrush.alpha = 0.5;
    CMangaTool tool;
    CMangaLayer layer;
    struct Case {
        int32_t mode;
        bool closed, curve, polyline;
    };
    const Case cases[] = {
        {2, false, false, true}, {3, true, false, true}, {6, false, true, false}, {0, false, false, false}};
    for (const Case& c : cases) {
        state.shapeMode = c.mode;
        const TShapePreviewStyle s = tolv::makeShapePreviewStyle(layer, tool, state, 2.0);
        EXPECT_EQ(s.size, 25.0);
        EXPECT_EQ(s.opacity, 127);
        EXPECT_EQ(s.closed, c.closed) << c.mode;
        EXPECT_EQ(s.curve, c.curve) << c.mode;
        EXPECT_EQ(s.polyline, c.polyline) << c.mode;
    }
    // The polygon of a tool outside the brush group is not closed.
    tool.setHandTool();
    state.shapeMode = 3;
    EXPECT_FALSE(tolv::makeShapePreviewStyle(layer, tool, state, 1.0).closed);
}

TEST(ToolPreview, PolylineAndMarkersDrawnOverTheCleanRender)
{
    ToolPreviewFixture f;
    f.view.update();
    f.state.setForeColor(0xff306090u);
    f.state.defaultBrush.size = 4.0;
    f.state.shapeMode = 2;
    f.view.drawToolPreview();
    // Zoom 1 and no pan: document (x, y) shows at (x - 96, y - 72). The pointer rests on the
    // last point, so no rubber band is drawn.
    f.events.shapeInput.points = {{100, 90}, {140, 90}};
    f.view.control.snappedPointerX = 44;
    f.view.control.snappedPointerY = 18;
    f.view.presentList.clear();
    f.view.drawToolPreview();
    ASSERT_FALSE(f.view.presentList.empty());
    EXPECT_EQ(f.view.presentList.back().image, &f.view.screenImage);
    // The segment (4, 18)-(44, 18) in the foreground colour, clear of both markers.
    EXPECT_EQ(f.view.screenImage.getPixel(24, 18), 0xff306090u);
    EXPECT_EQ(f.view.screenImage.getPixel(24, 30), f.view.cleanImage.getPixel(24, 30));
    // The first point's square marker: two black rings outside, white inside, 15 pixels out.
    EXPECT_EQ(f.view.screenImage.getPixel(10, 3), 0xff000000u);
    EXPECT_EQ(f.view.screenImage.getPixel(10, 5), 0xffffffffu);
    // The clean render itself is untouched.
    EXPECT_EQ(f.view.cleanImage.getPixel(24, 18), ViewRenderFixture::blockColour(120, 90));
}

TEST(ToolPreview, WithoutACleanCopyTheViewIsRenderedAgainUnderThePreview)
{
    // The overlay buffer off: the clean image keeps its small initial size, and copying it would
    // leave stale pixels in the corner and the last preview everywhere else.
    ToolPreviewFixture f;
    f.settings.viewOverlayBuffer = 0;
    f.view.cleanImage.resize(8, 8);
    ASSERT_NE(f.view.cleanImage.width, f.view.screenImage.width);
    f.view.cleanImage.fill(toolPreviewCleanPixel);
    f.view.screenImage.fill(toolPreviewStalePixel);
    f.state.shapeMode = 2;
    f.events.shapeInput.points = {{150, 100}};
    f.view.presentList.clear();
    f.view.drawToolPreview();
    // Zoom 1 and no pan: view (x, y) shows document (x + 96, y + 72).
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{60, 40}, std::pair{30, 10}})
        EXPECT_EQ(f.view.screenImage.getPixel(x, y), ViewRenderFixture::blockColour(x + 96, y + 72)) << x << " " << y;
    EXPECT_EQ(f.view.presentList.size(), 1u);
}
