#include "text/str_main.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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

// The sentence of a file that uses something no reader handles is filled with the name of that thing,
// one of the fragments 254 to 264. Languages inflect: a frame whose relative clause agrees with one
// gender, or whose verb wants another case than the fragments are in, reads wrong with most of them.
constexpr int unreadableFrameId = 250;
constexpr int firstFeatureId = 254;
constexpr int lastFeatureId = 264;

// Every language, every fragment: the filled sentence has no placeholder left, no doubled or stranded
// punctuation, and a fragment inside a sentence starts in lower case where the script has case (German
// nouns aside), unless it starts with an acronym or the colour model's name.
TEST(StrMain, EveryUnreadableFeatureFitsItsSentence)
{
    const QRegularExpression doubled(QStringLiteral("[,.;:!?，。、：；]\\s*[,.;:!?，。、：；]|\\s[,.]|%"));
    const QRegularExpression capitalisedWord(QStringLiteral("^\\p{Lu}\\p{Ll}"));
    constexpr LanguageKind german = 7;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const QString frame = StrMain(TestLanguage(kind), unreadableFrameId);
        ASSERT_EQ(frame.count(QStringLiteral("%1")), 1) << kind;
        const bool inSentence = !frame.startsWith(QStringLiteral("%1"));
        for (int id = firstFeatureId; id <= lastFeatureId; ++id) {
            const QString feature = StrMain(TestLanguage(kind), id);
            ASSERT_FALSE(feature.isEmpty()) << kind << " " << id;
            const QString text = frame.arg(feature);
            const QRegularExpressionMatch bad = doubled.match(text);
            EXPECT_FALSE(bad.hasMatch()) << kind << " " << id << " \"" << bad.captured().toStdString()
                                         << "\": " << text.toStdString();
            if (inSentence && kind != german && !feature.startsWith(QStringLiteral("Lab"))) {
                EXPECT_FALSE(capitalisedWord.match(feature).hasMatch())
                    << kind << " " << id << ": " << text.toStdString();
            }
        }
    }
}

// What can only be read: the German and Polish sentences with each fragment, and in the other languages
// the fragment whose gender, number or relative word the old frames did not fit.
TEST(StrMain, TheUnreadableFeatureSentencesRead)
{
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    const TCase cases[] = {
        {7, 254, "Die Datei kann nicht gelesen werden, da sie das Großdokumentformat (PSB) verwendet."},
        {7, 255, "Die Datei kann nicht gelesen werden, da sie 16 Bit pro Kanal verwendet."},
        {7, 256, "Die Datei kann nicht gelesen werden, da sie 32 Bit pro Kanal verwendet."},
        {7, 257, "Die Datei kann nicht gelesen werden, da sie Lab-Farbe verwendet."},
        {7, 258, "Die Datei kann nicht gelesen werden, da sie Mehrkanalfarbe verwendet."},
        {7, 259, "Die Datei kann nicht gelesen werden, da sie Duplexfarbe verwendet."},
        {7, 260, "Die Datei kann nicht gelesen werden, da sie einen nicht unterstützten Farbmodus verwendet."},
        {7, 261, "Die Datei kann nicht gelesen werden, da sie ZIP-komprimierte Kanäle verwendet."},
        {7, 262, "Die Datei kann nicht gelesen werden, da sie bzip2-komprimierte Einträge verwendet."},
        {7, 263, "Die Datei kann nicht gelesen werden, da sie LZMA-komprimierte Einträge verwendet."},
        {7, 264,
         "Die Datei kann nicht gelesen werden, da sie ein nicht unterstütztes Komprimierungsverfahren verwendet."},
        {13, 254, "Plik korzysta z funkcji, której nie można odczytać: format dużych dokumentów (PSB)."},
        {13, 255, "Plik korzysta z funkcji, której nie można odczytać: 16 bitów na kanał."},
        {13, 256, "Plik korzysta z funkcji, której nie można odczytać: 32 bity na kanał."},
        {13, 257, "Plik korzysta z funkcji, której nie można odczytać: kolor Lab."},
        {13, 258, "Plik korzysta z funkcji, której nie można odczytać: kolor wielokanałowy."},
        {13, 259, "Plik korzysta z funkcji, której nie można odczytać: kolor duotone."},
        {13, 260, "Plik korzysta z funkcji, której nie można odczytać: nieobsługiwany tryb koloru."},
        {13, 261, "Plik korzysta z funkcji, której nie można odczytać: kanały skompresowane ZIP."},
        {13, 262, "Plik korzysta z funkcji, której nie można odczytać: wpisy skompresowane bzip2."},
        {13, 263, "Plik korzysta z funkcji, której nie można odczytać: wpisy skompresowane LZMA."},
        {13, 264, "Plik korzysta z funkcji, której nie można odczytać: nieobsługiwana metoda kompresji."},
        {6, 261, "El archivo no se puede leer porque usa canales comprimidos con ZIP."},
        {8, 257, "Le fichier ne peut pas être lu, car il utilise la couleur Lab."},
        {10, 260, "Il file non può essere letto perché usa una modalità colore non supportata."},
        {5, 257, "O arquivo não pode ser lido porque usa cor Lab."},
        {9, 261, "Файл нельзя прочитать, так как он использует каналы со сжатием ZIP."},
        {14, 260, "File tidak dapat dibaca karena memakai mode warna yang tidak didukung."},
        {15, 264, "Fail ini tidak dapat dibaca kerana menggunakan kaedah pemampatan yang tidak disokong."},
        {16, 260, "Dosya desteklenmeyen bir renk modu kullandığı için okunamıyor."},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StrMain(TestLanguage(c.kind), unreadableFrameId).arg(StrMain(TestLanguage(c.kind), c.id)),
                  QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
    }
}

} // namespace
