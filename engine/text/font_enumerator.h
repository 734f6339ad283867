#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

// Character sets a font family is listed under.
inline constexpr uint8_t kCharsetAnsi = 0;
inline constexpr uint8_t kCharsetShiftJis = 128;

// One listed font family and the character set it was listed under.
struct TFontDescription {
    std::u16string family;
    uint8_t charset = kCharsetAnsi;
};

// The installed outline font families (TrueType and OpenType) for the native text engine, read
// from fontconfig. Each pass lists every family covering its character set once, sorted by
// name: Japanese-capable families under the Shift-JIS set when asked for, each with its column
// face "@" + name, then the families covering Latin text. A family covering both stands in both
// passes. Bitmap and Type 1 fonts are not listed.
class CFontEnumerator {
public:
    // Empties the lists and enumerates again.
    void enumerate(bool shiftJisFirst);

    int32_t count() const { return int32_t(families_.size()); }
    // Empty outside the count.
    std::u16string familyName(int32_t index) const;
    const std::vector<TFontDescription>& descriptions() const { return descriptions_; }
    // The family fontconfig picks for Japanese sans-serif text; empty when it picks none.
    static std::u16string japaneseSansSerif();

private:
    void collect(const std::u16string& family, uint8_t charset);

    std::vector<TFontDescription> descriptions_;
    std::vector<std::u16string> families_;
};

} // namespace tolv
