#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// Number texts written into files; they never depend on the user's locale.

// Plain decimal, "-" for negative values.
std::string intToString(int value);
std::u16string intToWString(int value);

// Uppercase hexadecimal padded with zeros to at least digits characters (at most 32).
std::string hexString(uint32_t value, int digits);
// Reads hexadecimal digits of either case; a character that is not a digit counts as the digit 1.
uint32_t hexToInt(const std::string& text);
// Two lowercase digits per byte, high nibble first.
std::string byteToHex(uint8_t byte);
std::string bytesToHex(const uint8_t* data, int64_t length);

// Six significant digits, trailing zeros removed, exponent form for very large or small magnitudes.
std::string formatDouble(double value);
// The shortest fixed-point text with at most n decimals that shows the value exactly, else n decimals;
// a value within a tenth of the last decimal of an integer is written as that integer.
std::string doubleToString(double value, int n);
std::u16string doubleToWString(double value, int n);

} // namespace tolv
