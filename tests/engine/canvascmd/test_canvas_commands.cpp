#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/canvascmd/canvas_commands.h"
#include "engine/canvascmd/filter_commands.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/manga_selection.h"
#include "engine/text/text_style.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

using tolv::CMangaCanvas;
using tolv::CMangaLayer;
using tolv::RefreshFlags;

namespace {

// An engine of the test's own, so that tool and paint state stay local.
struct CommandEngine : tolv::CMangaEngine {};

// A 64 x 48 page at 350 dpi in a 64 x 48 view: a 32-bit layer with a red square, an 8-bit layer with a
// halftone screen above it, the 32-bit layer active.
class CanvasCommandsTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }

    void reset()
    {
        ASSERT_TRUE(canvas.resetDocument(64, 48, 350));
        canvas.resizeView(nullptr, 64, 48, 1.0);
        document().getActiveLayer()->image32.fillRect(10, 10, 20, 20, 0xFFFF0000u);
        int32_t index = -1;
        CMangaLayer* grey = document().addLayer8(index, true, 0);
        ASSERT_NE(grey, nullptr);
        grey->attributes.halftoneType = 1;
        document().setActiveLayer(0);
    }
    tolv::CMangaDocument& document() { return *canvas.document; }
    tolv::CMangaUndo& history() { return *canvas.history; }
    std::string newestName() { return history().entryAt(history().getHead() - 1).name; }
    void selectBox()
    {
        canvas.event->selectRect(12, 12, 8, 8, 8, 8, 0);
        ASSERT_TRUE(document().activeSelectionMask()->mask.hasContent());
    }

    CommandEngine engine;
    CMangaCanvas canvas{engine};
};

// Every command that changes the page, a layer or the selection records one step of its name and returns what
// the window redraws. The flags are the ones the window's commands pass to the refresh, together with CHILD
// where the window then repaints the canvas (from a cleared cache) and CHILD_R where it lays its view out again;
// the turns leave the layout to the window, which knows whether the sides changed.
TEST_F(CanvasCommandsTest, EachCommandRecordsItsStepAndReturnsWhatItChanged)
{
    tolv::TTextStyle style;
    style.lines = {u"A"};
    struct TCase {
        const char* what;
        std::function<void(CanvasCommandsTest&)> prepare;
        std::function<RefreshFlags(CMangaCanvas&)> run;
        uint32_t flags;
        int32_t entries;  // steps recorded (a group counts its start and its end)
        const char* name; // of the newest entry, when one was recorded
    };
    const auto none = [](CanvasCommandsTest&) {};
    const TCase cases[] = {
        // LAYER and NAVI_R.
        {"turn right", none, [](CMangaCanvas& c) { return tolv::turnCanvas(c, tolv::CanvasTurn::right, nullptr); },
         0x021u, 1, ""},
        {"mirror", none, [](CMangaCanvas& c) { return tolv::turnCanvas(c, tolv::CanvasTurn::mirror, nullptr); }, 0x021u,
         1, ""},
        // LAYER_R and NAVI_R.
        {"canvas size", none, [](CMangaCanvas& c) { return tolv::resizeCanvas(c, 32, 24, 4, true, nullptr); }, 0x820u,
         1, ""},
        // CHILD_R: the same size at another resolution; the image resampled adds LAYER_R and NAVI_R.
        {"resolution only", none, [](CMangaCanvas& c) { return tolv::changeResolution(c, 64, 48, 600, nullptr); },
         0x200u, 1, ""},
        {"image size", none, [](CMangaCanvas& c) { return tolv::changeResolution(c, 32, 24, 350, nullptr); }, 0xA20u, 1,
         ""},
        // The controller's LAYER and NAVI with CHILD, NAVI_R, LAYER_R and CHILD_R.
        {"trim", [](CanvasCommandsTest& t) { t.selectBox(); },
         [](CMangaCanvas& c) { return tolv::trimCanvasToSelection(c, true, nullptr); }, 0xB31u, 1, ""},
        // CHILD_R; the guide's switch is a display choice and records nothing.
        {"comic guide shown", none, [](CMangaCanvas& c) { return tolv::toggleComicGuide(c); }, 0x200u, 0, nullptr},
        {"comic guide changed", none,
         [](CMangaCanvas& c) {
             return tolv::changeComicGuide(c, [](tolv::CMangaDocument& d) { d.comicGuide.visible = 1; });
         },
         0x200u, 1, "Change ComicGuide"},
        // LAYER_R and NAVI_R, and the view laid out again.
        {"fit to comic guide", none, [](CMangaCanvas& c) { return tolv::fitCanvasToComicGuide(c, 4); }, 0xA20u, 1, ""},
        // NAVI_R, and the canvas drawn from a cleared cache.
        {"checker background", none, [](CMangaCanvas& c) { return tolv::toggleCheckerBackground(c); }, 0x120u, 1,
         "Change Background Color"},
        // NAVI_R and CHILD_R.
        {"background colour", none, [](CMangaCanvas& c) { return tolv::setBackgroundColour(c, 0xFF102030u); }, 0x220u,
         1, "Change Background Color"},
        // CHILD, NAVI_R, CHILD_R and LAYER_R; the group's start and end around the layer's entry.
        {"paste as layers", none,
         [](CMangaCanvas& c) {
             int left = 1;
             return tolv::pasteAsLayers(c, "Paste", [&left](tolv::CImage32& image) {
                 image.resize(8, 8);
                 return left-- > 0;
             });
         },
         0xB20u, 3, "Paste"},
        // LAYER, NAVI_R and CHILD of an attribute the composite shows.
        {"layer colour", none, [](CMangaCanvas& c) { return tolv::setLayerColour(c, 1, 0x00FF00u); }, 0x121u, 1, ""},
        {"halftone entrenched", none, [](CMangaCanvas& c) { return tolv::entrenchLayerHalftone(c, 1); }, 0x121u, 1,
         "Layer Rasterize"},
        {"attributes changed", none,
         [](CMangaCanvas& c) {
             const tolv::TLayerAttributes before = c.document->getLayer(0)->attributes;
             return tolv::changeLayerAttributes(c, 0, before, [](CMangaLayer& l) { l.attributes.alpha = 128; });
         },
         0x121u, 1, ""},
        // CHILD_R.
        {"mask type", [](CanvasCommandsTest& t) { t.document().setActiveLayer(1); },
         [](CMangaCanvas& c) { return tolv::toggleMaskType(c, 1); }, 0x200u, 1, ""},
        // CHILD_R and LAYER_R, and the canvas drawn from a cleared cache.
        {"layer turned", none, [](CMangaCanvas& c) { return tolv::rotateActiveLayer(c, 0.5, 0); }, 0xB00u, 1, ""},
        // CHILD, NAVI_R and LAYER_R of every layer-menu command.
        {"layer menu", none,
         [](CMangaCanvas& c) {
             return tolv::runLayerMenuCommand(
                 c, [](tolv::CMangaEvent& e) { return e.duplicateLayers(); }, tolv::RefreshFlag::NONE, false);
         },
         0x920u, 1, "Layer (Duplicate)"},
        // LAYER, NAVI_R and CHILD: the selection grown, shrunk, taken from the layer.
        {"selection grown", [](CanvasCommandsTest& t) { t.selectBox(); },
         [](CMangaCanvas& c) { return tolv::growSelection(c, 2, false); }, 0x121u, 1, "Select (Extend)"},
        {"selection shrunk", [](CanvasCommandsTest& t) { t.selectBox(); },
         [](CMangaCanvas& c) { return tolv::shrinkSelection(c, 1, true); }, 0x121u, 1, "Select (Shrink)"},
        {"selection from the layer", none, [](CMangaCanvas& c) { return tolv::selectFromActiveLayer(c, 0); }, 0x121u, 1,
         "Select Pixels"},
        // LAYER, NAVI and CHILD.
        {"selection border", [](CanvasCommandsTest& t) { t.selectBox(); },
         [](CMangaCanvas& c) { return tolv::fillSelectionBorder(c, 0xFF000000u, 0, 2, false); }, 0x111u, 1,
         "Fill (Border)"},
        // LAYER_R, CHILD_R and NAVI_R for a new text, kept.
        {"new text",
         [](CanvasCommandsTest& t) {
             int32_t i = -1;
             t.document().addTextLayer(i, true);
         },
         [&style](CMangaCanvas& c) { return tolv::finishNewText(c, c.document->getActiveIndex(), &style); }, 0xA20u, 1,
         "Layer (Add Text)"},
        {"text edited",
         [](CanvasCommandsTest& t) {
             int32_t i = -1;
             t.document().addTextLayer(i, true);
         },
         [&style](CMangaCanvas& c) { return tolv::finishLayerTextEdit(c, c.document->getActiveIndex(), &style); },
         0x121u, 1, "Text"},
    };
    for (const TCase& c : cases) {
        reset();
        c.prepare(*this);
        // The history counts every step it records.
        const uint64_t before = history().getChangeCounter();
        const RefreshFlags flags = c.run(canvas);
        EXPECT_EQ(flags.bits(), c.flags) << c.what;
        EXPECT_EQ(history().getChangeCounter(), before + uint64_t(c.entries)) << c.what;
        if (c.name && c.entries > 0) {
            EXPECT_EQ(newestName(), c.name) << c.what;
        }
        EXPECT_TRUE(canvas.undo(nullptr, 0).any() || c.entries == 0) << c.what;
    }
}

// A command that finds nothing to change records nothing and asks for nothing.
TEST_F(CanvasCommandsTest, ARefusedOrEmptyCommandRecordsNothingAndReturnsNone)
{
    const struct {
        const char* what;
        std::function<RefreshFlags(CMangaCanvas&)> run;
    } cases[] = {
        {"same canvas size", [](CMangaCanvas& c) { return tolv::resizeCanvas(c, 64, 48, 4, false, nullptr); }},
        {"same size and resolution", [](CMangaCanvas& c) { return tolv::changeResolution(c, 64, 48, 350, nullptr); }},
        {"trim without a selection", [](CMangaCanvas& c) { return tolv::trimCanvasToSelection(c, true, nullptr); }},
        {"the same background",
         [](CMangaCanvas& c) { return tolv::setBackgroundColour(c, c.document->background.value()); }},
        {"colour of no layer", [](CMangaCanvas& c) { return tolv::setLayerColour(c, 7, 0x00FF00u); }},
        {"halftone of a colour layer", [](CMangaCanvas& c) { return tolv::entrenchLayerHalftone(c, 0); }},
        {"mask of a colour layer", [](CMangaCanvas& c) { return tolv::toggleMaskType(c, 1); }},
        {"material line without a material", [](CMangaCanvas& c) { return tolv::setMaterialLine(c, 2, 0u); }},
        {"border without a selection",
         [](CMangaCanvas& c) { return tolv::fillSelectionBorder(c, 0xFF000000u, 0, 2, false); }},
        {"text of a colour layer", [](CMangaCanvas& c) { return tolv::finishLayerTextEdit(c, 0, nullptr); }},
        {"a layer-menu command refused",
         [](CMangaCanvas& c) {
             return tolv::runLayerMenuCommand(
                 c, [](tolv::CMangaEvent& e) { return e.mergeMaterials("Merge Material"); }, tolv::RefreshFlag::CHILD_R,
                 true);
         }},
    };
    for (const auto& c : cases) {
        reset();
        const uint64_t counter = history().getChangeCounter();
        EXPECT_FALSE(c.run(canvas).any()) << c.what;
        EXPECT_EQ(history().getChangeCounter(), counter) << c.what;
    }
}

// A filter step that changed no pixel is taken back, one that changed pixels stays one step; a step the work
// recorded beside the filter's keeps them all.
TEST_F(CanvasCommandsTest, AFilterStepThatChangedNothingIsTakenBack)
{
    const int32_t before = history().getUndoCount();
    EXPECT_FALSE(tolv::runLayerFilter(canvas, "Filter", [](CMangaLayer&) {}).any());
    EXPECT_EQ(history().getUndoCount(), before);

    const RefreshFlags inverted = tolv::runLayerFilter(
        canvas, "Filter", [](CMangaLayer& layer) { layer.image32.fillRect(0, 0, 4, 4, 0xFF0000FFu); });
    EXPECT_TRUE(inverted.any());
    EXPECT_EQ(history().getUndoCount(), before + 1);
    EXPECT_EQ(newestName(), "Filter");

    const RefreshFlags withOwnStep = tolv::runLayerFilter(
        canvas, "Filter", [this](CMangaLayer&) { tolv::setBackgroundColour(canvas, 0xFF405060u); });
    EXPECT_TRUE(withOwnStep.any());
    EXPECT_EQ(history().getUndoCount(), before + 3);
}

// A new text the editor did not keep goes again, the layer below it active; one text edit left without a style
// puts back nothing and records nothing but still has the editor's preview drawn over.
TEST_F(CanvasCommandsTest, TextEditsWithoutAStyleRecordNothing)
{
    int32_t index = -1;
    ASSERT_NE(document().addTextLayer(index, true), nullptr);
    const int32_t layers = document().layers.count();
    const int32_t before = history().getUndoCount();
    EXPECT_EQ(tolv::finishLayerTextEdit(canvas, index, nullptr).bits(), 0x121u);
    EXPECT_EQ(history().getUndoCount(), before);
    EXPECT_EQ(tolv::finishNewText(canvas, index, nullptr).bits(), 0xA20u);
    EXPECT_EQ(document().layers.count(), layers - 1);
    EXPECT_EQ(document().getActiveIndex(), index - 1);
    EXPECT_EQ(history().getUndoCount(), before);
}

} // namespace
