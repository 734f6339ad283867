#include "engine/mask/mask_grow_shrink.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/parallel_for_each.h"

namespace tolv {

namespace {

enum class TMaskPassKind : uint8_t { grow, shrink, shrinkKeepEdges };

template <class TileImage>
struct TMaskPassJob {
    int32_t direction = 1; // 1 along rows, 0 along columns
    const CImageTile<TileImage>* source = nullptr;
    CImageTile<TileImage>* destination = nullptr;
    int32_t tileColumn = 0;
    int32_t tileRow = 0;
    int32_t radius = 0;
    TMaskPassKind kind = TMaskPassKind::grow;
    // A large radius makes each tile's gather long: a raised flag leaves the rest of the pass.
    CWorkCancel* cancel = nullptr;
};

// Below this many tiles a pass runs on the calling thread: a tile's pass takes some ten
// microseconds, less than waking the pool and waiting for it on a busy machine, so the small
// windows of a gap-closing fill would wait for the pool more than they work.
constexpr size_t maskParallelMinJobs = size_t(4 * parallelBatchSize);

template <class TileImage>
constexpr uint8_t maskFullValue()
{
    return CImageTile<TileImage>::isDepth1 ? 1 : 255;
}

// What a position outside the image reads as: nothing for a grow (0 never raises a maximum),
// 0 for the plain shrink, the full value (which never lowers a minimum) for the edge-keeping one.
template <class TileImage>
uint8_t maskOutsideValue(TMaskPassKind kind)
{
    return kind == TMaskPassKind::shrinkKeepEdges ? maskFullValue<TileImage>() : 0;
}

// The source values of one tile row or column: outside the grid the outside value, a slot
// without a tile its fill, else the tile's own.
template <class TileImage>
const TileImage* maskSourceCell(const CImageTile<TileImage>& source, int32_t col, int32_t row, int64_t cells,
                                int64_t cell, uint8_t outside, uint8_t& value)
{
    if (cell < 0 || cell >= cells) {
        value = outside;
        return nullptr;
    }
    typename CImageTile<TileImage>::Pixel fill = 0;
    const TileImage* tile = source.tileAndFill(col, row, fill);
    value = uint8_t(CImageTile<TileImage>::isDepth1 ? (fill & 1) : fill);
    return tile;
}

template <class TileImage>
const typename CImageTile<TileImage>::Store* maskTileLine(const TileImage* tile, int64_t j)
{
    return reinterpret_cast<const typename CImageTile<TileImage>::Store*>(tile->pixels
                                                                          + size_t(j) * size_t(tile->stride));
}

// Pixels x0 .. x0 + n - 1 of row y (inside the image) as bytes; outside the image, outside.
template <class TileImage>
void maskGatherRow(const CImageTile<TileImage>& source, int32_t y, int64_t x0, int64_t n, uint8_t outside, uint8_t* out)
{
    using Image = CImageTile<TileImage>;
    for (int64_t i = 0; i < n;) {
        const int64_t x = x0 + i;
        const int64_t cell = x < 0 ? -1 : x / tileSide;
        const int64_t cellEnd = x < 0 ? 0 : (cell + 1) * tileSide;
        const int64_t m = cellEnd - x < n - i ? cellEnd - x : n - i;
        uint8_t value = 0;
        const TileImage* tile =
            maskSourceCell(source, int32_t(cell), y / tileSide, source.tilesX(), cell, outside, value);
        if (!tile) {
            std::memset(out + i, value, size_t(m));
        } else {
            const auto* line = maskTileLine(tile, y % tileSide);
            const int32_t from = int32_t(x - cell * tileSide);
            if constexpr (Image::isDepth8) {
                std::memcpy(out + i, line + from, size_t(m));
            } else {
                for (int64_t j = 0; j < m; ++j)
                    out[i + j] = uint8_t(Image::PixelTraits::read(line, from + int32_t(j)));
            }
        }
        i += m;
    }
    const int64_t inside = source.width() - x0;
    if (inside < n)
        std::memset(out + (inside > 0 ? inside : 0), outside, size_t(n - (inside > 0 ? inside : 0)));
}

// Rows y0 .. y0 + count - 1 of the tile column's 128 pixels as lines of bytes; rows outside the
// image read as outside.
template <class TileImage>
void maskGatherLines(const CImageTile<TileImage>& source, int32_t tileColumn, int64_t y0, int64_t count,
                     uint8_t outside, uint8_t* lines)
{
    using Image = CImageTile<TileImage>;
    for (int64_t i = 0; i < count;) {
        const int64_t y = y0 + i;
        const int64_t cell = y < 0 ? -1 : y / tileSide;
        const int64_t cellEnd = y < 0 ? 0 : (cell + 1) * tileSide;
        const int64_t n = cellEnd - y < count - i ? cellEnd - y : count - i;
        uint8_t* out = lines + size_t(i) * tileSide;
        uint8_t value = 0;
        const TileImage* tile =
            maskSourceCell(source, tileColumn, int32_t(cell), source.tilesY(), cell, outside, value);
        if (!tile) {
            std::memset(out, value, size_t(n) * tileSide);
        } else {
            for (int64_t j = 0; j < n; ++j) {
                const auto* line = maskTileLine(tile, y - cell * tileSide + j);
                if constexpr (Image::isDepth8) {
                    std::memcpy(out + size_t(j) * tileSide, line, size_t(tileSide));
                } else {
                    for (int32_t k = 0; k < tileSide; ++k)
                        out[size_t(j) * tileSide + size_t(k)] = uint8_t(Image::PixelTraits::read(line, k));
                }
            }
        }
        for (int64_t j = 0; j < n; ++j)
            if (y + j >= source.height())
                std::memset(out + size_t(j) * tileSide, outside, size_t(tileSide));
        i += n;
    }
}

template <bool grow>
inline uint8_t maskExtreme(uint8_t a, uint8_t b)
{
    return grow ? (a > b ? a : b) : (a < b ? a : b);
}

// The extreme of two runs of n bytes, byte by byte.
template <bool grow>
inline void maskRunExtreme(uint8_t* target, const uint8_t* a, const uint8_t* b, int64_t n)
{
    for (int64_t k = 0; k < n; ++k)
        target[k] = maskExtreme<grow>(a[k], b[k]);
}

// out[c] = the extreme of row[c .. c + 2r] for c < 128, by doubling: a pass of step s turns
// the extremes over windows of s into those over 2s, and two windows of the largest power of
// two within 2r + 1 cover any window of 2r + 1. The row (128 + 2r bytes) is overwritten.
template <bool grow>
void maskRowExtreme(uint8_t* row, uint8_t* spare, int32_t r, uint8_t* out)
{
    const int64_t w = 2 * int64_t(r) + 1;
    int64_t n = int64_t(tileSide) + 2 * int64_t(r);
    int64_t window = 1;
    for (; window * 2 <= w; window *= 2) {
        n -= window;
        maskRunExtreme<grow>(spare, row, row + window, n);
        std::swap(row, spare);
    }
    maskRunExtreme<grow>(out, row, row + (w - window), tileSide);
}

// out line c = the extreme of lines c .. c + 2r, for the 128 lines of a tile: blocks of 2r + 1
// lines hold running extremes from their start (ahead) and from their end (behind), and any
// window of 2r + 1 lines is one behind-line and one ahead-line, whatever the radius.
template <bool grow>
void maskLinesExtreme(const uint8_t* lines, int64_t count, int32_t r, uint8_t* ahead, uint8_t* behind, uint8_t* out)
{
    const int64_t w = 2 * int64_t(r) + 1;
    const size_t side = tileSide;
    for (int64_t b = 0; b < count; b += w) {
        const int64_t e = b + w < count ? b + w : count;
        std::memcpy(ahead + size_t(b) * side, lines + size_t(b) * side, side);
        for (int64_t i = b + 1; i < e; ++i)
            maskRunExtreme<grow>(ahead + size_t(i) * side, ahead + size_t(i - 1) * side, lines + size_t(i) * side,
                                 tileSide);
        std::memcpy(behind + size_t(e - 1) * side, lines + size_t(e - 1) * side, side);
        for (int64_t i = e - 2; i >= b; --i)
            maskRunExtreme<grow>(behind + size_t(i) * side, behind + size_t(i + 1) * side, lines + size_t(i) * side,
                                 tileSide);
    }
    for (int32_t c = 0; c < tileSide; ++c)
        maskRunExtreme<grow>(out + size_t(c) * side, behind + size_t(c) * side, ahead + size_t(c + w - 1) * side,
                             tileSide);
}

// Bytes of the job's own thread, kept between jobs.
uint8_t* maskScratch(size_t bytes)
{
    thread_local std::vector<uint8_t> scratch;
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    return scratch.data();
}

// Stores count values of a line of out into the tile: along a row (rows) or down a column.
template <class TileImage>
void maskStoreLine(TileImage* tile, bool rows, int32_t line, const uint8_t* values, int32_t count)
{
    using Image = CImageTile<TileImage>;
    constexpr size_t rowBytes = size_t(Image::Traits::rowBytes);
    if constexpr (Image::isDepth8) {
        if (rows) {
            std::memcpy(tile->pixels + size_t(line) * rowBytes, values, size_t(count));
            return;
        }
    }
    for (int32_t k = 0; k < count; ++k) {
        const int32_t x = rows ? k : line;
        const int32_t y = rows ? line : k;
        auto* row = reinterpret_cast<typename Image::Store*>(tile->pixels + size_t(y) * rowBytes);
        Image::PixelTraits::write(row, x, values[k]);
    }
}

// One job: the destination tile, each pixel the extreme over the 2r + 1 source values from r
// before it to r after it along the pass.
template <class TileImage>
void maskPassJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* job = static_cast<TMaskPassJob<TileImage>*>(param->get(slot, batchSize, jobId));
    using Image = CImageTile<TileImage>;
    const Image& source = *job->source;
    TileImage* tile = job->destination->ownTileAt(job->tileColumn, job->tileRow);
    if (!tile || workCancelled(job->cancel))
        return;
    const bool grow = job->kind == TMaskPassKind::grow;
    const uint8_t outside = maskOutsideValue<TileImage>(job->kind);
    const int32_t r = job->radius;
    const int64_t x0 = int64_t(job->tileColumn) * tileSide;
    const int64_t y0 = int64_t(job->tileRow) * tileSide;
    const int32_t columns = int32_t(source.width() - x0 < tileSide ? source.width() - x0 : tileSide);
    const int32_t rowCount = int32_t(source.height() - y0 < tileSide ? source.height() - y0 : tileSide);
    const int64_t count = int64_t(tileSide) + 2 * int64_t(r);
    if (job->direction == 1) {
        uint8_t* row = maskScratch(size_t(count) * 2 + tileSide);
        uint8_t* spare = row + count;
        uint8_t* out = spare + count;
        for (int32_t k = 0; k < rowCount && !workCancelled(job->cancel); ++k) {
            maskGatherRow(source, int32_t(y0 + k), x0 - r, count, outside, row);
            if (grow)
                maskRowExtreme<true>(row, spare, r, out);
            else
                maskRowExtreme<false>(row, spare, r, out);
            maskStoreLine(tile, true, k, out, columns);
        }
        return;
    }
    uint8_t* lines = maskScratch(size_t(count) * tileSide * 3 + size_t(tileSide) * tileSide);
    uint8_t* ahead = lines + size_t(count) * tileSide;
    uint8_t* behind = ahead + size_t(count) * tileSide;
    uint8_t* out = behind + size_t(count) * tileSide;
    maskGatherLines(source, job->tileColumn, y0 - r, count, outside, lines);
    if (grow)
        maskLinesExtreme<true>(lines, count, r, ahead, behind, out);
    else
        maskLinesExtreme<false>(lines, count, r, ahead, behind, out);
    for (int32_t c = 0; c < rowCount; ++c)
        maskStoreLine(tile, true, c, out + size_t(c) * tileSide, columns);
}

// Whether a cell reads as one value without a tile; its value then goes to value.
template <class TileImage>
bool maskCellUniform(const CImageTile<TileImage>& image, int32_t col, int32_t row, uint8_t& value)
{
    typename CImageTile<TileImage>::Pixel fill = 0;
    if (image.tileAndFill(col, row, fill))
        return false;
    value = uint8_t(CImageTile<TileImage>::isDepth1 ? (fill & 1) : fill);
    return true;
}

template <class TileImage>
bool runMaskPass(const CImageTile<TileImage>& source, CImageTile<TileImage>& destination, int32_t r, bool rows,
                 TMaskPassKind kind, ProgressCallback progress, CWorkCancel* cancel = nullptr)
{
    if (&source == &destination)
        return true;
    if (kind == TMaskPassKind::grow && r >= 1) {
        if (!destination.resize(source.width(), source.height()))
            return true;
    } else if (!destination.copyFrom(source) || r < 1) {
        return true;
    }
    const uint8_t full = maskFullValue<TileImage>();
    const int64_t reach = int64_t(r) / tileSide + 1;
    const int64_t alongSize = rows ? source.width() : source.height();
    std::vector<TMaskPassJob<TileImage>> jobs;
    for (int32_t row = 0; row < source.tilesY(); ++row) {
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            const int32_t along = rows ? col : row;
            const int32_t alongCells = rows ? source.tilesX() : source.tilesY();
            bool uniform = true;
            bool first = true;
            uint8_t value = 0;
            for (int64_t d = -reach; d <= reach && uniform; ++d) {
                const int64_t cell = along + d;
                if (cell < 0 || cell >= alongCells)
                    continue;
                uint8_t v = 0;
                if (!maskCellUniform(source, rows ? int32_t(cell) : col, rows ? row : int32_t(cell), v)
                    || (!first && v != value))
                    uniform = false;
                value = v;
                first = false;
            }
            if (uniform && kind == TMaskPassKind::grow) {
                if (value == full)
                    destination.setTileFill(col, row, full);
                else if (value != 0)
                    uniform = false;
                if (uniform)
                    continue;
            }
            if (uniform && kind != TMaskPassKind::grow) {
                // The plain shrink reads the outside as 0: a uniform window that reaches it is not.
                const int64_t lo = int64_t(along) * tileSide - r;
                const int64_t hi = int64_t(along) * tileSide + tileSide - 1 + r;
                const bool reachesOut = lo < 0 || hi >= alongSize;
                if (value == 0 || kind == TMaskPassKind::shrinkKeepEdges || !reachesOut)
                    continue;
            }
            if (!destination.tileForWrite(col, row))
                continue;
            TMaskPassJob<TileImage> job;
            job.direction = rows ? 1 : 0;
            job.source = &source;
            job.destination = &destination;
            job.tileColumn = col;
            job.tileRow = row;
            job.radius = r;
            job.kind = kind;
            job.cancel = cancel;
            jobs.push_back(job);
        }
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TMaskPassJob<TileImage>& job : jobs)
        items.push_back(&job);
    if (items.size() < maskParallelMinJobs)
        runSerialForEach(&maskPassJob<TileImage>, items, progress);
    else
        runParallelForEach(&maskPassJob<TileImage>, items, progress);
    return !workCancelled(cancel);
}

template <class TileImage>
bool runMaskKernel(CImageTile<TileImage>& mask, int32_t r, TMaskPassKind kind, ProgressCallback progress,
                   CWorkCancel* cancel = nullptr)
{
    if (r < 1)
        return true;
    CImageTile<TileImage> scratch;
    return runMaskPass(mask, scratch, r, true, kind, progress, cancel)
        && runMaskPass(scratch, mask, r, false, kind, progress, cancel);
}

} // namespace

bool dilateMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress, CWorkCancel* cancel)
{
    return runMaskKernel(mask, r, TMaskPassKind::grow, progress, cancel);
}

bool dilateMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::grow, progress);
}

bool erodeMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress, CWorkCancel* cancel)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrink, progress, cancel);
}

bool erodeMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrink, progress);
}

bool erodeMaskKeepEdges(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrinkKeepEdges, progress);
}

bool dilateMaskRows(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                    ProgressCallback progress)
{
    return runMaskPass(source, destination, r, true, TMaskPassKind::grow, progress);
}

bool dilateMaskColumns(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                       ProgressCallback progress)
{
    return runMaskPass(source, destination, r, false, TMaskPassKind::grow, progress);
}

bool erodeMaskRows(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                   ProgressCallback progress)
{
    return runMaskPass(source, destination, r, true, TMaskPassKind::shrink, progress);
}

bool erodeMaskColumns(const CImageTile<CImage8>& source, CImageTile<CImage8>& destination, int32_t r,
                      ProgressCallback progress)
{
    return runMaskPass(source, destination, r, false, TMaskPassKind::shrink, progress);
}

} // namespace tolv
