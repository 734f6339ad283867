/*
 * Checks the texts StrKesvProject returns for a language and an id, first over the whole catalog
 * and then for chosen wording. Block 0 of textCatalogStrKesvProject supplies the ids and English
 * texts for the broad check, while tables of literals fix single texts and the places their
 * arguments take. The last two tests compare texts with one another: labels must repeat the word
 * of the position label, and the word for the two-page spread must agree with the one in StrNew
 * and StrKesvMisc.
 */
#include "text/str_kesv_project.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <climits>
#include <vector>

#include "tests/text/test_language.h"
#include "text/str_kesv_misc.h"
#include "text/str_new.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrKesvProject, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    // Includes the direct neighbours of held ids, such as 1222 after 1221, 4237 after 4236 and 99
    // before 100, where a search that is off by one would return a text.
    const int ids[] = {16,  1031, 1052, 1222, 2001, 3004, 4007, 4110, 4237, -1,   INT_MAX, INT_MIN, 99,
                       109, 999,  1099, 1108, 1199, 1999, 2003, 2022, 2999, 3999, 4099,    4199};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (bool translation : {true, false}) {
            // isNull asks for more than isEmpty: a QString made from "" is empty but not null, and
            // would fail.
            for (int id : ids)
                EXPECT_TRUE(StrKesvProject(TestLanguage(kind, translation), id).isNull()) << kind << " " << id;
        }
    }
}

TEST(StrKesvProject, EveryIdShowsEnglishWhileNoTranslationIsActive)
{
    const TextCatalogBlock& english = textCatalogStrKesvProject.blocks[0];
    // Stops the test when the number of English ids changes, since the loop below can't notice an
    // id that has gone from the block. Adding or removing a text means changing this number too.
    ASSERT_EQ(english.count, 183u);
    for (uint32_t i = 0; i < english.count; ++i) {
        const int id = english.ids[i];
        const QString text = QString::fromUtf8(textCatalogStrKesvProject.pool + english.offsets[i]);
        // Translation is switched off here, so even the kinds 1 to 16 must give the English text.
        for (LanguageKind kind = 1; kind <= 16; ++kind)
            EXPECT_EQ(StrKesvProject(TestLanguage(kind, false), id), text) << kind << " " << id;
        // Here translation isn't switched off; the kind alone has to lead to English, be it 0 or a
        // value outside the table.
        for (LanguageKind kind : {0, 17, -1, 1000})
            EXPECT_EQ(StrKesvProject(TestLanguage(kind), id), text) << kind << " " << id;
        // Asks just for some text, not for one that differs from English: the Japanese text of
        // 1200, "Web (960*1280px)", has no Japanese characters in it.
        EXPECT_FALSE(StrKesvProject(TestLanguage(1), id).isEmpty()) << id;
    }
}

TEST(StrKesvProject, TheB6SizesAreJapaneseOrEnglish)
{
    // These kinds run with translation on and must still show English for both sizes, so a
    // translation added for one of them fails here.
    for (LanguageKind kind = 2; kind <= 16; ++kind) {
        EXPECT_EQ(StrKesvProject(TestLanguage(kind), 1220), QStringLiteral("B6 Manga Size: Color")) << kind;
        EXPECT_EQ(StrKesvProject(TestLanguage(kind), 1221), QStringLiteral("B6 Manga Size: Grayscale")) << kind;
    }
    for (int id : {1220, 1221}) {
        const QString japanese = StrKesvProject(TestLanguage(1), id);
        EXPECT_TRUE(japanese.startsWith(QStringLiteral("B6"))) << japanese.toStdString();
        EXPECT_NE(japanese, StrKesvProject(TestLanguage(0), id));
    }
}

TEST(StrKesvProject, TextsOfTheLanguagesAndTheEnglishQuirks)
{
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // One English text can stand for several ids that other languages keep apart: 4226 and 4227
    // are both "Page Merge" but differ in Japanese, so such ids can't be merged by their English.
    // Line breaks are compared too: 4232 has its break at the end in English and right after %1 in
    // Japanese.
    const TCase cases[] = {
        {1, 4235, "一括出力できるのはマンガプロジェクトだけです。"},
        {1, 4236, "この操作を行うには、作品に対するオーナー権限が必要です。"},
        {9, 4235, "Экспортировать все только можно в проекте манги."},
        {9, 4236, "Это действие может только Owner."},
        {1, 4226, "ページの結合"},
        {1, 4227, "結合対象のページ"},
        {0, 4226, "Page Merge"},
        {0, 4227, "Page Merge"},
        {0, 6, "Detail"},
        {0, 1023, "Detail"},
        {0, 9, "Open"},
        {0, 4003, "Open"},
        {0, 1019, "Auto"},
        {0, 1025, "Auto"},
        {0, 2018, "Auto"},
        {0, 1020, "Landscape"},
        {0, 1027, "Landscape"},
        {0, 1021, "Portrait"},
        {0, 1029, "Portrait"},
        {0, 4232, "Create from %1\n"},
        {1, 4232, "%1\nから作成"},
        {0, 100, "Only one project can be opened at a time.  Plesase close current project and retry."},
        {0, 4001,
         "You are opening a  Comic Draft Project.\nPlease select how to open.\n\nNote that \"Storvane\" App "
         "doesn't support layer features.\nAnd if you will save new versions at App, you will lost layer info."},
        {0, 1, "%1 Project: \"%2\""},
        {1, 1, "%1プロジェクト「%2」"},
        {0, 4218, "Right to ?eft（From right to left）"},
        {1, 1200, "Web (960*1280px)"},
        {1, 1201, "Web@2 (960*1280px@2)"},
        // A kind the table does not know shows English.
        {17, 4226, "Page Merge"},
        {-1, 4235, "Only manga projects can be exported all at once."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrKesvProject(TestLanguage(c.kind), c.id), QString::fromUtf8(c.expected)) << c.kind << " " << c.id;
}

TEST(StrKesvProject, PlaceholdersComeBackUnfilledAndEachArgumentGoesWhereTheLanguagePutsIt)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"), d = QStringLiteral("D");
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // The Russian text puts %2 before %1, so the same call gives "B у A" there and "A’s B" in
    // English. Callers pass the arguments in one fixed order and leave the word order to the text.
    const TCase fourArguments[] = {
        {0, 4222, "A’s B cannot be set to (CD)’s settings"},
        {9, 4222, "B у A не могут быть установлены (CD)."},
        {1, 4222, "AのBを(CD)の設定にできません"},
    };
    for (const TCase& t : fourArguments)
        EXPECT_EQ(StrKesvProject(TestLanguage(t.kind), t.id).arg(a, b, c, d), QString::fromUtf8(t.expected)) << t.kind;
    EXPECT_EQ(StrKesvProject(TestLanguage(0), 4203).arg(a, b, c),
              QString::fromUtf8("「A (B)」version:C is being edited."));
    EXPECT_EQ(StrKesvProject(TestLanguage(1), 4203).arg(a, b, c),
              QString::fromUtf8("「A (B)」のバージョン:C は編集中です。"));
    EXPECT_EQ(StrKesvProject(TestLanguage(0), 1).arg(a, b), QStringLiteral("A Project: \"B\""));
    EXPECT_EQ(StrKesvProject(TestLanguage(1), 1).arg(a, b), QString::fromUtf8("Aプロジェクト「B」"));
    // The third and fourth placeholders stand side by side, so a separator between them has to
    // come with an argument: "C" and "D" give "(CD)".
    EXPECT_TRUE(StrKesvProject(TestLanguage(0), 4222).contains(QStringLiteral("(%3%4)")));
}

// The first page's default place on the spread (1008) and a page's place on the spread (2009) choose
// among the same positions as the position box: each language names the position with the word its
// "Position:" label (2008) uses, not "the spread" alone.
TEST(StrKesvProject, TheSpreadPositionLabelsNameThePosition)
{
    // Starts at 1, so the English labels are not held to this rule.
    for (LanguageKind kind = 1; kind < languageKindCount; ++kind) {
        QString position = StrKesvProject(TestLanguage(kind), 2008);
        // Cuts the run of spaces and colons, ASCII or full-width, off the end: "Position: "
        // becomes "Position". With the colon left on, a label that uses the word inside a phrase
        // would not match.
        position.remove(QRegularExpression(QStringLiteral("[\\s:：]+$")));
        // Each string contains the empty one, so a label that is missing or only punctuation would
        // let the checks below pass without testing anything.
        ASSERT_FALSE(position.isEmpty()) << kind;
        for (int id : {1008, 2009}) {
            const QString label = StrKesvProject(TestLanguage(kind), id);
            // Case is ignored because the word may open one text with a capital and stand inside
            // another without it.
            EXPECT_TRUE(label.contains(position, Qt::CaseInsensitive))
                << kind << " " << id << " \"" << label.toStdString() << "\" lacks \"" << position.toStdString() << "\"";
        }
    }
}

// The project, page, cover and new-canvas dialogs name the two-page spread by one word in each language, as
// their spread choices do: Vietnamese trải ("trải trang", "dạng trải"; never "trang trải", which is paying
// one's way), Thai กางคู่ (หน้ากางคู่, แบบกางคู่), not หน้าคู่ or หน้ากาง beside it, nor กาง alone.
TEST(StrKesvProject, TheSpreadHasOneWordInEachLanguage)
{
    struct TCase {
        LanguageKind kind;
        const char* word;
        // Any other word for it, or part of the word standing alone.
        const char* other;
    };
    // The last column is a regular expression. In the Thai one, กาง(?!คู่) matches กาง only where
    // คู่ does not follow, so กางคู่ passes while หน้ากาง by itself is caught.
    const TCase cases[] = {{12, "trải", "trang trải"}, {11, "กางคู่", "หน้าคู่|กาง(?!คู่)"}};
    // These lambdas capture nothing, which lets them convert to the plain function pointer stored
    // in the table below; a capture would stop that from compiling.
    const auto projectText = [](LanguageKind kind, int id) { return StrKesvProject(TestLanguage(kind), id); };
    const auto newCanvasText = [](LanguageKind kind, int id) { return StrNew(TestLanguage(kind), id); };
    const auto coverText = [](LanguageKind kind, int id) { return StrKesvMisc(TestLanguage(kind), id); };
    const struct {
        const char* catalog;
        QString (*text)(LanguageKind, int);
        // An id has meaning only within its own catalog: 1008 is listed for both StrKesvProject
        // and StrKesvMisc and is looked up in each. A new text that names the spread is checked
        // only once its id is added here.
        std::vector<int> ids;
    } catalogs[] = {
        {"StrKesvProject", projectText, {1008, 1010, 1011, 1012, 1013, 1042, 1043, 2009, 2019, 2020, 2021}},
        {"StrNew", newCanvasText, {27}},
        {"StrKesvMisc", coverText, {1007, 1008}},
    };
    for (const TCase& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        const QRegularExpression other(QString::fromUtf8(c.other), QRegularExpression::CaseInsensitiveOption);
        for (const auto& catalog : catalogs) {
            for (const int id : catalog.ids) {
                const QString text = catalog.text(c.kind, id);
                EXPECT_TRUE(text.contains(word, Qt::CaseInsensitive))
                    << c.kind << " " << catalog.catalog << " " << id << ": " << text.toStdString();
                // Finding the right word isn't enough, since a text could use both words; this
                // second check rejects the mixture, and the match supplies the offending words for
                // the message.
                const QRegularExpressionMatch otherWord = other.match(text);
                EXPECT_FALSE(otherWord.hasMatch()) << c.kind << " " << catalog.catalog << " " << id << " says "
                                                   << otherWord.captured().toStdString() << ": " << text.toStdString();
            }
        }
    }
}

} // namespace
