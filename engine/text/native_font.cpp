#include "engine/text/native_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "engine/base/utf_convert.h"

namespace tolv {

namespace {

// The slant given to a regular face when the family has no italic one.
constexpr FT_Fixed nativeItalicShear = 0x3333; // 0.2 in 16.16
// The strike-out bar sits this part of the ascent above the baseline.
constexpr double nativeStrikeRise = 0.3;
// FreeType's 26.6 fixed point.
constexpr int nativeSubpixelBits = 6;

// The file and face index fontconfig picked for one family and style, and whether that face
// already is bold and italic.
struct TNativeMatch {
    std::string file;
    int index = 0;
    bool isBold = false;
    bool isItalic = false;
};

// Process-wide FreeType state and the faces fontconfig picked. Used on the GUI thread only; the
// faces stay open until the program ends (or the fonts are reloaded), as the fonts of the system
// would. No fontconfig configuration is kept: one kept alive holds memory fontconfig never gives
// back, so each new look-up loads its own and releases it.
struct TNativeFonts {
    FT_Library library = nullptr;
    std::map<std::tuple<std::u16string, bool, bool>, TNativeMatch> matches;
    std::map<std::pair<std::string, int>, FT_Face> faces;

    void closeAll()
    {
        for (auto& [key, face] : faces)
            FT_Done_Face(face);
        faces.clear();
        matches.clear();
    }
};

TNativeFonts& nativeFonts()
{
    static TNativeFonts* fonts = new TNativeFonts;
    return *fonts;
}

bool nativeMatch(const std::u16string& family, bool bold, bool italic, TNativeMatch& out)
{
    TNativeFonts& fonts = nativeFonts();
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = fonts.matches.find(key); it != fonts.matches.end()) {
        out = it->second;
        return !out.file.empty();
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    TNativeMatch match;
    FcPattern* pattern = config ? FcPatternCreate() : nullptr;
    if (pattern) {
        const std::string name = utf16ToUtf8(family);
        if (!name.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (found) {
            FcChar8* path = nullptr;
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) {
                match.file = reinterpret_cast<const char*>(path);
                if (FcPatternGetInteger(found, FC_INDEX, 0, &match.index) != FcResultMatch)
                    match.index = 0;
                FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
                FcPatternGetInteger(found, FC_SLANT, 0, &slant);
                match.isBold = weight >= FC_WEIGHT_DEMIBOLD;
                match.isItalic = slant != FC_SLANT_ROMAN;
            }
            FcPatternDestroy(found);
        }
    }
    if (config)
        FcConfigDestroy(config);
    fonts.matches[key] = match;
    out = match;
    return !match.file.empty();
}

FT_Face nativeFace(const TNativeMatch& match)
{
    TNativeFonts& fonts = nativeFonts();
    if (!fonts.library && FT_Init_FreeType(&fonts.library) != 0) {
        fonts.library = nullptr;
        return nullptr;
    }
    const auto key = std::make_pair(match.file, match.index);
    if (auto it = fonts.faces.find(key); it != fonts.faces.end())
        return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(fonts.library, match.file.c_str(), match.index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face)
            FT_Done_Face(face);
        face = nullptr;
    }
    if (face)
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    fonts.faces[key] = face;
    return face;
}

// Characters a column face turns on their side: the wide scripts and forms of East Asia.
bool nativeIsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

int32_t nativeCeil(FT_Pos value)
{
    return int32_t((value + (1 << nativeSubpixelBits) - 1) >> nativeSubpixelBits);
}

} // namespace

struct CNativeFont::TState {
    FT_Face face = nullptr;
    bool column = false;
    bool embolden = false;
    bool slant = false;
    bool underline = false;
    bool strikeOut = false;
    bool antiAlias = true;
    int32_t cellHeight = 1;
    int32_t ascent = 0;
    int32_t height = 0;
    int32_t underlineTop = 0;
    int32_t strikeTop = 0;
    int32_t barThickness = 1;

    // A rendered glyph as draw needs it: its bitmap's offsets from the pen point, its coverage a
    // byte a pixel (255 full), and the vertical advance a turned glyph is centred by.
    struct TGlyph {
        bool drawn = false;
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t rows = 0;
        int32_t upright = 0;
        std::vector<uint8_t> coverage;
    };
    // Each code point is loaded once per selection: a paragraph repeats a few dozen characters,
    // and the advance alone is asked for when measuring, placing and drawing.
    std::unordered_map<char32_t, int32_t> advances;
    std::unordered_map<char32_t, TGlyph> glyphs;

    // The code point at index i: a surrogate pair is read whole on its first unit; its second unit
    // stands for nothing (0).
    static char32_t codePoint(const std::u16string& text, size_t i)
    {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
        if (c >= 0xDC00 && c < 0xE000 && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00)
            return 0;
        return c;
    }

    // Loads and renders the glyph with the face's size, the made-up bold and slant, and the turn
    // of column faces; false when the face has no outline for it.
    bool load(char32_t code, bool turned)
    {
        FT_Matrix m{0x10000, slant ? nativeItalicShear : 0, 0, 0x10000};
        if (turned) // a quarter turn anticlockwise: (x, y) -> (-y, x)
            m = FT_Matrix{-m.yx, -m.yy, m.xx, m.xy};
        FT_Set_Transform(face, &m, nullptr);
        const FT_Int32 flags = antiAlias ? FT_LOAD_DEFAULT : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        if (FT_Load_Char(face, code, flags | FT_LOAD_NO_BITMAP) != 0)
            return false;
        if (embolden)
            FT_GlyphSlot_Embolden(face->glyph);
        return FT_Render_Glyph(face->glyph, antiAlias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0;
    }

    // The code point's glyph, rendered on first use.
    const TGlyph& glyph(char32_t code, bool turned)
    {
        const auto found = glyphs.find(code);
        if (found != glyphs.end())
            return found->second;
        TGlyph& made = glyphs[code];
        if (!load(code, turned))
            return made;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        made.drawn = true;
        made.left = slot->bitmap_left;
        made.top = slot->bitmap_top;
        made.width = int32_t(bitmap.width);
        made.rows = int32_t(bitmap.rows);
        made.upright = int32_t(slot->advance.y >> nativeSubpixelBits);
        made.coverage.resize(size_t(bitmap.width) * bitmap.rows);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            uint8_t* out = made.coverage.data() + size_t(row) * bitmap.width;
            for (unsigned col = 0; col < bitmap.width; ++col)
                out[col] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0)
                                                                   : line[col];
        }
        return made;
    }
};

CNativeFont::CNativeFont() : state_(std::make_unique<TState>())
{
}

CNativeFont::~CNativeFont() = default;

bool CNativeFont::select(const std::u16string& family, int32_t cellHeight, bool bold, bool italic, bool underline,
                         bool strikeOut, bool antiAlias)
{
    TState& s = *state_;
    s = TState();
    s.column = !family.empty() && family.front() == u'@';
    const std::u16string name = s.column ? family.substr(1) : family;
    TNativeMatch match;
    if (!nativeMatch(name, bold, italic, match))
        return false;
    FT_Face face = nativeFace(match);
    if (!face)
        return false;
    s.cellHeight = std::max(1, cellHeight);
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, FT_Long(s.cellHeight) << nativeSubpixelBits, 0, 0};
    if (FT_Request_Size(face, &request) != 0)
        return false;
    s.face = face;
    s.embolden = bold && !match.isBold;
    s.slant = italic && !match.isItalic;
    s.underline = underline;
    s.strikeOut = strikeOut;
    s.antiAlias = antiAlias;
    s.ascent = nativeCeil(face->size->metrics.ascender);
    s.height = std::max(1, s.ascent + nativeCeil(-face->size->metrics.descender));
    const FT_Fixed scale = face->size->metrics.y_scale;
    s.barThickness = std::max(1, nativeCeil(FT_MulFix(face->underline_thickness, scale)));
    s.underlineTop = s.ascent - int32_t(FT_MulFix(face->underline_position, scale) >> nativeSubpixelBits);
    s.strikeTop = s.ascent - int32_t(std::lround(s.ascent * nativeStrikeRise));
    return true;
}

bool CNativeFont::isSelected() const
{
    return state_->face != nullptr;
}

int32_t CNativeFont::lineHeight() const
{
    return state_->height;
}

int32_t CNativeFont::advance(const std::u16string& text, size_t i)
{
    TState& s = *state_;
    const char32_t code = TState::codePoint(text, i);
    if (!s.face || code == 0)
        return 0;
    if (s.column && nativeIsWide(code))
        return s.height;
    const auto found = s.advances.find(code);
    if (found != s.advances.end())
        return found->second;
    int32_t& value = s.advances[code];
    FT_Set_Transform(s.face, nullptr, nullptr);
    const FT_Int32 flags = s.antiAlias ? FT_LOAD_DEFAULT : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    if (FT_Load_Char(s.face, code, flags | FT_LOAD_NO_BITMAP) != 0)
        return value;
    if (s.embolden)
        FT_GlyphSlot_Embolden(s.face->glyph);
    value = int32_t((s.face->glyph->advance.x + (1 << (nativeSubpixelBits - 1))) >> nativeSubpixelBits);
    return value;
}

void CNativeFont::draw(const std::u16string& text, size_t i, int32_t x, int32_t y, const Plot& plot)
{
    TState& s = *state_;
    const char32_t code = TState::codePoint(text, i);
    if (!s.face || code == 0)
        return;
    const bool turned = s.column && nativeIsWide(code);
    const int32_t width = advance(text, i);
    const TState::TGlyph& glyph = s.glyph(code, turned);
    if (glyph.drawn) {
        // The pen point: on the baseline for upright glyphs; for turned ones the point that puts
        // the turned cell (ascent left of the point) inside the character's square.
        int32_t penX = x;
        int32_t penY = y + s.ascent;
        if (turned) {
            penX = x + s.ascent;
            penY = y + (s.height + glyph.upright) / 2;
        }
        const int32_t left = penX + glyph.left;
        const int32_t top = penY - glyph.top;
        for (int32_t row = 0; row < glyph.rows; ++row)
            plot(left, top + row, glyph.coverage.data() + size_t(row) * size_t(glyph.width), glyph.width);
    }
    const auto bar = [&](int32_t barTop) {
        if (width <= 0)
            return;
        const std::vector<uint8_t> full(size_t(width), 255);
        for (int32_t by = barTop; by < barTop + s.barThickness; ++by)
            plot(x, y + by, full.data(), width);
    };
    if (s.underline)
        bar(std::min(s.underlineTop, s.height - s.barThickness));
    if (s.strikeOut)
        bar(s.strikeTop);
}

void reloadNativeFonts()
{
    nativeFonts().closeAll();
}

} // namespace tolv
