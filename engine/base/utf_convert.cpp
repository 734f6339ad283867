/*
 * Converts text between UTF-16 and UTF-8 and swaps UTF-16 units between host and network byte
 * order. Both decoders hold a high surrogate back until its low half arrives, then join the two
 * into one code point. The big-endian functions with UTF-8 on one side chain the two steps, so
 * that decoding and encoding work on units in host order.
 */
#include "engine/base/utf_convert.h"

#include <arpa/inet.h>
#include <cstdint>

namespace tolv {

namespace {

// 0 can mark "none pending" because it is not a surrogate value.
constexpr uint32_t kUtfNoSurrogate = 0;

bool utfIsHigh(uint32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDBFF;
}

bool utfIsLow(uint32_t cp)
{
    return cp >= 0xDC00 && cp <= 0xDFFF;
}

uint32_t utfJoin(uint32_t high, uint32_t low)
{
    // Each half carries ten bits: D83D and DE00 give 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 is
    // U+1F600.
    return (((high & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
}

// The lead byte holds the top bits, each following byte six more: U+00E9 becomes C3 A9. A value
// above 0x10FFFF appends nothing.
void utfAppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Collects decoded code points into UTF-16, pairing surrogates that came in UTF-8 form.
struct TUtf16Writer {
    std::u16string out;
    uint32_t pendingHigh = kUtfNoSurrogate;

    void put(uint32_t cp)
    {
        if (utfIsHigh(cp)) {
            // A second high surrogate in a row clears the pending one and is not kept itself.
            pendingHigh = pendingHigh == kUtfNoSurrogate ? cp : kUtfNoSurrogate;
            return;
        }
        if (utfIsLow(cp)) {
            if (pendingHigh == kUtfNoSurrogate)
                return;
            cp = utfJoin(pendingHigh, cp);
            pendingHigh = kUtfNoSurrogate;
        }
        // Four UTF-8 bytes can carry values up to 0x1FFFFF, more than UTF-16 can express.
        if (cp > 0x10FFFF)
            return;
        if (cp > 0xFFFF) {
            out += static_cast<char16_t>(0xD800 | (((cp - 0x10000) >> 10) & 0x3FF));
            // No subtraction is needed here, as 0x10000 has no bits among the low ten.
            out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
};

} // namespace

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // A starting size only: a unit can need up to three bytes, and the string then grows.
    out.reserve(text.size());
    uint32_t pendingHigh = kUtfNoSurrogate;
    for (char16_t unit : text) {
        const uint32_t u = unit;
        if (utfIsHigh(u)) {
            pendingHigh = pendingHigh == kUtfNoSurrogate ? u : kUtfNoSurrogate;
        } else if (utfIsLow(u)) {
            if (pendingHigh != kUtfNoSurrogate) {
                utfAppendUtf8(out, utfJoin(pendingHigh, u));
                pendingHigh = kUtfNoSurrogate;
            }
        } else {
            utfAppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    TUtf16Writer writer;
    // Enough for the whole result, since no byte yields more than one unit.
    writer.out.reserve(text.size());
    // Continuation bytes still to come. A text that ends while this is above 0 loses its
    // unfinished character, because put runs only at 0.
    int expected = 0;
    uint32_t bits = 0;
    for (char c : text) {
        const uint32_t b = static_cast<uint8_t>(c);
        if (expected > 0) {
            if ((b & 0xC0) == 0x80) {
                // E2 82 AC runs through 0x2 and 0x82 to 0x20AC.
                bits = bits << 6 | (b & 0x3F);
                if (--expected == 0)
                    writer.put(bits);
            } else {
                // The broken sequence and the byte that broke it are both lost.
                expected = 0;
                bits = 0;
                writer.pendingHigh = kUtfNoSurrogate;
            }
        } else if (b < 0x80) {
            writer.put(b);
        } else if ((b & 0xE0) == 0xC0) {
            expected = 1;
            bits = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            expected = 2;
            bits = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            expected = 3;
            bits = b & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up.
            bits = 0;
            writer.pendingHigh = kUtfNoSurrogate;
        }
    }
    // A member of a local is not moved implicitly on return, so without std::move the string would
    // be copied.
    return std::move(writer.out);
}

char16_t utf16FromBigEndian(char16_t unit)
{
    // ntohs swaps the bytes on a little-endian machine and changes nothing on a big-endian one.
    return static_cast<char16_t>(ntohs(unit));
}

char16_t utf16ToBigEndian(char16_t unit)
{
    return static_cast<char16_t>(htons(unit));
}

void utf16FromBigEndian(char16_t* units, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        units[i] = utf16FromBigEndian(units[i]);
}

void utf16ToBigEndian(char16_t* units, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        units[i] = utf16ToBigEndian(units[i]);
}

// Works on a copy, so the caller's text keeps its byte order.
std::u16string utf16FromBigEndian(std::u16string_view text)
{
    std::u16string out(text);
    utf16FromBigEndian(out.data(), out.size());
    return out;
}

std::u16string utf16ToBigEndian(std::u16string_view text)
{
    std::u16string out(text);
    utf16ToBigEndian(out.data(), out.size());
    return out;
}

std::string utf8FromBigEndianUtf16(std::u16string_view text)
{
    // Host order first: the surrogate tests in utf16ToUtf8 compare unit values.
    return utf16ToUtf8(utf16FromBigEndian(text));
}

std::u16string bigEndianUtf16FromUtf8(std::string_view text)
{
    return utf16ToBigEndian(utf8ToUtf16(text));
}

} // namespace tolv
