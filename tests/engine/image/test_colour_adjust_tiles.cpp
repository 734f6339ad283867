/*
 * Checks six colour adjustments by running each once on a whole image and then on separately cut
 * tiles, and comparing the joined tiles with the whole result. The fixture builds one image and
 * mask; runTiled cuts them up, hands the pieces to the parallel loop and pastes the results back.
 * The operation reaches the jobs through a file-level pointer, which must be set before the loop
 * starts. The test repeats this with multi-threading off and then on with several pool sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/tone_table.h"
#include "tests/engine/base/global_pool_guard.h"

// The filters run these adjustments on the 128 x 128 tiles of a layer, several at once: each
// call must give what a call on the whole image gives, whichever thread runs it.

namespace {

constexpr int32_t tileAdjustSide = 128;
constexpr int32_t tileAdjustWidth = 300;
constexpr int32_t tileAdjustHeight = 260;

// One job's work: its own copy of the pixels, changed in place, and of the mask, plus the tile's
// origin in the whole image, needed to paste it back.
struct TTileAdjustItem {
    tolv::CImage32 image;
    tolv::CImage8 mask;
    int32_t x = 0;
    int32_t y = 0;
};

using TTileAdjustOp = void (*)(tolv::CImage32& image, const tolv::CImage8& mask);

// The table is built on the first call and only read afterwards. Initialisation of a
// function-local static runs once even if several jobs arrive together.
const std::array<uint8_t, 256>& tileAdjustCurve()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        tolv::makeGammaTable(t.data(), 1.8);
        return t;
    }();
    return table;
}

// Captureless lambdas convert to plain function pointers, so one table can hold calls with
// different arguments. The first entry ignores the mask.
const TTileAdjustOp tileAdjustOps[] = {
    [](tolv::CImage32& i, const tolv::CImage8&) {
        i.colorBalance({400, 0, 120, 0, 300, 0});
    },
    [](tolv::CImage32& i, const tolv::CImage8& m) {
        i.colorBalanceMasked(m, {0, 250, 0, 300, 0, 90});
    },
    [](tolv::CImage32& i, const tolv::CImage8& m) { i.adjustHslMasked(m, -140.0, 1.2, 0.8); },
    [](tolv::CImage32& i, const tolv::CImage8& m) { i.adjustHsvFixedMasked(m, -215.5, 1.3, 0.9); },
    [](tolv::CImage32& i, const tolv::CImage8& m) { i.greyByLuminanceMasked(m); },
    [](tolv::CImage32& i, const tolv::CImage8& m) {
        const auto& t = tileAdjustCurve();
        i.applyTablesMasked(m, t.data(), t.data(), t.data());
    },
};

// Shared by all jobs of a run: runTiled writes it before the loop starts, and the jobs only read
// it.
TTileAdjustOp tileAdjustCurrentOp = nullptr;

void tileAdjustJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* item = static_cast<TTileAdjustItem*>(param->get(slot, batchSize, jobId));
    tileAdjustCurrentOp(item->image, item->mask);
}

class ColourAdjustTiles : public testing::Test {
protected:
    void SetUp() override
    {
        savedSwitch = tolv::isMultiThreadEnabled();
        std::mt19937 rng(2024);
        source.resize(tileAdjustWidth, tileAdjustHeight);
        mask.resize(tileAdjustWidth, tileAdjustHeight);
        // Runs of equal pixels exercise the one-entry caches across tile borders.
        uint32_t pixel = 0;
        // A new pixel is drawn about one time in four, so runs average four pixels and carry on
        // from one row into the next. About a third of the mask is forced to zero.
        for (int32_t y = 0; y < tileAdjustHeight; ++y) {
            for (int32_t x = 0; x < tileAdjustWidth; ++x) {
                if (rng() % 4 == 0) {
                    const uint32_t alphas[] = {0u, 1u, 128u, 255u, 255u};
                    pixel = (alphas[rng() % 5] << 24) | (rng() & 0xffffffu);
                }
                source.setPixel(x, y, pixel);
                mask.setPixel(x, y, uint8_t(rng() % 3 == 0 ? 0 : rng()));
            }
        }
    }
    // Puts the process-wide switch back even when an ASSERT ends the test body early.
    void TearDown() override { tolv::setMultiThreadEnabled(savedSwitch); }

    tolv::CImage32 runTiled(TTileAdjustOp op)
    {
        std::vector<TTileAdjustItem> items;
        for (int32_t y = 0; y < tileAdjustHeight; y += tileAdjustSide) {
            for (int32_t x = 0; x < tileAdjustWidth; x += tileAdjustSide) {
                // The last column and row are narrower: at x = 256 the width is min(128, 300 -
                // 256) = 44, and at y = 256 the height is 4, giving nine tiles in all.
                const int32_t w = std::min(tileAdjustSide, tileAdjustWidth - x);
                const int32_t h = std::min(tileAdjustSide, tileAdjustHeight - y);
                TTileAdjustItem& item = items.emplace_back();
                item.x = x;
                item.y = y;
                item.image.resize(w, h);
                item.image.copyRect(0, 0, source, x, y, w, h);
                item.mask.resize(w, h);
                item.mask.copyRect(0, 0, mask, x, y, w, h);
            }
        }
        // Addresses are taken only once the vector is full, since emplace_back may move the items.
        std::vector<void*> pointers;
        for (TTileAdjustItem& item : items)
            pointers.push_back(&item);
        tileAdjustCurrentOp = op;
        tolv::runParallelForEach(tileAdjustJob, pointers, nullptr);
        tolv::CImage32 result(tileAdjustWidth, tileAdjustHeight);
        for (const TTileAdjustItem& item : items)
            result.copy(item.x, item.y, item.image);
        return result;
    }

    tolv::CImage32 source;
    tolv::CImage8 mask;
    GlobalPoolGuard poolGuard;
    bool savedSwitch = true;
};

TEST_F(ColourAdjustTiles, SameBytesWholeSerialAndParallelWithAnyPoolSize)
{
    for (size_t k = 0; k < std::size(tileAdjustOps); ++k) {
        tolv::CImage32 whole(source);
        tileAdjustOps[k](whole, mask);
        // An operation that did nothing would pass every comparison below.
        ASSERT_FALSE(whole.equals(source)) << "op " << k << " changed nothing";

        tolv::setMultiThreadEnabled(false);
        EXPECT_TRUE(runTiled(tileAdjustOps[k]).equals(whole)) << "op " << k << " serial";
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            EXPECT_TRUE(runTiled(tileAdjustOps[k]).equals(whole)) << "op " << k << " threads " << threads;
        }
    }
}

} // namespace
