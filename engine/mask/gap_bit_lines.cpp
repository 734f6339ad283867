#include "engine/mask/gap_bit_lines.h"

#include <immintrin.h>

#include "engine/pixel/kernel_isa.h"

namespace tolv {

namespace {

// The shift counts of a move by k pixels, 0 < k < 64: k within each word and 64 - k across.
struct TGbShift {
    __m128i within;
    __m128i across;
};

inline TGbShift gbShift(int32_t k)
{
    return {_mm_cvtsi32_si128(k), _mm_cvtsi32_si128(gbWordBits - k)};
}

// A whole line in one AVX2 register. Down: each bit takes the bit k above it (pixel x from x + k),
// 0 coming in past the end; up: the bit k below it, 0 coming in before the start.
struct TGbVecAvx2 {
    __m256i v;

    [[gnu::target("avx2")]] static TGbVecAvx2 load(const TGbLine& line)
    {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(line.w))};
    }
    [[gnu::target("avx2")]] void store(TGbLine& line) const
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line.w), v);
    }
    [[gnu::target("avx2")]] static TGbVecAvx2 zero() { return {_mm256_setzero_si256()}; }
    template <bool Grow>
    [[gnu::target("avx2")]] static TGbVecAvx2 pick(const TGbVecAvx2& a, const TGbVecAvx2& b)
    {
        return {Grow ? _mm256_or_si256(a.v, b.v) : _mm256_and_si256(a.v, b.v)};
    }
    [[gnu::target("avx2")]] TGbVecAvx2 down(const TGbShift& k) const
    {
        // Words 1, 2, 3 and 0.
        const __m256i next = _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 8);
        return {_mm256_or_si256(_mm256_srl_epi64(v, k.within), _mm256_sll_epi64(next, k.across))};
    }
    [[gnu::target("avx2")]] TGbVecAvx2 up(const TGbShift& k) const
    {
        // Words 0 (a 0), 0, 1 and 2.
        const __m256i before = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 8);
        return {_mm256_or_si256(_mm256_sll_epi64(v, k.within), _mm256_srl_epi64(before, k.across))};
    }
    [[gnu::target("avx2")]] bool none() const { return _mm256_testz_si256(v, v) != 0; }
    [[gnu::target("avx2")]] bool full() const { return _mm256_testc_si256(v, _mm256_set1_epi64x(-1)) != 0; }
    [[gnu::target("avx2")]] bool same(const TGbVecAvx2& b) const
    {
        const __m256i d = _mm256_xor_si256(v, b.v);
        return _mm256_testz_si256(d, d) != 0;
    }
};

// The same in two SSE2 registers: words 0 and 1, words 2 and 3.
struct TGbVecSse2 {
    __m128i lo;
    __m128i hi;

    static TGbVecSse2 load(const TGbLine& line)
    {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.w)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.w + 2))};
    }
    void store(TGbLine& line) const
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line.w), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line.w + 2), hi);
    }
    static TGbVecSse2 zero() { return {_mm_setzero_si128(), _mm_setzero_si128()}; }
    template <bool Grow>
    static TGbVecSse2 pick(const TGbVecSse2& a, const TGbVecSse2& b)
    {
        return Grow ? TGbVecSse2{_mm_or_si128(a.lo, b.lo), _mm_or_si128(a.hi, b.hi)}
                    : TGbVecSse2{_mm_and_si128(a.lo, b.lo), _mm_and_si128(a.hi, b.hi)};
    }
    // Words 1 and 2.
    __m128i middle() const { return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(lo), _mm_castsi128_pd(hi), 1)); }
    TGbVecSse2 down(const TGbShift& k) const
    {
        const __m128i nextHi = _mm_srli_si128(hi, 8);
        return {_mm_or_si128(_mm_srl_epi64(lo, k.within), _mm_sll_epi64(middle(), k.across)),
                _mm_or_si128(_mm_srl_epi64(hi, k.within), _mm_sll_epi64(nextHi, k.across))};
    }
    TGbVecSse2 up(const TGbShift& k) const
    {
        const __m128i beforeLo = _mm_slli_si128(lo, 8);
        return {_mm_or_si128(_mm_sll_epi64(lo, k.within), _mm_srl_epi64(beforeLo, k.across)),
                _mm_or_si128(_mm_sll_epi64(hi, k.within), _mm_srl_epi64(middle(), k.across))};
    }
    static bool noneOf(__m128i x) { return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) == 0xFFFF; }
    bool none() const { return noneOf(_mm_or_si128(lo, hi)); }
    bool full() const { return noneOf(_mm_xor_si128(_mm_and_si128(lo, hi), _mm_set1_epi64x(-1))); }
    bool same(const TGbVecSse2& b) const
    {
        return noneOf(_mm_or_si128(_mm_xor_si128(lo, b.lo), _mm_xor_si128(hi, b.hi)));
    }
};

// The moves of a line's slide by r (0 < r < 64): each makes runs of pixels of doubling length
// until one more would pass r + 1 pixels, the last overlapping to make r + 1; then the centre
// moves a run's start up by r to meet its end.
struct TGbSlideSteps {
    TGbShift moves[6];
    int32_t count = 0;
    TGbShift centre;

    explicit TGbSlideSteps(int32_t r) : centre(gbShift(r))
    {
        int32_t len = 1;
        for (; len * 2 <= r + 1; len *= 2)
            moves[count++] = gbShift(len);
        if (len < r + 1)
            moves[count++] = gbShift(r + 1 - len);
    }
};

// Pixel x of the line becomes the union (Grow) or the meet of pixels x - r .. x + r: the moves
// give each pixel x .. x + r, and the centre adds the run r pixels before it, x - r .. x. The outer word of each
// side comes out wrong within r pixels of the line's ends, which the windows leave unused.
template <bool Grow, class V>
[[gnu::always_inline]] inline V gbSlideLine(const V& line, const TGbSlideSteps& steps)
{
    V s = line;
    for (int32_t i = 0; i < steps.count; ++i)
        s = V::template pick<Grow>(s, s.down(steps.moves[i]));
    return V::template pick<Grow>(s, s.up(steps.centre));
}

// The most runs of equal lines kept for the pass down: the fill's windows reach 252 lines.
constexpr int32_t gbRunsKept = 256;

// gbSlideLine over lines [0, n). A line alike throughout stays so (within what the windows use),
// and one equal to the line before it or to the line worked out before it gets the same result:
// line art repeats rows. Returns the number of runs of equal lines, the first line of each (the
// first gbRunsKept) in starts.
template <bool Grow, class V>
[[gnu::always_inline]] inline int32_t gbAcrossBody(TGbLine* lines, int32_t n, int32_t r, int32_t* starts)
{
    const TGbSlideSteps steps(r);
    // No line alike throughout is worked out, so none matches the first before.
    V before = V::zero();
    V after = V::zero();
    V previous = V::zero();
    V previousResult = V::zero();
    int32_t runs = 0;
    for (int32_t i = 0; i < n; ++i) {
        const V line = V::load(lines[i]);
        if (runs > 0 && line.same(previous)) {
            previousResult.store(lines[i]);
            continue;
        }
        if (runs < gbRunsKept)
            starts[runs] = i;
        ++runs;
        previous = line;
        previousResult = line;
        if (line.none() || line.full())
            continue;
        if (!line.same(before)) {
            before = line;
            after = gbSlideLine<Grow>(line, steps);
        }
        previousResult = after;
        after.store(lines[i]);
    }
    return runs;
}

// Runs of lines this long on average or longer go down by runs.
constexpr int32_t gbRunLines = 4;

// The pass down over runs of equal lines (run k from starts[k] to the next start, or n): line i
// becomes the union or meet of the runs its span meets, one value for the lines whose spans meet
// the same runs, and a line whose span lies within its own run stays as it is. A run's last line
// stands for it: it is written only when its run is left.
template <bool Grow, class V>
[[gnu::always_inline]] inline void gbDownRuns(TGbLine* lines, int32_t n, int32_t r, const int32_t* starts, int32_t runs)
{
    const auto runEnd = [&](int32_t k) __attribute__((always_inline))
    {
        return k + 1 < runs ? starts[k + 1] : n;
    };
    const int32_t reach = 2 * r;
    if (n <= reach)
        return;
    // Line i lies in run first, line i + 2r in run last.
    int32_t first = 0;
    int32_t last = 0;
    while (runEnd(last) <= reach)
        ++last;
    for (int32_t i = 0; i + reach < n;) {
        const int32_t leaveFirst = runEnd(first);
        const int32_t leaveLast = runEnd(last) - reach;
        int32_t next = leaveFirst < leaveLast ? leaveFirst : leaveLast;
        next = next < n - reach ? next : n - reach;
        if (first != last) {
            V s = V::load(lines[leaveFirst - 1]);
            for (int32_t k = first + 1; k <= last; ++k)
                s = V::template pick<Grow>(s, V::load(lines[runEnd(k) - 1]));
            for (int32_t j = i; j < next; ++j)
                s.store(lines[j]);
        }
        i = next;
        if (i == leaveFirst)
            ++first;
        if (i == leaveLast)
            ++last;
    }
}

// Radii up to this take each line's span of lines in one pass (a pick per line of the span, the
// span fixed at compile time); wider ones run in blocks (two passes).
constexpr int32_t gbNarrowRadius = 3;

// Line i becomes the union or meet of lines i .. i + Span - 1, for i <= n - Span (line i is
// written after its last read).
template <bool Grow, int32_t Span, class V>
[[gnu::always_inline]] inline void gbDownNarrow(TGbLine* lines, int32_t n)
{
    for (TGbLine* line = lines; line + Span <= lines + n; ++line) {
        V s = V::load(line[0]);
        for (int32_t k = 1; k < Span; ++k)
            s = V::template pick<Grow>(s, V::load(line[k]));
        s.store(line[0]);
    }
}

// Down the lines: line i becomes the union or meet of lines i .. i + 2r, for i < n - 2r. A
// window of few runs of equal lines goes by runs. Otherwise a wide span runs in blocks of its
// length, and the span of line i meets at most two, the end of the block holding line i and the
// start of the one holding line i + 2r: a pass up the lines keeps each block's union or meet from
// each line to the block's end in toEnd, and a pass down carries it from the block's start to
// line i + 2r and writes line i, read before.
template <bool Grow, class V>
[[gnu::always_inline]] inline void gbDownBody(TGbLine* lines, int32_t n, int32_t r, TGbLine* toEnd,
                                              const int32_t* starts, int32_t runs)
{
    if (runs <= gbRunsKept && runs * gbRunLines <= n)
        return gbDownRuns<Grow, V>(lines, n, r, starts, runs);
    static_assert(gbNarrowRadius == 3);
    switch (r) {
    case 1:
        return gbDownNarrow<Grow, 3, V>(lines, n);
    case 2:
        return gbDownNarrow<Grow, 5, V>(lines, n);
    case 3:
        return gbDownNarrow<Grow, 7, V>(lines, n);
    }
    const int32_t span = 2 * r + 1;
    for (int32_t b = 0; b < n; b += span) {
        const int32_t e = b + span < n ? b + span : n;
        V s = V::load(lines[e - 1]);
        s.store(toEnd[e - 1]);
        for (int32_t i = e - 2; i >= b; --i) {
            s = V::template pick<Grow>(V::load(lines[i]), s);
            s.store(toEnd[i]);
        }
    }
    for (int32_t b = 0; b < n; b += span) {
        const int32_t e = b + span < n ? b + span : n;
        V fromStart = V::load(lines[b]);
        for (int32_t j = b;;) {
            const int32_t i = j - (span - 1);
            if (i >= 0)
                V::template pick<Grow>(V::load(toEnd[i]), fromStart).store(lines[i]);
            if (++j == e)
                break;
            fromStart = V::template pick<Grow>(fromStart, V::load(lines[j]));
        }
    }
}

// The square: across, then down.
template <bool Grow, class V>
[[gnu::always_inline]] inline void gbSlideSquareBody(TGbLine* lines, int32_t n, int32_t r, TGbLine* toEnd)
{
    int32_t starts[gbRunsKept];
    const int32_t runs = gbAcrossBody<Grow, V>(lines, n, r, starts);
    gbDownBody<Grow, V>(lines, n, r, toEnd, starts, runs);
}

// The kernel compiled once per instruction-set variant, everything inlined into each.
template <bool Grow>
[[gnu::noinline, gnu::flatten]] void gbSlideSquareSse2(TGbLine* lines, int32_t n, int32_t r, TGbLine* toEnd)
{
    gbSlideSquareBody<Grow, TGbVecSse2>(lines, n, r, toEnd);
}

template <bool Grow>
[[gnu::noinline, gnu::flatten, gnu::target("avx2")]] void gbSlideSquareAvx2(TGbLine* lines, int32_t n, int32_t r,
                                                                            TGbLine* toEnd)
{
    gbSlideSquareBody<Grow, TGbVecAvx2>(lines, n, r, toEnd);
}

} // namespace

template <bool Grow>
void gbSlideSquare(TGbLine* lines, int32_t n, int32_t r, std::vector<TGbLine>& scratch)
{
    if (r <= 0)
        return;
    if (r > gbNarrowRadius && scratch.size() < size_t(n))
        scratch.resize(size_t(n));
    if (kernelIsa() != TKernelIsa::baseline)
        gbSlideSquareAvx2<Grow>(lines, n, r, scratch.data());
    else
        gbSlideSquareSse2<Grow>(lines, n, r, scratch.data());
}

template void gbSlideSquare<false>(TGbLine*, int32_t, int32_t, std::vector<TGbLine>&);
template void gbSlideSquare<true>(TGbLine*, int32_t, int32_t, std::vector<TGbLine>&);

} // namespace tolv
