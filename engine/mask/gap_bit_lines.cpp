#include "engine/mask/gap_bit_lines.h"

namespace tolv {

namespace {

template <bool Grow>
inline uint64_t gbPick(uint64_t a, uint64_t b)
{
    return Grow ? (a | b) : (a & b);
}

// Each bit takes the bit k above it (pixel x from x + k), for 0 < k < 64.
inline TGbLine gbDown(const TGbLine& a, int32_t k)
{
    TGbLine r;
    for (int32_t i = 0; i < gbLineWords; ++i)
        r.w[i] = (a.w[i] >> k) | (i + 1 < gbLineWords ? a.w[i + 1] << (gbWordBits - k) : 0);
    return r;
}

// Each bit takes the bit k below it (pixel x from x - k), for 0 < k < 64.
inline TGbLine gbUp(const TGbLine& a, int32_t k)
{
    TGbLine r;
    for (int32_t i = 0; i < gbLineWords; ++i)
        r.w[i] = (a.w[i] << k) | (i > 0 ? a.w[i - 1] >> (gbWordBits - k) : 0);
    return r;
}

// Pixel x of the line becomes the union (Grow) or the meet of pixels x - r .. x + r: runs of
// doubling length, then two overlapping runs. The outer word of each side comes out wrong within
// r pixels of the line's ends, which the windows leave unused.
template <bool Grow>
inline void slideLine(TGbLine& a, int32_t r)
{
    if (r <= 0)
        return;
    const int32_t span = 2 * r + 1;
    TGbLine s = a;
    int32_t len = 1;
    while (len * 2 <= span) {
        const TGbLine d = gbDown(s, len);
        for (int32_t i = 0; i < gbLineWords; ++i)
            s.w[i] = gbPick<Grow>(s.w[i], d.w[i]);
        len *= 2;
    }
    if (span > len) {
        const TGbLine d = gbDown(s, span - len);
        for (int32_t i = 0; i < gbLineWords; ++i)
            s.w[i] = gbPick<Grow>(s.w[i], d.w[i]);
    }
    a = gbUp(s, r);
}

// slideLine over lines [0, n). A line alike throughout stays so (within what the windows use),
// and one equal to the line worked out before it gets the same result: line art repeats rows.
template <bool Grow>
void slideEach(TGbLine* lines, int32_t n, int32_t r)
{
    if (r <= 0)
        return;
    TGbLine before{};
    TGbLine after{};
    bool have = false;
    for (int32_t i = 0; i < n; ++i) {
        TGbLine& line = lines[i];
        uint64_t any = 0;
        uint64_t all = gbAll;
        uint64_t differs = 0;
        for (int32_t j = 0; j < gbLineWords; ++j) {
            any |= line.w[j];
            all &= line.w[j];
            differs |= line.w[j] ^ before.w[j];
        }
        if (any == 0 || all == gbAll)
            continue;
        if (have && differs == 0) {
            line = after;
            continue;
        }
        before = line;
        slideLine<Grow>(line, r);
        after = line;
        have = true;
    }
}

// Spans of lines this wide or wider are taken in blocks (three passes) rather than by doubling
// runs (a pass per doubling).
constexpr int32_t gbBlockSpan = 9;

// The same down the lines: line i becomes the union or meet of lines i .. i + 2r, for
// i < n - 2r (the centre moves up by r); the lines from n - 2r on are left undefined. A wide span
// runs in blocks of its length: each line of a block gets the union or meet of the block from it
// to the block's end (kept in scratch) and from the block's start to it (in place), and a window
// of the span meets at most two blocks, the end of one and the start of the next.
template <bool Grow>
void slideLines(TGbLine* lines, int32_t n, int32_t r, std::vector<TGbLine>& scratch)
{
    if (r <= 0)
        return;
    const int32_t span = 2 * r + 1;
    if (span >= gbBlockSpan) {
        scratch.resize(size_t(n));
        TGbLine* toEnd = scratch.data();
        for (int32_t b = 0; b < n; b += span) {
            const int32_t e = b + span < n ? b + span : n;
            toEnd[e - 1] = lines[e - 1];
            for (int32_t i = e - 2; i >= b; --i)
                for (int32_t j = 0; j < gbLineWords; ++j)
                    toEnd[i].w[j] = gbPick<Grow>(lines[i].w[j], toEnd[i + 1].w[j]);
            for (int32_t i = b + 1; i < e; ++i)
                for (int32_t j = 0; j < gbLineWords; ++j)
                    lines[i].w[j] = gbPick<Grow>(lines[i - 1].w[j], lines[i].w[j]);
        }
        // Line i + span - 1 still holds its block's start-to-it value when line i is written.
        for (int32_t i = 0; i + span <= n; ++i)
            for (int32_t j = 0; j < gbLineWords; ++j)
                lines[i].w[j] = gbPick<Grow>(toEnd[i].w[j], lines[i + span - 1].w[j]);
        return;
    }
    int32_t len = 1;
    while (len * 2 <= span) {
        for (int32_t i = 0; i + 2 * len <= n; ++i)
            for (int32_t j = 0; j < gbLineWords; ++j)
                lines[i].w[j] = gbPick<Grow>(lines[i].w[j], lines[i + len].w[j]);
        len *= 2;
    }
    if (span > len)
        for (int32_t i = 0; i + span <= n; ++i)
            for (int32_t j = 0; j < gbLineWords; ++j)
                lines[i].w[j] = gbPick<Grow>(lines[i].w[j], lines[i + span - len].w[j]);
}

} // namespace

template <bool Grow>
void gbSlideEach(TGbLine* lines, int32_t n, int32_t r)
{
    slideEach<Grow>(lines, n, r);
}

template <bool Grow>
void gbSlideLines(TGbLine* lines, int32_t n, int32_t r, std::vector<TGbLine>& scratch)
{
    slideLines<Grow>(lines, n, r, scratch);
}

template void gbSlideEach<false>(TGbLine*, int32_t, int32_t);
template void gbSlideEach<true>(TGbLine*, int32_t, int32_t);
template void gbSlideLines<false>(TGbLine*, int32_t, int32_t, std::vector<TGbLine>&);
template void gbSlideLines<true>(TGbLine*, int32_t, int32_t, std::vector<TGbLine>&);

} // namespace tolv
