/*
 * Decodes a lossless WebP (VP8L) stream and hands the finished picture to a sink one row at a
 * time. After the header come the transforms, then the prefix codes, then the pixels, all drawn
 * from one bit reader, so every read must happen in stream order. Transform data, the palette and
 * the map of code groups are themselves small images, read by the same pixel decoder. Decoded
 * pixels go into a ring of whole rows that back references copy from, and each completed row
 * passes through the transforms, last read first. Failures deep in the decoder are thrown as
 * TFailed and become the return value of decodeWebpLossless.
 */
#include "engine/image/webp_lossless.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace tolv {

namespace {

constexpr uint8_t kSignature = 0x2f;
// 8 signature bits, two sides of 14 bits, 1 alpha bit and 3 version bits make 40 bits.
constexpr int kHeaderBytes = 5;
constexpr int kSideBits = 14;
constexpr int kVersionBits = 3;

// The values are the two bits stored in the stream, which decode casts directly to this type.
enum class TTransformType : uint8_t { predictor = 0, crossColor = 1, subtractGreen = 2, colorIndexing = 3 };
constexpr int kTransformTypes = 4;
constexpr int kBlockBitsBias = 2; // a transform's or the entropy image's block side is 1 << (3 bits + 2)

constexpr int kLiteralSymbols = 256;
constexpr int kLengthSymbols = 24;
constexpr int kDistanceSymbols = 40;
constexpr int kMostCacheBits = 11;
constexpr uint32_t kCacheHashMultiplier = 0x1e35a7bdu;
constexpr int kGroupCodes = 5; // green with lengths and cache, red, blue, alpha, distance
constexpr int kMostCodeLength = 15;
constexpr int kRootBits = 8;
constexpr int kCodeLengthSymbols = 19;
// The order in which the lengths of the code-length code are stored; entries beyond the stored
// count stay 0.
constexpr std::array<uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {17, 18, 0, 1,  2,  3,  4,  5,  16, 6,
                                                                      7,  8,  9, 10, 11, 12, 13, 14, 15};
constexpr int kFirstRepeatSymbol = 16;
// What symbol 16 repeats when no nonzero length has been read yet.
constexpr int kInitialRepeatedLength = 8;
// Indexed by symbol less 16, together with the offsets below: 16 repeats the previous nonzero
// length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to 138 zeros.
constexpr std::array<uint8_t, 3> kRepeatExtraBits = {2, 3, 7};
constexpr std::array<uint8_t, 3> kRepeatOffsets = {3, 3, 11};
constexpr uint32_t kOpaqueBlack = 0xff000000u;

// The 120 short distance codes name places near the pixel as (columns left, rows up).
constexpr int kPlaneCodes = 120;
constexpr int8_t kPlaneOffsets[kPlaneCodes][2] = {
    {0, 1},  {1, 0},  {1, 1},  {-1, 1}, {0, 2},  {2, 0},  {1, 2},  {-1, 2}, {2, 1},  {-2, 1}, {2, 2}, {-2, 2},
    {0, 3},  {3, 0},  {1, 3},  {-1, 3}, {3, 1},  {-3, 1}, {2, 3},  {-2, 3}, {3, 2},  {-3, 2}, {0, 4}, {4, 0},
    {1, 4},  {-1, 4}, {4, 1},  {-4, 1}, {3, 3},  {-3, 3}, {2, 4},  {-2, 4}, {4, 2},  {-4, 2}, {0, 5}, {3, 4},
    {-3, 4}, {4, 3},  {-4, 3}, {5, 0},  {1, 5},  {-1, 5}, {5, 1},  {-5, 1}, {2, 5},  {-2, 5}, {5, 2}, {-5, 2},
    {4, 4},  {-4, 4}, {3, 5},  {-3, 5}, {5, 3},  {-5, 3}, {0, 6},  {6, 0},  {1, 6},  {-1, 6}, {6, 1}, {-6, 1},
    {2, 6},  {-2, 6}, {6, 2},  {-6, 2}, {4, 5},  {-4, 5}, {5, 4},  {-5, 4}, {3, 6},  {-3, 6}, {6, 3}, {-6, 3},
    {0, 7},  {7, 0},  {1, 7},  {-1, 7}, {5, 5},  {-5, 5}, {7, 1},  {-7, 1}, {4, 6},  {-4, 6}, {6, 4}, {-6, 4},
    {2, 7},  {-2, 7}, {7, 2},  {-7, 2}, {3, 7},  {-3, 7}, {7, 3},  {-7, 3}, {5, 6},  {-5, 6}, {6, 5}, {-6, 5},
    {8, 0},  {4, 7},  {-4, 7}, {7, 4},  {-7, 4}, {8, 1},  {8, 2},  {6, 6},  {-6, 6}, {8, 3},  {5, 7}, {-5, 7},
    {7, 5},  {-7, 5}, {8, 4},  {6, 7},  {-6, 7}, {7, 6},  {-7, 6}, {8, 5},  {7, 7},  {-7, 7}, {8, 6}, {8, 7}};
// The longest distance a code can give (prefix 39 with all its 18 extra bits, less the short codes),
// and the most rows back a short code reaches.
constexpr int64_t kLongestDistance = (int64_t(3) << 18) + (int64_t(1) << 18) - kPlaneCodes;
constexpr int64_t kShortCodeRows = 8;

// Thrown out of nested reads and caught only in decodeWebpLossless, so it does not leave this
// source file.
struct TFailed {
    TWebpLosslessFailure why;
};

[[noreturn]] void fail(TWebpLosslessFailure why)
{
    throw TFailed{why};
}

// Divides by the block side, rounding up, so a partly filled block counts: 17 pixels in blocks of
// 16 give 2.
int32_t subSampled(int32_t size, int bits)
{
    return (size + (1 << bits) - 1) >> bits;
}

// Bits taken from the least significant end of each byte first.
class TBitReader {
public:
    TBitReader(const uint8_t* data, size_t bytes) : next_(data), end_(data + bytes), limit_(uint64_t(bytes) * 8u)
    {
        refill();
    }
    // At least 32 bits ahead, zeros past the end.
    uint32_t peek() const { return uint32_t(value_); }
    // Refilling below 32 held bits is what keeps the promise made by peek. A refill leaves at
    // least 57 bits, so the 40 header bits can be skipped in one go on a new reader.
    void skip(int bits)
    {
        value_ >>= bits;
        held_ -= bits;
        consumed_ += uint64_t(bits);
        if (held_ < 32)
            refill();
    }
    // bits must stay below 32 for the shift; the largest request in this decoder is 18.
    uint32_t read(int bits)
    {
        const uint32_t v = uint32_t(value_) & ((uint32_t(1) << bits) - 1u);
        skip(bits);
        return v;
    }
    // Reads past the end succeed and give zeros, so callers must ask this before they rely on what
    // they decoded. Using exactly the last bit is not past the end.
    bool pastEnd() const { return consumed_ > limit_; }

private:
    void refill()
    {
        while (held_ <= 56) {
            if (next_ < end_)
                value_ |= uint64_t(*next_++) << held_;
            // Counted even when no byte is left, which supplies the zeros and lets the loop end.
            held_ += 8;
        }
    }
    const uint8_t* next_;
    const uint8_t* end_;
    uint64_t limit_;
    uint64_t value_ = 0;
    int held_ = 0;
    uint64_t consumed_ = 0;
};

// A canonical prefix code as a table on its first bits (at most 8) with sub-tables for longer codes.
class TPrefixCode {
public:
    // False for lengths that give no code: none set, or more or fewer codes than their lengths fill.
    bool build(const uint8_t* lengths, int symbols)
    {
        // Counts the codes of each length, checks that they fill the code space exactly, assigns
        // the canonical codes and then spreads them over the lookup table. Lengths must lie in 0
        // to 15.
        std::array<int, kMostCodeLength + 1> count{};
        int used = 0;
        int only = 0;
        for (int s = 0; s < symbols; ++s) {
            ++count[lengths[s]];
            if (lengths[s] != 0) {
                ++used;
                only = s;
            }
        }
        if (used == 0)
            return false;
        if (used == 1) { // one symbol costs no bit
            rootBits_ = 0;
            table_.assign(1, TEntry{uint16_t(only), 0, 0});
            return true;
        }
        // left is the number of codes still free at each length. Lengths 1, 2, 2 take it from 1 to
        // 1 and then 0, a full code; below 0 there are too many codes, and above 0 at the end some
        // bit patterns would have no symbol.
        int left = 1;
        int longest = 0;
        for (int len = 1; len <= kMostCodeLength; ++len) {
            left = left * 2 - count[len];
            if (left < 0)
                return false;
            if (count[len] != 0)
                longest = len;
        }
        if (left != 0)
            return false;
        rootBits_ = std::min(kRootBits, longest);
        std::array<uint32_t, kMostCodeLength + 2> next{};
        // Symbols without a code must not move the first code of length 1. Lengths 1, 2, 2 then
        // get the codes 0, 10 and 11.
        count[0] = 0;
        uint32_t code = 0;
        for (int len = 1; len <= kMostCodeLength; ++len) {
            code = (code + uint32_t(count[len - 1])) << 1;
            next[len] = code;
        }
        const uint32_t rootMask = (1u << rootBits_) - 1u;
        // Codes are assigned with their first bit highest, while the reader delivers the first bit
        // lowest, so each code is turned round to serve as a table index.
        std::vector<uint32_t> reversed(size_t(symbols), 0);
        std::array<uint8_t, 1 << kRootBits> subBits{};
        for (int s = 0; s < symbols; ++s) {
            const int len = lengths[s];
            if (len == 0)
                continue;
            const uint32_t c = next[len]++;
            uint32_t r = 0;
            for (int b = 0; b < len; ++b)
                r |= (c >> b & 1u) << (len - 1 - b);
            reversed[size_t(s)] = r;
            // A sub-table must be wide enough for the longest code that shares its first root
            // bits.
            if (len > rootBits_)
                subBits[r & rootMask] = uint8_t(std::max<int>(subBits[r & rootMask], len - rootBits_));
        }
        size_t size = size_t(1) << rootBits_;
        std::array<uint16_t, 1 << kRootBits> subAt{};
        for (uint32_t p = 0; p <= rootMask; ++p) {
            if (subBits[p] != 0) {
                // The table has at most 256 + 256 x 128 = 33024 entries, so a start fits in 16
                // bits.
                subAt[p] = uint16_t(size);
                size += size_t(1) << subBits[p];
            }
        }
        table_.assign(size, TEntry{});
        for (uint32_t p = 0; p <= rootMask; ++p) {
            if (subBits[p] != 0)
                table_[p] = TEntry{subAt[p], 0, subBits[p]};
        }
        for (int s = 0; s < symbols; ++s) {
            const int len = lengths[s];
            if (len == 0)
                continue;
            const uint32_t r = reversed[size_t(s)];
            if (len <= rootBits_) {
                // A code shorter than the index fills every slot whose low bits equal it, whatever
                // bits follow. With 3 root bits, the reversed 2-bit code 01 fills slots 1 and 5.
                for (uint32_t i = r; i <= rootMask; i += 1u << len)
                    table_[i] = TEntry{uint16_t(s), uint8_t(len), 0};
            } else {
                const uint32_t p = r & rootMask;
                const int rest = len - rootBits_;
                // The same filling inside the sub-table, indexed by the bits after the root bits.
                for (uint32_t i = r >> rootBits_; i < (1u << subBits[p]); i += 1u << rest)
                    table_[subAt[p] + i] = TEntry{uint16_t(s), uint8_t(rest), 0};
            }
        }
        return true;
    }

    // Finds a symbol in one or two lookups and consumes only the length of its code. A successful
    // build must come first, as the table is empty until then. For a one-symbol code the mask is 0
    // and no bit is consumed.
    int read(TBitReader& in) const
    {
        const uint32_t bits = in.peek();
        const TEntry* e = &table_[bits & ((1u << rootBits_) - 1u)];
        if (e->sub != 0) {
            e = &table_[e->value + ((bits >> rootBits_) & ((1u << e->sub) - 1u))];
            in.skip(rootBits_ + e->bits);
        } else {
            in.skip(e->bits);
        }
        return e->value;
    }

private:
    struct TEntry {
        uint16_t value = 0; // the symbol, or where a sub-table starts
        uint8_t bits = 0;   // the code's length (past the root bits in a sub-table)
        uint8_t sub = 0;    // a sub-table's index bits, 0 for a symbol
    };
    std::vector<TEntry> table_;
    int rootBits_ = 0;
};

struct TCodeGroup {
    std::array<TPrefixCode, kGroupCodes> codes;
};

// How an image's pixels are coded: its colour cache and its groups of prefix codes, one group a
// block of the entropy image when it has one.
struct TCoding {
    int cacheBits = 0;
    int metaBits = 0; // 0 when one group codes every pixel
    int32_t metaWidth = 0;
    std::vector<uint32_t> meta; // each block's group, renumbered among the groups used
    std::vector<TCodeGroup> groups;
};

// Adds the four channels separately, each modulo 256: 0xff + 0x02 gives 0x01. Working on alternate
// channels leaves a gap above each one to catch its carry, which the outer mask drops.
uint32_t addPixels(uint32_t a, uint32_t b)
{
    return (((a & 0xff00ff00u) + (b & 0xff00ff00u)) & 0xff00ff00u)
        | (((a & 0x00ff00ffu) + (b & 0x00ff00ffu)) & 0x00ff00ffu);
}

// The average of each channel, rounded down, without a wider type: the shared bits plus half of
// the differing ones. The mask clears each channel's lowest bit so that the shift cannot push it
// into the channel below. For 5 and 8 this is 12 / 2 + 0 = 6.
uint32_t average2(uint32_t a, uint32_t b)
{
    return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b);
}

int channel(uint32_t c, int shift)
{
    return int(c >> shift & 0xffu);
}

uint32_t clamp255(int v)
{
    return uint32_t(std::clamp(v, 0, 255));
}

// The estimate is left + top - topLeft, so its distance from top is |left - topLeft| and its
// distance from left is |top - topLeft|. With left 10, top 50 and topLeft 12 in one channel the
// sum is 2 - 38 = -36, which chooses top. A tie also goes to top.
uint32_t select(uint32_t left, uint32_t top, uint32_t topLeft)
{
    int towardLeft = 0; // how far the gradient's estimate is from the top pixel, less how far from the left
    for (int shift = 0; shift < 32; shift += 8) {
        towardLeft += std::abs(channel(left, shift) - channel(topLeft, shift))
            - std::abs(channel(top, shift) - channel(topLeft, shift));
    }
    return towardLeft <= 0 ? top : left;
}

// Computes a + b - c in each channel, held to 0 to 255 instead of wrapping: 200 + 100 - 20 gives
// 255.
uint32_t clampAddSubtractFull(uint32_t a, uint32_t b, uint32_t c)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= clamp255(channel(a, shift) + channel(b, shift) - channel(c, shift)) << shift;
    return out;
}

uint32_t clampAddSubtractHalf(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = channel(a, shift);
        // The division must truncate toward zero, which a shift would not do: for 10 and 13, -3 /
        // 2 is -1 and the result is 9.
        out |= clamp255(ca + (ca - channel(b, shift)) / 2) << shift;
    }
    return out;
}

uint32_t predict(int mode, uint32_t left, uint32_t top, uint32_t topRight, uint32_t topLeft)
{
    switch (mode) {
    case 1:
        return left;
    case 2:
        return top;
    case 3:
        return topRight;
    case 4:
        return topLeft;
    case 5:
        // The nesting matters because each average rounds down: averaging 1 with 1 and then with 3
        // gives 2, but averaging 1 with the average of 1 and 3 gives 1.
        return average2(average2(left, topRight), top);
    case 6:
        return average2(left, topLeft);
    case 7:
        return average2(left, top);
    case 8:
        return average2(topLeft, top);
    case 9:
        return average2(top, topRight);
    case 10:
        return average2(average2(left, topLeft), average2(top, topRight));
    case 11:
        return select(left, top, topLeft);
    case 12:
        return clampAddSubtractFull(left, top, topLeft);
    case 13:
        return clampAddSubtractHalf(average2(left, top), topLeft);
    default: // 0, and the two modes no encoder writes
        return kOpaqueBlack;
    }
}

// Both low bytes are taken as signed, and a multiplier of 32 stands for 1.0. Multiplier 0xf0 is
// -16, so a value of 100 gives -1600 >> 5 = -50.
int colorDelta(uint32_t multiplier, uint32_t value)
{
    return (int(int8_t(uint8_t(multiplier))) * int(int8_t(uint8_t(value)))) >> 5;
}

// A transform as read, undone one row at a time.
struct TTransform {
    TTransformType type = TTransformType::subtractGreen;
    // The log2 of the block side, or for a palette the log2 of how many pixels share one coded
    // word.
    int bits = 0;
    int32_t width = 0;          // the width of what it gives back
    std::vector<uint32_t> data; // blocks' modes or multipliers, or the palette
    // The next transform in the chain reads this buffer, so it must stay unchanged until that one
    // has run.
    std::vector<uint32_t> row;  // the row it gave back last
    // The predictor's previous output row; it is sized for that type alone.
    std::vector<uint32_t> above;

    // The blocks' words of the row of blocks that holds row y.
    const uint32_t* blockRow(int32_t y) const { return data.data() + size_t((y >> bits) * subSampled(width, bits)); }

    // Undoes the transform on row y, in (width, or the packed width for the palette); the result is row.
    void undo(int32_t y, const uint32_t* in)
    {
        switch (type) {
        case TTransformType::predictor:
            undoPredictor(y, in);
            break;
        case TTransformType::crossColor: {
            const uint32_t* blocks = blockRow(y);
            for (int32_t x = 0; x < width; ++x) {
                // The lowest byte scales green into red, the next one green into blue and the
                // third one red into blue.
                const uint32_t m = blocks[x >> bits];
                const uint32_t argb = in[x];
                const uint32_t green = argb >> 8;
                const int red = (channel(argb, 16) + colorDelta(m, green)) & 0xff;
                // Uses the restored red, not the coded one, so red has to be computed first.
                const int blue =
                    (channel(argb, 0) + colorDelta(m >> 8, green) + colorDelta(m >> 16, uint32_t(red))) & 0xff;
                row[size_t(x)] = (argb & 0xff00ff00u) | uint32_t(red) << 16 | uint32_t(blue);
            }
            break;
        }
        case TTransformType::subtractGreen:
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t green = in[x] >> 8 & 0xffu;
                // Green is added to red and blue; the zero bytes in the addend leave alpha and
                // green as they are.
                row[size_t(x)] = addPixels(in[x], green << 16 | green);
            }
            break;
        case TTransformType::colorIndexing: {
            // Indices are packed into the green byte, the first pixel in the lowest bits. With
            // bits = 2 each index has 2 bits, so pixel 5 is found in word 1 after a shift by 2.
            const int perWordBits = 8 >> bits;
            const uint32_t mask = (1u << perWordBits) - 1u;
            const int32_t lastOfWord = (1 << bits) - 1;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t packed = in[x >> bits] >> 8 & 0xffu;
                row[size_t(x)] = data[packed >> ((x & lastOfWord) * perWordBits) & mask];
            }
            break;
        }
        }
    }

    void undoPredictor(int32_t y, const uint32_t* in)
    {
        // The row given back last becomes the row above, so rows must be undone in order from 0
        // with none left out.
        row.swap(above);
        uint32_t* out = row.data();
        // The first row has nothing above it: its first pixel is predicted as opaque black and the
        // others from their left neighbour, whatever the stored modes say.
        if (y == 0) {
            out[0] = addPixels(in[0], kOpaqueBlack);
            for (int32_t x = 1; x < width; ++x)
                out[x] = addPixels(in[x], out[x - 1]);
            return;
        }
        const uint32_t* top = above.data();
        // The first column has no left neighbour and always takes the pixel above.
        out[0] = addPixels(in[0], top[0]);
        const uint32_t* modes = blockRow(y);
        for (int32_t x = 1; x < width; ++x) {
            // The last column has no pixel above and to the right, so it takes the first pixel of
            // the current row, which is already restored.
            const uint32_t topRight = x + 1 < width ? top[x + 1] : out[0];
            const int mode = int(modes[x >> bits] >> 8 & 0xfu);
            out[x] = addPixels(in[x], predict(mode, out[x - 1], top[x], topRight, top[x - 1]));
        }
    }
};

class TDecoder {
public:
    TDecoder(const uint8_t* data, size_t bytes) : in_(data, bytes) {}

    void decode(const TWebpLosslessHeader& header, bool opaque, const TWebpRowSink& sink)
    {
        in_.skip(8 * kHeaderBytes);
        int32_t codedWidth = header.width;
        bool seen[kTransformTypes] = {};
        // One bit before each transform says whether another follows. Each type may occur once,
        // which bounds the loop to four transforms.
        while (in_.read(1) != 0) {
            const auto type = TTransformType(in_.read(2));
            if (seen[int(type)])
                fail(TWebpLosslessFailure::malformed);
            seen[int(type)] = true;
            transforms_.push_back(readTransform(type, codedWidth, header.height));
            // A palette packs several pixels into a word, so whatever is read after it works on
            // the narrower rows: width 100 with 8 pixels a word becomes 13.
            if (type == TTransformType::colorIndexing)
                codedWidth = subSampled(codedWidth, transforms_.back().bits);
        }
        const TCoding coding = readCoding(codedWidth, header.height, true);
        if (in_.pastEnd())
            fail(TWebpLosslessFailure::cutShort);

        // Enough whole rows to hold what the farthest reference reaches, and the row being decoded.
        const int64_t reach = std::max(kLongestDistance, kShortCodeRows * codedWidth + kShortCodeRows);
        // For a coded width of 1000 the longest distance, 1048456, needs 1049 rows, and the row
        // being decoded makes it 1050. A lower picture is held whole.
        const int64_t rows = std::min<int64_t>(header.height, (reach + codedWidth - 1) / codedWidth + 1);
        std::vector<uint32_t> window(size_t(rows * codedWidth));
        std::vector<uint32_t> opaqueRow(opaque ? size_t(header.width) : 0u);
        decodePixels(coding, codedWidth, header.height, window, [&](int32_t y, const uint32_t* coded) {
            const uint32_t* row = coded;
            // The transform read last is undone first, and each one's output row is the input of
            // the next.
            for (auto t = transforms_.rbegin(); t != transforms_.rend(); ++t) {
                t->undo(y, row);
                row = t->row.data();
            }
            if (opaque) {
                // The alpha is forced in a separate buffer because row may point into the window
                // or into a predictor's row, and both are still read for later pixels.
                for (int32_t x = 0; x < header.width; ++x)
                    opaqueRow[size_t(x)] = row[x] | kOpaqueBlack;
                row = opaqueRow.data();
            }
            if (!sink(y, row))
                fail(TWebpLosslessFailure::stopped);
        });
    }

private:
    TTransform readTransform(TTransformType type, int32_t width, int32_t height)
    {
        TTransform t;
        t.type = type;
        t.width = width;
        switch (type) {
        case TTransformType::predictor:
        case TTransformType::crossColor:
            t.bits = int(in_.read(3)) + kBlockBitsBias;
            t.data = readSubImage(subSampled(width, t.bits), subSampled(height, t.bits));
            break;
        case TTransformType::subtractGreen:
            break;
        case TTransformType::colorIndexing: {
            const int colours = int(in_.read(8)) + 1;
            // Up to 2 colours pack 8 pixels into a byte, up to 4 pack 4 and up to 16 pack 2; more
            // colours take a whole byte each.
            t.bits = colours > 16 ? 0 : colours > 4 ? 1 : colours > 2 ? 2 : 3;
            std::vector<uint32_t> palette = readSubImage(colours, 1);
            // Each palette entry is stored as its difference from the one before, so they are
            // summed in ascending order.
            for (int i = 1; i < colours; ++i)
                palette[size_t(i)] = addPixels(palette[size_t(i)], palette[size_t(i - 1)]);
            // Indices past the palette give transparent black.
            palette.resize(size_t(kLiteralSymbols), 0u);
            // The table now has 256 entries, so an index of up to 8 bits stays inside it.
            t.data = std::move(palette);
            break;
        }
        }
        t.row.assign(size_t(width), 0u);
        if (type == TTransformType::predictor)
            t.above.assign(size_t(width), 0u);
        return t;
    }

    // Reads an image that has no transforms or group map of its own. Its window is the whole
    // image, so all pixels are still there at the end and nothing needs doing for each row.
    std::vector<uint32_t> readSubImage(int32_t w, int32_t h)
    {
        const TCoding coding = readCoding(w, h, false);
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        decodePixels(coding, w, h, pixels, [](int32_t, const uint32_t*) {});
        return pixels;
    }

    TCoding readCoding(int32_t w, int32_t h, bool withGroups)
    {
        TCoding coding;
        if (in_.read(1) != 0) {
            coding.cacheBits = int(in_.read(4));
            if (coding.cacheBits < 1 || coding.cacheBits > kMostCacheBits)
                fail(TWebpLosslessFailure::malformed);
        }
        uint32_t groupCount = 1;
        std::vector<int32_t> renumbered;
        // The flag bit is present only in the main picture, so it must not be read for a
        // sub-image.
        if (withGroups && in_.read(1) != 0) {
            coding.metaBits = int(in_.read(3)) + kBlockBitsBias;
            coding.metaWidth = subSampled(w, coding.metaBits);
            coding.meta = readSubImage(coding.metaWidth, subSampled(h, coding.metaBits));
            for (uint32_t& m : coding.meta) {
                // The group number lies in the red and green bytes, so it is at most 65535.
                m = m >> 8 & 0xffffu;
                groupCount = std::max(groupCount, m + 1u);
            }
            // Only the groups some block names are kept: a file may declare many and use few.
            renumbered.assign(groupCount, -1);
            int32_t used = 0;
            // Groups are numbered in order of first use: a map of 5, 0, 5 becomes 0, 1, 0 and
            // keeps two groups although six are declared.
            for (uint32_t& m : coding.meta) {
                if (renumbered[m] < 0)
                    renumbered[m] = used++;
                m = uint32_t(renumbered[m]);
            }
            coding.groups.resize(size_t(used));
        } else {
            coding.groups.resize(1);
        }
        const int cacheSize = coding.cacheBits != 0 ? 1 << coding.cacheBits : 0;
        const std::array<int, kGroupCodes> alphabets = {kLiteralSymbols + kLengthSymbols + cacheSize, kLiteralSymbols,
                                                        kLiteralSymbols, kLiteralSymbols, kDistanceSymbols};
        TPrefixCode unused;
        // The codes of unused groups still have to be read, since the bits of the next group start
        // after them. They all go into one scratch code that is overwritten each time.
        for (uint32_t g = 0; g < groupCount; ++g) {
            const int32_t into = renumbered.empty() ? int32_t(g) : renumbered[g];
            for (int c = 0; c < kGroupCodes; ++c)
                readCode(alphabets[size_t(c)], into >= 0 ? coding.groups[size_t(into)].codes[size_t(c)] : unused);
            if (in_.pastEnd())
                fail(TWebpLosslessFailure::cutShort);
        }
        return coding;
    }

    void readCode(int alphabet, TPrefixCode& code)
    {
        // The short form can name any symbol up to 255, even for the 40 distance symbols, so there
        // is always room for 256 lengths. build looks only at those inside the alphabet.
        std::vector<uint8_t> lengths(size_t(std::max(alphabet, kLiteralSymbols)), 0);
        if (in_.read(1) != 0) { // one or two symbols of 8 bits at most
            const int symbols = int(in_.read(1)) + 1;
            const int firstBits = in_.read(1) != 0 ? 8 : 1;
            lengths[in_.read(firstBits)] = 1;
            // Naming the same symbol twice leaves one symbol, which then costs no bits.
            if (symbols == 2)
                lengths[in_.read(8)] = 1;
        } else {
            std::array<uint8_t, kCodeLengthSymbols> lengthLengths{};
            const int count = int(in_.read(4)) + 4;
            for (int i = 0; i < count; ++i)
                lengthLengths[kCodeLengthOrder[size_t(i)]] = uint8_t(in_.read(3));
            TPrefixCode lengthCode;
            if (!lengthCode.build(lengthLengths.data(), kCodeLengthSymbols))
                fail(TWebpLosslessFailure::malformed);
            int lengthsToRead = alphabet;
            if (in_.read(1) != 0) {
                // The limit is a number of 2 to 16 bits. It counts the code-length symbols to
                // read, so a repeat uses up one of them however many lengths it fills.
                const int bits = 2 + 2 * int(in_.read(3));
                lengthsToRead = 2 + int(in_.read(bits));
                if (lengthsToRead > alphabet)
                    fail(TWebpLosslessFailure::malformed);
            }
            int symbol = 0;
            uint8_t previous = kInitialRepeatedLength;
            while (symbol < alphabet && lengthsToRead-- > 0) {
                const int len = lengthCode.read(in_);
                if (len < kFirstRepeatSymbol) {
                    lengths[size_t(symbol++)] = uint8_t(len);
                    if (len != 0)
                        previous = uint8_t(len);
                    continue;
                }
                const size_t slot = size_t(len - kFirstRepeatSymbol);
                const int repeat = int(in_.read(kRepeatExtraBits[slot])) + kRepeatOffsets[slot];
                // A repeat must end inside the alphabet; without this check the fill could run
                // past the end of lengths.
                if (symbol + repeat > alphabet)
                    fail(TWebpLosslessFailure::malformed);
                std::fill_n(lengths.begin() + symbol, repeat, len == kFirstRepeatSymbol ? previous : uint8_t(0));
                symbol += repeat;
            }
            if (in_.pastEnd())
                fail(TWebpLosslessFailure::cutShort);
        }
        // Zeros supplied past the end can also produce an impossible code, so running out of data
        // is reported ahead of malformed data.
        if (!code.build(lengths.data(), alphabet))
            fail(in_.pastEnd() ? TWebpLosslessFailure::cutShort : TWebpLosslessFailure::malformed);
    }

    // Serves copy lengths as well as distance codes. Symbols 0 to 3 mean 1 to 4; above that a
    // symbol gives the top two bits and the number of extra bits. Symbol 10 has 4 extra bits and
    // an offset of 32, so it covers 33 to 48.
    int32_t copyDistance(int symbol)
    {
        if (symbol < 4)
            return symbol + 1;
        const int extra = (symbol - 2) >> 1;
        const int32_t offset = (2 + (symbol & 1)) << extra;
        return offset + int32_t(in_.read(extra)) + 1;
    }

    static int64_t planeDistance(int32_t width, int32_t code)
    {
        // Codes above 120 are plain distances, 121 meaning 1. Code 4 is one column right and one
        // row up, which at width 100 is 99 pixels back. In very narrow images such a place can
        // come out at 0 or below, hence the minimum of 1.
        if (code > kPlaneCodes)
            return code - kPlaneCodes;
        const int8_t* place = kPlaneOffsets[code - 1];
        return std::max<int64_t>(1, place[0] + int64_t(place[1]) * width);
    }

    // Decodes w x h pixels into the window (whole rows, reused from its start once full), handing on
    // each row as it is whole.
    template <class RowDone>
    void decodePixels(const TCoding& coding, int32_t w, int32_t h, std::vector<uint32_t>& window, RowDone&& rowDone)
    {
        const int64_t total = int64_t(w) * h;
        const auto capacity = int64_t(window.size());
        std::vector<uint32_t> cache(coding.cacheBits != 0 ? size_t(1) << coding.cacheBits : 0u);
        // This is 32 when there is no cache, a shift that would be undefined; put and the cache
        // lookup use it only when the cache exists.
        const int cacheShift = 32 - coding.cacheBits;
        // The mask finds the pixels where a block begins. With a single group it is -1, which
        // matches only x = 0.
        const int32_t metaMask = coding.metaBits != 0 ? (1 << coding.metaBits) - 1 : -1;
        uint32_t* pixels = window.data();
        int64_t pos = 0;   // pixels decoded
        int64_t at = 0;    // where the next one goes in the window
        int64_t rowAt = 0; // where the row being decoded starts in the window
        int32_t x = 0;
        int32_t y = 0;
        const TCodeGroup* group = &coding.groups[0];
        const auto groupAt = [&] {
            if (coding.metaBits != 0)
                group = &coding.groups[coding.meta[size_t((y >> coding.metaBits) * coding.metaWidth
                                                          + (x >> coding.metaBits))]];
        };
        // Every pixel, whether literal, copied or cached, goes through here, so the window, the
        // cache and the position stay in step.
        const auto put = [&](uint32_t argb) {
            pixels[at] = argb;
            if (!cache.empty())
                cache[(argb * kCacheHashMultiplier) >> cacheShift] = argb;
            ++pos;
            // The window holds whole rows, so it wraps only at the end of a row and each row
            // handed on lies in one piece.
            if (++at == capacity)
                at = 0;
            if (++x == w) {
                // Checked before the row is handed on, so that a row made of zeros read past the
                // end does not reach the sink.
                if (in_.pastEnd())
                    fail(TWebpLosslessFailure::cutShort);
                rowDone(y, pixels + rowAt);
                rowAt = at;
                x = 0;
                ++y;
            }
        };
        groupAt();
        while (pos < total) {
            if ((x & metaMask) == 0)
                groupAt();
            const int green = group->codes[0].read(in_);
            if (green < kLiteralSymbols) {
                // The stream order is green, red, blue, alpha; separate statements keep the reads
                // in that order.
                const auto red = uint32_t(group->codes[1].read(in_));
                const auto blue = uint32_t(group->codes[2].read(in_));
                const auto alpha = uint32_t(group->codes[3].read(in_));
                put(alpha << 24 | red << 16 | uint32_t(green) << 8 | blue);
            } else if (green < kLiteralSymbols + kLengthSymbols) {
                const int64_t length = copyDistance(green - kLiteralSymbols);
                const int64_t distance = planeDistance(w, copyDistance(group->codes[4].read(in_)));
                if (in_.pastEnd())
                    fail(TWebpLosslessFailure::cutShort);
                // A copy may not start before the first pixel or run past the last one, and the
                // distance must be shorter than the window for the wrap below to be right.
                if (distance > pos || length > total - pos || distance >= capacity)
                    fail(TWebpLosslessFailure::malformed);
                int64_t from = at - distance;
                if (from < 0)
                    from += capacity;
                // Copied one pixel at a time because source and target may overlap: a distance of
                // 1 repeats the last pixel for the whole length.
                for (int64_t i = 0; i < length; ++i) {
                    const uint32_t argb = pixels[from];
                    if (++from == capacity)
                        from = 0;
                    put(argb);
                }
                // A copy can end in the middle of another block, where the test at the top of the
                // loop would not select its group. After the last pixel y lies below the map, so
                // nothing is looked up.
                if (pos < total)
                    groupAt();
            } else {
                // The green alphabet ends with the cache entries, so the index is within the
                // cache.
                put(cache[size_t(green - kLiteralSymbols - kLengthSymbols)]);
            }
        }
    }

    TBitReader in_;
    std::vector<TTransform> transforms_;
};

} // namespace

bool readWebpLosslessHeader(const uint8_t* data, size_t bytes, TWebpLosslessHeader& header)
{
    if (bytes < size_t(kHeaderBytes) || data[0] != kSignature)
        return false;
    const uint32_t bits =
        uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 24;
    constexpr uint32_t sideMask = (1u << kSideBits) - 1u;
    // Sides are stored less one, so they range from 1 to 16384.
    header.width = int32_t(bits & sideMask) + 1;
    header.height = int32_t(bits >> kSideBits & sideMask) + 1;
    header.alphaUsed = (bits >> (2 * kSideBits) & 1u) != 0;
    // The fields are already filled in when a nonzero version makes this false.
    return bits >> (32 - kVersionBits) == 0;
}

TWebpLosslessFailure decodeWebpLossless(const uint8_t* data, size_t bytes, bool opaque, const TWebpRowSink& sink)
{
    TWebpLosslessHeader header;
    if (!readWebpLosslessHeader(data, bytes, header))
        return TWebpLosslessFailure::malformed;
    try {
        // Rows go to the sink as they are decoded, so it may already have received some when a
        // failure is returned. An exception from the sink other than the two types caught here
        // reaches the caller.
        TDecoder(data, bytes).decode(header, opaque, sink);
    } catch (const TFailed& failed) {
        return failed.why;
    } catch (const std::bad_alloc&) {
        return TWebpLosslessFailure::noMemory;
    }
    return TWebpLosslessFailure::none;
}

} // namespace tolv
