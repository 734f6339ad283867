/*
 * Checks StrKesvMisc, a large catalog whose ids lie in many separate groups. A lookup normally
 * falls back to English when a language lacks an id, but a few ids have text only in Japanese and
 * are empty elsewhere. The tests pin this fallback, the gaps between groups, ids that share an
 * English text yet differ in Japanese, placeholders that callers fill, and texts built from host
 * names. One test changes the language of a single context between lookups to show that no answer
 * is kept from before.
 */
#include "text/str_kesv_misc.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/text/test_language.h"
#include "text/web_hosts.h"

namespace {

// A context whose language changes between lookups, as the developer export changes it.
class KesvMiscSwitchingLanguage : public TestLanguage {
public:
    using TestLanguage::TestLanguage;
    // Changes the kind within the same object, so a lookup that remembered its earlier answer for
    // this context would be caught.
    void switchTo(LanguageKind kind) { setLanguage(kind); }
};

QString kesvMiscUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(StrKesvMisc, IdsOutsideTheGroupsAndInTheirGapsAreEmptyInEveryLanguage)
{
    // Most values stand next to a group: 4 follows 0 to 3, and 9499 and 9501 enclose 9500. Trying
    // kind 1 with translation on matters, because a text that exists only in Japanese would look
    // like a gap in the other languages.
    const int ids[] = {-1,   4,    100000, 499,  503,  999,  1016, 1099, 1114, 1604, 7999, 8007, 8999, 9002, 9099,
                       9118, 9199, 9203,   9299, 9302, 9499, 9501, 9599, 9613, 9620, 9649, 9699, 9727, 9999, 10033};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrKesvMisc(TestLanguage(kind, translation), id).isEmpty()) << kind << " " << id;
        }
    }
}

TEST(StrKesvMisc, TextsAsTheyStandWithTheirBlanksLineBreaksAndPlaceholders)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    // Ids 9604, 9607 and 9610 read alike in English except for a trailing blank in the last, and
    // each row must match exactly. In id 10062 the "&" marks the shortcut letter: English has it
    // inside the word, while Japanese and Russian append "(&O)".
    const TCase cases[] = {
        {0, true, 0, "Response does not have code"},
        {0, true, 1, "Invalid Json Format"},
        {0, true, 2, "Network Error"},
        {0, true, 3, "Logical Error"},
        {0, true, 1007, "Spread Cover (Outside: 1+spine+4)"},
        {0, true, 1105, "Manga"},
        {0, true, 1200, "Fullcolor (ARGB:32bit)"},
        {0, true, 1603, "Rejected"},
        {0, true, 8000, "%1 minute ago"},
        {1, false, 8006, "more than a month ago"}, // translations off: English whatever the kind
        {17, true, 8006, "more than a month ago"}, // a kind beyond the languages: English
        {0, true, 9500, "✔"},
        {0, true, 9601,
         "Restoring \"%1\" \"%2\" \"%3\" from the cloud. \n（Overwrite the current versions settings?）\n Is that ok?"},
        {0, true, 9604, "This file is locally saved."},
        {0, true, 9607, "This file is locally saved."},
        {0, true, 9610, "This file is locally saved. "},
        {0, true, 9707, "A browser will open in %1 second[s] . Please complete %2 in the browser. "},
        {0, true, 10032, "※It will be published shortly after submitting."},
        {0, true, 10040, "Preparing ..."},
        {0, true, 10051, "creating a team."},
        {0, true, 10062, "Cl&oud"},
        {0, true, 10071,
         "When you save your work in the cloud, it will create a new version each time you save the file.\n"
         " This way, you can easily retrieve previous versions of your work.\n"
         " Would you like to save your work in the cloud to activate these features?"},
        {1, true, 9621, "状態をリセットする"},
        {1, true, 9634, "リセット"},
        {1, true, 9713, "「お気に入り」のバックアップ"},
        {1, true, 10021, "～"},
        {7, true, 10021, "~"},
        {1, true, 10062, "クラウド(&O)"},
        {9, true, 10062, "Облако(&O)"},
        {15, true, 10062, "Cl&oud"},
        {7, true, 9604,
         "Dieses Werk ist nicht in der Cloud gespeichert, weshalb das Versionsfenster nicht genutzt werden kann."},
        {7, true, 10064, "Netzwerkdialog öffnen..."},
        {14, true, 9606,
         "After logging in a cloud saving, version management can be done.\n\nRegister an account?（free）"},
        {3, true, 1302, "DCI (Storvane)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrKesvMisc(TestLanguage(c.kind, c.translation), c.id), kesvMiscUtf8(c.expected))
            << c.kind << " " << c.id;
}

TEST(StrKesvMisc, ThePreviewSampleIsJapaneseOnlyAndEmptyElsewhere)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const QString text = StrKesvMisc(TestLanguage(kind), 10000);
        // Here the usual fallback must show nothing, because the English entry has no text. The
        // comparison accepts null and empty strings alike.
        EXPECT_EQ(text, kind == 1 ? kesvMiscUtf8("Kestrovaペイントは楽しい。\nABCDefgh12345!?") : QString()) << kind;
    }
    // Japanese with translation off follows the English path too, so even kind 1 gets no sample.
    EXPECT_TRUE(StrKesvMisc(TestLanguage(1, false), 10000).isEmpty());
}

TEST(StrKesvMisc, LanguagesWithoutTheFontChangeNoticeShowItsEnglishName)
{
    const QString english = QStringLiteral("Notification of Font Change");
    // These languages have no text of their own for id 502. Kinds 2, 3, 4 and 6 are not part of
    // the list, so nothing is claimed about them here.
    for (LanguageKind kind : {5, 7, 9, 10, 11, 12, 13, 14, 15, 8, 16})
        EXPECT_EQ(StrKesvMisc(TestLanguage(kind), 502), english) << kind;
    EXPECT_NE(StrKesvMisc(TestLanguage(1), 502), english);
}

// The names of switched-off messages are stored by id, so these two must keep naming the same messages.
TEST(StrKesvMisc, TheIdsKeptInTheSettingsNameTheirMessages)
{
    // Renumbering either message would make a stored id refer to another one. Checking both
    // languages makes it less likely that a different entry with a similar text passes.
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 502), QStringLiteral("Notification of Font Change"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 10076), QStringLiteral("Do you use cloud storage?"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 502), kesvMiscUtf8("フォント変更のお知らせ"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 10076), kesvMiscUtf8("クラウド保存を使いますか？"));
}

TEST(StrKesvMisc, SymbolsAreTheSameInEveryLanguageButTheJapaneseTilde)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        EXPECT_EQ(StrKesvMisc(TestLanguage(kind), 9500), kesvMiscUtf8("✔")) << kind;
        EXPECT_EQ(StrKesvMisc(TestLanguage(kind), 10014), kesvMiscUtf8("°")) << kind;
        // Japanese uses the full-width tilde, a different character from the ASCII one, so
        // comparing with "~" in code would fail for kind 1.
        EXPECT_EQ(StrKesvMisc(TestLanguage(kind), 10021), kesvMiscUtf8(kind == 1 ? "～" : "~")) << kind;
    }
}

// The keyboard-substitute bar's tool tips and captions share English texts but are looked up apart.
TEST(StrKesvMisc, ToolTipsAndCaptionsOfOneTextInEnglishAreSeparateIds)
{
    // In each pair the caption's id is the tool tip's plus 13, as in 9621 and 9634.
    const std::pair<int, int> buttons[] = {{9621, 9634}, {9623, 9636}, {9625, 9638}, {9627, 9640}, {9628, 9641},
                                           {9629, 9642}, {9630, 9643}, {9631, 9644}, {9632, 9645}};
    for (const auto& [tip, caption] : buttons) {
        // Equal in English but different in Japanese: 9621 is "状態をリセットする" and 9634 only "リセット".
        // Merging the two ids would lose one of the Japanese texts, though English would show no
        // change.
        EXPECT_EQ(StrKesvMisc(TestLanguage(0), tip), StrKesvMisc(TestLanguage(0), caption)) << tip;
        EXPECT_NE(StrKesvMisc(TestLanguage(1), tip), StrKesvMisc(TestLanguage(1), caption)) << tip;
    }
}

TEST(StrKesvMisc, EachLookupReadsTheLanguageAnew)
{
    // A switched-off message is listed under its stored id in the language of the moment.
    KesvMiscSwitchingLanguage context(1);
    EXPECT_EQ(StrKesvMisc(context, 10076), kesvMiscUtf8("クラウド保存を使いますか？"));
    context.switchTo(0);
    EXPECT_EQ(StrKesvMisc(context, 10076), QStringLiteral("Do you use cloud storage?"));
    context.switchTo(7);
    EXPECT_EQ(StrKesvMisc(context, 10068), QStringLiteral("Anmerkungsmodus"));
    // The kind stays 7, so the change from German to English comes from the switch alone.
    context.setTranslationEnabled(false);
    EXPECT_EQ(StrKesvMisc(context, 10068), QStringLiteral("Annotation Mode"));
}

TEST(StrKesvMisc, CallersFillThePlaceholdersInOneStep)
{
    // A path holding "%2" stays as it is, and the program list stands between two empty lines.
    const QString path = QStringLiteral("/tmp/a%2.kzp");
    const QString programs = QStringLiteral("/usr/bin/one\n/usr/bin/two");
    // Passing both values in one call matters. With a separate call for each, the "%2" in the path
    // would be in the text by the time the second value is filled in, and the program list would
    // replace it there as well.
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 9703).arg(path, programs),
              QStringLiteral(
                  "/tmp/a%2.kzp is locked by \n\n/usr/bin/one\n/usr/bin/two\n\n. Please close the program and try to "
                  "save again, or save the file with a different name. Save the file with a different name?"));
    EXPECT_TRUE(StrKesvMisc(TestLanguage(1), 9703).arg(path, programs).startsWith(path + QLatin1Char(' ')));
    // A number can be passed directly. The singular has an id of its own, 8000, so the caller
    // chooses between the two texts by the count.
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 8001).arg(59), QStringLiteral("59 minutes ago"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 8001).arg(59), kesvMiscUtf8("59分前"));
    EXPECT_TRUE(StrKesvMisc(TestLanguage(0), 9700)
                    .arg(12)
                    .startsWith(QStringLiteral("The file was not uploaded to the cloud. 12 is still remaining. \n")));
}

TEST(StrKesvMisc, IdsAroundTheLaterGroupsAreEmptyInEveryLanguage)
{
    // 99997 and 100000 enclose the held ids 99998 and 99999. -50010 is the negative of a held id
    // and must not find it. The last value is INT_MIN, written as a subtraction because 2147483648
    // does not fit in an int.
    const int ids[] = {10165, 10192, 10999, 11004, 11049, 11065, 11069,  11072,      11079, 11107,  49999,
                       50014, 50052, 50134, 51101, 51108, 99997, 100000, 2147483647, -1,    -50010, -2147483647 - 1};
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        for (int id : ids)
            EXPECT_TRUE(StrKesvMisc(TestLanguage(kind), id).isEmpty()) << kind << " " << id;
    }
}

TEST(StrKesvMisc, LanguagesThatLackAnIdShowItsEnglishText)
{
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // The fallback is decided for each id, not for the language as a whole: kind 4 shows the
    // English "Flat" for 11080 while Japanese has its own word. Japanese in turn lacks 11003 and
    // shows the English sentence, placeholders included.
    const TCase cases[] = {
        {4, 11080, "Flat"},
        {9, 11106, "Save Gradient (New Save)"},
        {2, 11083, "Medium"},
        {7, 51107, "Let’s get tips for creating Manga"},
        {16, 51107, "Let’s get tips for creating Manga"},
        {4, 51106, "Welcome to Challenge Orlet"},
        {14, 51106, "Welcome to Challenge Orlet"},
        {5, 50078, "The titles of ZUVO are © their authors and ZUVO."},
        {1, 11003, "It will be a %2-second video at %1 fps."},
        {0, 11002, "%1 Sheet[s]"},
        {0, 50111, "Width: %1%2 / Height: %3%4 / %5dpi "},
        {0, 50126, "Serial number  of the exported file name"},
        {0, 50110,
         "Text layers are converted to color layers when images are reduced. \n Text layers cannot be edited after "
         "they have been turned into color layers. \n"},
        {0, 50043, "Push the icon and draw \n along with the tutorial!!"},
        {0, 10142, "%1 ～ %2"},
        {0, 10160, "Password（6〜32 characters）"},
        {0, 10163, "   Login with Facebook"},
        {0, 99999, "Processing..."},
        {1, 11080, "フラット"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrKesvMisc(TestLanguage(c.kind), c.id), kesvMiscUtf8(c.expected)) << c.kind << " " << c.id;
    // Languages holding 11080 or 51107 give their own text.
    EXPECT_NE(StrKesvMisc(TestLanguage(1), 51107), StrKesvMisc(TestLanguage(0), 51107));
}

TEST(StrKesvMisc, JapaneseOnlyTextsAreEmptyElsewhereWithoutFallingBackToJapanese)
{
    // English has no text for these ids either, so falling back to it still gives an empty string.
    // Code that shows them must cope with that in every language but Japanese.
    for (int id : {10107, 10146, 10147, 10148, 10149}) {
        for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
            EXPECT_EQ(StrKesvMisc(TestLanguage(kind), id).isEmpty(), kind != 1) << kind << " " << id;
        EXPECT_TRUE(StrKesvMisc(TestLanguage(1, false), id).isEmpty()) << id;
    }
    // The editorial hint names the submit button, which only Japanese shows.
    const TestLanguage japanese(1);
    // The button's caption is looked up and inserted as the argument, so the hint always quotes
    // the caption that the button shows.
    EXPECT_EQ(StrKesvMisc(japanese, 10146).arg(StrKesvMisc(japanese, 10148)),
              kesvMiscUtf8("編集部に持ち込む作品を選んで「編集部にWeb持ち込み」を押してください。"));
    const TestLanguage korean(4);
    EXPECT_TRUE(StrKesvMisc(korean, 10146).isEmpty());
    // An empty answer in Korean shows that the Japanese text is not used as a second fallback.
    EXPECT_EQ(StrKesvMisc(korean, 10107), QString());
}

TEST(StrKesvMisc, TheTermsLabelLinksOnlyInJapaneseAndRussian)
{
    // Built from the host constant, so a changed host needs no edit here, while the path and the
    // style stay pinned. The length is passed explicitly and does not depend on a terminating
    // zero.
    const QString link = QStringLiteral("<a href=\"https://")
        + QString::fromLatin1(serviceWebHost.data(), qsizetype(serviceWebHost.size()))
        + QStringLiteral("/terms/terms/\" style=\"color:rgb(38, 168, 219)\">");
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 10154),
              kesvMiscUtf8("Kestrovaの") + link + kesvMiscUtf8("利用規約</a>に同意します。"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(9), 10154),
              kesvMiscUtf8("Я соглашаюсь с ") + link + kesvMiscUtf8("условиями использования</a> Kestrova."));
    // A label without "<" contains no markup, so a caller cannot count on a link being there.
    for (LanguageKind kind : {0, 2, 4, 7, 16})
        EXPECT_FALSE(StrKesvMisc(TestLanguage(kind), 10154).contains(QLatin1Char('<'))) << kind;
    // Russian loses its link once translation is off, because the whole English label replaces it.
    EXPECT_EQ(StrKesvMisc(TestLanguage(9, false), 10154), QStringLiteral("I agree to Kestrova terms."));
}

TEST(StrKesvMisc, TheTimelapsePageIsUnderTheLanguagesPathOfOneHost)
{
    const QString site =
        QStringLiteral("https://") + QString::fromLatin1(productSiteHost.data(), qsizetype(productSiteHost.size()));
    // Japanese is at the root of the site, and languages without a path of their own use "/en/",
    // as does kind 17, which is no language.
    const std::pair<LanguageKind, const char*> paths[] = {
        {0, "/en/"}, {1, "/"},    {2, "/zh_CN/"}, {3, "/zh_TW/"}, {4, "/ko/"},  {5, "/en/"}, {6, "/es/"},
        {7, "/en/"}, {8, "/fr/"}, {9, "/ru/"},    {12, "/en/"},   {16, "/en/"}, {17, "/en/"}};
    for (const auto& [kind, path] : paths) {
        // The catalog text ends with a slash and the caller appends the page: for kind 2, the host
        // is followed by "/zh_CN/" and then "timelapse/".
        EXPECT_EQ(StrKesvMisc(TestLanguage(kind), 99998) + QStringLiteral("timelapse/"),
                  site + QLatin1String(path) + QStringLiteral("timelapse/"))
            << kind;
    }
}

TEST(StrKesvMisc, SharedEnglishTextsStaySeparateIds)
{
    // Unlike the tool tips above, the two ids of a pair have no fixed distance and often lie in
    // different groups.
    const std::pair<int, int> pairs[] = {{10063, 50010}, {10114, 10121}, {11083, 10004}, {10176, 50118},
                                         {10178, 50119}, {50004, 50023}, {50083, 50098}, {50094, 50108}};
    for (const auto& [first, second] : pairs) {
        // Editing one English text of a pair without the other fails here, while the Japanese
        // texts must remain different.
        EXPECT_EQ(StrKesvMisc(TestLanguage(0), first), StrKesvMisc(TestLanguage(0), second)) << first;
        EXPECT_NE(StrKesvMisc(TestLanguage(1), first), StrKesvMisc(TestLanguage(1), second)) << first;
    }
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 10114), kesvMiscUtf8("応募"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 10121), kesvMiscUtf8("応募する"));
}

TEST(StrKesvMisc, LaterPlaceholdersComeBackForTheCallerToFill)
{
    // The text does not adapt to the count: one sheet still reads "1 Sheet[s]".
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 11002).arg(1), QStringLiteral("1 Sheet[s]"));
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 50063).arg(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")),
              QStringLiteral("Width: - px / Height: - px / - dpi"));
    // Value and unit are separate placeholders, so the arguments alternate: 21.0, cm, 29.7, cm,
    // then the resolution.
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 50111)
                  .arg(QStringLiteral("21.0"), QStringLiteral("cm"), QStringLiteral("29.7"), QStringLiteral("cm"),
                       QStringLiteral("350")),
              QStringLiteral("Width: 21.0cm / Height: 29.7cm / 350dpi "));
    // The sentence names the second placeholder first: "30" is the frame rate and "12" the length
    // in seconds. The arguments follow the numbers, not the word order.
    EXPECT_EQ(StrKesvMisc(TestLanguage(0), 11003).arg(QStringLiteral("30"), QStringLiteral("12")),
              QStringLiteral("It will be a 12-second video at 30 fps."));
    // The line break and the blank before the title belong to the catalog text, so the caller
    // supplies only the two bare values.
    EXPECT_EQ(StrKesvMisc(TestLanguage(1), 50049).arg(QStringLiteral("A"), QStringLiteral("B")),
              kesvMiscUtf8("このファイルを削除してもよろしいですか？\n タイトル：A\n保存日時：B"));
}

} // namespace
