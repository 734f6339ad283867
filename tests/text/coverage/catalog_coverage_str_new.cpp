/*
 * Builds the expectations for textCatalogStrNew, a catalog in which paper sizes and templates
 * differ in small ways between languages. Exact rows pin chosen wordings, facts pin the number
 * style of the sizes and the form of single texts, and relations compare two ids within one
 * language. Two local helpers supply the list of all kinds and the repeated paper size facts.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

// Counts from 0, so English is included along with the translations.
std::vector<LanguageKind> newEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// Turns one paper size into a fact that demands the whole text, blanks and decimal sign included.
// The form completes the description, as in "writes the paper size with a decimal comma".
TTextFact newPaperSize(int id, std::vector<LanguageKind> kinds, const char* form, const char* expected)
{
    // The predicate captures the pointer and not the characters, and it runs after this function
    // has returned. The expected text must therefore outlive the fact, which the string literals
    // passed below do.
    return {std::string("writes the paper size ") + form, std::move(kinds), {id}, [expected](const QString& t) {
                return t == QString::fromUtf8(expected);
            }};
}

} // namespace

TCatalogCoverage strNewCoverage()
{
    // The kinds 0, 9, 11 and 15 are in neither list. Russian (9) and Thai (11) write the
    // centimetre in their own script and have facts for that, and 15 uses a point with a blank
    // before the unit, which its quoted rows pin.
    const std::vector<LanguageKind> decimalComma = {7, 10, 13, 14, 8, 16};
    const std::vector<LanguageKind> decimalPoint = {1, 2, 3, 4, 5, 6, 12};
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrNew;
    // The ids 41 to 43 do not exist, so the two ranges must not be merged into one.
    coverage.englishIds = idsJoined({idRange(0, 40), idRange(44, 71)});
    // Only Simplified Chinese, Korean and Spanish name the Webtoon presets; the others show the English.
    for (LanguageKind kind : {1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        coverage.lacking.push_back({kind, idRange(68, 71)});
    // The rows for 68 to 71 belong to the kinds 2, 4 and 6, the ones left out of the loop above. A
    // kind that gains these presets has to leave that loop.
    coverage.quoted = {
        {1, 8, "はがき"},
        {1, 10, "標準"},
        {1, 12, "外枠 (製本サイズ)"},
        {1, 13, "内枠"},
        {1, 14, "塗り足し"},
        {1, 18, "商業誌 4コマ"},
        {1, 26, "商業誌 4コマ (タイトルあり)"},
        {1, 34, "同人誌 (A5仕上がり)"},
        {1, 35, "同人誌 (B5仕上がり)"},
        {1, 36, "商業誌 (B4原稿用紙相当)"},
        {1, 37, "アメコミ (11x17原稿用紙相当)"},
        {1, 44, "4コマ"},
        {1, 45, "4コマ(タイトルあり)"},
        {1, 46, "商業誌 (A4原稿用紙)"},
        {1, 47, "商業誌 (B4原稿用紙)"},
        {1, 49, "B4 (25.7cm x 36.4cm)"},
        {1, 59, "解像度"},
        {1, 64, "イラスト"},
        {2, 12, "外框 (装订尺寸)"},
        {2, 13, "内框"},
        {2, 14, "出血框"},
        {2, 34, "同人志 (A5完成)"},
        {2, 35, "同人志 (B5完成)"},
        {2, 46, "商业志（A4稿纸）"},
        {2, 47, "商业志（B4稿纸）"},
        {2, 68, "条漫1"},
        {2, 69, "条漫2"},
        {2, 70, "条漫3"},
        {2, 71, "条漫4"},
        {4, 8, "엽서"},
        {4, 18, "상업지 4칸"},
        {4, 26, "상업지 4칸 (타이틀 있음)"},
        {4, 44, "4칸만화"},
        {4, 45, "4칸만화(타이틀 있음)"},
        {4, 59, "dpi"},
        {4, 68, "웹툰1"},
        {4, 69, "웹툰2"},
        {4, 70, "웹툰3"},
        {4, 71, "웹툰4"},
        {6, 59, "ppp"},
        {6, 68, "Historieta Web1"},
        {6, 69, "Historieta Web2"},
        {6, 70, "Historieta Web3"},
        {6, 71, "Historieta Web4"},
        {7, 49, "B4 (25,7 cm x 36,4 cm)"},
        {8, 59, "ppp"},
        {9, 10, "Иллюстрация"},
        {9, 36, "Манга профессионалная (Бумага B4)"},
        {9, 37, "Комикс США (11x17 дюймов)"},
        {9, 59, "Разрешение"},
        {9, 64, "Иллюстрация"},
        {15, 49, "B4 (25.7 cm x 36.4 cm)"},
        {15, 50, "A4 (21.0 cm x 29.7 cm)"},
        {15, 51, "B5 (18.2 cm x 25.7 cm)"},
        {15, 52, "A5 (14.8 cm x 21.0 cm)"},
        {16, 59, "dpi"},
    };
    // Four sizes in two number styles give the first eight facts. A language that changes its
    // style has to move between the two kind lists, or all four of its sizes fail.
    coverage.facts = {
        newPaperSize(49, decimalComma, "with a decimal comma", "B4 (25,7 cm x 36,4 cm)"),
        newPaperSize(50, decimalComma, "with a decimal comma", "A4 (21,0 cm x 29,7 cm)"),
        newPaperSize(51, decimalComma, "with a decimal comma", "B5 (18,2 cm x 25,7 cm)"),
        newPaperSize(52, decimalComma, "with a decimal comma", "A5 (14,8 cm x 21,0 cm)"),
        newPaperSize(49, decimalPoint, "with a decimal point and no blank", "B4 (25.7cm x 36.4cm)"),
        newPaperSize(50, decimalPoint, "with a decimal point and no blank", "A4 (21.0cm x 29.7cm)"),
        newPaperSize(51, decimalPoint, "with a decimal point and no blank", "B5 (18.2cm x 25.7cm)"),
        newPaperSize(52, decimalPoint, "with a decimal point and no blank", "A5 (14.8cm x 21.0cm)"),
        {"writes the centimetre in Cyrillic",
         {9},
         idRange(49, 52),
         [](const QString& t) { return t.contains(QString::fromUtf8("см")) && !t.contains(QLatin1String("cm")); }},
        {"writes the centimetre in Thai",
         {11},
         idRange(49, 52),
         [](const QString& t) { return t.contains(QString::fromUtf8("ซม.")) && !t.contains(QLatin1String("cm")); }},
        {"is two lines, the product word with \"!\" above",
         newEveryKind(),
         {66},
         [](const QString& t) {
             // The first "!" must stand directly before the single line feed. In "Abc!\nDef" the
             // sign is at 3 and the line feed at 4, which passes; "Abc !x\nDef" has them at 5 and
             // 7 and fails.
             return t.count(QLatin1Char('\n')) == 1 && t.indexOf(QLatin1Char('!')) == t.indexOf(QLatin1Char('\n')) - 1;
         }},
        {"names the factory in its own word",
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16},
         {66},
         [](const QString& t) { return !t.contains(QLatin1String("Factory")); }},
        {"writes the product word in Hangul",
         {4},
         {66},
         [](const QString& t) { return !t.contains(QLatin1String("Kestrova")); }},
    };
    // Rows that share an English text are separate entries: their Japanese texts always differ.
    coverage.relations = {
        {"differ though their English is one text", {1}, {10, 64}, false},
        {"are one text, the illustration", {9}, {10, 64}, true},
        {"differ though their English is one text", {1}, {11, 65}, false},
        {"are the professional and the plain four-panel template", {1, 4}, {18, 44}, false},
        {"are the professional and the plain titled four-panel template", {1, 4}, {26, 45}, false},
        {"differ though their English is one text", {1}, {24, 38}, false},
    };
    // The facts above require these four languages to write the sizes as in "B4 (25.7cm x
    // 36.4cm)", with Latin letters, digits and signs alone, so no character of their own script
    // can be expected there.
    coverage.scriptFree = {{1, idRange(49, 52)}, {2, idRange(49, 52)}, {3, idRange(49, 52)}, {4, idRange(49, 52)}};
    return coverage;
}
