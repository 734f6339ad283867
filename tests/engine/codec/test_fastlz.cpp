#include <gtest/gtest.h>

#include "engine/codec/fastlz.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using FastlzBytes = std::vector<uint8_t>;

// Decodes into a buffer of exactly maxout bytes, so that ASan sees any write past the limit, and
// from a copy of exactly the block's bytes, so that it sees any read past the end.
FastlzBytes fastlzDecode(const FastlzBytes& block, int maxout, int* result = nullptr)
{
    const FastlzBytes in(block);
    FastlzBytes out(size_t(maxout > 0 ? maxout : 1));
    const int n = tolv::fastlzDecompress(in.data(), int(in.size()), out.data(), maxout);
    if (result)
        *result = n;
    out.resize(size_t(n));
    return out;
}

// Literal runs of up to 32 bytes holding src.
void fastlzAppendLiterals(FastlzBytes& block, const FastlzBytes& src)
{
    for (size_t i = 0; i < src.size(); i += 32) {
        const size_t run = std::min<size_t>(32, src.size() - i);
        block.push_back(uint8_t(run - 1));
        block.insert(block.end(), src.begin() + long(i), src.begin() + long(i + run));
    }
}

FastlzBytes fastlzPattern(size_t n)
{
    FastlzBytes v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t((i * 7 + i / 251) & 255);
    return v;
}

FastlzBytes fastlzRandom(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    FastlzBytes v(n);
    for (auto& b : v)
        b = uint8_t(rng());
    return v;
}

// A 128 x 128 BGRA tile: a transparent quarter, a vertical gradient and a stroke with noisy edges.
FastlzBytes fastlzTile()
{
    std::mt19937 rng(42);
    FastlzBytes v(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &v[size_t(y * 128 + x) * 4];
            if (x < 64 && y < 64)
                continue;
            p[0] = 230;
            p[1] = uint8_t(y * 2);
            p[2] = uint8_t(200);
            p[3] = 255;
            if (std::abs(x - y) < 6) {
                p[0] = p[1] = p[2] = uint8_t(20 + (rng() & 7));
                p[3] = uint8_t(255 - std::abs(x - y) * 40);
            }
        }
    }
    return v;
}

FastlzBytes fastlzCompressVec(int level, const FastlzBytes& src)
{
    // Exactly the documented worst case, so that ASan catches an encoder writing past it.
    FastlzBytes out(src.size() + src.size() / 32 + 1);
    const int n = tolv::fastlzCompress(level, src.data(), int(src.size()), out.data());
    out.resize(size_t(n));
    return out;
}

FastlzBytes fastlzFill(size_t n, uint8_t value)
{
    return FastlzBytes(n, value);
}

// ---- Hand-assembled blocks ------------------------------------------------------------------

struct FastlzHandCase {
    const char* name;
    FastlzBytes block;
    std::string expected;
};

TEST(Fastlz, DecodesHandAssembledShortBlocks)
{
    const std::vector<FastlzHandCase> cases = {
        {"level 1 literal run", {0x02, 'a', 'b', 'c'}, "abc"},
        {"level 2 marker on the first run", {0x22, 'a', 'b', 'c'}, "abc"},
        // ctrl 0x20: length 1 + 2 = 3, offset 1 -> distance 2, overlapping the bytes it writes.
        {"overlapping distance 2", {0x01, 'a', 'b', 0x20, 0x01}, "ababa"},
        // ctrl 0xA0: length 5 + 2 = 7 at distance 1.
        {"distance 1 fill", {0x00, 'x', 0xA0, 0x00}, "xxxxxxxx"},
        // ctrl 0xC0: length 8, the longest without an extension byte.
        {"length 8", {0x00, 'x', 0xC0, 0x00}, std::string(9, 'x')},
        // 7-extension: 9 + 5 = 14.
        {"level 1 extension", {0x00, 'z', 0xE0, 0x05, 0x00}, std::string(15, 'z')},
        {"level 1 longest match", {0x00, 'z', 0xE0, 0xFF, 0x00}, std::string(1 + 264, 'z')},
        // In level 1 a 255 length byte ends the extension: length 264, then a literal run.
        {"level 1 255 ends the extension", {0x00, 'z', 0xE0, 0xFF, 0x00, 0x00, 'k'}, std::string(265, 'z') + "k"},
        {"level 2 extension with final 0", {0x20, 'q', 0xE0, 0x00, 0x00}, std::string(10, 'q')},
        // 255-run: 9 + 255 + 255 + 2 = 521.
        {"level 2 255-run extension", {0x20, 'q', 0xE0, 0xFF, 0xFF, 0x02, 0x00}, std::string(522, 'q')},
        // Length 9 + 5 = 14 at distance 3: the copy repeats its own output several times over.
        {"long overlap at distance 3", {0x02, 'a', 'b', 'c', 0xE0, 0x05, 0x02}, "abcabcabcabcabcab"},
        {"match then literals", {0x01, 'h', 'o', 0x40, 0x01, 0x00, '!'}, "hohoho!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FastlzBytes out = fastlzDecode(c.block, 4096);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected);
    }
}

TEST(Fastlz, DecodesDistancesWithHighBits)
{
    // 320 literal bytes, then ctrl 0x21 + 0x00: length 3, offset 256 -> distance 257.
    const FastlzBytes lit = fastlzPattern(320);
    FastlzBytes block;
    fastlzAppendLiterals(block, lit);
    block.insert(block.end(), {0x21, 0x00});
    const FastlzBytes out = fastlzDecode(block, 1000);
    ASSERT_EQ(out.size(), 323u);
    EXPECT_EQ(out[320], lit[63]);
    EXPECT_EQ(out[321], lit[64]);
    EXPECT_EQ(out[322], lit[65]);
}

TEST(Fastlz, Level1TakesDistanceByte255AsAPlainOffset)
{
    // High bits 31 and low byte 255 are offset 8191, distance 8192, in level 1; there is no far form.
    const FastlzBytes lit = fastlzPattern(8192);
    FastlzBytes block;
    fastlzAppendLiterals(block, lit);
    block.insert(block.end(), {0x3F, 0xFF});
    const FastlzBytes out = fastlzDecode(block, 9000);
    ASSERT_EQ(out.size(), 8195u);
    EXPECT_EQ(FastlzBytes(out.begin() + 8192, out.end()), FastlzBytes(lit.begin(), lit.begin() + 3));
}

struct FastlzFarCase {
    const char* name;
    size_t literals;
    FastlzBytes match;
    size_t length;
    size_t distance;
};

TEST(Fastlz, Level2DecodesNearAndFarDistances)
{
    const std::vector<FastlzFarCase> cases = {
        // High bits 31, low byte 254: offset 8190, still the near form.
        {"longest near", 9000, {0x3F, 0xFE}, 3, 8191},
        // Far form: 255, then 0x000A big endian: distance 10 + 8192.
        {"far", 10000, {0x3F, 0xFF, 0x00, 0x0A}, 3, 8202},
        {"far at 8192", 8192, {0x3F, 0xFF, 0x00, 0x00}, 3, 8192},
        // Length 7-extension before the far distance: 9 + 1 = 10.
        {"far with extension", 9000, {0xFF, 0x01, 0xFF, 0x01, 0x00}, 10, 8192 + 256},
        {"farthest", 73728, {0x3F, 0xFF, 0xFF, 0xFF}, 3, 65535 + 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FastlzBytes lit = fastlzRandom(c.literals, 5);
        FastlzBytes block;
        fastlzAppendLiterals(block, lit);
        block[0] |= 0x20;
        block.insert(block.end(), c.match.begin(), c.match.end());
        const FastlzBytes out = fastlzDecode(block, int(c.literals + c.length));
        ASSERT_EQ(out.size(), c.literals + c.length);
        const size_t from = c.literals - c.distance;
        EXPECT_EQ(FastlzBytes(out.begin() + long(c.literals), out.end()),
                  FastlzBytes(lit.begin() + long(from), lit.begin() + long(from + c.length)));
    }
}

TEST(Fastlz, EncodesARunAsOneLiteralAndOneDistance1Match)
{
    const FastlzBytes src = fastlzFill(8, 'a');
    EXPECT_EQ(fastlzCompressVec(1, src), (FastlzBytes{0x00, 'a', 0xA0, 0x00}));
    EXPECT_EQ(fastlzCompressVec(2, src), (FastlzBytes{0x20, 'a', 0xA0, 0x00}));
}

TEST(Fastlz, TinyInputsAreOneLiteralRun)
{
    const FastlzBytes src = {'x', 'x', 'x'};
    EXPECT_EQ(fastlzCompressVec(1, src), (FastlzBytes{0x02, 'x', 'x', 'x'}));
    EXPECT_EQ(fastlzCompressVec(2, src), (FastlzBytes{0x22, 'x', 'x', 'x'}));
    EXPECT_EQ(fastlzCompressVec(1, {'y'}), (FastlzBytes{0x00, 'y'}));
}

// ---- Round trips ---------------------------------------------------------------------------

struct FastlzRoundCase {
    const char* name;
    FastlzBytes data;
};

TEST(Fastlz, RoundTripsAtBothLevels)
{
    FastlzBytes text;
    for (int i = 0; i < 3000; ++i) {
        const std::string word = "stroke " + std::to_string(i % 37) + " layer ";
        text.insert(text.end(), word.begin(), word.end());
    }
    FastlzBytes mixed = fastlzRandom(20000, 3);
    for (size_t i = 0; i < mixed.size(); i += 97)
        std::fill(mixed.begin() + long(i), mixed.begin() + long(std::min(mixed.size(), i + 40)), 0);
    const FastlzBytes tile = fastlzTile();
    const FastlzBytes tile8(tile.begin(), tile.begin() + 16384);
    const std::vector<FastlzRoundCase> cases = {
        {"one byte", {0x7F}},
        {"four bytes", {1, 1, 1, 1}},
        {"random", fastlzRandom(100000, 1)},
        {"zeros 64 KiB", fastlzFill(65536, 0)},
        {"ones 70000", fastlzFill(70000, 0xFF)},
        {"repetitive text", text},
        {"random with zero gaps", mixed},
        {"pattern", fastlzPattern(50000)},
        {"tile 128x128x4", tile},
        {"tile 128x128 8-bit", tile8},
    };
    for (const auto& c : cases) {
        for (int level = 1; level <= 2; ++level) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            const FastlzBytes block = fastlzCompressVec(level, c.data);
            ASSERT_FALSE(block.empty());
            EXPECT_EQ(block[0] >> 5, level - 1);
            EXPECT_LE(block.size(), c.data.size() + c.data.size() / 32 + 1);
            EXPECT_EQ(fastlzDecode(block, int(c.data.size())), c.data);
        }
    }
}

TEST(Fastlz, RoundTripsEverySmallSize)
{
    const FastlzBytes random = fastlzRandom(300, 9);
    const FastlzBytes runs = fastlzPattern(300);
    for (size_t n = 1; n <= 300; ++n) {
        for (const FastlzBytes* base : {&random, &runs}) {
            const FastlzBytes src(base->begin(), base->begin() + long(n));
            for (int level = 1; level <= 2; ++level) {
                SCOPED_TRACE("size " + std::to_string(n) + " level " + std::to_string(level));
                EXPECT_EQ(fastlzDecode(fastlzCompressVec(level, src), int(n)), src);
            }
        }
    }
}

TEST(Fastlz, CompressesUniformAndTileDataWell)
{
    const FastlzBytes zeros = fastlzFill(65536, 0);
    // Level 1 splits the run into matches of 264 bytes (3 bytes each); level 2 extends one match.
    EXPECT_LT(fastlzCompressVec(1, zeros).size(), 800u);
    EXPECT_LT(fastlzCompressVec(2, zeros).size(), 270u);
    const FastlzBytes tile = fastlzTile();
    EXPECT_LT(fastlzCompressVec(2, tile).size(), tile.size() / 2);
}

struct FastlzReachCase {
    int level;
    size_t period;
    bool reachable;
};

TEST(Fastlz, MatchesReachTheLevelsDistanceLimits)
{
    // A random block, zeros, and the block again at the given period compresses only when that
    // distance is within the level's reach; 8192 in level 2 needs the far form. The zeros keep
    // the block's hash entries alive.
    const std::vector<FastlzReachCase> cases = {
        {1, 8192, true}, {1, 8193, false}, {2, 8191, true},   {2, 8192, true},
        {2, 8193, true}, {2, 73727, true}, {2, 73728, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " period " + std::to_string(c.period));
        const FastlzBytes random = fastlzRandom(1000, 11);
        FastlzBytes src = random;
        src.resize(c.period);
        src.insert(src.end(), random.begin(), random.end());
        const FastlzBytes block = fastlzCompressVec(c.level, src);
        EXPECT_EQ(fastlzDecode(block, int(src.size())), src);
        if (c.reachable)
            EXPECT_LT(block.size(), 1500u);
        else
            EXPECT_GT(block.size(), 2000u);
    }
}

TEST(Fastlz, AutoChoosesTheLevelBySize)
{
    const FastlzBytes small = fastlzFill(65535, 3);
    const FastlzBytes large = fastlzFill(65536, 3);
    FastlzBytes out(70000);
    ASSERT_GT(tolv::fastlzCompressAuto(small.data(), int(small.size()), out.data()), 0);
    EXPECT_EQ(out[0] >> 5, 0);
    ASSERT_GT(tolv::fastlzCompressAuto(large.data(), int(large.size()), out.data()), 0);
    EXPECT_EQ(out[0] >> 5, 1);
}

// The packer of data kept in memory gives the same block as the tile writers' choice where it is
// shorter, and nothing where it is not or where the first 8 KiB have not shrunk at all.
TEST(Fastlz, PackingOnlyIfShorterGivesUpOnDataThatDoesNotShrink)
{
    std::mt19937 random(7);
    const auto noise = [&random](size_t n) {
        FastlzBytes bytes(n);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        return bytes;
    };
    FastlzBytes noiseThenFlat = noise(12000);
    noiseThenFlat.resize(65536, 9);
    FastlzBytes flatThenNoise(12000, 9);
    const FastlzBytes tail = noise(65536 - 12000);
    flatThenNoise.insert(flatThenNoise.end(), tail.begin(), tail.end());
    const struct {
        const char* name;
        FastlzBytes data;
        bool packs;
    } cases[] = {
        {"noise, level 2", noise(65536), false},
        {"noise, level 1", noise(16384), false},
        {"noise under the probe", noise(2048), false},
        {"pattern, level 2", fastlzFill(65536, 3), true},
        {"pattern, level 1", fastlzFill(16384, 3), true},
        // Unshrunk for longer than the probe: left unpacked, though its tail would pack.
        {"noise, then flat", noiseThenFlat, false},
        {"flat, then noise", flatThenNoise, true},
    };
    for (const auto& c : cases) {
        const int length = int(c.data.size());
        FastlzBytes auto_(size_t(length) * 2 + 66);
        FastlzBytes shorter(size_t(length) * 2 + 66);
        const int full = tolv::fastlzCompressAuto(c.data.data(), length, auto_.data());
        const int packed = tolv::fastlzCompressIfShorter(c.data.data(), length, shorter.data());
        if (!c.packs) {
            EXPECT_EQ(packed, 0) << c.name;
            continue;
        }
        ASSERT_GT(packed, 0) << c.name;
        ASSERT_EQ(packed, full) << c.name;
        EXPECT_TRUE(std::equal(shorter.begin(), shorter.begin() + packed, auto_.begin())) << c.name;
    }
    EXPECT_EQ(tolv::fastlzCompressIfShorter(nullptr, 16, FastlzBytes(100).data()), 0);
}

TEST(Fastlz, CompressRejectsBadArguments)
{
    const FastlzBytes src = fastlzFill(10, 1);
    FastlzBytes out(100);
    EXPECT_EQ(tolv::fastlzCompress(0, src.data(), 10, out.data()), 0);
    EXPECT_EQ(tolv::fastlzCompress(3, src.data(), 10, out.data()), 0);
    EXPECT_EQ(tolv::fastlzCompress(1, src.data(), 0, out.data()), 0);
    EXPECT_EQ(tolv::fastlzCompress(1, src.data(), -5, out.data()), 0);
    EXPECT_EQ(tolv::fastlzCompress(1, nullptr, 10, out.data()), 0);
}

// ---- Malformed blocks ----------------------------------------------------------------------

struct FastlzBadCase {
    const char* name;
    FastlzBytes block;
    int maxout;
};

TEST(Fastlz, RejectsMalformedBlocks)
{
    const std::vector<FastlzBadCase> cases = {
        {"empty", {}, 100},
        {"level 3", {0x40, 'a'}, 100},
        {"level 8", {0xE0, 'a'}, 100},
        {"lone control byte", {0x00}, 100},
        {"literal run past the end", {0x05, 'a', 'b'}, 100},
        {"match without distance", {0x00, 'a', 0x20}, 100},
        {"match without extension", {0x00, 'a', 0xE0}, 100},
        {"level 1 extension without distance", {0x00, 'a', 0xE0, 0x05}, 100},
        {"level 2 255-run cut short", {0x20, 'a', 0xE0, 0xFF, 0xFF}, 5000},
        {"level 2 far distance cut short", {0x20, 'a', 0x3F, 0xFF, 0x00}, 100},
        {"trailing lone byte", {0x00, 'a', 0x00}, 100},
        {"distance 2 after one byte", {0x00, 'a', 0x20, 0x01}, 100},
        {"distance beyond the output so far", {0x00, 'a', 0x20, 0x00, 0x20, 0x05}, 100},
        {"far distance before the start", {0x20, 'a', 0x3F, 0xFF, 0x00, 0x00}, 100000},
        {"literal past the output limit", {0x03, 'a', 'b', 'c', 'd'}, 3},
        {"match past the output limit", {0x00, 'x', 0xA0, 0x00}, 7},
        {"255-run past the output limit", {0x20, 'q', 0xE0, 0xFF, 0xFF, 0x02, 0x00}, 521},
        {"zero output limit", {0x00, 'a'}, 0},
        {"negative output limit", {0x00, 'a'}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FastlzBytes in(c.block);
        FastlzBytes out(size_t(std::max(c.maxout, 1)));
        EXPECT_EQ(tolv::fastlzDecompress(in.empty() ? nullptr : in.data(), int(in.size()), out.data(), c.maxout), 0);
    }
    const FastlzBytes ok = {0x00, 'x', 0xA0, 0x00};
    EXPECT_EQ(fastlzDecode(ok, 8).size(), 8u);
    uint8_t byte = 0;
    EXPECT_EQ(tolv::fastlzDecompress(ok.data(), 0, &byte, 1), 0);
    EXPECT_EQ(tolv::fastlzDecompress(ok.data(), int(ok.size()), nullptr, 8), 0);
}

TEST(Fastlz, TruncatedBlocksGiveNothingOrAnExactPrefix)
{
    // A cut inside an instruction fails; a cut between instructions leaves a shorter valid block.
    FastlzBytes src = fastlzTile();
    src.resize(12000);
    const FastlzBytes far = fastlzRandom(9000, 2);
    src.insert(src.end(), far.begin(), far.end());
    src.insert(src.end(), far.begin(), far.end());
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const FastlzBytes block = fastlzCompressVec(level, src);
        int prefixes = 0;
        for (size_t cut = 1; cut < block.size(); ++cut) {
            int n = -1;
            const FastlzBytes out =
                fastlzDecode(FastlzBytes(block.begin(), block.begin() + long(cut)), int(src.size()), &n);
            ASSERT_GE(n, 0);
            ASSERT_LT(size_t(n), src.size()) << "cut " << cut;
            ASSERT_TRUE(std::equal(out.begin(), out.end(), src.begin())) << "cut " << cut;
            prefixes += n > 0;
        }
        EXPECT_GT(prefixes, 0);
    }
}

TEST(Fastlz, OutputLimitBelowTheDataSizeFailsWithoutWritingPastIt)
{
    const FastlzBytes src = fastlzTile();
    for (int level = 1; level <= 2; ++level) {
        const FastlzBytes block = fastlzCompressVec(level, src);
        for (int maxout : {1, 100, 4096, int(src.size()) - 1}) {
            SCOPED_TRACE("level " + std::to_string(level) + " limit " + std::to_string(maxout));
            int n = -1;
            fastlzDecode(block, maxout, &n);
            EXPECT_EQ(n, 0);
        }
        EXPECT_EQ(fastlzDecode(block, int(src.size()) + 1000), src);
    }
}

TEST(Fastlz, RandomCorruptionNeverEscapesTheBuffers)
{
    const FastlzBytes src = fastlzTile();
    std::mt19937 rng(77);
    for (int level = 1; level <= 2; ++level) {
        const FastlzBytes block = fastlzCompressVec(level, src);
        for (int trial = 0; trial < 300; ++trial) {
            FastlzBytes bad = block;
            for (int k = 0; k < 4; ++k)
                bad[rng() % bad.size()] = uint8_t(rng());
            int n = -1;
            fastlzDecode(bad, int(src.size()), &n);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, int(src.size()));
        }
    }
}

} // namespace

namespace {

// What the decoder says about a block: it decodes to exactly expected bytes that repeat their
// first unit bytes.
bool fastlzReferenceRepeat(const FastlzBytes& block, int expected, int unit, FastlzBytes& value)
{
    int n = 0;
    const FastlzBytes out = fastlzDecode(block, expected, &n);
    if (n != expected)
        return false;
    for (size_t i = size_t(unit); i < out.size(); ++i)
        if (out[i] != out[i % size_t(unit)])
            return false;
    value.assign(out.begin(), out.begin() + unit);
    return true;
}

} // namespace

// Blocks of one value repeated (symmetric values and zeros among them, which matches copy from any
// distance), blocks with one byte changed at the start, middle or end, other periods, tile data,
// cut blocks and hand-assembled ones, at both levels and for values of 1, 2 and 4 bytes, with the
// true size and others: the answer and the value are the decoder's.
TEST(Fastlz, RepeatAnswersAsTheDecoderWould)
{
    std::vector<FastlzBytes> sources;
    for (const uint32_t word : {0u, 0xFF0A0B0Cu, 0x01010101u, 0x00FF00FFu, 0x80FFFFFFu, 0x7F7F7F00u}) {
        FastlzBytes tile(65536);
        for (size_t i = 0; i < tile.size(); ++i)
            tile[i] = uint8_t(word >> (8 * (i % 4)));
        sources.push_back(tile);
        for (const size_t at : {size_t(0), size_t(3), size_t(40001), tile.size() - 1}) {
            FastlzBytes changed = tile;
            changed[at] ^= 0x10;
            sources.push_back(changed);
        }
    }
    for (const size_t period : {size_t(3), size_t(8)}) {
        FastlzBytes v(16384);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = uint8_t(i % period == 0 ? 9 : 200);
        sources.push_back(v);
    }
    sources.push_back(fastlzFill(16384, 0x5A));
    sources.push_back(fastlzTile());
    sources.push_back(fastlzRandom(4096, 5));
    std::vector<FastlzBytes> blocks;
    for (const FastlzBytes& src : sources)
        for (int level = 1; level <= 2; ++level) {
            const FastlzBytes block = fastlzCompressVec(level, src);
            blocks.push_back(block);
            blocks.push_back(FastlzBytes(block.begin(), block.begin() + long(block.size() / 2)));
            blocks.push_back(FastlzBytes(block.begin(), block.end() - 1));
        }
    // One byte and a distance-1 match, with and without a stray byte after it; two bytes and a
    // distance-2 match; a match from before the start.
    blocks.push_back({0x00, 'x', 0xA0, 0x00, 0x00});
    blocks.push_back({0x00, 'x', 0xA0, 0x00});
    blocks.push_back({0x01, 'a', 'b', 0x60, 0x01});
    blocks.push_back({0x00, 'a', 0x20, 0x05});
    int repeats = 0;
    for (const FastlzBytes& block : blocks) {
        if (block.empty())
            continue;
        int decoded = 0;
        fastlzDecode(block, 1 << 20, &decoded);
        for (const int unit : {1, 2, 4})
            for (const int expected : {decoded, decoded - 4, decoded + 4, 12, 6}) {
                if (expected < unit || expected % unit != 0)
                    continue;
                FastlzBytes want;
                const bool reference = fastlzReferenceRepeat(block, expected, unit, want);
                uint8_t value[4] = {};
                const FastlzBytes in(block);
                EXPECT_EQ(tolv::fastlzDecodesToRepeat(in.data(), int(in.size()), expected, unit, value), reference)
                    << "block of " << block.size() << " unit " << unit << " expected " << expected;
                if (reference) {
                    EXPECT_EQ(FastlzBytes(value, value + unit), want);
                    ++repeats;
                }
            }
    }
    EXPECT_GT(repeats, 20);
    // One 'x', then a distance-1 match of 7: eight of them.
    uint8_t value[4] = {};
    const FastlzBytes eight = {0x00, 'x', 0xA0, 0x00};
    EXPECT_TRUE(tolv::fastlzDecodesToRepeat(eight.data(), 4, 8, 4, value));
    EXPECT_EQ(FastlzBytes(value, value + 4), FastlzBytes(4, 'x'));
    EXPECT_FALSE(tolv::fastlzDecodesToRepeat(eight.data(), 4, 12, 4, value));
    EXPECT_FALSE(tolv::fastlzDecodesToRepeat(eight.data(), 4, 8, 3, value));
    EXPECT_FALSE(tolv::fastlzDecodesToRepeat(eight.data(), 0, 8, 4, value));
    EXPECT_FALSE(tolv::fastlzDecodesToRepeat(nullptr, 4, 8, 4, value));
}
