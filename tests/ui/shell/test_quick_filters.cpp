#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTimer>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/filter_commands.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class QuickFiltersTest : public FreshMainWindowTest {
protected:
    // A fresh canvas whose active layer is a new one of the kind, inked at (10, 10)-(30, 30).
    tolv::CMangaLayer* layerOf(int32_t kind)
    {
        canvas = window->newDefaultCanvas();
        EXPECT_NE(canvas, nullptr);
        // The command takes the depth in bits.
        const int32_t bits = kind == tolv::CMangaLayer::kind32 ? 32 : kind == tolv::CMangaLayer::kind8 ? 8 : 1;
        canvasEngine(*canvas).event->addLayer(bits);
        tolv::CMangaLayer* layer = canvasEngine(*canvas).document->getActiveLayer();
        EXPECT_EQ(layer->kind, kind);
        if (kind == tolv::CMangaLayer::kind32)
            layer->image32.fillRect(10, 10, 20, 20, 0xFFFF0000u);
        else if (kind == tolv::CMangaLayer::kind8)
            layer->image8.fillRect(10, 10, 20, 20, 200);
        else
            layer->image1.fillRect(10, 10, 20, 20, 1);
        return layer;
    }
    int entries() const { return canvasEngine(*canvas).history->getUndoCount(); }

    WidgetChild* canvas = nullptr;
};

uint32_t quickPixel(const tolv::CMangaLayer& layer, int32_t x, int32_t y)
{
    if (layer.kind == tolv::CMangaLayer::kind32)
        return layer.image32.getPixel32(x, y);
    if (layer.kind == tolv::CMangaLayer::kind8)
        return layer.image8.getPixel8(x, y);
    return layer.image1.getPixel1(x, y);
}

TEST_F(QuickFiltersTest, EachFilterWorksOnTheLayerKindsItServes)
{
    const struct {
        int32_t layerKind;
        int filter;
        // The inked pixel afterwards; the layer kinds a filter does not serve keep it.
        uint32_t inked;
    } cases[] = {
        {tolv::CMangaLayer::kind32, 4, 0xFF00FFFFu},
        {tolv::CMangaLayer::kind8, 4, 55},
        {tolv::CMangaLayer::kind1, 4, 1},
        {tolv::CMangaLayer::kind8, 2, 200},
        {tolv::CMangaLayer::kind8, 3, 200},
        {tolv::CMangaLayer::kind1, 0, 1},
        {tolv::CMangaLayer::kind1, 1, 1},
    };
    for (const auto& c : cases) {
        tolv::CMangaLayer* layer = layerOf(c.layerKind);
        const int before = entries();
        window->groups().filter.applyQuickFilter(c.filter, canvas);
        EXPECT_EQ(quickPixel(*layer, 15, 15), c.inked) << c.layerKind << " / " << c.filter;
        const bool served = c.layerKind != tolv::CMangaLayer::kind1
            && !(c.layerKind == tolv::CMangaLayer::kind8 && (c.filter == 2 || c.filter == 3));
        EXPECT_EQ(entries(), before + (served ? 1 : 0)) << c.layerKind << " / " << c.filter;
    }
}

TEST_F(QuickFiltersTest, OpaqueAndNoiseFillAndUndoInOneStep)
{
    tolv::CMangaLayer* layer = layerOf(tolv::CMangaLayer::kind32);
    const int before = entries();
    window->groups().filter.applyQuickFilter(3, canvas);
    EXPECT_EQ(layer->image32.getPixel32(200, 200), 0xFFFFFFFFu);
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFFFF0000u);
    ASSERT_EQ(entries(), before + 1);
    canvas->undo();
    EXPECT_EQ(layer->image32.getPixel32(200, 200), 0u);

    // Sand noise covers the whole layer in the engine's two colours.
    window->groups().filter.applyQuickFilter(1, canvas);
    EXPECT_EQ(layer->image32.getPixel32(800, 600) >> 24, 0xFFu);
    // Without a canvas nothing happens.
    window->groups().filter.applyQuickFilter(4, nullptr);
}

TEST_F(QuickFiltersTest, ASelectionLimitsTheFilter)
{
    tolv::CMangaLayer* layer = layerOf(tolv::CMangaLayer::kind32);
    layer->image32.fillRect(200, 200, 20, 20, 0xFFFF0000u);
    tolv::CMangaSelection* selection = canvasEngine(*canvas).document->activeSelectionMask();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(selection->mask.fillRect(0, 0, 100, 100, 255));
    window->groups().filter.applyQuickFilter(4, canvas);
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFF00FFFFu);
    EXPECT_EQ(layer->image32.getPixel32(205, 205), 0xFFFF0000u);
}

TEST_F(QuickFiltersTest, TheFilterMenuRunsThemOnTheCurrentCanvas)
{
    tolv::CMangaLayer* layer = layerOf(tolv::CMangaLayer::kind32);
    window->ui->action(QStringLiteral("action_FilterInverse"))->trigger();
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFF00FFFFu);

    // Transparent then shows the transparent background, so the result can be seen.
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    document.checkerBG = 0;
    window->ui->action(QStringLiteral("action_FilterTransparent"))->trigger();
    EXPECT_EQ(document.checkerBG, 1);
}

// Transparent Background and the transparent view it turns on are one step: one undo gives back the
// layer's bytes (white paper, an opaque stroke colour, its half-covered edge) and the white view.
TEST_F(QuickFiltersTest, OneUndoTakesTransparentBackgroundBackToTheSameBytes)
{
    tolv::CMangaLayer* layer = layerOf(tolv::CMangaLayer::kind32);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    layer->image32.fillRect(0, 0, document.width, document.height, 0xFFFFFFFFu);
    layer->image32.fillRect(10, 10, 20, 20, 0xFF2B4D4Eu);
    layer->image32.fillRect(30, 10, 1, 20, 0x802B4D4Eu);
    document.checkerBG = 0;
    window->ui->action(QStringLiteral("action_FilterTransparent"))->trigger();
    EXPECT_EQ(document.checkerBG, 1);
    EXPECT_EQ(layer->image32.getPixel32(200, 200) >> 24, 0u);
    EXPECT_NE(layer->image32.getPixel32(15, 15), 0xFF2B4D4Eu);
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(document.checkerBG, 0);
    const struct {
        int32_t x;
        int32_t y;
        uint32_t pixel;
    } cases[] = {{200, 200, 0xFFFFFFFFu}, {15, 15, 0xFF2B4D4Eu}, {30, 15, 0x802B4D4Eu}, {0, 0, 0xFFFFFFFFu}};
    for (const auto& c : cases)
        EXPECT_EQ(layer->image32.getPixel32(c.x, c.y), c.pixel) << c.x << ", " << c.y;
}

} // namespace

namespace {

// The one-value filter dialogs open modally from their commands (the form keeps their entries
// hidden) and filter the active layer on OK.
TEST_F(QuickFiltersTest, UniformOpacityDialogOpensFromItsCommandAndAppliesOnOk)
{
    tolv::CMangaLayer* layer = layerOf(tolv::CMangaLayer::kind32);
    const int before = entries();
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto* dialog = qobject_cast<DialogFilterOpacityUniform*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->slider()->setValue(100);
            dialog->accept();
        }
    });
    window->groups().filter.onFilterOpacityUniform();
    EXPECT_TRUE(opened);
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0x64FF0000u);
    EXPECT_EQ(layer->image32.getPixel32(5, 5), 0u);
    EXPECT_EQ(entries(), before + 1);
    // The run's value goes back to its start for the tests after this one.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<DialogFilterOpacityUniform*>(QApplication::activeModalWidget())) {
            dialog->slider()->setValue(128);
            dialog->reject();
        }
    });
    window->groups().filter.onFilterOpacityUniform();
    EXPECT_EQ(entries(), before + 1);
}

} // namespace
