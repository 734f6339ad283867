#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/support/ui_test_application.h"
#include "ui/features/onionplay/dialog_onion_play.h"
#include "ui/features/onionplay/onion_frames_ahead.h"
#include "ui/features/onionplay/widget_onion_frame.h"

namespace {

constexpr int32_t aheadPageWidth = 300;
constexpr int32_t aheadPageHeight = 200;
constexpr int32_t aheadFrames = 6;

// A painted background and six frames, each a box at its own place, half transparent in part and
// crossing tile edges, so the stretch sums footprints of every kind.
std::unique_ptr<tolv::CMangaDocument> aheadDocument()
{
    auto document = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
    document->setCanvasSize(aheadPageWidth, aheadPageHeight);
    int32_t index = -1;
    document->addSelection(index)->mask.resize(aheadPageWidth, aheadPageHeight);
    tolv::CMangaLayer* background = document->addLayer32(index, true, false);
    uint32_t* row = background->image32.rowBuffer();
    for (int32_t y = 0; y < aheadPageHeight; ++y) {
        for (int32_t x = 0; x < aheadPageWidth; ++x)
            row[x] = 0xff000000u | uint32_t(x * 13 + y * 7);
        background->image32.writeRow(0, y, aheadPageWidth);
    }
    for (int32_t frame = 0; frame < aheadFrames; ++frame) {
        tolv::CMangaLayer* layer = document->addLayer32(index, true, false);
        row = layer->image32.rowBuffer();
        for (int32_t y = 20 + frame * 10; y < 150 + frame * 5; ++y) {
            for (int32_t x = 0; x < aheadPageWidth; ++x)
                row[x] = x >= 90 + frame * 20 && x < 200 + frame * 15
                    ? uint32_t((x * 7 + y) % 256) << 24 | uint32_t(frame * 0x203040)
                    : 0u;
            layer->image32.writeRow(0, y, aheadPageWidth);
        }
    }
    document->animation.enabled = 1;
    document->animation.backgroundFirst = 1;
    return document;
}

std::vector<uint32_t> aheadPixels(const tolv::CImage32& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            out.push_back(image.getPixel(x, y));
    return out;
}

} // namespace

// Every tick's frame, finished ahead on the pool, holds the bytes of the frame composited and
// finished at once on this thread with the multi-thread switch off, in both qualities. A cache of
// two frames leaves the rest to be rendered again each round, so most ticks take a frame finished
// ahead.
TEST(OnionFramesAhead, FramesFinishedAheadHoldTheBytesOfFramesFinishedAtOnce)
{
    uiTestApplication();
    const std::unique_ptr<tolv::CMangaDocument> document = aheadDocument();
    WidgetOnionFrame player([&document]() { return document.get(); });
    player.resize(233, 171);
    player.show();
    const int32_t frameBytes = 4 * 233 * 155;
    player.cache = TOnionFrameCache(std::size_t(2 * frameBytes));
    int32_t background = 0;
    const std::vector<int32_t> frames = document->getAnimation().getFrames(background);
    ASSERT_GT(frames.size(), 2u);
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    for (const bool highQuality : {true, false}) {
        // As the quality box does.
        player.clearCache();
        int32_t mostAhead = 0;
        for (int32_t tick = 0; tick < 3 * aheadFrames; ++tick) {
            player.advance(highQuality);
            mostAhead = std::max(mostAhead, player.framesAhead());
            const int32_t i = player.counter % int32_t(frames.size());
            tolv::setMultiThreadEnabled(false);
            tolv::CImageTile<tolv::CImage32> composite;
            ASSERT_TRUE(tolv::renderAnimationFrame(composite, *document, frames, i, background));
            tolv::CImage32 expected;
            ASSERT_TRUE(finishOnionFrame(composite, player.view.width, player.view.height, highQuality, expected));
            tolv::setMultiThreadEnabled(savedSwitch);
            ASSERT_EQ(player.frameImage.width, 233);
            ASSERT_EQ(aheadPixels(player.frameImage), aheadPixels(expected)) << highQuality << " tick " << tick;
        }
        EXPECT_EQ(mostAhead, 2);
        EXPECT_GE(player.rendered, 2 * aheadFrames);
    }
    player.clearCache();
    EXPECT_EQ(player.framesAhead(), 0);
}

// Closing the dialog while frames are being finished ahead cancels and waits for them and frees
// their memory with the cache's; the sanitizers see no access after the dialog is gone.
TEST(OnionFramesAhead, ClosingCancelsTheFramesAhead)
{
    uiTestApplication();
    const std::unique_ptr<tolv::CMangaDocument> document = aheadDocument();
    auto dialog = std::make_unique<DialogOnionPlay>([&document]() { return document.get(); });
    dialog->resize(640, 480);
    dialog->show();
    dialog->player->advance(true);
    EXPECT_EQ(dialog->player->framesAhead(), 2);
    dialog->close();
    EXPECT_EQ(dialog->player->framesAhead(), 0);
    EXPECT_EQ(dialog->player->cache.bytes(), 0u);
    // Destroyed with frames in flight: the player waits for them first.
    dialog->player->advance(true);
    dialog.reset();

    // Frames not yet taken are dropped by a cancel; one that fits nothing is refused.
    COnionFramesAhead ahead;
    tolv::CImageTile<tolv::CImage32> composite;
    ASSERT_TRUE(composite.resize(40, 30));
    ahead.start(3, composite, 20, 20, true);
    ahead.start(4, composite, 0, 20, true);
    EXPECT_TRUE(ahead.holds(3));
    EXPECT_EQ(ahead.take(4), nullptr);
    EXPECT_FALSE(ahead.holds(4));
    ahead.cancel();
    EXPECT_FALSE(ahead.holds(3));
    EXPECT_EQ(ahead.take(3), nullptr);
    EXPECT_EQ(ahead.pending(), 0);
}
