#include "engine/mask/mask_box_closing.h"

#include <algorithm>
#include <cstring>

namespace tolv {

namespace {

// The larger or the smaller of two bytes, by the kind of pass.
template <bool Grow>
inline uint8_t boxClosingPick(uint8_t a, uint8_t b)
{
    if constexpr (Grow)
        return a > b ? a : b;
    else
        return a < b ? a : b;
}

// The largest side of a box worked out in one piece.
constexpr int32_t boxClosingPart = 66;

// Up to this radius a pass takes the neighbours one by one; beyond it, by doubling.
constexpr int32_t boxClosingDirectRadius = 3;

// One pass of the square's extreme along one axis, over count lines of width bytes each
// (stride apart) which hold the values of the n points along the axis: line i of the output is
// the extreme of input lines i - r .. i + r that exist. A larger span of 2r + 1 lines is covered by
// two overlapping spans of a power of two, each built by doubling, so the cost does not grow
// with r. Across lines every step is one loop over the width, which the compiler vectorises.
template <bool Grow>
void boxClosingSlide(const uint8_t* in, int32_t n, int32_t width, int32_t r, uint8_t* out, std::vector<uint8_t>& a,
                     std::vector<uint8_t>& b)
{
    if (r <= 0) {
        std::memcpy(out, in, size_t(n) * size_t(width));
        return;
    }
    if (r <= boxClosingDirectRadius) {
        // Few lines: each output line takes its neighbours directly, nearest first.
        std::memcpy(out, in, size_t(n) * size_t(width));
        for (int32_t k = 1; k <= r; ++k)
            for (int32_t i = 0; i < n; ++i) {
                uint8_t* __restrict d = out + size_t(i) * size_t(width);
                for (const int32_t j : {i - k, i + k}) {
                    if (j < 0 || j >= n)
                        continue;
                    const uint8_t* __restrict p = in + size_t(j) * size_t(width);
                    for (int32_t x = 0; x < width; ++x)
                        d[x] = boxClosingPick<Grow>(d[x], p[x]);
                }
            }
        return;
    }
    const uint8_t none = Grow ? 0 : 255;
    const int32_t total = n + 2 * r;
    a.assign(size_t(total) * size_t(width), none);
    b.resize(a.size());
    std::memcpy(a.data() + size_t(r) * size_t(width), in, size_t(n) * size_t(width));
    const int32_t span = 2 * r + 1;
    int32_t len = 1;
    uint8_t* cur = a.data();
    uint8_t* next = b.data();
    // cur's line i holds the extreme of the padded lines i .. i + len - 1.
    while (len * 2 <= span) {
        const int32_t lines = total - len;
        for (int32_t i = 0; i < lines; ++i) {
            const uint8_t* __restrict p = cur + size_t(i) * size_t(width);
            const uint8_t* __restrict q = cur + size_t(i + len) * size_t(width);
            uint8_t* __restrict d = next + size_t(i) * size_t(width);
            for (int32_t x = 0; x < width; ++x)
                d[x] = boxClosingPick<Grow>(p[x], q[x]);
        }
        std::swap(cur, next);
        len *= 2;
    }
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* __restrict p = cur + size_t(i) * size_t(width);
        const uint8_t* __restrict q = cur + size_t(i + span - len) * size_t(width);
        uint8_t* __restrict d = out + size_t(i) * size_t(width);
        for (int32_t x = 0; x < width; ++x)
            d[x] = boxClosingPick<Grow>(p[x], q[x]);
    }
}

// The same pass along each row of a w x h block, doubling within a padded copy of the row.
template <bool Grow>
void boxClosingSlideRows(const uint8_t* in, int32_t w, int32_t h, int32_t r, uint8_t* out, std::vector<uint8_t>& a,
                         std::vector<uint8_t>& b)
{
    if (r <= 0) {
        std::memcpy(out, in, size_t(w) * size_t(h));
        return;
    }
    if (r <= boxClosingDirectRadius) {
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* __restrict p = in + size_t(y) * size_t(w);
            uint8_t* __restrict d = out + size_t(y) * size_t(w);
            std::memcpy(d, p, size_t(w));
            for (int32_t k = 1; k <= r && k < w; ++k) {
                for (int32_t x = k; x < w; ++x)
                    d[x] = boxClosingPick<Grow>(d[x], p[x - k]);
                for (int32_t x = 0; x + k < w; ++x)
                    d[x] = boxClosingPick<Grow>(d[x], p[x + k]);
            }
        }
        return;
    }
    const uint8_t none = Grow ? 0 : 255;
    const int32_t total = w + 2 * r;
    const int32_t span = 2 * r + 1;
    a.resize(size_t(total));
    b.resize(size_t(total));
    for (int32_t y = 0; y < h; ++y) {
        std::memset(a.data(), none, size_t(r));
        std::memcpy(a.data() + r, in + size_t(y) * size_t(w), size_t(w));
        std::memset(a.data() + r + w, none, size_t(r));
        uint8_t* cur = a.data();
        uint8_t* next = b.data();
        int32_t len = 1;
        while (len * 2 <= span) {
            const int32_t n = total - len;
            const uint8_t* __restrict p = cur;
            uint8_t* __restrict d = next;
            for (int32_t x = 0; x < n; ++x)
                d[x] = boxClosingPick<Grow>(p[x], p[x + len]);
            std::swap(cur, next);
            len *= 2;
        }
        const uint8_t* __restrict p = cur;
        uint8_t* __restrict d = out + size_t(y) * size_t(w);
        for (int32_t x = 0; x < w; ++x)
            d[x] = boxClosingPick<Grow>(p[x], p[x + span - len]);
    }
}

// The rows of block `from` (of width fromW, at canvas position fromBox) that lie in box `to`,
// copied out as a block of its own.
void boxClosingCrop(const uint8_t* from, const TPixelBox& fromBox, const TPixelBox& to, uint8_t* out)
{
    const int32_t fromW = fromBox.width();
    for (int32_t y = to.y0; y < to.y1; ++y)
        std::memcpy(out + size_t(y - to.y0) * size_t(to.width()),
                    from + size_t(y - fromBox.y0) * size_t(fromW) + size_t(to.x0 - fromBox.x0), size_t(to.width()));
}

} // namespace

void readMaskBox(const CImageTile<CImage8>& mask, const TPixelBox& box, uint8_t* out, const std::vector<uint8_t>* keep)
{
    if (box.empty())
        return;
    for (int32_t row = box.y0 / tileSide; row <= (box.y1 - 1) / tileSide; ++row)
        for (int32_t col = box.x0 / tileSide; col <= (box.x1 - 1) / tileSide; ++col) {
            const TPixelBox piece =
                box.meet({col * tileSide, row * tileSide, (col + 1) * tileSide, (row + 1) * tileSide});
            uint8_t fill = 0;
            const CImage8* image = mask.tileAndFill(col, row, fill);
            const bool kept = !keep || (*keep)[size_t(row) * size_t(mask.tilesX()) + size_t(col)];
            for (int32_t y = piece.y0; y < piece.y1; ++y) {
                uint8_t* target = out + size_t(y - box.y0) * size_t(box.width()) + size_t(piece.x0 - box.x0);
                if (image && kept)
                    std::memcpy(target,
                                image->pixels + size_t(y - row * tileSide) * size_t(image->stride)
                                    + size_t(piece.x0 - col * tileSide),
                                size_t(piece.width()));
                else
                    std::memset(target, kept ? fill : 0, size_t(piece.width()));
            }
        }
}

CMaskBoxClosing::CMaskBoxClosing(const CImageTile<CImage8>& mask)
    : mask_(mask), canvas_{0, 0, mask.width(), mask.height()},
      tileContent_(size_t(mask.tilesX()) * size_t(mask.tilesY())), tileKnown_(tileContent_.size(), 0),
      tileRows_(tileContent_.size())
{
}

TPixelBox CMaskBoxClosing::contentIn(int32_t col, int32_t row, const TPixelBox& box, const std::vector<uint8_t>* keep)
{
    const size_t index = size_t(row) * size_t(mask_.tilesX()) + size_t(col);
    if (keep && !(*keep)[index])
        return {};
    if (!tileKnown_[index]) {
        tileKnown_[index] = 1;
        const TPixelBox tile =
            TPixelBox{col * tileSide, row * tileSide, (col + 1) * tileSide, (row + 1) * tileSide}.meet(canvas_);
        uint8_t fill = 0;
        const CImage8* image = mask_.tileAndFill(col, row, fill);
        TPixelBox found;
        if (!image) {
            if (fill != 0)
                found = tile;
        } else {
            tileRows_[index].reset(new uint8_t[2 * tileSide]());
            uint8_t* spans = tileRows_[index].get();
            for (int32_t j = 0; j < tile.height(); ++j) {
                const uint8_t* line = image->pixels + size_t(j) * size_t(image->stride);
                const int32_t w = tile.width();
                int32_t first = 0;
                for (uint64_t word = 0; first + 8 <= w; first += 8) {
                    std::memcpy(&word, line + first, sizeof(word));
                    if (word != 0)
                        break;
                }
                while (first < w && line[first] == 0)
                    ++first;
                if (first == w)
                    continue;
                int32_t last = w;
                for (uint64_t word = 0; last - 8 > first; last -= 8) {
                    std::memcpy(&word, line + last - 8, sizeof(word));
                    if (word != 0)
                        break;
                }
                --last;
                while (line[last] == 0)
                    --last;
                spans[2 * j] = uint8_t(first);
                spans[2 * j + 1] = uint8_t(last + 1);
                found = found.join({tile.x0 + first, tile.y0 + j, tile.x0 + last + 1, tile.y0 + j + 1});
            }
        }
        tileContent_[index] = found;
    }
    const TPixelBox near = tileContent_[index].meet(box);
    const uint8_t* spans = tileRows_[index].get();
    if (near.empty() || !spans)
        return near;
    // Row by row, for boxes that meet only part of the tile's content.
    const int32_t x0 = col * tileSide;
    const int32_t y0 = row * tileSide;
    TPixelBox found;
    for (int32_t y = near.y0; y < near.y1; ++y) {
        const uint8_t* span = spans + 2 * (y - y0);
        found = found.join(TPixelBox{x0 + span[0], y, x0 + span[1], y + 1}.meet(near));
    }
    return found;
}

bool CMaskBoxClosing::uniformOver(const TPixelBox& box, const std::vector<uint8_t>* keep, uint8_t& value)
{
    bool first = true;
    for (int32_t row = box.y0 / tileSide; row <= (box.y1 - 1) / tileSide; ++row)
        for (int32_t col = box.x0 / tileSide; col <= (box.x1 - 1) / tileSide; ++col) {
            uint8_t fill = 0;
            const bool kept = !keep || (*keep)[size_t(row) * size_t(mask_.tilesX()) + size_t(col)];
            // A tile without a non-zero pixel in the box reads as 0 there, whatever it holds.
            if (kept && mask_.tileAndFill(col, row, fill)) {
                if (!contentIn(col, row, box, nullptr).empty())
                    return false;
                fill = 0;
            }
            if (!kept)
                fill = 0;
            if (!first && fill != value)
                return false;
            value = fill;
            first = false;
        }
    return true;
}

bool CMaskBoxClosing::close(const TPixelBox& box, int32_t grow, int32_t shrink, const std::vector<uint8_t>* keep,
                            std::vector<uint8_t>& bytes, uint8_t& uniform)
{
    // Worked out in parts of up to about half a tile each, so that a part away from the lines
    // costs nothing even where the lines cross the tile's corner.
    if (box.width() <= boxClosingPart && box.height() <= boxClosingPart)
        return closePart(box, grow, shrink, keep, bytes, uniform);
    const int32_t midX = box.width() > boxClosingPart ? box.x0 + box.width() / 2 : box.x1;
    const int32_t midY = box.height() > boxClosingPart ? box.y0 + box.height() / 2 : box.y1;
    const TPixelBox parts[4] = {{box.x0, box.y0, midX, midY},
                                {midX, box.y0, box.x1, midY},
                                {box.x0, midY, midX, box.y1},
                                {midX, midY, box.x1, box.y1}};
    bool alike = true;
    bool first = true;
    for (const TPixelBox& part : parts) {
        if (part.empty())
            continue;
        uint8_t value = 0;
        const bool partAlike = closePart(part, grow, shrink, keep, partBytes_, value);
        if (alike && partAlike && (first || value == uniform)) {
            uniform = value;
            first = false;
            continue;
        }
        if (alike) {
            // The parts so far were alike: spread their value before writing this one.
            bytes.assign(size_t(box.width()) * size_t(box.height()), uniform);
            alike = false;
        }
        for (int32_t y = part.y0; y < part.y1; ++y) {
            uint8_t* target = bytes.data() + size_t(y - box.y0) * size_t(box.width()) + size_t(part.x0 - box.x0);
            if (partAlike)
                std::memset(target, value, size_t(part.width()));
            else
                std::memcpy(target, partBytes_.data() + size_t(y - part.y0) * size_t(part.width()),
                            size_t(part.width()));
        }
    }
    return alike;
}

bool CMaskBoxClosing::closePart(const TPixelBox& box, int32_t grow, int32_t shrink, const std::vector<uint8_t>* keep,
                                std::vector<uint8_t>& bytes, uint8_t& uniform)
{
    const TPixelBox patch = box.grown(grow + shrink).meet(canvas_);
    if (uniformOver(patch, keep, uniform))
        return true;
    TPixelBox content;
    for (int32_t row = patch.y0 / tileSide; row <= (patch.y1 - 1) / tileSide; ++row)
        for (int32_t col = patch.x0 / tileSide; col <= (patch.x1 - 1) / tileSide; ++col)
            content = content.join(contentIn(col, row, patch, keep));
    // Grown values are 0 beyond grow pixels of the content, and so is what shrinks from them.
    const TPixelBox grownBox = content.grown(grow).meet(box.grown(shrink)).meet(canvas_);
    const TPixelBox result = box.meet(grownBox);
    uniform = 0;
    if (content.empty() || result.empty())
        return true;
    const TPixelBox source = grownBox.grown(grow).meet(canvas_);
    std::vector<uint8_t>& a = scratch_[0];
    std::vector<uint8_t>& b = scratch_[1];
    // Grow: along the rows of the source, then down the columns of the grown box.
    std::vector<uint8_t>& stage = scratch_[2];
    stage.resize(size_t(source.width()) * size_t(source.height()));
    readMaskBox(mask_, source, stage.data(), keep);
    std::vector<uint8_t>& across = scratch_[3];
    across.resize(stage.size());
    boxClosingSlideRows<true>(stage.data(), source.width(), source.height(), grow, across.data(), a, b);
    const TPixelBox columns{grownBox.x0, source.y0, grownBox.x1, source.y1};
    std::vector<uint8_t>& band = scratch_[4];
    band.resize(size_t(columns.width()) * size_t(columns.height()));
    boxClosingCrop(across.data(), source, columns, band.data());
    std::vector<uint8_t>& grown = scratch_[5];
    grown.resize(band.size());
    boxClosingSlide<true>(band.data(), columns.height(), columns.width(), grow, grown.data(), a, b);
    // Shrink: the grown values, 0 outside the grown box, over the result and its margin.
    const TPixelBox margin = result.grown(shrink).meet(canvas_);
    std::vector<uint8_t>& held = stage;
    held.assign(size_t(margin.width()) * size_t(margin.height()), 0);
    const TPixelBox overlap = margin.meet(grownBox);
    for (int32_t y = overlap.y0; y < overlap.y1; ++y)
        std::memcpy(held.data() + size_t(y - margin.y0) * size_t(margin.width()) + size_t(overlap.x0 - margin.x0),
                    grown.data() + size_t(y - columns.y0) * size_t(columns.width()) + size_t(overlap.x0 - columns.x0),
                    size_t(overlap.width()));
    std::vector<uint8_t>& shrunkAcross = across;
    shrunkAcross.resize(held.size());
    boxClosingSlideRows<false>(held.data(), margin.width(), margin.height(), shrink, shrunkAcross.data(), a, b);
    const TPixelBox shrinkColumns{result.x0, margin.y0, result.x1, margin.y1};
    band.resize(size_t(shrinkColumns.width()) * size_t(shrinkColumns.height()));
    boxClosingCrop(shrunkAcross.data(), margin, shrinkColumns, band.data());
    grown.resize(band.size());
    boxClosingSlide<false>(band.data(), shrinkColumns.height(), shrinkColumns.width(), shrink, grown.data(), a, b);
    bytes.assign(size_t(box.width()) * size_t(box.height()), 0);
    for (int32_t y = result.y0; y < result.y1; ++y)
        std::memcpy(bytes.data() + size_t(y - box.y0) * size_t(box.width()) + size_t(result.x0 - box.x0),
                    grown.data() + size_t(y - shrinkColumns.y0) * size_t(shrinkColumns.width()),
                    size_t(result.width()));
    return false;
}

} // namespace tolv
