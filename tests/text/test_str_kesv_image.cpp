/*
 * Checks StrKesvImage against its own English data block, for each language with translation off
 * and for kinds that have no translation. Further tests cover ids the catalog does not hold, exact
 * texts with their odd blanks and punctuation, and placeholders filled by number. A separate test
 * checks the list returned by partnerCreditLines.
 */
#include "text/str_kesv_image.h"

#include <gtest/gtest.h>

#include <QSet>

#include <climits>

#include "tests/text/test_language.h"
#include "text/partner_credit_lines.h"
#include "text/text_catalog_data.h"

namespace {

// Kinds that select no translation when they are current: English and values outside the 17 kinds.
const LanguageKind imageUntranslatedKinds[] = {0, 17, -1, 1000};

TEST(StrKesvImage, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    // Several values enclose held ids: 1199 and 1201 stand on either side of 1200, and 2043
    // follows the held id 2042. Id 0 is not held either, so a zero id gives no text.
    const int ids[] = {0,    1000, 1009, 1049, 1094, 1099,  1102,    1199,   1201,
                       1999, 2043, 2999, 3012, -1,   -1001, INT_MAX, INT_MIN};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrKesvImage(TestLanguage(kind, translation), id).isNull()) << kind << " " << id;
        }
    }
}

TEST(StrKesvImage, EveryIdShowsEnglishWhileNoTranslationIsActiveAndJapaneseHasItsOwnText)
{
    const TextCatalogBlock& english = textCatalogStrKesvImage.blocks[0];
    // The loop takes its ids from the data block and would pass on an empty one, so the size is
    // fixed first.
    ASSERT_EQ(english.count, 110u);
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        const QString text = QString::fromUtf8(textCatalogStrKesvImage.pool + english.offsets[i]);
        // Unlike the artwork catalog, this one has no entry without English text, so a fallback to
        // English always shows something.
        EXPECT_FALSE(text.isEmpty()) << id;
        for (LanguageKind kind = 1; kind <= 16; ++kind)
            EXPECT_EQ(StrKesvImage(TestLanguage(kind, false), id), text) << kind << " " << id;
        for (LanguageKind kind : imageUntranslatedKinds)
            EXPECT_EQ(StrKesvImage(TestLanguage(kind), id), text) << kind << " " << id;
        // "Ver" and the version name "Ver.%1" are the Japanese texts that read as the English ones.
        EXPECT_EQ(StrKesvImage(TestLanguage(1), id) == text, id == 1080 || id == 1093) << id;
    }
}

TEST(StrKesvImage, TextsOfTheLanguagesAndTheEnglishQuirks)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    // Blanks before line breaks, double blanks, trailing blanks and the full-width question mark
    // are part of the expected texts; tidying one in the catalog fails here. Id 1080 is "Ver" in
    // English, Japanese and German, but a different word in French.
    const TCase cases[] = {
        {1, false, 1001, "Image Info:"},
        {1, true, 1001, "画像情報:"},
        {7, true, 1001, "Bildinformationen:"},
        {1, true, 1080, "Ver"},
        {7, true, 1080, "Ver"},
        {8, true, 1080, "Vérifier"},
        {0, true, 1080, "Ver"},
        {7, true, 1087, "DPI"},
        {8, true, 1064, "Parent"},
        {1, true, 1064, "親Ver"},
        {0, true, 2016, "This image has no version.  Creating initial version."},
        {0, true, 2036,
         "Would you like to rasterize without saving？\n If you don’t save the rasterized file will become "
         "the current version of the file you are using."},
        {0, true, 2038, "You do not have permission to access this file. \n Please check with the Group Leader. "},
        {0, true, 2039, "Saving Image data\n\ntitle: %1\n"},
        {0, true, 2042, "Version %1 is already open. \nWould you like to continue？"},
        {0, true, 3005,
         "Logging out before a file is finished uploading will cause it to be deleted \n Do you really "
         "want to log out？"},
        // With translation switched off every language shows English.
        {9, false, 1001, "Image Info:"},
        {2, false, 1080, "Ver"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StrKesvImage(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.translation << " " << c.id;
    }
}

TEST(StrKesvImage, PlaceholdersComeBackUnfilledAndTakeTheirArgumentsByNumber)
{
    struct TCase {
        LanguageKind kind;
        const char* expected;
    };
    const TCase cases[] = {
        {0, "Version: 3\nComments: %1 fixed"},
        {1, "バージョン: 3\nコメント: %1 fixed"},
        {7, "Version: 3\nKommentare: %1 fixed"},
        {8, "Version : 3\nCommentaires : %1 fixed"},
    };
    for (const TCase& c : cases) {
        // Both arguments go in with one call, which does not scan inserted text again. The "%1"
        // inside "%1 fixed" therefore stays, as a comment typed by a user must.
        EXPECT_EQ(StrKesvImage(TestLanguage(c.kind), 2023).arg(QStringLiteral("3"), QStringLiteral("%1 fixed")),
                  QString::fromUtf8(c.expected))
            << c.kind;
    }
    // The numbers tie arguments to their places: the title is the first argument and the id the
    // second, giving "Cover(id:42)".
    EXPECT_EQ(StrKesvImage(TestLanguage(1), 3001).arg(QStringLiteral("Cover"), QStringLiteral("42")),
              QString::fromUtf8("タイトル:Cover(id:42) は保存中です。しばらく待ってから、もう一度保存してください。"));
}

TEST(PartnerCreditLines, TwentySevenDistinctLinesInAFixedOrder)
{
    const QStringList lines = partnerCreditLines();
    ASSERT_EQ(lines.size(), 27);
    // A set drops repeated lines, so its size equals 27 only if no line occurs twice.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 27);
    for (const QString& line : lines)
        EXPECT_FALSE(line.trimmed().isEmpty());
    // List equality compares position by position, so a second call must return the same lines in
    // the same order.
    EXPECT_EQ(partnerCreditLines(), lines);
}

} // namespace
