/*
 * Checks StrEnv, a catalog with gaps between its ids, for empty gaps, exact texts and texts
 * present in every language. Id 46 gets extra attention because it carries a placeholder for a
 * modifier key: one test fills it, and another reads the catalog data directly to decide which
 * languages must write it as a key combination.
 */
#include "text/str_env.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/language_kind.h"
#include "text/text_catalog_data.h"
#include "text/text_entry_flags.h"

namespace {

TEST(StrEnv, TheGapsAndIdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrEnv, {31, 47, 48, 49, 52, 53, 55, 57, 58, 59, 64, -1, 100, INT_MAX, INT_MIN});
}

TEST(StrEnv, EnglishWhileUntranslatedAndJapaneseOfItsOwnForEveryId)
{
    expectEnglishWhileUntranslated(&StrEnv, textCatalogStrEnv);
    expectJapaneseForEveryId(&StrEnv, textCatalogStrEnv);
}

TEST(StrEnv, TextsOfTheLanguagesWithTheirQuirks)
{
    // Texts are compared to the last character, so the blanks around the line break in English ids
    // 35 and 38 count. Ids 27 and 29 share one Japanese text, and kind 17, outside the languages,
    // gets English.
    expectTexts(&StrEnv,
                {
                    {0, 46, "Enables you to click on %1 layer"},
                    {1, 46, "%1+レイヤークリックを有効にする"},
                    {5, 46, "Ativar %1 + clique em camada"},
                    {0, 7, "Zoom by Preset %"},
                    {6, 7, "Zoom predeterminado"},
                    {0, 9, "Drag Up & Down"},
                    {0, 10, "Drag Left & Right"},
                    {0, 35, "Use tablet and mouse at the same time. \n (Unrecommended: For avoiding bugs.)"},
                    {1, 35, "タブレット時にマウスも同時処理する\n(非推奨: 一部環境での不具合回避用)"},
                    {0, 38, "Ignore tablet event \n (Unrecommended: Used to avoid performance issues)"},
                    {1, 27, "有効にする"},
                    {1, 29, "有効にする"},
                    {9, 27, "Активировать"},
                    {7, 27, "Automatisches Speichern aktivieren"},
                    {0, 60, "Brush Environment Settings"},
                    {0, 63, "Soft"},
                    {1, 62, "硬め"},
                    {17, 4, "Application Settings"},
                });
}

TEST(StrEnv, TheBlocksAfterTheGapAnswerInEveryLanguage)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        // These ids sit beside the gaps 47 to 49 and 52 to 53 and between 59 and 64, so a block
        // with shifted bounds would leave one of them empty.
        for (int id : {50, 51, 60, 61, 62, 63})
            EXPECT_FALSE(StrEnv(TestLanguage(kind), id).isEmpty()) << kind << " " << id;
    }
}

TEST(StrEnv, TheModifierKeyFillsThePlaceholder)
{
    // The placeholder may stand anywhere in the sentence: Japanese begins with it and German ends
    // with it, so callers must fill it with arg and not prepend the key.
    EXPECT_EQ(StrEnv(TestLanguage(1), 46).arg(QStringLiteral("Ctrl")),
              QString::fromUtf8("Ctrl+レイヤークリックを有効にする"));
    EXPECT_EQ(StrEnv(TestLanguage(7), 46).arg(QStringLiteral("Ctrl")),
              QStringLiteral("Ermöglicht das Klicken auf die Ebene Ctrl"));
}

// The option's key is held while a layer is clicked: each language of our own writes it as a key
// combination, the placeholder followed by "+", so that no text reads as the click on a layer named
// after the key ("the Control layer"). A text copied verbatim from a given translation stays as given.
TEST(StrEnv, TheLayerClickOptionNamesTheKeyAsPartOfTheClick)
{
    // Accepts "%1+" or "%1 + " followed by a further character. Portuguese "%1 + clique" matches,
    // while English "%1 layer" does not, which is why the loop starts at kind 1.
    const QRegularExpression keyAndClick(QStringLiteral("%1 ?\\+ ?\\S"));
    for (LanguageKind kind = 1; kind < languageKindCount; ++kind) {
        const TextCatalogBlock& block = textCatalogStrEnv.blocks[kind];
        const int32_t index = textBlockIndex(block, 46);
        // A negative index must not reach the flags array below. ASSERT_GE leaves the whole test,
        // so the languages after a failing one are not checked.
        ASSERT_GE(index, 0) << languageCodes[kind];
        // The flag marks single entries, so a quoted text is exempt only for this id in this
        // language. German puts the placeholder last and can pass only by way of this exemption.
        if (block.flags[index] & textEntryQuoted)
            continue;
        const QString text = StrEnv(TestLanguage(kind), 46);
        EXPECT_TRUE(keyAndClick.match(text).hasMatch()) << languageCodes[kind] << ": " << text.toStdString();
    }
}

} // namespace
