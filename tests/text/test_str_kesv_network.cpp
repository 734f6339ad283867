/*
 * Checks the texts StrKesvNetwork returns for a language and an id, partly against literals and
 * partly against the ids, offsets and UTF-8 pool of textCatalogStrKesvNetwork. Each lookup gets a
 * fresh TestLanguage, built from a kind and, where it matters, a switch that turns translation
 * off. The cases run from ids that must give nothing, through the fall back to English, to exact
 * wording and the filling of placeholders.
 */
#include "text/str_kesv_network.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

// Kinds that select no translation when they are current: English and values outside the 17 kinds.
const LanguageKind networkUntranslatedKinds[] = {0, 17, -1, 1000};

TEST(StrKesvNetwork, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    // Several ids sit right beside held ones: 8103 follows 8102 and 8333 follows 8332, so a lookup
    // that is off by one or picks the nearest entry fails. INT_MIN and INT_MAX cover the ends of
    // the range.
    const int ids[] = {8205, 13,   100,  -1,   8333, 108,  199,  202,     1999,   2001, 2999,
                       3020, 3099, 3103, 3999, 4004, 4999, 5008, 5999,    6006,   6999, 7001,
                       7999, 8010, 8099, 8103, 8199, 8211, 8299, INT_MAX, INT_MIN};
    // -1 and 17 lie just outside the kinds 0 to 16, so an unknown kind must not turn an unknown id
    // into some English text.
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrKesvNetwork(TestLanguage(kind, translation), id).isNull()) << kind << " " << id;
        }
    }
}

TEST(StrKesvNetwork, EveryIdShowsEnglishWhileNoTranslationIsActiveAndJapaneseNeverShowsIt)
{
    const TextCatalogBlock& english = textCatalogStrKesvNetwork.blocks[0];
    // The loop visits just the ids of block 0, so a dropped id would go unnoticed without this
    // count. It has to change together with the catalog.
    ASSERT_EQ(english.count, 121u);
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        // With no length given, fromUtf8 reads up to the null character, so each text in the pool
        // has to end in one.
        const QString text = QString::fromUtf8(textCatalogStrKesvNetwork.pool + english.offsets[i]);
        for (LanguageKind kind = 1; kind <= 16; ++kind)
            EXPECT_EQ(StrKesvNetwork(TestLanguage(kind, false), id), text) << kind << " " << id;
        for (LanguageKind kind : networkUntranslatedKinds)
            EXPECT_EQ(StrKesvNetwork(TestLanguage(kind), id), text) << kind << " " << id;
        const QString japanese = StrKesvNetwork(TestLanguage(1), id);
        EXPECT_FALSE(japanese.isEmpty()) << id;
        // An id whose Japanese text equals the English one fails here.
        EXPECT_NE(japanese, text) << id;
    }
}

TEST(StrKesvNetwork, TextsOfTheLanguagesAndTheEnglishQuirks)
{
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // Spaces count in the comparison: 3000 ends in one and 4001 starts with one.
    const TCase cases[] = {
        {1, 3, "閉じる"},
        {7, 3, "Schließen"},
        {8, 3, "Fermer"},
        {0, 3, "Close"},
        {1, 8102, "%1 または %2"},
        {7, 8102, "%1 oder %2"},
        {8, 8102, "%1 ou %2"},
        {0, 8102, "%1 or %2"},
        {1, 8101, "全ての%1を使うにはログインが必要です。\nこちらからユーザ登録ができます。(登録無料)"},
        {0, 8101, "To use all of the %1 you need to be logged in. \nCreate a new account here. (free)"},
        {0, 3000, "Cloud Materials: "},
        {0, 4001, " (Login required)"},
        {0, 106, "saving"},
        {0, 5007, "This version of \"Kestrova Redud Pro\" does not supported this brush."},
        {0, 8209,
         "The canvas size is %1pixel over the maximum canvas size. A save cannot be made. \n\n Decrease the "
         "size by %2pixel in order to save."},
        {0, 8322,
         "The bleed line is 0 pixels.This file cannot be saved. n\n Increase the border size over 1 pixel "
         "and try to save again."},
        {0, 8325, "Could not execute because selected URL is an invalid format. \n%1"},
        {0, 8332, "Uploading Brush Settings. Would you like to cancel?"},
        // A kind the table does not know shows English.
        {17, 3, "Close"},
        {-1, 8102, "%1 or %2"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrKesvNetwork(TestLanguage(c.kind), c.id), QString::fromUtf8(c.expected)) << c.kind << " " << c.id;
}

TEST(StrKesvNetwork, PlaceholdersComeBackUnfilledAndTakeTheirArgumentsByNumber)
{
    const int oneArgument[] = {8101, 8207, 8312, 8315, 8316, 8317, 8325, 8330};
    for (LanguageKind kind : {0, 1}) {
        for (int id : oneArgument) {
            const QString text = StrKesvNetwork(TestLanguage(kind), id);
            EXPECT_EQ(text.count(QStringLiteral("%1")), 1) << kind << " " << id;
            EXPECT_FALSE(text.contains(QStringLiteral("%2"))) << kind << " " << id;
        }
    }
    // Passing "%2" as the first argument shows that both must go in by one call. Chained calls
    // would first give "%2 または %2" and then "B または B".
    EXPECT_EQ(StrKesvNetwork(TestLanguage(1), 8102).arg(QStringLiteral("%2"), QStringLiteral("B")),
              QString::fromUtf8("%2 または B"));
    EXPECT_EQ(
        StrKesvNetwork(TestLanguage(0), 8209).arg(QStringLiteral("12"), QStringLiteral("34")),
        QStringLiteral("The canvas size is 12pixel over the maximum canvas size. A save cannot be made. \n\n Decrease "
                       "the size by 34pixel in order to save."));
}

} // namespace
