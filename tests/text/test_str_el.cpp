/*
 * Checks the catalog behind miscText, a sparse set of ids in blocks that several dialogs share.
 * The list of held ids comes from strELCoverage, and a scan compares it with what the lookup
 * really answers, in both directions. The other tests pin exact texts and the arithmetic by which
 * a dialog's base plus its local number becomes a catalog id.
 */
#include "text/str_el.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <set>

#include "tests/text/coverage/catalog_coverage.h"
#include "tests/text/test_language.h"

namespace {

QString elUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(StrEL, OnlyTheIdsOfTheBlocksHoldTextsAndEveryOtherIdIsEmptyInEveryLanguage)
{
    const std::vector<int> listed = strELCoverage().englishIds;
    const std::set<int> held(listed.begin(), listed.end());
    // The set drops duplicates, so this counts 170 distinct ids. It is an ASSERT because the scan
    // below means little with a wrong list.
    ASSERT_EQ(held.size(), 170u);
    for (LanguageKind kind : {0, 1, 2, 7, 15, 16, 17, -1}) {
        for (int id = -3; id <= 2200; ++id) {
            const QString text = miscText(TestLanguage(kind), id);
            // Works both ways: a held id without text fails, and so does a text at an id that is
            // not listed.
            EXPECT_EQ(text.isEmpty(), !held.count(id)) << kind << " " << id;
        }
        // 2099 and 2100 were already scanned for emptiness; here they must also be null, as must
        // ids far outside the scan.
        for (int id : {INT_MIN, -100, 2099, 2100, 100000, INT_MAX})
            EXPECT_TRUE(miscText(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(StrEL, TextsAsTheyStandInEnglishAndJapanese)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    const TCase cases[] = {
        {0, true, 207, "Reset"},
        {0, true, 303, "Reset"},
        {0, true, 401, "Reset"},
        {0, true, 1610, "Linear"},
        {0, true, 1627, "Linear"},
        {0, true, 1801, "Width"},
        {0, true, 2022, "Width"},
        {0, true, 1517, "Higaki"},
        {0, true, 104, "Rasterizes and exports image.\nIf you do not want to rasterize, use \"Save As\"."},
        {0, true, 1704, "To open as a \"Reference\"\ndrop it here."},
        {0, true, 1703, "To add as a layer\ndrop it here."},
        {0, true, 2023, "Brush Script (*.bs)"},
        {0, true, 31, "Share Image on LamoraGET ..."},
        {1, true, 1703, "レイヤーとして追加するには\nここにドロップしてください。"},
        {1, true, 1517, "檜垣"},
        {1, false, 1517, "Higaki"},
        {15, true, 1703, "Untuk menambah sebagai lapisan jatuhkannya di sini."},
        {15, true, 1704, "Untuk membukanya sebagai \"Rujukan\" jatuhkannya di sini."},
        {15, false, 1703, "To add as a layer\ndrop it here."},
        // With translation switched off a language shows the English text.
        {15, false, 207, "Reset"},
        {7, false, 1801, "Width"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(miscText(TestLanguage(c.kind, c.translation), c.id), elUtf8(c.expected)) << c.kind << " " << c.id;
}

TEST(StrEL, ADialogsTextRoutineAddsItsBaseAndTheCatalogAnswersForTheSum)
{
    struct TCase {
        int base;
        int local;
        const char* expected;
    };
    // The sum alone decides the text: 200 + 7 is id 207, "Reset", while 200 + 100 is id 300 and
    // lands in another block. 2000 + 21 is 2021, a gap just before the held id 2022.
    const TCase cases[] = {
        {200, 7, "Reset"},
        {800, 15, "It is necessary to calibrate your display and connect the ICC profile to it."},
        {1500, 9, "Polka Dot"},
        {1500, 58, "deg"},
        {2000, 23, "Brush Script (*.bs)"},
        {1800, 3, "Subdivisions"},
        // Outside the block: whatever the sum names, or nothing.
        {200, 100, "Channel Operation"},
        {1300, 4, ""},
        {2000, 21, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(miscText(TestLanguage(0), c.base + c.local), elUtf8(c.expected)) << c.base << "+" << c.local;
}

TEST(StrEL, ThePatternListOfSeventeenEntriesEndsBeforeHigaki)
{
    QStringList patterns;
    // Local numbers 0 to 16 give ids 1500 to 1516, so patterns[9] is id 1509. "Higaki" is id 1517,
    // the very next one, and would slip in if the loop ran one step further.
    for (int local = 0; local <= 16; ++local)
        patterns << miscText(TestLanguage(0), 1500 + local);
    EXPECT_EQ(patterns[9], QStringLiteral("Polka Dot"));
    EXPECT_EQ(patterns.last(), QStringLiteral("Sayagata"));
    EXPECT_FALSE(patterns.contains(QStringLiteral("Higaki")));
}

} // namespace
