#pragma once

// The painted pages the document file benchmarks share (the native file in engine/format, PSD and PNG in
// engine/io): a large square page, the canvas page of the save and autosave, and a poster page, each
// built once per process on first use.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"

// A painted page per layer: a flat area in a band that moves down the page from layer to layer,
// and strokes of short literals over another quarter. About two fifths of each layer's tiles
// hold pixels; the rest stay empty, as on real pages.
inline void benchKzpPaint(tolv::CMangaDocument& document, int32_t w, int32_t h, int32_t layers)
{
    document.clearToEmpty(w, h);
    for (int32_t n = 0; n < layers; ++n) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
        const int32_t bandY = (h - h / 6) * n / layers;
        layer->image32.fillRect(w / 8, bandY, w / 2 + n * 16, h / 6, 0xFF000000u | uint32_t(n * 0x0A0B0C));
        const int32_t x0 = (n % 2) * w / 2;
        const int32_t y0 = ((n / 2) % 2) * h / 2;
        for (int32_t y = y0; y < y0 + h / 2; y += 3)
            for (int32_t x = x0 + (y * 13 + n) % 7; x < x0 + w / 2; x += 5)
                layer->image32.setPixel(x, y, 0xC0000000u | uint32_t(x * 7 + y * 3 + n));
    }
}

struct TBenchKzpPage {
    tolv::CMangaDocument document{nullptr, nullptr};
    // The raw bytes of every allocated layer tile, one 64 KiB tile after another.
    std::vector<uint8_t> tileBytes;
    int64_t tileCount = 0;

    TBenchKzpPage(int32_t w, int32_t h, int32_t layers)
    {
        benchKzpPaint(document, w, h, layers);
        for (int32_t i = 0; i < document.layers.count(); ++i) {
            tolv::CImageTile<tolv::CImage32>& image = document.getLayer(i)->image32;
            for (int32_t row = 0; row < image.tilesY(); ++row)
                for (int32_t col = 0; col < image.tilesX(); ++col)
                    if (const tolv::CImage32* tile = image.tileAt(col, row)) {
                        const auto* bytes = reinterpret_cast<const uint8_t*>(tile->pixels);
                        tileBytes.insert(tileBytes.end(), bytes, bytes + benchKzpTileBytes);
                        ++tileCount;
                    }
        }
    }

    static constexpr int64_t benchKzpTileBytes = 128 * 128 * 4;
};

// A large square page (4096 x 4096) and the canvas page of the save and autosave (4000 x 3000),
// 20 layers each, and a poster page (6000 x 8000) of 10 layers.
inline TBenchKzpPage& benchKzpSquare()
{
    static TBenchKzpPage page(4096, 4096, 20);
    return page;
}

inline TBenchKzpPage& benchKzpCanvas()
{
    static TBenchKzpPage page(4000, 3000, 20);
    return page;
}

inline TBenchKzpPage& benchKzpPoster()
{
    static TBenchKzpPage page(6000, 8000, 10);
    return page;
}

inline TBenchKzpPage& benchKzpPageOf(int64_t which)
{
    return which == 0 ? benchKzpSquare() : which == 1 ? benchKzpCanvas() : benchKzpPoster();
}

inline std::u16string benchKzpPath(const char* name)
{
    return QDir::temp().filePath(QString::fromLatin1(name)).toStdU16String();
}

inline void benchKzpCounters(benchmark::State& state, const TBenchKzpPage& page)
{
    state.SetBytesProcessed(state.iterations() * int64_t(page.tileBytes.size()));
    state.counters["tiles"] = double(page.tileCount);
}
