#include "engine/page/text_style.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/image/image32.h"
#include "engine/base/utf_convert.h"

namespace tolv {

namespace {

// Text larger than this many pixels a character is set at this size: the style comes from
// files, and a size beyond any page must not ask for a page-sized glyph.
constexpr double textStyleMaxPixels = 4096.0;
// Images beyond this side are not made; such text does not fit a page either.
constexpr int64_t textStyleMaxSide = 32768;

// The font file that fontconfig picks for the family and style; false when there is none.
bool textStyleFontFile(const TTextStyle& style, std::string& file, int& index)
{
    // A configuration of our own, released afterwards: the process-wide one is never freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) {
        FcConfigDestroy(config);
        return false;
    }
    if (!style.fontName.empty()) {
        const std::string family = utf16ToUtf8(style.fontName);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        FcConfigDestroy(config);
        return false;
    }
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (found) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    FcPatternDestroy(match);
    FcConfigDestroy(config);
    return found;
}

// The code points of a UTF-16 line; an unpaired surrogate stands for itself.
char32_t textStyleNextCodePoint(const std::u16string& line, size_t& i)
{
    const char16_t c = line[i++];
    if (c >= 0xD800 && c < 0xDC00 && i < line.size() && line[i] >= 0xDC00 && line[i] < 0xE000)
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(line[i++]) - 0xDC00);
    return c;
}

// The FreeType library and face of one render, released together.
struct TTextStyleFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~TTextStyleFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Walks the glyphs of every line: measures when target is null, draws otherwise. Returns the
// widest line in pixels.
int64_t textStyleLayout(const TTextStyle& style, FT_Face face, int32_t lineStep, int32_t margin, CImage32* target)
{
    const int32_t ascent = int32_t(face->size->metrics.ascender >> 6);
    const uint32_t colour = style.color | 0xff000000u;
    const uint32_t alpha = style.color >> 24;
    int64_t widest = 0;
    for (size_t row = 0; row < style.lines.size(); ++row) {
        const std::u16string& line = style.lines[row];
        int64_t penX = 0;
        const int64_t baseline = int64_t(row) * lineStep + ascent;
        for (size_t i = 0; i < line.size();) {
            const char32_t code = textStyleNextCodePoint(line, i);
            if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            if (target) {
                const FT_Bitmap& bitmap = glyph->bitmap;
                const int64_t left = penX + glyph->bitmap_left;
                const int64_t top = baseline - glyph->bitmap_top;
                for (unsigned y = 0; y < bitmap.rows; ++y)
                    for (unsigned x = 0; x < bitmap.width; ++x) {
                        uint8_t cover = bitmap.buffer[y * bitmap.pitch + x];
                        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                            cover = (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                        if (cover)
                            target->blendPixel(int32_t(left + x), int32_t(top + y), colour,
                                               uint8_t(cover * alpha / 255));
                    }
            }
            penX += (glyph->advance.x >> 6) + margin;
        }
        widest = std::max(widest, penX - (line.empty() ? 0 : margin));
    }
    return widest;
}

} // namespace

bool TTextStyle::render(CImage32& target, int32_t dpi) const
{
    // Until the text is set the target is a single transparent pixel, which layers ignore.
    target.resize(1, 1);
    target.fill(0);
    if (lines.empty() || dpi <= 0)
        return false;
    const double unit = sizeUnit == 1 ? 1.0 : dpi / 72.0;
    const double pixels = std::clamp(charSize * unit, 1.0, textStyleMaxPixels);
    std::string file;
    int index = 0;
    if (!textStyleFontFile(*this, file, index))
        return false;
    TTextStyleFace font;
    if (FT_Init_FreeType(&font.library) != 0 || FT_New_Face(font.library, file.c_str(), index, &font.face) != 0
        || FT_Set_Pixel_Sizes(font.face, 0, FT_UInt(std::lround(pixels))) != 0)
        return false;
    const auto margin = int32_t(std::clamp(charMargin * unit, -pixels, pixels));
    const int32_t lineHeight = int32_t((font.face->size->metrics.ascender - font.face->size->metrics.descender) >> 6);
    const int32_t lineStep = std::max(1, lineHeight + int32_t(std::clamp(lineMargin * unit, -pixels, pixels)));
    const int64_t width = textStyleLayout(*this, font.face, lineStep, margin, nullptr);
    const int64_t height = int64_t(lines.size() - 1) * lineStep + lineHeight;
    if (width <= 0 || height <= 0 || width > textStyleMaxSide || height > textStyleMaxSide)
        return false;
    if (!target.resize(int32_t(width), int32_t(height))) {
        target.resize(1, 1);
        target.fill(0);
        return false;
    }
    target.fill(0);
    textStyleLayout(*this, font.face, lineStep, margin, &target);
    return true;
}

} // namespace tolv
