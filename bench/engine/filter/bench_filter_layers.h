// Layers and thread settings shared by the filter benchmarks: the same pixels for our filters and the
// outside peers, and runs on one thread or on all of them.
#pragma once

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace benchfilter {

constexpr int32_t largeSide = 4096;
// The Gaussian blurs at the size a painter blurs a page: 4000 x 3000.
constexpr int32_t blurWidth = 4000;
constexpr int32_t blurHeight = 3000;
// Lens blur, bilateral, unsharp mask and binarization: big enough for every worker to have rows.
constexpr int32_t mediumSide = 1024;

// Opaque art: smooth gradients with hashed noise in the low bits, so blurs and curves see every value.
inline uint32_t layerPixel(int32_t x, int32_t y)
{
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const uint32_t r = (uint32_t(x) * 255u / largeSide + (h & 31u)) & 0xFFu;
    const uint32_t g = (uint32_t(y) * 255u / largeSide + ((h >> 8) & 31u)) & 0xFFu;
    const uint32_t b = ((uint32_t(x + y) >> 4) + ((h >> 16) & 63u)) & 0xFFu;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

inline uint8_t layerByte(int32_t x, int32_t y)
{
    return uint8_t((layerPixel(x, y) >> 8) & 0xFFu);
}

// The pixels as one buffer, rows one after another (the peers' input).
inline std::vector<uint32_t> pixels32(int32_t width, int32_t height)
{
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out[size_t(y) * size_t(width) + size_t(x)] = layerPixel(x, y);
    return out;
}

inline std::vector<uint32_t> pixels32(int32_t side)
{
    return pixels32(side, side);
}

inline std::vector<uint8_t> pixels8(int32_t width, int32_t height)
{
    std::vector<uint8_t> out(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out[size_t(y) * size_t(width) + size_t(x)] = layerByte(x, y);
    return out;
}

inline std::vector<uint8_t> pixels8(int32_t side)
{
    return pixels8(side, side);
}

inline void makeLayer32(tolv::CImageTile<tolv::CImage32>& layer, int32_t width, int32_t height)
{
    layer.resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            layer.setPixel(x, y, layerPixel(x, y));
}

inline void makeLayer32(tolv::CImageTile<tolv::CImage32>& layer, int32_t side)
{
    makeLayer32(layer, side, side);
}

inline void makeLayer8(tolv::CImageTile<tolv::CImage8>& layer, int32_t width, int32_t height)
{
    layer.resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            layer.setPixel(x, y, layerByte(x, y));
}

inline void makeLayer8(tolv::CImageTile<tolv::CImage8>& layer, int32_t side)
{
    makeLayer8(layer, side, side);
}

// The threads a run with the argument threads is given: the machine's count for 0.
inline int32_t threadsOf(int64_t threads)
{
    return threads == 0 ? QThread::idealThreadCount() : int32_t(threads);
}

// While alive, the engine's parallel runners use one worker (threads 1, the multi-thread switch off), the
// machine's count (0) or the pool held to that many threads.
class CThreadScope {
public:
    explicit CThreadScope(int64_t threads)
        : saved_(tolv::isMultiThreadEnabled()), savedPool_(QThreadPool::globalInstance()->maxThreadCount())
    {
        tolv::setMultiThreadEnabled(threads != 1);
        QThreadPool::globalInstance()->setMaxThreadCount(threadsOf(threads));
    }
    ~CThreadScope()
    {
        tolv::setMultiThreadEnabled(saved_);
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool_);
    }
    CThreadScope(const CThreadScope&) = delete;
    CThreadScope& operator=(const CThreadScope&) = delete;

private:
    bool saved_;
    int savedPool_;
};

} // namespace benchfilter
