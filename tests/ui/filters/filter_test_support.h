#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/noise_param.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/filters/dialog_channel_op.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_line_concent.h"
#include "ui/filters/dialog_line_ryusen.h"
#include "ui/filters/dialog_line_urchin.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/dialog_wagara.h"

namespace filter_test {

inline int64_t& clockNow()
{
    static int64_t now = 100000;
    return now;
}
inline int64_t testClock()
{
    return clockNow();
}

// The main window as the filter dialogs see it: the current canvas, the data folder, the refreshes.
class FilterTestWindow : public QWidget, public FakeCanvasHost {
public:
    FilterTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        setGeometry(100, 100, 800, 600);
    }
    ~FilterTestWindow() override
    {
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
};

// The grey pixels of an 8-bit level of a width x height layer inside the rectangle of that level's pixels,
// row by row: a preview's capture or the applied layer's own level, to compare them.
inline std::vector<uint8_t> greyLevelPixels(const tolv::CImageTile<tolv::CImage8>& image, tolv::TRect rect,
                                            int32_t level, int32_t width, int32_t height)
{
    rect.clipToSize(width >> level, height >> level);
    std::vector<uint8_t> all;
    for (int32_t y = rect.y; y < rect.y + rect.h; ++y)
        for (int32_t x = rect.x; x < rect.x + rect.w; ++x)
            all.push_back(image.getPixel8(x, y));
    return all;
}

// How many of the pixels differ.
inline int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int differ = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        differ += a[i] != b[i];
    return differ;
}

// The pixel every test layer starts with at (x, y): opaque, every channel different and varying.
inline uint32_t patternPixel(int32_t x, int32_t y)
{
    return 0xFF000000u | uint32_t((x * 9) & 0xFF) << 16 | uint32_t((y * 13) & 0xFF) << 8 | uint32_t((x * y) & 0xFF);
}

// Every value a filter dialog keeps for the run, and its place, back to the program's start: each test
// opens its dialogs as the first of a run, whichever tests ran before it.
inline void forgetKeptDialogValues()
{
    DialogChannelOp::resetRemembered();
    DialogChromaticAbe::resetRemembered();
    DialogFilterNoisePerlin::sharedParam() = tolv::noiseDialogDefaults();
    DialogFilterOpacity::resetRemembered();
    DialogLensBlur::resetRemembered();
    DialogLineConcent::resetRemembered();
    DialogLineRyusen::resetRemembered();
    DialogLineUrchin::resetRemembered();
    DialogMosaic::resetRemembered();
    DialogUnsharpMask::resetRemembered();
    DialogWagara::resetRemembered();
    forgetDialogPositions();
}

class FilterDialogTest : public ::testing::Test {
protected:
    FilterDialogTest() { uiTestApplication(); }
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        forgetKeptDialogValues();
        window = std::make_unique<FilterTestWindow>();
        window->dataPath = data.path() + QLatin1Char('/');
        clockNow() = 100000;
        tolv::setMsecClock(testClock);
    }
    void TearDown() override
    {
        tolv::setMsecClock(nullptr);
        window->current = nullptr;
        canvas.reset();
        window.reset();
    }
    // A shown canvas of w x h whose one layer has the kind (0 1-bit, 1 8-bit, 2 32-bit), painted with
    // the pattern.
    void open(int32_t width, int32_t height, int32_t kind = tolv::CMangaLayer::kind32)
    {
        canvas = std::make_unique<WidgetChild>(window.get());
        window->follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(width, height, 600, kind));
        canvas->resize(420, 320);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        canvas->readyToRedud = true;
        canvas->rebuildView();
        view().control.setZoomKeepCenter(1.0);
        window->current = canvas.get();
        tolv::CMangaLayer& l = layer();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                if (kind == tolv::CMangaLayer::kind32)
                    l.image32.setPixel(x, y, patternPixel(x, y));
                else if (kind == tolv::CMangaLayer::kind8)
                    l.image8.setPixel(x, y, uint8_t(patternPixel(x, y)));
            }
        l.rebuildPyramid();
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    tolv::CMangaView& view() { return *canvasEngine(*canvas).view; }
    tolv::CMangaLayer& layer() { return *document().getActiveLayer(); }
    int32_t undoCount() const { return canvasEngine(*canvas).history->getUndoCount(); }
    // Every pixel of a 32-bit layer image, row by row.
    static std::vector<uint32_t> pixels(const tolv::CImageTile<tolv::CImage32>& image)
    {
        std::vector<uint32_t> all;
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x)
                all.push_back(image.getPixel32(x, y));
        return all;
    }
    // Runs a step once the next modal dialog's event loop runs.
    static void whenModal(const std::function<void()>& step) { QTimer::singleShot(0, step); }

    QTemporaryDir data;
    std::unique_ptr<FilterTestWindow> window;
    std::unique_ptr<WidgetChild> canvas;
};

} // namespace filter_test
