/*
 * Grows or shrinks a mask by r pixels, taking the maximum or minimum over a square of side 2r + 1.
 * The square is split into a pass along rows and a pass along columns, the second reading what the
 * first wrote. Each pass first settles on the calling thread the tiles whose result follows from
 * uniform neighbours, and makes a destination tile and a job for each of the others. The jobs then
 * run in parallel, sharing the source for reading and each writing only its own tile.
 */
#include "engine/tile/mask_grow_shrink.h"

#include <deque>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

enum class TMaskPassKind : uint8_t { grow, shrink, shrinkKeepEdges };

// One destination tile of a pass. The images are borrowed from the caller of the pass, which has
// to keep them alive until the parallel run ends.
template <class TileImage>
struct TMaskPassJob {
    int32_t direction = 1; // 1 along rows, 0 along columns
    const CImageTile<TileImage>* source = nullptr;
    CImageTile<TileImage>* destination = nullptr;
    int32_t tileColumn = 0;
    int32_t tileRow = 0;
    int32_t radius = 0;
    TMaskPassKind kind = TMaskPassKind::grow;
};

template <class TileImage>
constexpr uint8_t maskFullValue()
{
    // A depth 1 pixel reads as 0 or 1, so its full value is 1, not 255.
    return CImageTile<TileImage>::isDepth1 ? 1 : 255;
}

// What a position outside the image reads as: nothing for a grow (0 never raises a maximum),
// 0 for the plain shrink, the full value (which never lowers a minimum) for the edge-keeping one.
template <class TileImage>
uint8_t maskOutsideValue(TMaskPassKind kind)
{
    return kind == TMaskPassKind::shrinkKeepEdges ? maskFullValue<TileImage>() : 0;
}

// One job: the destination tile's 128 lines along the pass, each the sliding extreme over
// 2r + 1 source values read from r before the tile to r after it.
template <class TileImage>
void maskPassJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* job = static_cast<TMaskPassJob<TileImage>*>(param->get(slot, batchSize, jobId));
    using Image = CImageTile<TileImage>;
    using PixelTraits = typename Image::PixelTraits;
    const Image& source = *job->source;
    // The tile was already made by tileForWrite in runMaskPass, so the job only looks it up.
    TileImage* tile = job->destination->ownTileAt(job->tileColumn, job->tileRow);
    if (!tile)
        return;
    const bool rows = job->direction == 1;
    const bool grow = job->kind == TMaskPassKind::grow;
    const uint8_t outside = maskOutsideValue<TileImage>(job->kind);
    const int32_t r = job->radius;
    const int64_t alongSize = rows ? source.width() : source.height();
    const int64_t acrossSize = rows ? source.height() : source.width();
    const int64_t along0 = int64_t(rows ? job->tileColumn : job->tileRow) * tileSide;
    const int64_t across0 = int64_t(rows ? job->tileRow : job->tileColumn) * tileSide;
    // The line covers the tile plus r pixels on both sides: for tile 1 and r = 3 it starts at 125
    // and has 134 values, ending at 258, which is 3 past the tile's last pixel 255.
    const int64_t first = along0 - r;
    const int64_t count = int64_t(tileSide) + 2 * int64_t(r);

    TTileReader<TileImage> reader(source);
    std::vector<uint8_t> line(size_t(count), 0);
    std::vector<uint8_t> out(tileSide, 0);
    std::deque<int64_t> window;
    for (int32_t k = 0; k < tileSide && across0 + k < acrossSize; ++k) {
        const int64_t across = across0 + k;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t along = first + i;
            const bool inside = along >= 0 && along < alongSize;
            line[size_t(i)] = inside ? uint8_t(rows ? reader.at(along, across) : reader.at(across, along)) : outside;
        }
        // Monotonic queue of indices into line: the front holds the extreme of the window.
        window.clear();
        // Values in the queue strictly fall from front to back for a grow and strictly rise for a
        // shrink. An older value that the new one equals or beats can never be the extreme again,
        // because the new one stays in the window longer. Each index is pushed and popped at most
        // once, so the cost per line does not multiply with r.
        for (int64_t i = 0; i < count; ++i) {
            const uint8_t v = line[size_t(i)];
            while (!window.empty()
                   && (grow ? line[size_t(window.back())] <= v : line[size_t(window.back())] >= v))
                window.pop_back();
            window.push_back(i);
            // The window ending at i is centred r before it. The first complete one is centred at
            // r and gives out[0]; with r = 1 and a line starting 0, 5, 2, a grow writes 5 there
            // once i reaches 2.
            const int64_t centre = i - r;
            if (centre < r)
                continue;
            // The queue cannot run empty here, since i itself was just pushed and lies inside the
            // window.
            while (window.front() < centre - r)
                window.pop_front();
            out[size_t(centre - r)] = line[size_t(window.front())];
        }
        // Only pixels inside the image are written; the rest of an edge tile keeps what it held.
        for (int32_t i = 0; i < tileSide && along0 + i < alongSize; ++i) {
            const int32_t x = rows ? i : k;
            const int32_t y = rows ? k : i;
            auto* row = reinterpret_cast<typename PixelTraits::Store*>(tile->pixels
                                                                       + size_t(y) * CImageTile<TileImage>::Traits::rowBytes);
            PixelTraits::write(row, x, out[size_t(i)]);
        }
    }
}

// Whether a cell reads as one value without a tile; its value then goes to value.
template <class TileImage>
bool maskCellUniform(const CImageTile<TileImage>& image, int32_t col, int32_t row, uint8_t& value)
{
    // Only slots without a tile count as uniform. An allocated tile is reported as mixed without
    // looking at its pixels, and value is then left unset.
    typename CImageTile<TileImage>::Pixel fill = 0;
    if (image.tileAndFill(col, row, fill))
        return false;
    value = uint8_t(CImageTile<TileImage>::isDepth1 ? (fill & 1) : fill);
    return true;
}

template <class TileImage>
bool runMaskPass(const CImageTile<TileImage>& source, CImageTile<TileImage>& destination, int32_t r, bool rows,
                 TMaskPassKind kind, ProgressCallback progress)
{
    // A pass cannot work in place, as jobs would read neighbour tiles that other jobs are
    // overwriting; the same image on both sides is left unchanged.
    if (&source == &destination)
        return true;
    // A grow needs only the size of the source, while a shrink starts from a full copy, so that a
    // tile it skips already holds its result. A radius below 1 ends with the plain copy.
    if (kind == TMaskPassKind::grow && r >= 1) {
        if (!destination.resize(source.width(), source.height()))
            return true;
    } else if (!destination.copyFrom(source) || r < 1) {
        return true;
    }
    const uint8_t full = maskFullValue<TileImage>();
    // Neighbour cells to check on each side: r = 200 gives 2, which covers 256 pixels. When r is a
    // multiple of the tile side this looks one cell further than needed, which can only cost an
    // extra job.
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
            // Cells beyond the grid are skipped: a grow is not changed by them, and the plain
            // shrink checks for the outside further down.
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
            // A full window stays full even at the image's edge, so a fill is enough. A zero
            // window leaves the slot as resize left it, and a value in between is handed to a job.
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
                // In an image 300 wide, tile 1 with r = 50 reads up to 305 and so needs a job
                // under the plain shrink, unless its value is already 0.
                const int64_t hi = int64_t(along) * tileSide + tileSide - 1 + r;
                const bool reachesOut = lo < 0 || hi >= alongSize;
                if (value == 0 || kind == TMaskPassKind::shrinkKeepEdges || !reachesOut)
                    continue;
            }
            // Tiles are made here, before the parallel run, so that jobs never allocate in the
            // shared destination.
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
            jobs.push_back(job);
        }
    }
    // The pointers are taken only once jobs is complete, because a growing vector would move its
    // elements.
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TMaskPassJob<TileImage>& job : jobs)
        items.push_back(&job);
    runParallelForEach(&maskPassJob<TileImage>, items, progress);
    return true;
}

template <class TileImage>
bool runMaskKernel(CImageTile<TileImage>& mask, int32_t r, TMaskPassKind kind, ProgressCallback progress)
{
    if (r < 1)
        return true;
    // The column pass needs the finished row pass as its input, so that result goes to a scratch
    // image and the second pass writes back into mask.
    CImageTile<TileImage> scratch;
    runMaskPass(mask, scratch, r, true, kind, progress);
    runMaskPass(scratch, mask, r, false, kind, progress);
    return true;
}

} // namespace

// A single set pixel with r = 2 becomes a 5 x 5 square, cut off at the image's edge.
bool dilateMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::grow, progress);
}

bool dilateMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::grow, progress);
}

// The outside reads as 0, so a set area touching the image's edge also shrinks inwards from there
// by r pixels.
bool erodeMask(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrink, progress);
}

bool erodeMask1(CImageTile<CImage1>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrink, progress);
}

// The outside reads as full, so a set area is not eaten away from the image's edge, only from
// unset pixels inside it.
bool erodeMaskKeepEdges(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    return runMaskKernel(mask, r, TMaskPassKind::shrinkKeepEdges, progress);
}

// One pass alone, for callers that need growth in a single direction; source is only read.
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
