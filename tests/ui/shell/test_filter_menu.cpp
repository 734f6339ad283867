/*
 * Checks which filter menu entries can be chosen for the active layer, and what text they carry.
 * enabled() runs the menu's update and collects the names of the enabled actions, and the tests
 * compare that set with expected sets built up from smaller ones. shown() first takes the
 * invisible actions out of an expected set. The state under test is changed directly on the
 * current canvas's document and event objects, so a canvas has to be open until the last step
 * closes it.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <set>
#include <string>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"

namespace {

using Names = std::set<std::string>;

class FilterMenuTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        // document() and events() dereference the current child without a check, so a test must
        // not start without one.
        ASSERT_NE(window->currentChild(), nullptr);
    }
    // The filter entries enabled after the menu's update, by object name.
    std::set<std::string> enabled()
    {
        // The update has to run before every reading: the tests write layer attributes directly,
        // and the actions are compared as this call leaves them.
        window->onFilterMenu();
        std::set<std::string> names;
        for (const char* name : allFilters)
            if (window->ui->action(QString::fromLatin1(name))->isEnabled())
                names.insert(name);
        return names;
    }
    // Hidden entries (filters the form does not show) are disabled by Qt whatever the update says.
    Names shown(const Names& names)
    {
        Names visible;
        for (const std::string& name : names)
            if (window->ui->action(QString::fromStdString(name))->isVisible())
                visible.insert(name);
        return visible;
    }
    // Looked up again at each call, so it follows the current canvas. Neither this nor events()
    // may be called once the canvas is closed.
    tolv::CMangaDocument& document() { return *canvasEngine(*window->currentChild()).document; }
    tolv::CMangaEvent& events() { return *canvasEngine(*window->currentChild()).event; }

    // Both tests walk this list, so a filter missing here has neither its state nor its text
    // checked. action_FilterRadialBlur is listed but belongs to none of the expected sets, so the
    // test fails if it is ever enabled.
    static constexpr const char* allFilters[] = {
        "action_FilterLevel",          "action_FilterToneCurve",
        "action_FilterInverse",        "action_FilterOpacityUniform",
        "action_FilterOpacityGrading", "action_FilterOpacityLowCut",
        "action_FilterUnsharpMask",    "action_FilterGauss",
        "action_FilterMotionBlur",     "action_FilterRadialBlur",
        "action_FilterBilateral",      "action_FilterMosaic",
        "action_FilterScript",         "action_FilterHue",
        "action_FilterColorBalance",   "action_FilterChromaticAberration",
        "action_FilterGradMap",        "action_FilterPosterize",
        "action_FilterTransparent",    "action_FilterOpaque",
        "action_FilterLensBlur",       "action_FilterExtract",
        "action_FilterChannelOp",      "action_FilterPerlinNoise",
        "action_FilterCloud",          "action_FilterSand",
        "action_FilterWagara",         "action_FilterLineConcent",
        "action_FilterLineRyusen",     "action_FilterLineUrchin",
    };
};

// Compared below without shown(), so these three entries must be visible as well as enabled on a
// 1-bit layer.
const Names lineEffects = {"action_FilterLineConcent", "action_FilterLineRyusen", "action_FilterLineUrchin"};

// The first set is taken by value and extended as a copy, which leaves the constant sets
// untouched; a name present in both is kept once.
Names plus(Names names, const Names& more)
{
    names.insert(more.begin(), more.end());
    return names;
}

TEST_F(FilterMenuTest, FiltersAreOfferedByTheLayersDepthLockAndSelection)
{
    // The sets nest: 3 line effects and 16 more make 19 names here, 9 colour filters bring them to
    // 28, and the channel operation to 29.
    const Names greyOrColour = plus(
        lineEffects,
        {"action_FilterLevel", "action_FilterToneCurve", "action_FilterInverse", "action_FilterOpacityUniform",
         "action_FilterOpacityGrading", "action_FilterOpacityLowCut", "action_FilterUnsharpMask", "action_FilterGauss",
         "action_FilterMotionBlur", "action_FilterBilateral", "action_FilterMosaic", "action_FilterScript",
         "action_FilterPerlinNoise", "action_FilterCloud", "action_FilterSand", "action_FilterWagara"});
    const Names colourWithSelection =
        plus(greyOrColour,
             {"action_FilterHue", "action_FilterColorBalance", "action_FilterChromaticAberration",
              "action_FilterGradMap", "action_FilterPosterize", "action_FilterTransparent", "action_FilterOpaque",
              "action_FilterLensBlur", "action_FilterExtract"});
    // The channel operation is the one entry that a selection takes away, hence its own step on
    // top of the set used with a selection.
    const Names colour = plus(colourWithSelection, {"action_FilterChannelOp"});

    // The colour expectations hold only if the canvas opens with a 32-bit layer active, so that is
    // settled first.
    ASSERT_EQ(document().getActiveLayer()->kind, tolv::CMangaLayer::kind32);
    EXPECT_EQ(enabled(), shown(colour));
    events().selectRect(10, 10, 20, 20, 20, 20, 0);
    EXPECT_EQ(enabled(), shown(colourWithSelection));
    // Cleared so that the later steps depend on the layer alone.
    events().selectClear();
    // The locked layer itself takes no filter at all.
    document().getActiveLayer()->attributes.locked = 1;
    EXPECT_EQ(enabled(), Names{});
    // Unlocked again before the next layer is added, so the lock plays no part in the depth
    // checks.
    document().getActiveLayer()->attributes.locked = 0;

    // The added layer becomes the active one, so each addLayer call moves the check on to another
    // kind of layer.
    events().addLayer(8);
    EXPECT_EQ(enabled(), shown(greyOrColour));
    EXPECT_FALSE(enabled().count("action_FilterHue"));
    events().addLayer(1);
    EXPECT_EQ(enabled(), lineEffects);
    events().addLayer(0);
    EXPECT_EQ(enabled(), Names{});

    // Comes last because no canvas is left afterwards. The update must then cope with a null
    // current child and disable everything.
    window->ui->action(QStringLiteral("action_FileClose"))->trigger();
    ASSERT_EQ(window->currentChild(), nullptr);
    EXPECT_EQ(enabled(), Names{});
}

// Every entry has its text: the catalog's its filter's description names, or the form's own for the
// hidden entries no catalog names and the script's.
TEST_F(FilterMenuTest, EveryEntryShowsItsText)
{
    for (const char* name : allFilters)
        EXPECT_FALSE(window->ui->action(QString::fromLatin1(name))->text().isEmpty()) << name;
    // The comparison is exact: the ampersand that marks the mnemonic and the trailing space after
    // "Transparent Background" are part of the expected text.
    const std::pair<const char*, const char*> texts[] = {
        {"action_FilterGauss", "Gaussian Blur(&G)..."},          {"action_FilterLineUrchin", "Line (Urchin Flash)..."},
        {"action_FilterTransparent", "Transparent Background "}, {"action_FilterGradMap", "Gradient Map..."},
        {"action_FilterPosterize", "Posterization..."},          {"action_FilterScript", "Script..."},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(window->ui->action(QString::fromLatin1(name))->text(), QString::fromUtf8(text)) << name;
}

} // namespace
