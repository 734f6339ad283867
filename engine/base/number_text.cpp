/*
 * Turns integers, bytes and doubles into ASCII text and reads hexadecimal back. Text made through
 * a stream uses the classic locale, so the decimal point stays a point whatever locale the program
 * has set. The wide versions build the narrow text first and widen it, so both forms hold the same
 * characters.
 */
#include "engine/base/number_text.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace tolv {

namespace {

// Each char becomes one UTF-16 unit, which is right for ASCII; the number texts passed in here are
// ASCII.
std::u16string numberTextWiden(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::ostringstream numberTextStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

std::string numberTextFixed(double value, int decimals)
{
    std::ostringstream stream = numberTextStream();
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.precision(decimals > 0 ? decimals : 0);
    stream << value;
    return stream.str();
}

// The integer text of a truncated value; beyond the int range, its full digits rather than a wrapped int.
std::string numberTextTruncated(double value)
{
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. Going through int also drops the sign of a negative zero: -0.05 gives 0, not -0.
    const double whole = std::trunc(value);
    if (whole >= -2147483648.0 && whole <= 2147483647.0)
        return intToString(static_cast<int>(whole));
    return numberTextFixed(whole, 0);
}

} // namespace

std::string intToString(int value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d", value);
    text[sizeof text - 1] = 0;
    return text;
}

std::u16string intToWString(int value)
{
    return numberTextWiden(intToString(value));
}

std::string hexString(uint32_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    digits = digits > 32 ? 32 : digits;
    std::string text;
    // Runs at least once, so 0 still gives a digit. 0x1A with 4 digits grows as A, 1A and is then
    // padded to 001A; a value longer than digits is not cut.
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

uint32_t hexToInt(const std::string& text)
{
    uint32_t value = 0;
    for (char c : text) {
        uint32_t digit = 1;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        // Unsigned arithmetic wraps, so the last eight digits of a longer text remain. 1G reads as
        // 0x11, which is 17, and an empty text as 0.
        value = value * 16 + digit;
    }
    return value;
}

std::string byteToHex(uint8_t byte)
{
    static const char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string bytesToHex(const uint8_t* data, int64_t length)
{
    std::string text;
    if (!data || length <= 0)
        return text;
    text.reserve(static_cast<size_t>(length) * 2);
    for (int64_t i = 0; i < length; ++i)
        text += byteToHex(data[i]);
    return text;
}

std::string formatDouble(double value)
{
    std::ostringstream stream = numberTextStream();
    stream << value;
    return stream.str();
}

std::string doubleToString(double value, int n)
{
    // The distance to the integer on the zero side, compared with eps, which becomes 10 to the
    // power -(n + 1). With n = 2, 2.0004 lies less than 0.001 away and gives 2. A negative n
    // leaves eps at 1, so a finite value is truncated.
    const double fraction = std::fabs(value - std::trunc(value));
    double eps = 1.0;
    if (n >= 0) {
        for (int i = 0; i <= n; ++i)
            eps *= 0.1;
    }
    if (eps > fraction)
        return numberTextTruncated(value);
    double p = 10.0;
    // Tries 1 to n - 1 decimals and stops at the first power of ten that makes the value whole:
    // 0.25 with n = 4 scales to 2.5, then 25, so two decimals are written.
    for (int i = 0; i + 1 < n; ++i) {
        const double scaled = p * value;
        if (!std::isfinite(scaled))
            break;
        if (scaled - std::trunc(scaled) == 0.0)
            return numberTextFixed(value, i + 1);
        p *= 10.0;
    }
    return numberTextFixed(value, n);
}

std::u16string doubleToWString(double value, int n)
{
    return numberTextWiden(doubleToString(value, n));
}

} // namespace tolv
