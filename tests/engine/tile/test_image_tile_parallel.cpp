/*
 * Checks that an image written tile row by tile row gets the same pixels on one thread as on
 * several, and how job slot numbers map to cache slots. Each run builds one job per tile row,
 * passes pointers to the jobs to the parallel loop and flattens the target into a vector that also
 * records row content and the tile count. The serial result is the reference for the runs at
 * several thread limits, all over the same source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/job_slot.h"
#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;

struct TTileBandJob {
    Tile32* source = nullptr;
    Tile32* target = nullptr;
    int32_t tileRow = 0;
};

// One tile row per job: each row is read through the job slot's scratch row, changed and
// written to the target, which creates tiles of that tile row only.
void tileBandJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* job = static_cast<TTileBandJob*>(param->get(slot, batchSize, jobId));
    uint32_t* row = job->source->rowBufferForSlot(slot);
    uint32_t* out = job->target->rowBufferForSlot(slot);
    const int32_t width = job->source->width();
    // The last band may be partial: with height 3000, tile row 23 starts at 2944 and stops at 3000
    // instead of 3072.
    const int32_t end = std::min(job->source->height(), (job->tileRow + 1) * 128);
    for (int32_t y = job->tileRow * 128; y < end; ++y) {
        job->source->readRow(row, 0, y, width);
        for (int32_t x = 0; x < width; ++x)
            out[x] = (x + y) % 7 == 0 ? 0 : (row[x] ^ 0x00FFFFFFu) + uint32_t(y);
        job->target->writeRow(out, 0, y, width);
    }
}

std::vector<uint32_t> tileBandPixels(Tile32& image)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.height(); ++y) {
        const uint32_t* row = image.readRow(0, y, image.width());
        pixels.insert(pixels.end(), row, row + image.width());
        pixels.push_back(uint32_t(image.rowHasAnyContent(y)));
    }
    return pixels;
}

std::vector<uint32_t> tileBandRun(Tile32& source)
{
    Tile32 target;
    target.resize(source.width(), source.height());
    // This slot starts from a fill that the jobs then overwrite completely, so their writes meet a
    // filled slot as well as untouched ones.
    target.setTileFill(1, 1, 0xFF00FF00);
    // Sized up front because items keeps pointers into this vector; growing it later could move
    // the jobs and leave those pointers dangling.
    std::vector<TTileBandJob> jobs(size_t(source.tilesY()));
    std::vector<void*> items;
    for (int32_t r = 0; r < source.tilesY(); ++r) {
        jobs[size_t(r)] = {&source, &target, r};
        items.push_back(&jobs[size_t(r)]);
    }
    tolv::runParallelForEach(tileBandJob, items, nullptr);
    std::vector<uint32_t> pixels = tileBandPixels(target);
    pixels.push_back(uint32_t(target.allocatedTileCount()));
    return pixels;
}

TEST(ImageTileParallel, ScratchRowJobsGiveTheSameBytesSerialAndParallel)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();

    Tile32 source;
    ASSERT_TRUE(source.resize(700, 3000)); // 24 tile rows: two batches of 12 slots
    source.setTileFill(3, 5, 0x80808080);
    for (int32_t y = 0; y < 3000; y += 3)
        for (int32_t x = y % 11; x < 700; x += 13)
            source.setPixel(x, y, uint32_t(x * 2654435761u + y));

    tolv::setMultiThreadEnabled(false);
    const std::vector<uint32_t> serial = tileBandRun(source);
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        EXPECT_EQ(tileBandRun(source), serial) << threads << " threads";
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

TEST(JobSlot, CacheSlotsOfJobSlots)
{
    struct TSlotCase {
        int32_t slot, composite, clip;
    };
    // Negative slots share cache slot 0, and 0 to 11 keep their number. From 12 on, the composite
    // slot stays at 11 while the clip slot becomes -1.
    const TSlotCase cases[] = {{-1, 0, 0},   {-100, 0, 0}, {0, 0, 0},   {5, 5, 5},
                               {11, 11, 11}, {12, 11, -1}, {40, 11, -1}};
    for (const TSlotCase& c : cases) {
        EXPECT_EQ(tolv::compositeCacheSlot(c.slot), c.composite) << c.slot;
        EXPECT_EQ(tolv::clipCacheSlot(c.slot), c.clip) << c.slot;
    }
}

} // namespace
