#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/page/refresh_flag.h"
#include "tests/engine/tool/edit_command_fixture.h"

namespace {

namespace F = tolv::RefreshFlag;

// What the menus and the layer bar hand on to the refresh: a selection command asks for the canvas
// with its outline, an opacity, blend or clipping change for the layer list with its bar, the
// navigator's thumbnail and the canvas, a lock or alpha protect for the list alone, a filter's
// opening for all that an in-place pixel edit shows. A command that changed nothing asks for nothing.
struct TCommandRefreshCase {
    const char* name;
    int32_t activeKind;
    std::function<tolv::RefreshFlags(tolv::CMangaEvent&)> run;
    tolv::RefreshFlags changed;
};

const TCommandRefreshCase commandRefreshCases[] = {
    {"select all", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.selectAll(); }, F::CHILD},
    {"select clear", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.selectClear(); }, F::CHILD},
    {"select inverse", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.selectInverse(); }, F::CHILD},
    {"opacity", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.setLayerOpacity(128); },
     F::LAYER | F::NAVI_R | F::CHILD},
    {"blend mode", tolv::CMangaLayer::kind8, [](tolv::CMangaEvent& e) { return e.setLayerBlendMode(6); },
     F::LAYER | F::NAVI_R | F::CHILD},
    {"folder blend mode", tolv::CMangaLayer::kindFolder, [](tolv::CMangaEvent& e) { return e.setLayerBlendMode(0); },
     F::LAYER | F::NAVI_R | F::CHILD},
    {"clipping", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.toggleClipping(); },
     F::LAYER | F::NAVI_R | F::CHILD},
    // Lock and alpha protect change no pixel of the picture: the list's row and bar alone.
    {"lock", tolv::CMangaLayer::kind8, [](tolv::CMangaEvent& e) { return e.toggleLocked(); }, F::LAYER},
    {"alpha protect", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.toggleProtectAlpha(); }, F::LAYER},
    {"select from layer", tolv::CMangaLayer::kind8,
     [](tolv::CMangaEvent& e) { return e.selectPixels(e.getDocument()->getActiveIndex(), 0, true); }, F::CHILD},
    // A vector layer has no coverage to select from.
    {"select from vector layer", tolv::CMangaLayer::kindVector,
     [](tolv::CMangaEvent& e) { return e.selectPixels(e.getDocument()->getActiveIndex(), 0, true); }, F::NONE},
    // Combining in a folder and merging one change the layer structure: the list laid out again, the
    // navigator and the canvas's view rebuilt.
    {"combine in folder", tolv::CMangaLayer::kind32, [](tolv::CMangaEvent& e) { return e.combineInFolder(); },
     F::NAVI_R | F::CHILD_R | F::LAYER_R},
    {"merge folder", tolv::CMangaLayer::kindFolder, [](tolv::CMangaEvent& e) { return e.mergeFolder(); },
     F::NAVI_R | F::CHILD_R | F::LAYER_R},
    {"filter on colour", tolv::CMangaLayer::kind32,
     [](tolv::CMangaEvent& e) { return e.beginLayerFilter(std::string()); },
     F::LAYER | F::CONTENT | F::NAVI_R | F::CHILD},
    {"filter on 1-bit", tolv::CMangaLayer::kind1, [](tolv::CMangaEvent& e) { return e.beginLayerFilter("Mosaic"); },
     F::LAYER | F::CONTENT | F::NAVI_R | F::CHILD},
    // A folder has no pixels for a filter: no region is recorded and nothing is asked for.
    {"filter on folder", tolv::CMangaLayer::kindFolder,
     [](tolv::CMangaEvent& e) { return e.beginLayerFilter(std::string()); }, F::NONE},
};

} // namespace

TEST(CommandRefresh, EachCommandAsksForWhatItChangedAndOnlyWhenItRecordedAChange)
{
    for (const TCommandRefreshCase& c : commandRefreshCases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        f.add(c.activeKind);
        const int32_t before = f.entries();
        const tolv::RefreshFlags flags = c.run(f.events);
        EXPECT_EQ(flags.bits(), c.changed.bits());
        // The flags report the change the history recorded, and nothing without one.
        EXPECT_EQ(f.entries(), c.changed.any() ? before + 1 : before);
    }
}

TEST(CommandRefresh, WithoutAHistoryEveryCommandIsRefusedAndAsksForNothing)
{
    for (const TCommandRefreshCase& c : commandRefreshCases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        f.add(c.activeKind);
        f.events.release();
        f.events.attach(&f.view, nullptr, nullptr, nullptr);
        EXPECT_EQ(c.run(f.events).bits(), tolv::RefreshFlag::NONE.bits());
    }
}

TEST(CommandRefresh, LayerCommandsWithoutALayerAskForNothing)
{
    EditCommandFixture f;
    EXPECT_EQ(f.events.setLayerOpacity(128).bits(), 0u);
    EXPECT_EQ(f.events.setLayerBlendMode(6).bits(), 0u);
    EXPECT_EQ(f.events.beginLayerFilter(std::string()).bits(), 0u);
    EXPECT_EQ(f.events.toggleClipping().bits(), 0u);
    EXPECT_EQ(f.events.toggleLocked().bits(), 0u);
    EXPECT_EQ(f.events.toggleProtectAlpha().bits(), 0u);
    EXPECT_EQ(f.entries(), 0);
}

// The layer menu's commands ask for what every one of them redraws (the canvas, the navigator's thumbnail, the
// layer list's layout) when they recorded their step, and for nothing when they were refused or found nothing
// to do.
TEST(CommandRefresh, LayerMenuCommandsAskForTheirRedrawOnlyWithTheirStep)
{
    using Prepare = std::function<void(EditCommandFixture&)>;
    const tolv::RefreshFlags menu = F::CHILD | F::NAVI_R | F::LAYER_R;
    const Prepare colour = [](EditCommandFixture& f) { f.add(tolv::CMangaLayer::kind32); };
    const Prepare grey = [](EditCommandFixture& f) { f.add(tolv::CMangaLayer::kind8); };
    const Prepare two = [](EditCommandFixture& f) {
        f.add(tolv::CMangaLayer::kind32);
        f.add(tolv::CMangaLayer::kind32);
        f.doc.setActiveLayer(1);
    };
    const Prepare inked = [](EditCommandFixture& f) {
        f.add(tolv::CMangaLayer::kind32)->image32.fillRect(3, 3, 4, 4, 0xFF000000u);
    };
    const struct {
        const char* name;
        Prepare prepare;
        std::function<tolv::RefreshFlags(tolv::CMangaEvent&)> run;
        tolv::RefreshFlags changed;
    } cases[] = {
        {"add a layer", colour, [](tolv::CMangaEvent& e) { return e.addLayer(32); }, menu},
        {"add a layer of no kind", colour, [](tolv::CMangaEvent& e) { return e.addLayer(7); }, F::NONE},
        {"add a halftone layer", colour, [](tolv::CMangaEvent& e) { return e.addHalftoneLayer(1, 60, 0, 50); }, menu},
        {"duplicate", colour, [](tolv::CMangaEvent& e) { return e.duplicateLayers(); }, menu},
        {"delete one of two", two, [](tolv::CMangaEvent& e) { return e.deleteLayers(); }, menu},
        {"merge down", two, [](tolv::CMangaEvent& e) { return e.mergeDown(); }, menu},
        {"merge down the lowest", colour, [](tolv::CMangaEvent& e) { return e.mergeDown(); }, F::NONE},
        {"to grey", colour, [](tolv::CMangaEvent& e) { return e.convertTo8bpp(true); }, menu},
        {"to mono", colour, [](tolv::CMangaEvent& e) { return e.convertTo1bpp(); }, menu},
        {"to colour", grey, [](tolv::CMangaEvent& e) { return e.convertTo32bpp(); }, menu},
        {"align ink", inked, [](tolv::CMangaEvent& e) { return e.alignLayer(4); }, menu},
        // An empty layer has no content to move.
        {"align nothing", colour, [](tolv::CMangaEvent& e) { return e.alignLayer(4); }, F::NONE},
        {"merge no materials", colour, [](tolv::CMangaEvent& e) { return e.mergeMaterials("Merge Material"); },
         F::NONE},
        {"reset no material", colour,
         [](tolv::CMangaEvent& e) { return e.resetMaterialTransform(true, false, std::string()); }, F::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        c.prepare(f);
        const int32_t before = f.entries();
        EXPECT_EQ(c.run(f.events).bits(), c.changed.bits());
        EXPECT_EQ(f.entries(), c.changed.any() ? before + 1 : before);
    }
}
