#include "app/app_context.h"
#include "tests/app/app_context_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/engine_text.h"

namespace {

TEST_F(AppContextTest, KesvAccessorsFollowTheAppliedLanguageAndTheTranslationFlag)
{
    EXPECT_EQ(context.accountText(3), QStringLiteral("Close"));
    EXPECT_EQ(context.comicProjectText(4226), QStringLiteral("Page Merge"));
    EXPECT_TRUE(context.accountText(8205).isNull());
    EXPECT_TRUE(context.comicProjectText(1031).isNull());

    context.applyLanguage(1);
    EXPECT_EQ(context.accountText(3), QString::fromUtf8("閉じる"));
    EXPECT_EQ(context.comicProjectText(4226), QString::fromUtf8("ページの結合"));
    context.setTranslationEnabled(false);
    EXPECT_EQ(context.accountText(3), QStringLiteral("Close"));

    context.setTranslationEnabled(true);
    context.applyLanguage(7);
    EXPECT_EQ(context.accountText(8102), QStringLiteral("%1 oder %2"));
    EXPECT_EQ(context.comicProjectText(1220), QStringLiteral("B6 Manga Size: Color"));
}

TEST_F(AppContextTest, KesvExportListsBothCatalogsUnderTheirSectionNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    QFile file(folder.path() + QStringLiteral("/langs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvNetwork,")).size(), 121);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvProject,")).size(), 183);
    // Columns: ja, en, zh_Hans, zh_Hant, ko, pt, es, de, ru, it, th, vi, pl, in, ms, fr, tr.
    const QString row = lines.filter(QStringLiteral(",StrKesvNetwork,8102,")).value(0);
    EXPECT_TRUE(row.endsWith(QString::fromUtf8(",StrKesvNetwork,8102,\"%1 または %2\",\"%1 or %2\",\"\",\"\",\"\",\"\",\"\","
                                                "\"%1 oder %2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"%1 ou %2\",\"\"")))
        << row.toStdString();
    // The notice of a missing service configuration, in every language the catalog holds.
    const QString notice = lines.filter(QStringLiteral(",StrKesvNetwork,107,")).value(0);
    EXPECT_TRUE(notice.endsWith(QString::fromUtf8(
        ",StrKesvNetwork,107,\"クラウドサービスが設定されていません。クラウドのコマンドは使用できません。\","
        "\"The cloud service is not configured. Cloud commands are not available.\",\"\",\"\",\"\",\"\",\"\","
        "\"Der Cloud-Dienst ist nicht eingerichtet. Cloud-Befehle stehen nicht zur Verfügung.\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"Le service cloud n'est pas configuré. Les commandes cloud ne sont pas disponibles.\",\"\"")))
        << notice.toStdString();
}

} // namespace
