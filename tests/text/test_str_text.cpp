/*
 * Checks the StrText catalog: empty ids, fallback to English, a tooltip with two placeholders, and
 * the degree sign that all languages share. Common checks go through shared helpers; the others
 * call StrText and compare the result directly.
 */
#include "text/str_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrText, IdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrText, {36, 100, -1, INT_MAX, INT_MIN});
}

TEST(StrText, EnglishWhileUntranslatedAndJapaneseOfItsOwnBesideTheDegreeSign)
{
    expectEnglishWhileUntranslated(&StrText, textCatalogStrText);
    // Id 19 is exempt because the degree sign is the same in Japanese and English; the last test
    // checks it for each language.
    expectJapaneseForEveryId(&StrText, textCatalogStrText, {19});
}

TEST(StrText, LanguagesWithoutTheFontNoticeShowItInEnglish)
{
    const char* english[] = {"This font does not exist. It has been replaced.", "View details", "Do not display again",
                             "Are you sure you wish to change this font?"};
    // The kinds left out are 0 to 4 and 6. Once a listed language gets its own font notice, it
    // must leave this list.
    for (LanguageKind kind : {5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        // Ids 32 to 35 map to array positions 0 to 3, so id 34 expects "Do not display again".
        for (int id = 32; id <= 35; ++id)
            EXPECT_EQ(StrText(TestLanguage(kind), id), QString::fromUtf8(english[id - 32])) << kind << " " << id;
    }
    expectTexts(&StrText, {{1, 35, "このフォントを変更してもよろしいですか？"}, {1, 33, "詳細を見る"}});
}

TEST(StrText, TheEdgeOnlyToolTipFillsItsValuesByNumber)
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sequence inside an inserted
    // value is not replaced again. The second value comes from id 16, which ties this check to
    // that label reading "Edge width".
    EXPECT_EQ(
        StrText(TestLanguage(0), 21).arg(QStringLiteral("Use Cloud Text Rendering"), StrText(TestLanguage(0), 16)),
        QString::fromUtf8("When「Use Cloud Text Rendering」 is checked「Edge width」will be 1px and above"));
    EXPECT_EQ(StrText(TestLanguage(1), 21).arg(QStringLiteral("A"), QStringLiteral("B")),
              QString::fromUtf8("「A」がチェックされているとき「B」は1px以上になります"));
}

TEST(StrText, TheDegreeSignAndThePresetWordsStandAlone)
{
    // Building the expected text from the code point 0x00B0 makes the check independent of how the
    // source is encoded.
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        EXPECT_EQ(StrText(TestLanguage(kind), 19), QString(QChar(0x00B0))) << kind;
    expectTexts(&StrText, {{0, 26, "Save Settings"}, {0, 29, "Restore Previous Settings"}, {1, 26, "設定を保存"}});
}

} // namespace
