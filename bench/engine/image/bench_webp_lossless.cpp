#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"

namespace {

// A 600-dpi page, 50 Mpx, of a scan's smooth tones with grain: every colour differs, so no palette
// packs it and the decoder keeps back references and prediction busy.
constexpr int benchWebpSide = 7000;

// The page as libwebp's fastest lossless effort writes it, made once for the run.
const QString& benchWebpLosslessFile()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("redud_bench_lossless.webp"));
        WebPConfig config;
        WebPPicture picture;
        WebPConfigInit(&config);
        WebPPictureInit(&picture);
        config.lossless = 1;
        config.method = 0;
        picture.use_argb = 1;
        picture.width = benchWebpSide;
        picture.height = benchWebpSide;
        WebPPictureAlloc(&picture);
        uint32_t seed = 1;
        for (int y = 0; y < benchWebpSide; ++y) {
            uint32_t* row = picture.argb + size_t(y) * size_t(picture.argb_stride);
            for (int x = 0; x < benchWebpSide; ++x) {
                seed = seed * 1103515245u + 12345u;
                const uint32_t grain = seed >> 16;
                const uint32_t r = uint32_t((x * 3 + y) / 4 + int(grain % 3)) & 0xffu;
                const uint32_t g = uint32_t((y * 2 + x / 3) / 3 + int(grain / 3 % 5)) & 0xffu;
                const uint32_t b = ((r + g) / 2 + grain / 15 % 2) & 0xffu;
                row[x] = 0xff000000u | r << 16 | g << 8 | b;
            }
        }
        WebPMemoryWriter writer;
        WebPMemoryWriterInit(&writer);
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &writer;
        QFile out(file);
        if (WebPEncode(&config, &picture) && out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(writer.mem), qint64(writer.size));
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&writer);
        return file;
    }();
    return path;
}

// File > Open's read of the page: the file read and decoded into the engine image.
void benchWebpLosslessRead(benchmark::State& state)
{
    const QString& path = benchWebpLosslessFile();
    for (auto _ : state) {
        tolv::CImage32 image;
        if (!tolv::readImageFile(path, image).ok())
            state.SkipWithError("the page did not open");
        benchmark::DoNotOptimize(image.pixels);
    }
}
BENCHMARK(benchWebpLosslessRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: the file read and decoded by libwebp into a picture of the same words.
void benchWebpLosslessReadLibwebp(benchmark::State& state)
{
    const QString& path = benchWebpLosslessFile();
    for (auto _ : state) {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        std::vector<uint32_t> pixels(size_t(benchWebpSide) * size_t(benchWebpSide));
        if (!WebPDecodeBGRAInto(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                reinterpret_cast<uint8_t*>(pixels.data()), pixels.size() * 4u, benchWebpSide * 4))
            state.SkipWithError("libwebp did not decode the page");
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(benchWebpLosslessReadLibwebp)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
