/*
 * Pins down the built-in tables: the noise presets with their JSON texts, the comic page
 * templates, and the names used for material folders and drag data. Presets are reached both by
 * position in the list and through findNoisePreset, and the two ways must lead to the same
 * objects. Templates are read by row index, so the tests fix their order as well as their values.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <set>

#include "app/builtin_tables.h"

namespace {

TEST(NoisePresets, TwelvePresetsByItemDataWithSortedKeys)
{
    ASSERT_EQ(noisePresets().size(), 12u);
    std::set<int> data;
    for (const TNoisePreset& preset : noisePresets()) {
        data.insert(preset.data);
        // Compares addresses: the lookup has to return the entry of the shared list, not a copy.
        // The loop variable must stay a reference for this to hold.
        EXPECT_EQ(findNoisePreset(preset.data), &preset);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(preset.json, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << preset.json;
        const QStringList keys = {"bg_color", "blend",       "cutoff", "fore_color", "gamma", "layer_alpha", "octaves",
                                  "offset",   "persistence", "rotate", "x",          "y",     "z_value"};
        // QJsonObject returns its keys sorted, so this proves only which keys exist; their order
        // in the text is checked below.
        EXPECT_EQ(object.keys(), keys);
        // Written in that order, without blanks.
        qsizetype at = -1;
        for (const QString& key : keys) {
            // The quotes are part of the search, so "x" cannot match a letter inside another key.
            // Starting from -1, each position must be greater than the one before.
            const qsizetype found = QString::fromLatin1(preset.json).indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
            EXPECT_GT(found, at) << key.toStdString();
            at = found;
        }
        EXPECT_FALSE(QByteArray(preset.json).contains(' '));
    }
    // A set drops duplicates, so twelve distinct numbers together with the size of 12 prove that
    // no number is used twice.
    EXPECT_EQ(data, (std::set<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
    // 99 and 112 lie just outside the range 100 to 111 and give null, which a caller has to test
    // for.
    EXPECT_EQ(findNoisePreset(99), nullptr);
    EXPECT_EQ(findNoisePreset(112), nullptr);
    // List order: Rain and Wood Grain come before Sketch.
    EXPECT_EQ(noisePresets()[4].data, 105);
    EXPECT_EQ(noisePresets()[6].data, 104);
}

TEST(NoisePresets, SandAndTheStoredGammaTexts)
{
    const TNoisePreset* sand = findNoisePreset(103);
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->textId, 503);
    const QJsonObject object = QJsonDocument::fromJson(sand->json).object();
    // The colours are unsigned 32-bit values beyond the range of a signed int, such as 4278190080
    // = 0xFF000000, and are therefore compared as doubles.
    const struct {
        const char* key;
        double value;
    } expected[] = {
        {"x", 4},       {"y", 4},     {"octaves", 1},       {"persistence", 100},         {"offset", 0},
        {"cutoff", 50}, {"blend", 1}, {"layer_alpha", 100}, {"fore_color", 4278190080.0}, {"bg_color", 4294967295.0}};
    for (const auto& e : expected)
        EXPECT_EQ(object.value(QLatin1String(e.key)).toDouble(), e.value) << e.key;
    EXPECT_FALSE(object.contains(QStringLiteral("pStep")));
    // The raw text is searched because 0.98999999999999999 and 0.99 parse to the same double; a
    // check on the parsed value would miss a changed spelling.
    EXPECT_TRUE(QByteArray(findNoisePreset(101)->json).contains("\"gamma\":0.98999999999999999,"));
    EXPECT_TRUE(QByteArray(findNoisePreset(105)->json).contains("\"gamma\":1.3300000000000001,"));
    // Rain's colour 0xFF5E9FFB.
    EXPECT_EQ(
        QJsonDocument::fromJson(findNoisePreset(105)->json).object().value(QStringLiteral("fore_color")).toDouble(),
        double(0xFF5E9FFBu));
}

TEST(ComicTemplates, RowsOfTheNewComicPane)
{
    ASSERT_EQ(comicTemplates().size(), 23u);
    const TComicTemplate& yonkoma = comicTemplates()[8];
    EXPECT_EQ(yonkoma.labelId, 18);
    EXPECT_FALSE(yonkoma.showDpi);
    EXPECT_EQ(yonkoma.dpi, 600);
    EXPECT_EQ(yonkoma.outerWidth, 22.0);
    EXPECT_EQ(yonkoma.outerHeight, 31.0);
    EXPECT_EQ(yonkoma.innerWidth, 18.0);
    EXPECT_EQ(yonkoma.innerHeight, 27.0);
    // The pane shows the bleed in millimetres.
    EXPECT_EQ(yonkoma.bleed * 10, 7.0);
    // The general set: the first twelve rows.
    for (size_t row = 0; row < 12; ++row) {
        const TComicTemplate& t = comicTemplates()[row];
        EXPECT_EQ(t.group, 0) << row;
        EXPECT_EQ(t.background, 0) << row;
        // The conditional covers the whole condition: odd rows have 600 dpi and even rows 350,
        // except row 8, which is even and has 600 too.
        EXPECT_EQ(t.dpi, row == 8 || row == 9 || row % 2 == 1 ? 600 : 350) << row;
        EXPECT_GT(t.outerWidth, t.innerWidth) << row;
        EXPECT_GT(t.outerHeight, t.innerHeight) << row;
    }
    EXPECT_EQ(comicTemplates()[10].outerHeight, 39.1);
    // The publisher's set: white pages, the first without a safe line or bleed.
    for (size_t row = 12; row < 23; ++row) {
        EXPECT_EQ(comicTemplates()[row].group, 1) << row;
        EXPECT_EQ(comicTemplates()[row].background, 2) << row;
        // True for rows 12 to 20, false for 21 and 22.
        EXPECT_EQ(comicTemplates()[row].projectLabel, row <= 20) << row;
    }
    // -1 stands for a missing safe line, so the width has to be tested before it is used as a
    // size.
    EXPECT_EQ(comicTemplates()[12].innerWidth, -1.0);
    EXPECT_EQ(comicTemplates()[12].bleed, 0.0);
    EXPECT_EQ(comicTemplates()[16].labelId, 1221);
    EXPECT_EQ(comicTemplates()[22].labelId, 45);
}

TEST(MaterialNames, LibraryAndDragFormats)
{
    // Compared with literals, so that changing a constant fails here: folders, files and drag data
    // that carry the old name would no longer match it.
    EXPECT_EQ(materialLibraryFolderName, QStringLiteral("material2"));
    EXPECT_EQ(materialItemMimeType, QStringLiteral("application/vnd.emberlyn.materialitemmodel.material"));
    EXPECT_EQ(materialFolderMimeType, QStringLiteral("application/vnd.emberlyn.materialitemmodel.folder"));
    EXPECT_EQ(dialogDefaultPresetFileName, QStringLiteral("default.json"));
}

} // namespace
