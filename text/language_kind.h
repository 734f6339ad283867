#pragma once

#include <array>
#include <string_view>

// The interface languages by LanguageKind: 0 English, 1 Japanese, 2 Simplified and 3 Traditional Chinese,
// then Korean, Portuguese, Spanish, German, French, Russian, Italian, Thai, Vietnamese, Polish,
// Indonesian, Malay and Turkish. Plain C++, so that the build-time catalog compiler names the data files
// of each language by the same codes the program uses.
using LanguageKind = int;

inline constexpr int languageKindCount = 17;

// The code of each kind: the name of its catalog data files and of its column in the catalog export.
inline constexpr std::array<std::string_view, languageKindCount> languageCodes = {
    "en", "ja", "zh_CN", "zh_TW", "ko", "pt", "es", "de", "fr", "ru", "it", "th", "vi", "pl", "in", "ms", "tr"};

// The kind of a code, -1 for a code that names no language.
constexpr LanguageKind languageKindOfCode(std::string_view code)
{
    for (int kind = 0; kind < languageKindCount; ++kind) {
        if (languageCodes[kind] == code)
            return kind;
    }
    return -1;
}
