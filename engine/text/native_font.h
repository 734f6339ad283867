#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tolv {

// One font of the native engine at one cell height: the family's face found through fontconfig
// and drawn by FreeType, one UTF-16 code unit at a time, each character's cell drawn with its
// top-left at the given point. A face named with a leading "@" is the family's column face: its
// full-width characters lie on their side, so that a text turned a quarter clockwise afterwards
// stands upright. A style the installed files do not offer (bold, italic) is made from the
// regular face.
class CNativeFont {
public:
    // Where a drawn run of pixels goes: the run's first position, its coverages (255 full, 0 for
    // none) and its length. A glyph comes a row at a time, so the target's work is a loop over a
    // row instead of a call for every pixel.
    using Plot = std::function<void(int32_t x, int32_t y, const uint8_t* coverage, int32_t count)>;

    CNativeFont();
    ~CNativeFont();
    CNativeFont(const CNativeFont&) = delete;
    CNativeFont& operator=(const CNativeFont&) = delete;

    // Opens the family at the cell height in pixels; false, with no font, when the family has no
    // face at all.
    bool select(const std::u16string& family, int32_t cellHeight, bool bold, bool italic, bool underline,
                bool strikeOut, bool antiAlias);
    bool isSelected() const;
    // The cell height of a line (ascent plus descent).
    int32_t lineHeight() const;
    // The advance of the code unit at index i of the text (a surrogate pair advances on its
    // first unit and not on its second).
    int32_t advance(const std::u16string& text, size_t i);
    // Draws the code unit's glyph with its cell's top-left at (x, y).
    void draw(const std::u16string& text, size_t i, int32_t x, int32_t y, const Plot& plot);

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// Forgets the fonts found so far, so that the next look-ups see the installed fonts as they are
// now; the enumeration calls it.
void reloadNativeFonts();

} // namespace tolv
