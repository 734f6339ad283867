/*
 * Checks how AppContext picks a language, which texts it then returns and how it exports them. A
 * language comes in as a kind from 0 to 16 or as a stored name; kind and translation switch
 * together decide the predicates, the UI and message texts and the locale. Choosing a language
 * also fills the engine's text table, which is read through a free function and so is shared by
 * the contexts in the process. The export goes through the languages itself and has to leave the
 * context in the language it had. Expected texts are written out, so a changed catalog entry shows
 * up here.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>

#include "tests/app/app_context_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "text/engine_text.h"
#include "text/language_table.h"

namespace {

// Kind 0 is English. The fixture's context and the process-wide instance are separate objects, and
// both start out with English texts.
TEST_F(AppContextTest, StartsInEnglishWithTranslationsOnAndOneInstanceServesTheProcess)
{
    EXPECT_EQ(context.language(), 0);
    EXPECT_TRUE(context.isTranslationEnabled());
    EXPECT_EQ(&AppContext::instance(), &AppContext::instance());
    EXPECT_EQ(AppContext::instance().uiText(1), QStringLiteral("Brush Tool"));
}

TEST_F(AppContextTest, OnlyThePredicateOfTheActiveKindHoldsAndNoneWhileTranslationsAreOff)
{
    using Predicate = bool (LanguageContext::*)() const;
    // The position is the kind, so the order matters. English has no predicate: its slot is null
    // and must not be called, which is why the inner loop starts at 1.
    const Predicate predicates[17] = {nullptr,
                                      &LanguageContext::isJapanese,
                                      &LanguageContext::isSimplifiedChinese,
                                      &LanguageContext::isTraditionalChinese,
                                      &LanguageContext::isKorean,
                                      &LanguageContext::isPortuguese,
                                      &LanguageContext::isSpanish,
                                      &LanguageContext::isGerman,
                                      &LanguageContext::isFrench,
                                      &LanguageContext::isRussian,
                                      &LanguageContext::isItalian,
                                      &LanguageContext::isThai,
                                      &LanguageContext::isVietnamese,
                                      &LanguageContext::isPolish,
                                      &LanguageContext::isIndonesian,
                                      &LanguageContext::isMalay,
                                      &LanguageContext::isTurkish};
    // Kind 0 is included as the active one, to show that no predicate holds under English.
    for (LanguageKind active = 0; active < 17; ++active) {
        // A fresh context for each kind keeps the switch turned off in the previous round from
        // affecting this one.
        AppContext each;
        each.applyLanguage(active);
        for (bool translation : {true, false}) {
            // Switching off leaves the kind as it is but makes even the predicate of that kind
            // false.
            each.setTranslationEnabled(translation);
            for (LanguageKind kind = 1; kind < 17; ++kind)
                EXPECT_EQ((each.*predicates[kind])(), translation && kind == active) << active << " " << kind;
        }
    }
}

TEST_F(AppContextTest, LanguageTableCodesAndDisplayNames)
{
    // Rows are sorted by display name, not by kind: Japanese is row 7 but kind 1. The spelling
    // Portugues is the one that is looked up, so correcting it would break stored settings.
    const char* names[17] = {"Chinese (Simplified)",
                             "Chinese (Traditional)",
                             "English",
                             "French",
                             "German",
                             "Indonesian",
                             "Italian",
                             "Japanese",
                             "Korean",
                             "Malay",
                             "Polish",
                             "Portugues",
                             "Russian",
                             "Spanish",
                             "Thai",
                             "Turkish",
                             "Vietnamese"};
    const LanguageKind kinds[17] = {2, 3, 0, 8, 7, 14, 10, 1, 4, 15, 13, 5, 9, 6, 11, 16, 12};
    // Values of QLocale::Language. Both Chinese rows hold 58, so the language alone cannot tell
    // them apart and the territory has to decide.
    const int locales[17] = {58, 58, 75, 85, 94, 112, 119, 120, 142, 176, 230, 231, 239, 270, 289, 298, 310};
    ASSERT_EQ(AppContext::languageCount(), 17);
    for (int row = 0; row < 17; ++row) {
        // Compares the characters; EXPECT_EQ on two const char pointers would compare addresses.
        EXPECT_STREQ(languageTable[row].displayName, names[row]);
        EXPECT_EQ(languageTable[row].kind, kinds[row]);
        EXPECT_EQ(static_cast<int>(languageTable[row].locale), locales[row]);
    }
    // Ordered by kind, unlike the table above. Indonesian uses the older code "in".
    const char* codes[17] = {"en", "ja", "zh_CN", "zh_TW", "ko", "pt", "es", "de", "fr",
                             "ru", "it", "th",    "vi",    "pl", "in", "ms", "tr"};
    for (LanguageKind kind = 0; kind < 17; ++kind) {
        EXPECT_EQ(localeCode(kind), QLatin1String(codes[kind]));
        // The two names part only for Chinese, where the script replaces the territory: zh_CN
        // against zh_Hans. The export uses these names as column headings.
        const QString name = kind == 2 ? QStringLiteral("zh_Hans")
            : kind == 3                ? QStringLiteral("zh_Hant")
                                       : QLatin1String(codes[kind]);
        EXPECT_EQ(localeNameForKind(kind), name);
    }
    // The neighbours of the valid range 0 to 16 on both sides; they give empty strings.
    for (LanguageKind kind : {-1, 17})
        EXPECT_TRUE(localeCode(kind).isEmpty() && localeNameForKind(kind).isEmpty()) << kind;
    // The argument is a kind, not a row: row 5 would be Indonesian, and row 0 Chinese
    // (Simplified). Kinds out of range read as Auto.
    EXPECT_EQ(AppContext::languageDisplayName(5), QStringLiteral("Portugues"));
    EXPECT_EQ(AppContext::languageDisplayName(0), QStringLiteral("English"));
    EXPECT_EQ(AppContext::languageDisplayName(17), QStringLiteral("Auto"));
    EXPECT_EQ(AppContext::languageDisplayName(-1), QStringLiteral("Auto"));
}

TEST_F(AppContextTest, TheStoredNameAndUnderAutoTheSystemLocaleChooseTheLanguage)
{
    // The system locale matters where the name is Auto; elsewhere it is set to something
    // different, or to the neutral C locale, to show that it has no say.
    struct TCase {
        const char* name;
        QLocale system;
        LanguageKind kind;
        bool translation;
    };
    // Names must match exactly, case included: "auto" is not Auto and ends in English even on a
    // Japanese system. English turns translations off however it was reached, and so does a
    // language without texts, such as Dutch. For Chinese, Taiwan and Hong Kong give kind 3, China
    // and Singapore kind 2.
    const TCase cases[] = {
        {"Auto", QLocale(QLocale::Chinese, QLocale::Taiwan), 3, true},
        {"Auto", QLocale(QLocale::Chinese, QLocale::HongKong), 3, true},
        {"Auto", QLocale(QLocale::Chinese, QLocale::China), 2, true},
        {"Auto", QLocale(QLocale::Chinese, QLocale::Singapore), 2, true},
        {"Auto", QLocale(QLocale::English, QLocale::UnitedStates), 0, false},
        {"Auto", QLocale(QLocale::Japanese, QLocale::Japan), 1, true},
        {"Auto", QLocale(QLocale::Portuguese, QLocale::Brazil), 5, true},
        {"Auto", QLocale(QLocale::Dutch, QLocale::Netherlands), 0, false}, // no texts of its own
        {"English", QLocale(QLocale::Japanese, QLocale::Japan), 0, false},
        {"Japanese", QLocale(QLocale::English, QLocale::UnitedStates), 1, true},
        {"Portugues", QLocale::c(), 5, true},
        {"Portuguese", QLocale::c(), 0, false},
        {"portugues", QLocale::c(), 0, false},
        {"Chinese (Traditional)", QLocale::c(), 3, true},
        {"Turkish", QLocale::c(), 16, true},
        {"auto", QLocale(QLocale::Japanese, QLocale::Japan), 0, false},
        {"", QLocale::c(), 0, false},
    };
    for (const TCase& c : cases) {
        // Sets the locale for the whole process, so it has to come before the context looks at it.
        QLocale::setDefault(c.system);
        AppContext chosen;
        chosen.setLanguageFromName(QString::fromUtf8(c.name));
        EXPECT_EQ(chosen.language(), c.kind) << c.name << " " << c.system.name().toStdString();
        EXPECT_EQ(chosen.isTranslationEnabled(), c.translation) << c.name << " " << c.system.name().toStdString();
    }
}

TEST_F(AppContextTest, TheEngineTableIsBuiltWhateverTheChoiceEnglishIncluded)
{
    // English switches translations off, yet the table must still be filled, as the engine has no
    // other source for its texts in these checks.
    context.setLanguageFromName(QStringLiteral("English"));
    EXPECT_EQ(tolv::getEngineText(0), u"Layer");
    EXPECT_EQ(tolv::getEngineText(21), u"Rect");
    EXPECT_EQ(tolv::getEngineText(37), u"%1%");
    // Ids run from 0 to 38 without a gap; 39 is the first one outside and gives an empty text.
    for (int32_t id = 0; id <= 38; ++id)
        EXPECT_FALSE(tolv::getEngineText(id).empty()) << id;
    EXPECT_TRUE(tolv::getEngineText(39).empty());

    // The table belongs to the process: choosing Japanese in this second context changes what
    // getEngineText returns, though the fixture's context stays English.
    AppContext japanese;
    japanese.setLanguageFromName(QStringLiteral("Japanese"));
    EXPECT_EQ(tolv::getEngineText(0), u"レイヤー");
    // Not every engine text differs by language; id 25 reads Frame under Japanese too.
    EXPECT_EQ(tolv::getEngineText(25), u"Frame");
    EXPECT_EQ(japanese.engineText(0), u"レイヤー");
    EXPECT_EQ(japanese.uiText(1), QStringLiteral("ブラシツール"));
    EXPECT_EQ(japanese.locale().language(), QLocale::Japanese);
}

TEST_F(AppContextTest, QtsOwnTranslationsAreSoughtForTheChosenLocale)
{
    int argc = 1;
    // QCoreApplication wants a writable char** and keeps references to argc and argv, so these
    // locals are declared before it and outlive it.
    char name[] = "test_app";
    char* argv[] = {name, nullptr};
    // Translators are installed on the application object, so it must exist before a language is
    // applied.
    QCoreApplication app(argc, argv);
    context.applyLanguage(3);
    EXPECT_EQ(context.locale().name(), QStringLiteral("zh_TW"));
    EXPECT_EQ(context.language(), 3);
    context.applyLanguage(1); // replaces the translator installed before
    EXPECT_EQ(context.locale().name(), QStringLiteral("ja_JP"));
}

// Gives an empty string when the file cannot be opened, so a missing export fails the row counts
// below instead of passing unseen.
QString readExport(const QString& folder)
{
    QFile file(folder + QStringLiteral("/langs.csv"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(AppContextTest, ExportListsEveryTextOfEveryLanguageAndPutsTheLanguageBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // German rather than the initial English, so that a context left in the starting language
    // would be noticed.
    context.applyLanguage(7);
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    EXPECT_EQ(context.language(), 7);

    // Splitting at line ends works because line breaks inside a text are written as a backslash
    // and an n, which keeps each entry on one line.
    const QStringList lines = readExport(folder.path()).split(QLatin1Char('\n'));
    // The header, then the 156 texts of StrMain, the first section; no line end after the last line.
    ASSERT_EQ(lines.filter(QStringLiteral(",StrMain,")).size(), 156);
    // Three leading columns, then one for each of the 17 languages. Japanese and English come
    // first and French next to last, so the columns do not follow the kinds.
    EXPECT_EQ(lines[0],
              QStringLiteral("check,name,index,ja,en,zh_Hans,zh_Hant,ko,pt,es,de,ru,it,th,vi,pl,in,ms,fr,tr"));
    EXPECT_EQ(lines[1],
              QString::fromUtf8("OK,StrMain,1,\"ブラシツール\",\"Brush Tool\",\"笔刷工具\",\"筆刷工具\",\"브러시 툴\","
                                "\"Ferramenta Pincel\",\"Herramienta Pincel\",\"Pinsel-Tool\",\"Инструмент КИСТЬ\","
                                "\"Strumento Pennello\",\"เครื่องมือแปรง\",\"Công cụ cọ\",\"Narzędzie pędzla\","
                                "\"Perangkat Kuas\",\"Alat Berus\",\"Outil Pinceau\",\"Fırça Aracı\""));
    // Languages that show English for an id leave the cell empty, which fails the row where the
    // language is one that must be complete.
    const QString menuFile17 = lines.filter(QStringLiteral(",StrMenuFile,17,")).value(0);
    // Two texts and fifteen empty cells make up the 17 language columns.
    EXPECT_EQ(menuFile17,
              QString::fromUtf8("NG,StrMenuFile,17,\"レイヤーを書き出し (MP4)\",\"Export Layers (MP4)\"")
                  + QStringLiteral(",\"\"").repeated(15));
    EXPECT_EQ(lines[2],
              QString::fromUtf8("OK,StrMain,2,\"ドットツール\",\"Dot Tool\",\"点工具\",\"點工具\",\"도트 도구\","
                                "\"Ferramenta Ponto\",\"Herramienta Punto\",\"Punkt-Werkzeug\",\"Инструмент ТОЧКА\","
                                "\"Strumento Punto\",\"เครื่องมือจุด\",\"Công cụ chấm\",\"Narzędzie Punkt\",\"Alat Titik\","
                                "\"Alat Titik\",\"Outil Point\",\"Nokta aracı\""));
    // value(0) gives an empty string if no row was found, so a lost entry fails the check rather
    // than reading past the list.
    const QString row94 = lines.filter(QStringLiteral(",StrMain,94,")).value(0);
    // Quotes inside a text are doubled, as CSV requires; otherwise the cell would end early.
    EXPECT_TRUE(row94.contains(
        QStringLiteral(",\"Open \"\"LamoraDouga\"\", the animated GIF convert service, in a browser?\",")))
        << row94.toStdString();
    const QString row132 = lines.filter(QStringLiteral(",StrMain,132,")).value(0);
    // The doubled backslashes stand for one backslash and an n in the file, not for a line break.
    EXPECT_TRUE(row132.contains(QStringLiteral("(Insufficient Memory)\\n\\nThe stability"))) << row132.toStdString();
    const QString row17 = lines.filter(QStringLiteral(",StrMain,17,")).value(0);
    EXPECT_EQ(
        row17,
        QString::fromUtf8("OK,StrMain,17,\"十字\",\"Grid\",\"十字吸附\",\"十字吸附\",\"십자 스냅\",\"Encaixe cruzado\","
                          "\"Ajuste entrecruzado\",\"Kreuz-und-Quer-Schnappfunktion\",\"Перекрёстная привязка\","
                          "\"Aggancio incrociato\",\"ดูดติดแบบกากบาท\",\"Bắt dính chữ thập\",\"Przyciąganie krzyżowe\","
                          "\"Snap silang\",\"Lekap Silang\",\"Alignement axial\",\"Çapraz yakalama\""));
}

TEST_F(AppContextTest, ExportWithTranslationsOffLeavesOnlyTheJapaneseAndEnglishColumns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // With translations off each language shows the English text. The later columns equal English
    // and are left empty, which marks the row NG, but no row is dropped.
    context.setTranslationEnabled(false);
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    const QStringList lines = readExport(folder.path()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.filter(QStringLiteral(",StrMain,")).size(), 156);
    // Japanese stands before English, so nothing is compared with it: it shows the English text too.
    EXPECT_EQ(lines[1],
              QStringLiteral("NG,StrMain,1,\"Brush Tool\",\"Brush Tool\"") + QStringLiteral(",\"\"").repeated(15));
}

TEST_F(AppContextTest, MessagesComeFromTheGeneralCatalogInTheLanguageOfTheMoment)
{
    EXPECT_EQ(context.messageText(502), QStringLiteral("Notification of Font Change"));
    context.applyLanguage(1);
    EXPECT_EQ(context.messageText(502), QString::fromUtf8("フォント変更のお知らせ"));
    // A missing translation falls back to the English text instead of an empty one.
    context.applyLanguage(5); // Portuguese lacks this one
    EXPECT_EQ(context.messageText(502), QStringLiteral("Notification of Font Change"));
    context.applyLanguage(1);
    context.setTranslationEnabled(false);
    // The kind is still Japanese here; the switch alone brings back the English text.
    EXPECT_EQ(context.messageText(10076), QStringLiteral("Do you use cloud storage?"));
    // An id without a text gives an empty string, with no placeholder.
    EXPECT_TRUE(context.messageText(10033).isEmpty());
}

TEST_F(AppContextTest, ExportHoldsEveryGeneralMessageWithAJapaneseText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    const QStringList lines = readExport(folder.path()).split(QLatin1Char('\n'));
    // The commas on both sides restrict the match to the section column.
    const QStringList rows = lines.filter(QStringLiteral(",StrKesvMisc,"));
    // The sample sentence has no English text but a Japanese one, so it is exported; the gap is not.
    EXPECT_EQ(
        rows.filter(QStringLiteral(",StrKesvMisc,10000,")),
        QStringList{QString::fromUtf8("NG,StrKesvMisc,10000,\"Kestrovaペイントは楽しい。\\nABCDefgh12345!?\",\"\"")
                    + QStringLiteral(",\"\"").repeated(15)});
    // Id 10033 has no text to show, so it gets no row at all, whereas 10000 is kept for its
    // Japanese text alone.
    EXPECT_TRUE(rows.filter(QStringLiteral(",StrKesvMisc,10033,")).isEmpty());
    const QString row502 = rows.filter(QStringLiteral(",StrKesvMisc,502,")).value(0);
    EXPECT_TRUE(row502.startsWith(
        QString::fromUtf8("NG,StrKesvMisc,502,\"フォント変更のお知らせ\",\"Notification of Font Change\",")))
        << row502.toStdString();
}

TEST_F(AppContextTest, ExportIntoAPlaceThatCannotHoldTheFileFails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An ordinary file stands where the folder should be, so nothing can be created beneath it.
    // Unlike withdrawn write permission, this fails for a privileged user as well.
    QFile blocker(folder.filePath(QStringLiteral("notAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(context.exportMessageCsv(blocker.fileName()));
}

} // namespace
