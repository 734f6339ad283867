/*
 * Checks the catalog that supplies the engine's texts per language, then feeds it into the
 * engine's table as a program run would. A language context, made of a kind and a translation
 * switch, goes in with an id and a text comes out: the language's own, or English where it has
 * none or translations are off. The last test touches the shared engine table and must clear it
 * itself.
 */
#include "text/engine_text_catalog.h"

#include <gtest/gtest.h>

#include <QString>

#include "tests/text/test_language.h"
#include "text/engine_text.h"

namespace {

TEST(EngineTextCatalog, IdsOutsideZeroToThirtyEightAreEmptyInEveryLanguage)
{
    // Kinds run from 0 to 16; ids -1 and 39 are the nearest ones on either side of the valid
    // range.
    for (LanguageKind kind = 0; kind < 17; ++kind) {
        for (int id : {-1, 39, 40, 1000})
            EXPECT_TRUE(engineText(TestLanguage(kind), id).empty()) << kind << " " << id;
    }
}

TEST(EngineTextCatalog, LanguagesShowTheirOwnTextsAndEnglishWhereTheyHoldNone)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char16_t* expected;
    };
    // Id 0 is asked of kind 1 with translations on and off, which shows the switch alone changing
    // the text. The shape words 21 to 25 are English even for kind 1 with translations on.
    const TCase cases[] = {
        {1, true, 0, u"レイヤー"},
        {1, false, 0, u"Layer"},
        {0, true, 0, u"Layer"},
        {1, true, 21, u"Rect"},
        {1, true, 22, u"Ellipse"},
        {1, true, 23, u"Polygon"},
        {1, true, 24, u"Line"},
        {1, true, 25, u"Frame"},
        {1, true, 26, u"Stroke"},
        {4, true, 3, u"Mask"},
        {4, true, 4, u"Stencil"},                 // Korean lacks the mask words
        {10, true, 14, u"Zoom In by Clicking. "}, // Italian lacks the zoom halves
        {0, true, 32, u"[Border %1px]\u3000"},
        {0, true, 36, u"[Horizontal %1L%2]\u3000"},
        {1, true, 35, u"[縦線 %1L%2]"},
        {0, true, 37, u"%1%"},
        {1, true, 37, u"%1%"},
        {0, true, 38, u"A system error has occurred. /nThe process cannot be completed."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(engineText(TestLanguage(c.kind, c.translation), c.id), c.expected) << c.kind << " " << c.id;
    // Ids 11 and 12 must read alike within a language, whatever that language's text is.
    for (LanguageKind kind = 0; kind < 17; ++kind)
        EXPECT_EQ(engineText(TestLanguage(kind), 11), engineText(TestLanguage(kind), 12)) << kind;
}

TEST(EngineTextCatalog, AnEnglishRunsTableNamesLayersAndShapesInEnglish)
{
    const TestLanguage english(0, false);
    // The lambda holds english by reference, so english is declared first and lives until the end
    // of the test, past the reset of the table.
    tolv::setEngineTextTable(tolv::makeEngineTextTable([&](int32_t id) { return engineText(english, id); }));
    EXPECT_EQ(tolv::getEngineText(0) + u"3", u"Layer3");
    EXPECT_EQ(u"1 " + tolv::getEngineText(21), u"1 Rect");
    for (int32_t id = 0; id <= 38; ++id)
        EXPECT_FALSE(tolv::getEngineText(id).empty()) << id;

    // A halftone label with a fixed density, and one without.
    const QString net = QString::fromStdU16String(tolv::getEngineText(34));
    // Text 37 is "%1%", so a density of 40 gives "40%": the second percent sign is plain text and
    // survives.
    const QString density = QString::fromStdU16String(tolv::getEngineText(37)).arg(40);
    // The two-argument arg fills both places in one pass, so percent signs inside the density are
    // not read as places to fill. With an empty density the second place simply vanishes, leaving
    // "[Net 60L]".
    EXPECT_EQ(net.arg(QString::number(60), density), QStringLiteral("[Net 60L40%]"));
    EXPECT_EQ(net.arg(QString::number(60), QString()), QStringLiteral("[Net 60L]"));
    // There is no fixture here to do this, and a table left installed would leak into tests run
    // later in the same process.
    tolv::setEngineTextTable(nullptr);
}

} // namespace
