/*
 * Checks that the cloud gallery and artwork info lookups answer in the language last applied, and
 * in English while translation is switched off. Each test moves the fixture's context through a
 * sequence of language and flag changes, so an expectation depends on the calls above it. The last
 * test exports the messages to a CSV file and reads back the rows of the same two catalogs.
 */
#include "app/app_context.h"
#include "tests/app/app_context_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/engine_text.h"

namespace {

TEST_F(AppContextTest, CloudGalleryTextFollowsTheAppliedLanguageAndTheTranslationFlag)
{
    EXPECT_EQ(context.cloudGalleryText(1), QStringLiteral("Reload"));
    // This id has no English text, so the answer is empty here and filled only once Japanese or
    // Russian is applied.
    EXPECT_TRUE(context.cloudGalleryText(24008).isEmpty());
    EXPECT_TRUE(context.cloudGalleryText(18).isEmpty());

    context.applyLanguage(1);
    EXPECT_EQ(context.cloudGalleryText(1), QString::fromUtf8("再読み込み"));
    EXPECT_EQ(context.cloudGalleryText(24008), QString::fromUtf8("MT000001-350 アミ60L10%"));
    // The flag works on the next lookup without a new applyLanguage call; 24008 becomes empty
    // again, with no Japanese left over.
    context.setTranslationEnabled(false);
    EXPECT_EQ(context.cloudGalleryText(1), QStringLiteral("Reload"));
    EXPECT_TRUE(context.cloudGalleryText(24008).isEmpty());

    context.setTranslationEnabled(true);
    context.applyLanguage(9);
    EXPECT_EQ(context.cloudGalleryText(24008), QString::fromUtf8("MT000001-350 Точечная сетка 60Л 10%"));
}

TEST_F(AppContextTest, CloudArtworkInfoTextFollowsTheAppliedLanguageAndTheTranslationFlag)
{
    EXPECT_EQ(context.artworkInfoText(1001), QStringLiteral("Image Info:"));
    EXPECT_TRUE(context.artworkInfoText(1000).isEmpty());

    context.applyLanguage(1);
    EXPECT_EQ(context.artworkInfoText(1001), QString::fromUtf8("画像情報:"));
    EXPECT_EQ(context.artworkInfoText(1080), QStringLiteral("Ver"));
    context.setTranslationEnabled(false);
    EXPECT_EQ(context.artworkInfoText(1001), QStringLiteral("Image Info:"));

    context.setTranslationEnabled(true);
    // The number is not a CSV column position: 8 gives French, which is the sixteenth text column
    // in the export.
    context.applyLanguage(8);
    EXPECT_EQ(context.artworkInfoText(1080), QString::fromUtf8("Vérifier"));
}

// A stock material row carries its Japanese and Russian names beside the empty texts of the other languages.
TEST_F(AppContextTest, CloudExportListsTheCloudGalleryAndArtworkInfoSections)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    QFile file(folder.path() + QStringLiteral("/langs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The commas on both sides make the filter match a whole section field, not a longer name that
    // contains it.
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvArtwork,")).size(), 142);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvImage,")).size(), 110);
    // Columns: ja, en, zh_Hans, zh_Hant, ko, pt, es, de, ru, it, th, vi, pl, in, ms, fr, tr.
    EXPECT_EQ(
        lines.filter(QStringLiteral(",StrKesvArtwork,24008,")).value(0),
        QString::fromUtf8("NG,StrKesvArtwork,24008,\"MT000001-350 アミ60L10%\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"MT000001-350 Точечная сетка 60Л 10%\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
}

} // namespace
