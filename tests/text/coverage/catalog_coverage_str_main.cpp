/*
 * Builds the expectations for the catalog textCatalogStrMain and returns them as one value,
 * without looking up a text itself. The record combines four kinds of expectation: the set of
 * English ids, the translations whose placeholders differ from the English, exact texts for chosen
 * languages, and predicates on the English wording. Languages appear as plain kind numbers, with 0
 * for English and 1 for Japanese, so a wrong number ties a text to another language without any
 * compile error.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMainCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMain;
    // Both ends of idRange belong to the range: idRange(50, 52) gives 50, 51 and 52, while 49 and
    // 53 fall into gaps. An id added to or dropped from the catalog has to be changed here as
    // well.
    coverage.englishIds = idsJoined({idRange(1, 48),
                                     idRange(50, 52),
                                     idRange(54, 58),
                                     idRange(60, 68),
                                     idRange(70, 73),
                                     idRange(75, 83),
                                     idRange(85, 95),
                                     idRange(100, 102),
                                     idRange(110, 123),
                                     idRange(130, 133),
                                     {140, 150},
                                     idRange(160, 164),
                                     idRange(170, 175),
                                     {231, 232, 240},
                                     idRange(250, 266),
                                     idRange(270, 278),
                                     idRange(280, 283)});
    // Every language holds exactly the English ids. The Portuguese 52 names the file it asks about.
    coverage.ownPlaceholders = {{5, {52}}};
    // Each row is a language kind, an id and the exact text. Near twins are pinned apart: German
    // 22 is "Runde Ecke" and 140 is "Runde Ecken". For id 52 the German and Italian rows begin
    // with a blank and hold no %1, as they continue a file name put before them, while the
    // Portuguese row holds %1 itself.
    coverage.quoted = {
        {1, 1, "ブラシツール"},
        {2, 1, "笔刷工具"},
        {3, 1, "筆刷工具"},
        {4, 1, "브러시 툴"},
        {5, 1, "Ferramenta Pincel"},
        {6, 1, "Herramienta Pincel"},
        {7, 1, "Pinsel-Tool"},
        {9, 1, "Инструмент КИСТЬ"},
        {10, 1, "Strumento Pennello"},
        {11, 1, "เครื่องมือแปรง"},
        {12, 1, "Công cụ cọ"},
        {13, 1, "Narzędzie pędzla"},
        {14, 1, "Perangkat Kuas"},
        {15, 1, "Alat Berus"},
        {8, 1, "Outil Pinceau"},
        {16, 1, "Fırça Aracı"},
        {1, 17, "十字"},
        {7, 17, "Kreuz-und-Quer-Schnappfunktion"},
        {6, 17, "Ajuste entrecruzado"},
        {8, 17, "Alignement axial"},
        {1, 22, "丸める"},
        {1, 140, "角を丸める"},
        {7, 22, "Runde Ecke"},
        {7, 140, "Runde Ecken"},
        {1, 24, "参照"},
        {1, 47, "資料"},
        {1, 52, "既に開いていますが、続行しますか？"},
        {7, 52, " ist bereits geöffnet.  Weitermachen?"},
        {5, 52, "%1 já está aberto. Continuar?"},
        {10, 52, " è già aperto, procedere?"},
        {1, 92, "%1 は正しい形式のKZPファイルではないため開けません。"},
        {10, 92, "Impossibile aprire %1 perché non è un file KZP valido."},
        {16, 92, "Geçerli bir KZP dosyası olmadığı için %1 açılamadı."},
        {1, 102,
         "キャンバスサイズを漫画原稿ガイドに合わせますか？\n\n後から、メニューの[%1]->[%2]で\n"
         "キャンバスサイズを漫画原稿ガイドに合わせることもできます。"},
        {1, 118, "ハーフトーンレイヤーは%1dpi以上の画像解像度を推奨します。\n解像度を変更しますか?"},
        {6, 118,
         "Se recomienda utilizar capas de semitono que tengan la resolución de imagen de %1dpi o "
         "superior.\n¿Desea cambiar la resolución?"},
    };
    // Each fact is a description, the kinds, the ids and a predicate on the text. These six pin
    // English details that are easily lost in editing. The first accepts " is open" but rejects
    // the same text with two leading blanks, and the fifth wants the character U+2019, so a plain
    // ASCII apostrophe fails.
    coverage.facts = {
        {"begins with a blank",
         {0},
         {52},
         [](const QString& t) { return t.startsWith(QLatin1Char(' ')) && !t.startsWith(QLatin1String("  ")); }},
        {"holds two blanks after its first sentence",
         {0},
         {66, 87},
         [](const QString& t) { return t.contains(QLatin1String("closed.  Please")); }},
        {"holds one line feed with a blank on each side",
         {0},
         {118},
         [](const QString& t) { return t.count(QLatin1Char('\n')) == 1 && t.contains(QLatin1String(" \n ")); }},
        {"holds two line feeds in a row",
         {0},
         {132},
         [](const QString& t) { return t.contains(QLatin1String("\n\n")); }},
        {"names the file with a typographic apostrophe",
         {0},
         {92},
         [](const QString& t) { return t.startsWith(QLatin1String("%1 ")) && t.contains(QChar(0x2019)); }},
        {"holds the service's name in double quotes",
         {0},
         {94},
         [](const QString& t) { return t.contains(QLatin1String("\"LamoraDouga\"")); }},
    };
    return coverage;
}
