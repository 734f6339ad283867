/*
 * Runs one set of checks over six dialog catalogs through a table that pairs each lookup function
 * with its compiled data and expected size. The first two tests loop over that table to check the
 * edges of the ids and the fill of each language block. The others compare chosen texts and check
 * that two layer property texts join into a two-line label. A new catalog of this kind gets the
 * general checks by adding a row.
 */
#include <gtest/gtest.h>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/str_gauss.h"
#include "text/str_hue.h"
#include "text/str_layer_merge.h"
#include "text/str_layer_prop.h"
#include "text/str_level.h"
#include "text/str_mosaic.h"
#include "text/text_catalog_data.h"

namespace {

// The function and the data are two views of one catalog: texts are asked through the function,
// while block sizes and status are read from the data.
struct TFilterLayerCatalog {
    const char* name;
    TextCatalogFunction catalog;
    const TextCatalog* data;
    int count; // ids 0 .. count - 1
};

// The counts are written by hand and not taken from the data, so an entry added or lost in a
// catalog fails the test until its row is changed.
const TFilterLayerCatalog filterLayerCatalogs[] = {
    {"StrGauss", &StrGauss, &textCatalogStrGauss, 3},
    {"StrHue", &StrHue, &textCatalogStrHue, 5},
    {"StrLayerMerge", &StrLayerMerge, &textCatalogStrLayerMerge, 4},
    {"StrLayerProp", &StrLayerProp, &textCatalogStrLayerProp, 18},
    {"StrLevel", &StrLevel, &textCatalogStrLevel, 4},
    {"StrMosaic", &StrMosaic, &textCatalogStrMosaic, 2},
};

TEST(FilterLayerCatalogs, IdsOutsideEachRangeAreEmptyInEveryLanguage)
{
    for (const TFilterLayerCatalog& c : filterLayerCatalogs) {
        // The helpers' failures would not say which catalog was in the loop; the trace adds its
        // name.
        SCOPED_TRACE(c.name);
        // Since ids start at 0, count is the first id past the end: StrGauss with 3 texts is asked
        // for 3, 4, -1 and 1000.
        expectEmptyInEveryLanguage(c.catalog, {c.count, c.count + 1, -1, 1000});
    }
}

TEST(FilterLayerCatalogs, EveryLanguageHoldsEveryIdAndEnglishShowsWhileUntranslated)
{
    for (const TFilterLayerCatalog& c : filterLayerCatalogs) {
        SCOPED_TRACE(c.name);
        // Block 0 is English, the one the others fall back to. A wrong size here ends the whole
        // test, so the catalogs after it are not checked in that run.
        ASSERT_EQ(static_cast<int>(c.data->blocks[0].count), c.count);
        expectEnglishWhileUntranslated(c.catalog, *c.data);
        // Starts at 1 because the English block has been measured above. Equal counts mean that no
        // language lacks an entry.
        for (LanguageKind kind = 1; kind < languageKindCount; ++kind) {
            EXPECT_EQ(c.data->blocks[kind].status, TextFileStatus::complete) << kind;
            EXPECT_EQ(static_cast<int>(c.data->blocks[kind].count), c.count) << kind;
        }
    }
}

TEST(FilterLayerCatalogs, TextsOfTheLanguages)
{
    // Each row is a language kind, an id and the exact text, with blanks and punctuation counting.
    expectTexts(&StrGauss,
                {{0, 0, "Gaussian Blur"},
                 {14, 0, "Gaussian Blur"},
                 {7, 0, "Gaußscher Weichzeichner"},
                 {1, 2, "プレビュー"},
                 {16, 2, "Ön izleme"}});
    expectTexts(&StrHue,
                {{1, 3, "色相・彩度・明度"},
                 {2, 3, "色相·彩度·明度"},
                 {4, 3, "색상·채도·명도"},
                 {11, 3, "Hue ความสว่างอิ่มตัว"},
                 {0, 3, "Hue Saturation Brightness"},
                 {16, 4, "renk uzayı"}});
    expectTexts(&StrLayerMerge,
                {{6, 0, "Combinar todas las capas "},
                 {9, 0, "Объеденить все слои"},
                 {0, 3, "Flatten layers and include background color"}});
    // Ids 4 and 6 share one Spanish word, yet remain separate entries.
    expectTexts(&StrLayerProp,
                {{0, 10, "Submit・Hide when rasterizing"},
                 {6, 10, "Enviar: Ocultar al rasterizar"},
                 {6, 4, "Semitono"},
                 {6, 6, "Semitono"},
                 {2, 14, "水彩边缘（浑浊）"},
                 {0, 5, "Don't halftone"}});
    expectTexts(&StrLevel, {{0, 2, "Levels"}, {0, 3, "Extracting Lines"}, {1, 2, "レベル補正"}, {1, 3, "線画抽出"}});
    expectTexts(&StrMosaic, {{0, 1, "Size"}, {8, 0, "Mosaïque"}, {15, 0, "Mozek"}});
}

TEST(FilterLayerCatalogs, TheDraftLayerCheckBoxIsTwoLinesInEveryLanguage)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const TestLanguage language(kind);
        const QString name = StrLayerProp(language, 1);
        const QString rule = StrLayerProp(language, 10);
        const QString text = QStringLiteral("%1\n(%2)").arg(name, rule);
        // Splitting must give exactly the name and the bracketed rule. A line break inside either
        // text would yield a third piece and fail, whatever the language.
        EXPECT_EQ(text.split(QLatin1Char('\n')), QStringList({name, QLatin1Char('(') + rule + QLatin1Char(')')}))
            << kind;
    }
    EXPECT_EQ(QStringLiteral("%1\n(%2)").arg(StrLayerProp(TestLanguage(1), 1), StrLayerProp(TestLanguage(1), 10)),
              QString::fromUtf8("下書きレイヤー\n(投稿・ラスタライズ時に非表示)"));
}

} // namespace
