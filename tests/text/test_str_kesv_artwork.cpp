/*
 * Checks StrKesvArtwork, which holds ordinary texts plus a range of stock material names that
 * exist only in Japanese and Russian. One test walks the English data block and compares every
 * entry with what the lookup returns for each kind and switch setting; others pin ids outside the
 * catalog, exact texts and the placeholder. The final test covers russianStockMaterialName, which
 * turns a Japanese material name into a Russian one.
 */
#include "text/str_kesv_artwork.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/stock_material_russian_name.h"
#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

// Kinds that select no translation when they are current: English and values outside the 17 kinds.
const LanguageKind artworkUntranslatedKinds[] = {0, 17, -1, 1000};

TEST(StrKesvArtwork, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    // 24007 and 24486 lie just outside the stock material range, while 24010 and 24023 are holes
    // within it. The difference 24484 - 24008 is 476, the distance from the first name, which must
    // not be accepted as an id.
    const int ids[] = {18,   19,    32,    99,    106, 999,    1006,  2001,          2006,    2999,
                       3021, 24007, 24010, 24486, -1,  -24008, 24023, 24484 - 24008, INT_MAX, INT_MIN};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrKesvArtwork(TestLanguage(kind, translation), id).isEmpty()) << kind << " " << id;
        }
    }
}

TEST(StrKesvArtwork, EveryIdShowsEnglishWhileNoTranslationIsActiveAndJapaneseNeverShowsIt)
{
    const TextCatalogBlock& english = textCatalogStrKesvArtwork.blocks[0];
    // 142 entries in all, of which the count at the end finds 74 to be stock material names; that
    // leaves 68 ordinary texts. The number must be changed when an entry is added.
    ASSERT_EQ(english.count, 142u);
    int named = 0;
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        // ids and offsets run in parallel: entry i has its id in one and the start of its text
        // within the shared pool in the other.
        const QString text = QString::fromUtf8(textCatalogStrKesvArtwork.pool + english.offsets[i]);
        // Switching translation off must give English for each real language, whereas the loop
        // after it leaves translation on and uses kinds that have none.
        for (LanguageKind kind = 1; kind <= 16; ++kind)
            EXPECT_EQ(StrKesvArtwork(TestLanguage(kind, false), id), text) << kind << " " << id;
        for (LanguageKind kind : artworkUntranslatedKinds)
            EXPECT_EQ(StrKesvArtwork(TestLanguage(kind), id), text) << kind << " " << id;
        // For stock materials the English text is empty, so Japanese must be the one to supply a
        // name; an English fallback would fail the next check.
        const QString japanese = StrKesvArtwork(TestLanguage(1), id);
        EXPECT_FALSE(japanese.isEmpty()) << id;
        // Only the table's column of ids is a code in both languages.
        if (id != 20) {
            EXPECT_NE(japanese, text) << id;
        }
        // Stock material names are the only empty English texts and the only ids past 3020.
        EXPECT_EQ(text.isEmpty(), id >= 24008 && id <= 24485) << id;
        // Counts the entries without English text, which the check above ties to the range 24008
        // to 24485. The range spans 478 numbers, so most of them are holes.
        named += text.isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(named, 74);
}

TEST(StrKesvArtwork, TextsOfTheLanguagesAndTheEnglishQuirks)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    // The flag matters even for languages that have names: id 24008 is filled for kinds 1 and 9,
    // yet empty for both once translation is off. An empty expected text is the correct answer
    // there, not a lookup error.
    const TCase cases[] = {
        {1, false, 1, "Reload"},
        {1, true, 1, "再読み込み"},
        {7, true, 1, "Erneut laden"},
        {8, true, 1, "Recharger"},
        {0, true, 10, "Total:"},
        {8, true, 10, "Total :"},
        // The title of the publish refusal boxes.
        {0, true, 2000, "Publish"},
        {1, true, 2000, "投稿"},
        {7, true, 2000, "Veröffentlichen"},
        {0, true, 2002, "At the moment, \"Publish\" feature does not support this type."},
        {8, true, 2002, "Actuellement, la fonctionnalité \"Éditer\" ne prend pas en charge ce type."},
        {0, true, 2005, "Canvas image has unsaved changes.\nDo you really want to continue?"},
        {1, true, 2005, "キャンバスに未保存の変更があります。\n本当に投稿しますか？"},
        {0, true, 3018, "This will update the images details. Are you sure you want to continue?"},
        // A stock material is named in Japanese and Russian only, and only while translations are on.
        {0, true, 24008, ""},
        {7, true, 24008, ""},
        {8, true, 24008, ""},
        {2, true, 24008, ""},
        {1, true, 24008, "MT000001-350 アミ60L10%"},
        {9, true, 24008, "MT000001-350 Точечная сетка 60Л 10%"},
        {1, false, 24008, ""},
        {9, false, 24008, ""},
        {1, true, 24485, "MS000162-350 グラデーション30L"},
        {9, true, 24485, "MS000162-350 Градиент 30Л"},
        {9, true, 24390, "MT000028-350 Точечная сетка 10Л 5%"},
        {9, true, 24334, "MS000143-350 Звёздное небо"},
        {9, true, 24412, "MS000180-350 Штриховка B-4"},
        {9, true, 24298, "MS000105-350 Радиальная 11"},
        // With translation switched off every language shows English.
        {9, false, 1, "Reload"},
        {16, false, 15, "Move to %1"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StrKesvArtwork(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.translation << " " << c.id;
    }
}

TEST(StrKesvArtwork, PlaceholderComesBackUnfilled)
{
    EXPECT_EQ(StrKesvArtwork(TestLanguage(1), 15).arg(QStringLiteral("Team A")), QString::fromUtf8("Team Aに移動する"));
    // The argument is itself "%2" and must come through unchanged, so text supplied by a user is
    // not taken for another placeholder.
    EXPECT_EQ(StrKesvArtwork(TestLanguage(7), 15).arg(QStringLiteral("%2")), QStringLiteral("Gehe zu %2"));
}

TEST(StockMaterialRussianName, RewritesTheWordAndTheSuffix)
{
    struct TCase {
        const char* japanese;
        const char* russian;
    };
    // The code in front is kept, the word is translated and a blank is put before the suffix,
    // where L becomes Л: "アミ60L10%" gives "Точечная сетка 60Л 10%". Letters such as the A in "A-4"
    // stay Latin. The last row has no code in front and so yields nothing.
    const TCase cases[] = {
        {"MT000001-350 アミ60L10%", "MT000001-350 Точечная сетка 60Л 10%"},
        {"MS000160-350 グラデーション60L", "MS000160-350 Градиент 60Л"},
        {"MS000176-350 カケアミA-4", "MS000176-350 Штриховка A-4"},
        {"MS000125-350 カミナリ", "MS000125-350 Молния"},
        {"MS000143-350 星空", "MS000143-350 Звёздное небо"},
        {"MS000157-350 星1", "MS000157-350 Звезда 1"},
        // Unknown words and suffixes give no name rather than a half-made one.
        {"MS000001-350 猫1", ""},
        {"MS000001-350 雲x", ""},
        {"アミ60L10%", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(russianStockMaterialName(QString::fromUtf8(c.japanese)), QString::fromUtf8(c.russian)) << c.japanese;
}

} // namespace
