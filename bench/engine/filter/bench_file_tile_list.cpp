// The document file's tile lists of a 4096 x 4096 32-bit layer (fully and 10 % painted) and an 8-bit
// one, written and read with zlib and FastLZ, beside zlib's compress2/uncompress, our FastLZ codec and
// memcpy on the same raw tiles in the same run; and the colour filters on all threads against one.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/codec/fastlz.h"
#include "engine/files/file.h"
#include "engine/filter/filter_applier.h"
#include "engine/tile/file_tile_list.h"

namespace {

// Times the engine's tile list going out to a scratch file and back into a second layer, against
// peers that pack and unpack copies of the same tiles in memory. The painting, the raw copies and
// the timed loop are templates, so 32-bit and 8-bit layers take one path and differ in pixel and
// tile size. Painting and copying come before the timed loop, and every mode counts the same raw
// bytes, so their rates compare. The filter benchmark at the end reuses the painting and puts the
// engine's thread switch back when done.
constexpr int32_t listSide = 4096;

// Painted tiles hold smooth colour with noise in the low bits, as scanned and painted art does.
template <class TileImage>
void listPaint(tolv::CImageTile<TileImage>& image, int32_t percent)
{
    // Sized before the loops, which take their tile counts from it: 4096 / 128 gives 32 tiles a
    // side, 1024 in all.
    image.resize(listSide, listSide);
    uint32_t seed = 12345;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            // Spreads the painted tiles over the layer without a random draw. At 10 percent, row 0
            // paints col 0 (0) and col 1 (7) and skips col 2 (14); at 100 no remainder is large
            // enough to skip.
            if (int32_t((col * 7 + row * 13) % 100) >= percent)
                continue;
            for (int32_t y = row * 128; y < row * 128 + 128; ++y)
                for (int32_t x = col * 128; x < col * 128 + 128; ++x) {
                    // The seed starts from a constant and wraps modulo 2^32, so every mode gets
                    // the same pixels. The noise comes from bits 16 to 18, as the lowest bits of
                    // such a generator repeat after a few steps.
                    seed = seed * 214013u + 2531011u;
                    const uint32_t noise = (seed >> 16) & 7u;
                    if constexpr (sizeof(typename tolv::CImageTile<TileImage>::Pixel) == 4)
                        image.setPixel(x, y,
                                       0xff000000u | uint32_t(x * 3 + noise) << 16 | uint32_t(y + noise) << 8 | noise);
                    else
                        image.setPixel(x, y, uint8_t(x + y + noise));
                }
        }
}

// 65536 bytes for 4-byte pixels, 16384 for 1-byte ones.
template <class TileImage>
constexpr size_t listTileBytes = sizeof(typename tolv::CImageTile<TileImage>::Pixel) * 128 * 128;

// The narrow path in listReadBack and in the final remove must name the same file; if they part,
// the reader opens nothing and returns an empty list.
std::u16string listScratchPath()
{
    return u"/tmp/redud_bench_tile_list.bin";
}

// The list's bytes as the reader gets them.
std::vector<uint8_t> listReadBack()
{
    std::vector<uint8_t> bytes;
    if (FILE* in = std::fopen("/tmp/redud_bench_tile_list.bin", "rb")) {
        uint8_t buffer[1 << 16];
        size_t n = 0;
        // The last read is usually short, so only the n bytes it delivered are appended.
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(in);
    }
    return bytes;
}

// The raw bytes of every allocated tile, one after another: what the peers work on.
template <class TileImage>
std::vector<std::vector<uint8_t>> listRawTiles(tolv::CImageTile<TileImage>& image)
{
    // Each entry owns its copy, and tiles for which tileAt gives null are left out, so a thinly
    // painted layer yields fewer entries and a smaller byte count.
    std::vector<std::vector<uint8_t>> tiles;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            if (const TileImage* tile = image.tileAt(col, row))
                tiles.emplace_back(tile->pixels, tile->pixels + listTileBytes<TileImage>);
    return tiles;
}

// Mode 0 list with zlib, 1 list with FastLZ, 2 compress2 and uncompress, 3 FastLZ codec, 4 memcpy.
template <class TileImage>
void listBench(benchmark::State& state)
{
    const auto mode = int32_t(state.range(0));
    const auto percent = int32_t(state.range(1));
    tolv::CImageTile<TileImage> image;
    listPaint(image, percent);
    const std::vector<std::vector<uint8_t>> raw = listRawTiles(image);
    // Allocated once, outside the timed loop. compressBound is the worst case for one tile, so
    // compress2 cannot run out of room.
    std::vector<uint8_t> packed(compressBound(uLong(listTileBytes<TileImage>)) + 1024);
    std::vector<uint8_t> unpacked(listTileBytes<TileImage>);
    int64_t bytes = 0;
    for (auto _ : state) {
        if (mode <= 1) {
            tolv::CFile file;
            file.openWrite(listScratchPath());
            tolv::writeTileList(file, image, mode == 0);
            // Closed before listReadBack opens the same path through its own handle.
            file.close();
            const std::vector<uint8_t> list = listReadBack();
            // A new layer for each pass, so no tile read earlier is reused; sizing it counts in
            // the time.
            tolv::CImageTile<TileImage> back;
            back.resize(listSide, listSide);
            benchmark::DoNotOptimize(tolv::readTileList(back, list.data(), int64_t(list.size())));
        } else {
            for (const std::vector<uint8_t>& tile : raw) {
                if (mode == 2) {
                    // Goes in as the buffer's capacity and comes back as the packed size, so it is
                    // set anew for each tile. Left over from the tile before, it would give
                    // compress2 too small a limit.
                    uLongf length = uLongf(packed.size());
                    compress2(packed.data(), &length, tile.data(), uLong(tile.size()), Z_DEFAULT_COMPRESSION);
                    uLongf out = uLongf(unpacked.size());
                    uncompress(unpacked.data(), &out, packed.data(), length);
                } else if (mode == 3) {
                    const int length = tolv::fastlzCompressAuto(tile.data(), int(tile.size()), packed.data());
                    tolv::fastlzDecompress(packed.data(), length, unpacked.data(), int(unpacked.size()));
                } else {
                    // Copied there and back, so the baseline also moves each byte twice.
                    std::memcpy(packed.data(), tile.data(), tile.size());
                    std::memcpy(unpacked.data(), packed.data(), tile.size());
                }
                benchmark::DoNotOptimize(unpacked.data());
            }
        }
        // One round trip counts the raw size once: 1024 tiles x 65536 bytes = 64 MiB for the full
        // 32-bit layer.
        bytes += int64_t(raw.size()) * listTileBytes<TileImage>;
    }
    std::remove("/tmp/redud_bench_tile_list.bin");
    state.SetBytesProcessed(bytes);
}

void BM_FileTileList32(benchmark::State& state)
{
    listBench<tolv::CImage32>(state);
}
BENCHMARK(BM_FileTileList32)
    ->ArgNames({"mode", "painted"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {100, 10}})
    ->Unit(benchmark::kMillisecond);

void BM_FileTileList8(benchmark::State& state)
{
    listBench<tolv::CImage8>(state);
}
BENCHMARK(BM_FileTileList8)
    ->ArgNames({"mode", "painted"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {100}})
    ->Unit(benchmark::kMillisecond);

// Filter 0 colour balance, 1 hue, saturation and lightness; threads 0 one, 1 all.
void BM_ColourFilterThreads(benchmark::State& state)
{
    // Restored after the loop, so benchmarks that run later find the switch as it was.
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(1) != 0);
    tolv::CImageTile<tolv::CImage32> layer;
    listPaint(layer, 100);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    tolv::TColorBalanceParam balance;
    balance.red = 40;
    balance.blue = -20;
    for (auto _ : state) {
        if (state.range(0) == 0)
            applier.colorBalance(layer, balance);
        else
            applier.hueSaturationLightness(layer, 30.0, 1.0, 1.0);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(listSide) * listSide * 4);
    tolv::setMultiThreadEnabled(saved);
}
// Wall time, because the work may run on pool threads that the calling thread's CPU clock does not
// see.
BENCHMARK(BM_ColourFilterThreads)
    ->ArgNames({"filter", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
