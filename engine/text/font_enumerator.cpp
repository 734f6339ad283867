/*
 * Lists fontconfig's outline fonts by the language they cover and keeps the result in two parallel
 * lists, one of names with their character set and one of bare names. enumerate empties both,
 * makes a Japanese pass when asked and then a Latin one, and hands each name to collect. The
 * sans-serif look-up leaves the lists alone and asks fontconfig's matcher instead. Both load a
 * configuration of their own and release it.
 */
#include "engine/text/font_enumerator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "engine/base/utf_convert.h"

namespace tolv {

namespace {

// The outline formats FreeType renders as the native engine's faces; bitmap and Type 1 fonts
// are left out like the raster fonts of other systems.
bool fontListHasOutline(FcPattern* font)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return false;
    const char* f = reinterpret_cast<const char*>(format);
    return std::strcmp(f, "TrueType") == 0 || std::strcmp(f, "CFF") == 0;
}

// A family carries its names in several languages; the English one is the stable key.
std::u16string fontListFamilyName(FcPattern* font)
{
    // The strings fontconfig hands out belong to the pattern and are not freed here; the returned
    // name is a copy, so it outlives the pattern.
    FcChar8* first = nullptr;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (i == 0)
            first = name;
        FcChar8* lang = nullptr;
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch
            && std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            return utf8ToUtf16(reinterpret_cast<const char*>(name));
    }
    // Without an English name the first one stands in, whatever its language; a pattern with no
    // family gives an empty text, which the listing skips.
    return first ? utf8ToUtf16(reinterpret_cast<const char*>(first)) : std::u16string();
}

std::vector<std::u16string> fontListFamilies(FcConfig* config, const char* language)
{
    std::vector<std::u16string> names;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = nullptr;
    // Each step runs only if those before it succeeded; after a failure fonts stays null and the
    // result is empty. The pattern copies the language set, so languages still has to be released
    // below.
    if (pattern && languages && objects && FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language))
        && FcPatternAddLangSet(pattern, FC_LANG, languages) && FcPatternAddBool(pattern, FC_OUTLINE, FcTrue))
        fonts = FcFontList(config, pattern, objects);
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            if (!fontListHasOutline(fonts->fonts[i]))
                continue;
            std::u16string name = fontListFamilyName(fonts->fonts[i]);
            if (!name.empty())
                names.push_back(std::move(name));
        }
        FcFontSetDestroy(fonts);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (languages)
        FcLangSetDestroy(languages);
    if (pattern)
        FcPatternDestroy(pattern);
    // FcFontList folds only fonts that agree in all three requested objects, so a family with both
    // TrueType and CFF files comes twice. unique drops only equal neighbours, hence the sort
    // before it.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

void CFontEnumerator::enumerate(bool shiftJisFirst)
{
    descriptions_.clear();
    families_.clear();
    // A configuration of our own, released afterwards: the process-wide one that FcInit makes
    // is never freed, and other users of fontconfig share it.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return;
    if (shiftJisFirst) {
        std::vector<std::u16string> japanese = fontListFamilies(config, "ja");
        // Taken before the loop, which appends to the same vector: two families become four
        // entries.
        const size_t upright = japanese.size();
        for (size_t i = 0; i < upright; ++i)
            japanese.push_back(u"@" + japanese[i]);
        // "@" is U+0040, so column faces now stand before names beginning with a Latin letter and
        // after those beginning with a digit.
        std::sort(japanese.begin(), japanese.end());
        for (const std::u16string& name : japanese)
            collect(name, kCharsetShiftJis);
    }
    for (const std::u16string& name : fontListFamilies(config, "en"))
        collect(name, kCharsetAnsi);
    FcConfigDestroy(config);
}

// Both lists grow together, so an index means the same entry in each.
void CFontEnumerator::collect(const std::u16string& family, uint8_t charset)
{
    descriptions_.push_back(TFontDescription{family, charset});
    families_.push_back(family);
}

std::u16string CFontEnumerator::japaneseSansSerif()
{
    std::u16string name;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = config ? FcPatternCreate() : nullptr;
    FcLangSet* languages = FcLangSetCreate();
    if (pattern && languages) {
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        // FcFontMatch expects both substitutions to have been made; they apply the configuration's
        // rules, such as the aliases behind "sans-serif", and fill in defaults.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            name = fontListFamilyName(match);
            FcPatternDestroy(match);
        }
    }
    if (pattern)
        FcPatternDestroy(pattern);
    if (languages)
        FcLangSetDestroy(languages);
    if (config)
        FcConfigDestroy(config);
    return name;
}

std::u16string CFontEnumerator::familyName(int32_t index) const
{
    if (index < 0 || index >= count())
        return {};
    return families_[size_t(index)];
}

} // namespace tolv
