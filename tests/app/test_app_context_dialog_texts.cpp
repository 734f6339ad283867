/*
 * Runs one table of dialog catalogs through two tests, so that an accessor, its section name in
 * the export and its row count are stated together. The first test calls the accessors in English,
 * in Japanese and with translation off. The second exports the messages and counts the lines of
 * each section. A catalog added to the table is therefore covered by both.
 */
#include "app/app_context.h"
#include "tests/app/app_context_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/engine_text.h"

namespace {

using DialogTextAccessor = QString (AppContext::*)(int) const;

// One catalog with a sample id whose English and Japanese texts differ, so an ignored language
// change shows up as a mismatch.
struct TDialogAccessorCase {
    // Section field of the exported rows; it need not resemble the accessor's name, as StrPng with
    // saveOptionsText shows.
    const char* section;
    DialogTextAccessor accessor;
    int id;
    const char* english;
    const char* japanese;
    int rows; // ids the catalog's English holds
};

// The row count belongs to the whole section, not to the sample id, and has to change when a
// catalog gains or loses an id.
const TDialogAccessorCase dialogAccessorCases[] = {
    {"StrBrushEdit", &AppContext::brushEditText, 33, "Edge Pen", "ふちペン", 49},
    {"StrEnv", &AppContext::envSettingsText, 4, "Application Settings", "環境設定", 52},
    {"StrNew", &AppContext::newImageText, 64, "Standard", "イラスト", 69},
    {"StrGauss", &AppContext::gaussText, 0, "Gaussian Blur", "ガウスぼかし", 3},
    {"StrHue", &AppContext::hueText, 4, "Color space", "色空間", 5},
    {"StrLayerMerge", &AppContext::layerMergeText, 2, "Exclude Text Layers", "テキストレイヤーを除外", 4},
    {"StrLayerProp", &AppContext::layerPropText, 6, "Net dots", "アミ点", 18},
    {"StrLevel", &AppContext::levelText, 3, "Extracting Lines", "線画抽出", 4},
    {"StrMosaic", &AppContext::mosaicText, 0, "Mosaic", "モザイク", 2},
    {"StrReso", &AppContext::resoText, 10, "%", "%にする", 13},
    {"StrPng", &AppContext::saveOptionsText, 12, "Lossless compression", "可逆圧縮", 13},
    {"StrRaster", &AppContext::rasterizeText, 8, "Trim Marks", "トンボ", 14},
    {"StrRestoreOption", &AppContext::restoreOptionText, 1, "Restore Options", "復元オプション", 5},
    {"StrText", &AppContext::textToolText, 0, "Edit Text", "テキストの編集", 36},
    {"StrResize", &AppContext::resizeText, 13, "Canvas Size", "キャンバスサイズ", 15},
    {"StrBorder", &AppContext::borderText, 3, "On Boundary", "境界線上", 4},
    {"StrRotate", &AppContext::rotateText, 2, "Degree", "度", 3},
    {"StrPalette", &AppContext::paletteText, 1, "Delete Color", "色を削除", 3},
    {"StrPaletteAdd", &AppContext::paletteAddText, 1, "Edit Color", "色の編集", 5},
    {"StrPrint", &AppContext::printText, 3, "Printing Scale", "印刷倍率", 4},
};

TEST_F(AppContextTest, DialogEachAccessorReachesItsCatalogInTheAppliedLanguage)
{
    for (const TDialogAccessorCase& c : dialogAccessorCases) {
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.english)) << c.section;
        // An id outside the catalog gives a null string, which is stricter than an empty one:
        // QString("") would fail here.
        EXPECT_TRUE((context.*c.accessor)(-1).isNull()) << c.section;
    }
    context.applyLanguage(1);
    for (const TDialogAccessorCase& c : dialogAccessorCases)
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.japanese)) << c.section;
    // Japanese stays applied at this point, so the English answers come from the flag alone.
    context.setTranslationEnabled(false);
    for (const TDialogAccessorCase& c : dialogAccessorCases)
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.english)) << c.section;
}

TEST_F(AppContextTest, DialogExportListsEachCatalogUnderItsSectionName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    QFile file(folder.path() + QStringLiteral("/langs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const TDialogAccessorCase& c : dialogAccessorCases) {
        // The closing comma matters: ",StrPalette," finds the 3 rows of that section and leaves
        // out the 5 of StrPaletteAdd, which a search for the bare name would add to make 8.
        const QString section = QLatin1Char(',') + QLatin1String(c.section) + QLatin1Char(',');
        EXPECT_EQ(lines.filter(section).size(), c.rows) << c.section;
    }
    // Columns: ja, en, zh_Hans, zh_Hant, ko, pt, es, de, ru, it, th, vi, pl, in, ms, fr, tr.
    const QString row = lines.filter(QStringLiteral(",StrMosaic,1,")).value(0);
    // endsWith leaves the first column of the row open and fixes the rest. If no row was found,
    // value(0) gives a null string and the check fails without an index error.
    EXPECT_TRUE(
        row.endsWith(QString::fromUtf8(",StrMosaic,1,\"サイズ\",\"Size\",\"尺寸\",\"尺寸\",\"사이즈\",\"Tamanho\","
                                       "\"Tamaño\",\"Größe\",\"Размер\",\"Dimensione\",\"ขนาด\",\"Kích thước\","
                                       "\"Rozmiar\",\"Ukuran\",\"Saiz\",\"Taille\",\"Boyut\"")))
        << row.toStdString();
}

} // namespace
