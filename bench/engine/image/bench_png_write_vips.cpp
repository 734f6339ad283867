// A flattened 6000 x 4000 page written as an RGBA PNG by our writer and by libvips' PNG saver
// from the same pixels (libvips at its default compression and filter, its threads free), with
// both file sizes beside the times.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/engine/vips_session.h"
#include "engine/image/image32.h"
#include "engine/image/png_write.h"

namespace {

constexpr int32_t benchPngPageWidth = 6000;
constexpr int32_t benchPngPageHeight = 4000;

// Flat areas, gradients and a noisy band, as a coloured page has.
const tolv::CImage32& benchPngPage()
{
    // Made once and shared by both writers, so they compress identical pixels.
    static const tolv::CImage32 page = [] {
        tolv::CImage32 image(benchPngPageWidth, benchPngPageHeight);
        uint32_t seed = 777;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x) {
                seed = seed * 1103515245u + 12345u;
                // Noise of 0 to 31 appears in rows 500 to 999, 2000 to 2499 and 3500 to 3999. It
                // is taken from bit 16 upwards because the low bits of such a generator repeat
                // after short periods.
                const uint32_t noise = (y / 500) % 3 == 1 ? (seed >> 16) & 0x1f : 0;
                const uint32_t r = uint32_t(x / 24) & 0xff;
                // The mask matters in the last noisy band: at y = 3999 the sum can reach 249 + 31
                // = 280, which wraps to 24 and does not spill into red.
                const uint32_t g = uint32_t(y / 16 + noise) & 0xff;
                const uint32_t b = (x / 300 + y / 200) % 2 ? 0xf0 : 0x20;
                image.setPixel(x, y, 0xff000000u | r << 16 | g << 8 | b);
            }
        return image;
    }();
    return page;
}

QString benchPngPagePath(const char* name)
{
    return QDir::temp().filePath(QString("redud_bench_page_%1.png").arg(name));
}

// Call this after the timing loop, since it reads the size of the file that the last iteration
// left on disk.
void benchPngPageCounters(benchmark::State& state, const QString& path)
{
    state.SetItemsProcessed(state.iterations() * int64_t(benchPngPageWidth) * benchPngPageHeight);
    state.counters["fileMB"] = double(QFileInfo(path).size()) / 1e6;
}

void benchPngPageWriteOurs(benchmark::State& state)
{
    const tolv::CImage32& page = benchPngPage();
    const QString path = benchPngPagePath("ours");
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::writePng(path.toStdU16String(), page, 96));
    benchPngPageCounters(state, path);
}
// Wall time is reported because CPU time is counted for the benchmark's own thread and would miss
// work done on others.
BENCHMARK(benchPngPageWriteOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void benchPngPageWriteVips(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("libvips did not start");
        return;
    }
    const tolv::CImage32& page = benchPngPage();
    // libvips wants bytes in R, G, B, A order while the page holds ARGB words, so 0xff2005f0
    // becomes 20 05 f0 ff. The repacking is done before the loop and is not part of the time.
    std::vector<uint8_t> rgba(size_t(page.width) * size_t(page.height) * 4);
    for (int32_t y = 0; y < page.height; ++y)
        for (int32_t x = 0; x < page.width; ++x) {
            const uint32_t pixel = page.getPixelUnchecked(x, y);
            uint8_t* at = rgba.data() + (size_t(y) * size_t(page.width) + size_t(x)) * 4;
            at[0] = uint8_t(pixel >> 16);
            at[1] = uint8_t(pixel >> 8);
            at[2] = uint8_t(pixel);
            at[3] = uint8_t(pixel >> 24);
        }
    const QString path = benchPngPagePath("vips");
    const std::string narrow = path.toStdString();
    for (auto _ : state) {
        // The image borrows the buffer without copying it, so rgba has to outlive each image made
        // here.
        VipsImage* image =
            vips_image_new_from_memory(rgba.data(), rgba.size(), page.width, page.height, 4, VIPS_FORMAT_UCHAR);
        // The nullptr ends the variable list of save options; with none given, the saver uses its
        // defaults.
        if (!image || vips_pngsave(image, narrow.c_str(), nullptr) != 0) {
            state.SkipWithError(vips_error_buffer());
            if (image)
                g_object_unref(image);
            return;
        }
        // Each iteration creates its own image and has to release it, or the references would pile
        // up over the run.
        g_object_unref(image);
    }
    benchPngPageCounters(state, path);
}
BENCHMARK(benchPngPageWriteVips)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
