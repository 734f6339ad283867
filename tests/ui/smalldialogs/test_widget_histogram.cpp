#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/smalldialogs/small_dialog_test_window.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/smalldialogs/widget_histogram.h"

namespace {

int binsTotal(const WidgetHistogram::TBins& bins)
{
    int total = 0;
    for (int count : bins)
        total += count;
    return total;
}

uint32_t rgbAt(const WidgetHistogram& widget, int x, int y)
{
    return widget.viewImage().getPixel(x, y) & 0xFFFFFFu;
}

class WidgetHistogramTest : public ::testing::Test {
protected:
    // A 256 x 10 widget: one column per bin.
    void SetUp() override
    {
        widget.resize(256, 10);
        widget.show();
    }
    tolv::CMangaLayer& layer() { return *canvasEngine(*window.child).document->getActiveLayer(); }

    SmallDialogTestWindow window;
    WidgetHistogram widget{[this] { return window.child.get(); }};
};

TEST_F(WidgetHistogramTest, AnEmptyLayerCountsNothingAndShadesOutsideThePoints)
{
    window.open(300, 200);
    // A slot held as an opaque fill is never counted: only allocated tiles are.
    layer().image32.setTileFill(1, 0, 0xFFFF0000u);
    widget.computeHistograms();
    EXPECT_EQ(binsTotal(widget.red()) + binsTotal(widget.green()) + binsTotal(widget.blue()), 0);
    ASSERT_EQ(widget.viewImage().width, 256);
    widget.drawHistogram(64, 192);
    // Dark grey 0x40; outside 64..192 grey 0xA0 over it at 64 / 255: 0x40 + 0x60 x 64 / 255 = 0x58.
    for (int x : {0, 63, 193, 255}) {
        const uint32_t shaded = rgbAt(widget, x, 5);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((shaded >> shift) & 0xFF), 0x58, 1) << x;
    }
    for (int x : {64, 128, 192})
        EXPECT_EQ(rgbAt(widget, x, 5), 0x404040u) << x;
}

TEST_F(WidgetHistogramTest, OneRedPixelFillsItsBinsOnOneScale)
{
    window.open(300, 200);
    layer().image32.setPixel(150, 20, 0xFFFF0000u);
    // Transparent pixels of an allocated tile are skipped.
    layer().image32.setPixel(151, 20, 0x0000FF00u);
    widget.computeHistograms();
    EXPECT_EQ(widget.red()[255], 1);
    EXPECT_EQ(widget.green()[0], 1);
    EXPECT_EQ(widget.blue()[0], 1);
    EXPECT_EQ(binsTotal(widget.red()) + binsTotal(widget.green()) + binsTotal(widget.blue()), 3);
    widget.drawHistogram(0, 255);
    // Every bar is full height: each adds 255 x 162 / 255 = 162 to its channel over 0x40.
    EXPECT_EQ(rgbAt(widget, 255, 0), 0xE24040u);
    EXPECT_EQ(rgbAt(widget, 0, 9), 0x40E2E2u);
    EXPECT_EQ(rgbAt(widget, 128, 9), 0x404040u);
}

// A resize gives the view new pixels: it shows the histogram again at the new size, with the marks last
// drawn, and never the memory the new pixels came from; with nothing to draw, plain dark grey.
TEST_F(WidgetHistogramTest, AResizeDrawsTheHistogramAgainAtTheNewSize)
{
    WidgetChild& canvas = window.open(300, 200);
    layer().image32.setPixel(150, 20, 0xFFFF0000u);
    widget.computeHistograms();
    widget.drawHistogram(0, 255);
    // 512 columns: column 511 is bin 255 (the full red bar), column 256 bin 128, column 0 bin 0.
    widget.resize(512, 20);
    ASSERT_EQ(widget.viewImage().width, 512);
    ASSERT_EQ(widget.viewImage().height, 20);
    for (int y : {0, 19}) {
        EXPECT_EQ(rgbAt(widget, 511, y), 0xE24040u) << y;
        EXPECT_EQ(rgbAt(widget, 0, y), 0x40E2E2u) << y;
        EXPECT_EQ(rgbAt(widget, 256, y), 0x404040u) << y;
    }
    canvasEngine(canvas).event->addLayer(tolv::CMangaLayer::kind1);
    widget.computeHistograms();
    widget.resize(300, 16);
    for (int x : {0, 150, 299})
        for (int y : {0, 15})
            EXPECT_EQ(rgbAt(widget, x, y), 0x404040u) << x << ", " << y;
}

// An 8-bit layer's grey is counted (the levels dialog's tests show it); a 1-bit layer has nothing levels change.
TEST_F(WidgetHistogramTest, OneBitLayersDrawNothing)
{
    WidgetChild& canvas = window.open(300, 200);
    widget.computeHistograms();
    widget.drawHistogram(0, 255);
    const uint32_t before = rgbAt(widget, 10, 5);
    for (int32_t kind : {1}) {
        canvasEngine(canvas).event->addLayer(kind);
        ASSERT_EQ(layer().kind, tolv::CMangaLayer::kind1);
        widget.computeHistograms();
        EXPECT_EQ(binsTotal(widget.red()), 0) << kind;
        widget.drawHistogram(100, 120);
        EXPECT_EQ(rgbAt(widget, 10, 5), before) << kind;
    }
    // Without a canvas nothing is counted either.
    window.current = nullptr;
    widget.computeHistograms();
    EXPECT_EQ(binsTotal(widget.green()), 0);
}

} // namespace
