/*
 * Times writing and reading a 4096 x 4096 PNG through tolv and through libpng's simplified API, on
 * the same generated picture. Each benchmark builds its image and path before the timed loop, so
 * the cost of making the picture stays out of the figure. The read benchmarks first write their
 * input with tolv::writePng, so both readers get a file from the same encoder and neither depends
 * on another benchmark having run.
 */
#include <benchmark/benchmark.h>
#include <png.h>

#include <QDir>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/png_write.h"
#include "engine/io/png_read.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr int32_t benchPngSide = 4096;

// A picture with smooth and noisy parts, so that the encoder does real work.
template <class Image>
void benchPngFill(Image& image)
{
    // The fixed seed gives the same picture on every run and to both encoders. The unsigned
    // arithmetic wraps at 32 bits, and bits 16 to 19 of the seed give a noise of 0 to 15; the
    // first pixel gets 12.
    uint32_t seed = 12345;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t noise = (seed >> 16) & 0x0f;
            // The ramp reaches 8190 / 32 = 255 in the far corner and the noise can lift it to 270,
            // so the 8-bit channels wrap: 270 is stored as 14.
            const uint32_t v = uint32_t(x + y) / 32 + noise;
            if constexpr (std::is_same_v<Image, tolv::CImage32>)
                image.setPixel(x, y, 0xff000000u | (v & 0xff) << 16 | ((v * 3) & 0xff) << 8 | ((x ^ y) & 0xff));
            else if constexpr (std::is_same_v<Image, tolv::CImage8>)
                image.setPixel(x, y, uint8_t(v));
            else
                image.setPixel(x, y, uint8_t((x / 7 + y / 5 + noise) & 1));
        }
    }
}

// The picture type is not part of the name, so instances for different types overwrite the same
// file; each read benchmark writes it again before its loop.
std::u16string benchPngPath(const char* name)
{
    return QDir::temp().filePath(QString("redud_bench_%1.png").arg(name)).toStdU16String();
}

std::string benchPngNarrow(const std::u16string& path)
{
    return QString::fromStdU16String(path).toStdString();
}

// libpng's simplified writer over the same pixels (its BGRA, grey and palette formats).
template <class Image>
bool benchPngLibpngWrite(const std::string& path, const Image& image)
{
    // Zeroing also clears the opaque pointer, which libpng requires to be null here, and the
    // version must be set or the call is refused.
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(image.width);
    out.height = png_uint_32(image.height);
    if constexpr (std::is_same_v<Image, tolv::CImage32>) {
        // On a little-endian machine a pixel 0xAARRGGBB lies in memory as B, G, R, A, which is
        // this format. Row stride 0 tells libpng that the rows follow each other without gaps,
        // here 4096 x 4 = 16384 bytes apart.
        out.format = PNG_FORMAT_BGRA;
        return png_image_write_to_file(&out, path.c_str(), 0, image.rowRead(0), 0, nullptr) != 0;
    } else {
        out.format = PNG_FORMAT_GRAY;
        return png_image_write_to_file(&out, path.c_str(), 0, image.rowRead(0), 0, nullptr) != 0;
    }
}

template <class Image>
void benchPngWriteOurs(benchmark::State& state)
{
    Image image(benchPngSide, benchPngSide);
    benchPngFill(image);
    const std::u16string path = benchPngPath("ours_write");
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::writePng(path, image, 96));
    state.SetItemsProcessed(state.iterations() * benchPngSide * benchPngSide);
}

template <class Image>
void benchPngWriteLibpng(benchmark::State& state)
{
    Image image(benchPngSide, benchPngSide);
    benchPngFill(image);
    const std::string path = benchPngNarrow(benchPngPath("libpng_write"));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchPngLibpngWrite(path, image));
    state.SetItemsProcessed(state.iterations() * benchPngSide * benchPngSide);
}

// Both readers read the file our writer made.
template <class Image>
void benchPngReadOurs(benchmark::State& state)
{
    Image image(benchPngSide, benchPngSide);
    benchPngFill(image);
    const std::u16string path = benchPngPath("read");
    tolv::writePng(path, image, 96);
    for (auto _ : state) {
        tolv::TPNGReadInfo info;
        benchmark::DoNotOptimize(tolv::readPngFile(path, info));
    }
    state.SetItemsProcessed(state.iterations() * benchPngSide * benchPngSide);
}

template <class Image>
void benchPngReadLibpng(benchmark::State& state)
{
    Image image(benchPngSide, benchPngSide);
    benchPngFill(image);
    const std::u16string path = benchPngPath("read");
    tolv::writePng(path, image, 96);
    const std::string narrow = benchPngNarrow(path);
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        png_image in{};
        in.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_file(&in, narrow.c_str());
        // Set after the header is read, since that step fills in the file's own format, and before
        // PNG_IMAGE_SIZE, which depends on it. The CImage8 and CImage1 files are expanded to BGRA
        // too, so the buffer is 4096 x 4096 x 4 = 67108864 bytes for them as well.
        in.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(in));
        benchmark::DoNotOptimize(png_image_finish_read(&in, nullptr, pixels.data(), 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * benchPngSide * benchPngSide);
}

BENCHMARK_TEMPLATE(benchPngWriteOurs, tolv::CImage32)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngWriteLibpng, tolv::CImage32)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngWriteOurs, tolv::CImage8)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngWriteLibpng, tolv::CImage8)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadOurs, tolv::CImage32)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadLibpng, tolv::CImage32)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadOurs, tolv::CImage8)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadLibpng, tolv::CImage8)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngWriteOurs, tolv::CImage1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadOurs, tolv::CImage1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(benchPngReadLibpng, tolv::CImage1)->Unit(benchmark::kMillisecond);

} // namespace
