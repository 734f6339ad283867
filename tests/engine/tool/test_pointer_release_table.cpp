#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A 64 x 64 document with one empty 32-bit layer on a 100 x 80 view at zoom 1, the foreground
// black; every case scripts a press, moves and a release in canvas points.
struct ReleaseFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaLayer* layer = nullptr;

    ReleaseFixture() : EditCommandFixture(64)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(100, 80, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kind32);
        paint.setForeColor(0xFF000000);
        paint.mouseStrokes = 1;
        tolv::clearPhysicalKeys();
    }
    uint32_t drag(const std::vector<std::pair<double, double>>& path)
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(path.front().first, path.front().second, sx, sy);
        uint32_t flags = events.toolPointerDown(nullptr, 1, sx, sy, 1.0).bits();
        for (size_t i = 1; i < path.size(); ++i) {
            view.canvasToScreen(path[i].first, path[i].second, sx, sy);
            flags |= events.toolPointerMove(nullptr, 1, sx, sy, 1.0).bits();
        }
        return flags | events.toolPointerUp(nullptr, 1, sx, sy, 1.0).bits();
    }
    bool painted(int32_t x, int32_t y) const { return (layer->image32.getPixel32(x, y) >> 24) != 0; }
    bool selected(int32_t x, int32_t y) const { return doc.activeSelectionMask()->mask.getPixel8(x, y) != 0; }
};

using TReleaseSetUp = void (*)(ReleaseFixture&);

} // namespace

TEST(PointerReleaseTable, EveryToolGroupFromPressToRelease)
{
    const std::vector<std::pair<double, double>> box = {{10, 10}, {20, 15}, {30, 20}};
    const std::vector<std::pair<double, double>> click = {{20, 15}};
    std::vector<std::pair<double, double>> line;
    for (int32_t i = 0; i <= 20; ++i)
        line.push_back({10.0 + i, 15.0});
    const struct {
        const char* what;
        TReleaseSetUp setUp;
        std::vector<std::pair<double, double>> path;
        // The entries the gesture adds ("-" for none) and flags the release must report.
        const char* entry;
        uint32_t flags;
        // A pixel the gesture paints (or selects) and one it leaves alone; -1 for no check.
        int32_t onX, onY, offX, offY;
        bool selection;
    } cases[] = {
        {"brush", [](ReleaseFixture&) {}, line, "", 0, 20, 15, 40, 40, false},
        {"shape brush line", [](ReleaseFixture& f) { f.paint.shapeMode = 1; }, box, "Brush (Shape)", 0, 20, 15, 10, 20,
         false},
        {"rectangle fill", [](ReleaseFixture& f) { f.tool.setFillRectTool(); }, box, "Fill (Rect)", 0x8081, 20, 15, 31,
         15, false},
        {"rectangle fill, click only", [](ReleaseFixture& f) { f.tool.setFillRectTool(); }, click, "-", 0, -1, -1, 20,
         15, false},
        {"rectangle-frame fill", [](ReleaseFixture& f) { f.tool.setFillRectFrameTool(); }, box, "Fill (RectFrame)",
         0x8081, 10, 15, 40, 40, false},
        {"ellipse fill", [](ReleaseFixture& f) { f.tool.setFillEllipseTool(); }, box, "Fill (Ellipse)", 0x8081, 20, 15,
         10, 10, false},
        {"bucket", [](ReleaseFixture& f) { f.tool.setBucketTool(); }, click, "Fill (Bucket)", 0x23, 50, 50, -1, -1,
         false},
        {"rectangle selection", [](ReleaseFixture& f) { f.tool.setSelectRectTool(); }, box, "Select (Rect)", 0, 20, 15,
         31, 15, true},
        {"ellipse selection", [](ReleaseFixture& f) { f.tool.setSelectEllipseTool(); }, box, "Select (Ellipse)", 0, 20,
         15, 10, 10, true},
        {"wand", [](ReleaseFixture& f) { f.tool.setWandTool(); }, click, "Select (Auto)", 0x220, 50, 50, -1, -1, true},
        {"lasso",
         [](ReleaseFixture& f) { f.tool.setLassoTool(); },
         {{10, 10}, {40, 10}, {40, 40}, {10, 40}},
         "Select (Polygon)",
         0,
         25,
         25,
         50,
         50,
         true},
        {"gradation",
         [](ReleaseFixture& f) { f.tool.setGradationTool(); },
         {{0, 10}, {63, 10}},
         "Gradation",
         0x8291,
         0,
         40,
         -1,
         -1,
         false},
        {"move a painted layer",
         [](ReleaseFixture& f) {
             f.tool.setMoveTool();
             f.layer->image32.setPixel(10, 10, 0xFF000000);
         },
         box, "Move Layer", 0x123, 30, 20, 10, 10, false},
        {"hand", [](ReleaseFixture& f) { f.tool.setHandTool(); }, box, "-", 0x10, -1, -1, 20, 15, false},
        {"zoom in", [](ReleaseFixture& f) { f.tool.setZoomInTool(); }, click, "-", 0x200014, -1, -1, 20, 15, false},
        {"eyedropper", [](ReleaseFixture& f) { f.tool.setSpoitTool(); }, click, "-", 0x1000, -1, -1, 20, 15, false},
    };
    for (const auto& c : cases) {
        ReleaseFixture f;
        c.setUp(f);
        const uint32_t flags = f.drag(c.path);
        EXPECT_EQ(flags & c.flags, c.flags) << c.what;
        if (std::string(c.entry) == "-") {
            EXPECT_EQ(f.entries(), 0) << c.what;
        } else {
            ASSERT_EQ(f.entries(), 1) << c.what;
            EXPECT_EQ(f.lastEntry().name, c.entry) << c.what;
        }
        const auto hit = [&](int32_t x, int32_t y) { return c.selection ? f.selected(x, y) : f.painted(x, y); };
        if (c.onX >= 0) {
            EXPECT_TRUE(hit(c.onX, c.onY)) << c.what;
        }
        if (c.offX >= 0) {
            EXPECT_FALSE(hit(c.offX, c.offY)) << c.what;
        }
        EXPECT_EQ(f.events.toolState().pressAccepted, 0) << c.what;
        EXPECT_EQ(f.events.currentKeyMode(), tolv::KeyMode::none) << c.what;
    }
}
