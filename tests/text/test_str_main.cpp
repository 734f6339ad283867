#include "text/str_main.h"

#include <gtest/gtest.h>

#include "tests/text/test_language.h"

namespace {

TEST(StrMain, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    std::vector<int> ids = {0, 49, 53, 241, -1, 59, 69, 74, 84, 96, 99, 103, 109, 124, 134, 165, 233, 239, 100000};
    for (int id = 176; id <= 230; ++id)
        ids.push_back(id);
    for (LanguageKind kind = 0; kind < 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrMain(TestLanguage(kind, translation), id).isEmpty()) << kind << " " << id;
        }
    }
}

TEST(StrMain, JapaneseShowsItsOwnTextsAndEnglishShowsWhileTranslationsAreOff)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    const TCase cases[] = {
        {1, true, 1, "ブラシツール"},
        {1, true, 17, "十字"},
        {1, false, 1, "Brush Tool"},
        {1, false, 17, "Grid"},
        {0, true, 1, "Brush Tool"},
        {0, true, 17, "Grid"},
        {1, true, 22, "丸める"},
        {1, true, 140, "角を丸める"}, // one English text, two Japanese ones
        {1, true, 24, "参照"},
        {1, true, 47, "資料"},
        {0, true, 22, "Round Corners"},
        {0, true, 140, "Round Corners"},
        {7, true, 17, "Kreuz-und-Quer-Schnappfunktion"},
        {0, true, 52, " is already opened, proceed?"},
        {0, true, 66,
         "In order to update the language setting, the program will be closed.  Please restart the program after "
         "closing."},
        {0, true, 87,
         "In order to update the shortcut setting, the program will be closed.  Please restart the program after "
         "closing."},
        {0, true, 94, "Open \"LamoraDouga\", the animated GIF convert service, in a browser?"},
        {0, true, 118,
         "Please use a resolution higher than %1dpi when using Halftone layers. \n Change your resoluton?"},
        {0, true, 132,
         "Auto Save Disabled (Insufficient Memory)\n\nThe stability of the application is significantly reduced"},
        {5, true, 52, "%1 já está aberto. Continuar?"},
        {7, true, 52, " ist bereits geöffnet.  Weitermachen?"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrMain(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
}

TEST(StrMain, ThePathFillsItsPlaceWhereEachLanguagePutsIt)
{
    const QString path = QStringLiteral("/home/user/a.kzp");
    struct TCase {
        LanguageKind kind;
        const char* expected;
    };
    const TCase cases[] = {
        {0, "/home/user/a.kzp could not be opened because it isn’t a valid KZP file."},
        {1, "/home/user/a.kzp は正しい形式のKZPファイルではないため開けません。"},
        {10, "Impossibile aprire /home/user/a.kzp perché non è un file KZP valido."},
        {16, "Geçerli bir KZP dosyası olmadığı için /home/user/a.kzp açılamadı."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrMain(TestLanguage(c.kind), 92).arg(path), QString::fromUtf8(c.expected)) << c.kind;

    // Both menu names go in with one substitution, so a name holding "%2" stays as it is.
    const QString filled =
        StrMain(TestLanguage(1), 102).arg(QStringLiteral("編集%2"), QStringLiteral("キャンバスサイズ"));
    EXPECT_TRUE(filled.contains(QStringLiteral("[編集%2]->[キャンバスサイズ]"))) << filled.toStdString();
}

} // namespace
