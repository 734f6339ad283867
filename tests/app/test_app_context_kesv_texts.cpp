/*
 * Covers the account and comic project texts in two ways: through their accessors under changing
 * language and translation settings, and through the rows they give in the exported CSV. The
 * accessor test walks one context from English to Japanese, back to English through the flag, and
 * on to German. The export test checks section sizes and compares two rows across the seventeen
 * languages.
 */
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
    // These ids give a null string and not just an empty one, so a caller can tell them apart with
    // isNull.
    EXPECT_TRUE(context.accountText(8205).isNull());
    EXPECT_TRUE(context.comicProjectText(1031).isNull());

    context.applyLanguage(1);
    EXPECT_EQ(context.accountText(3), QString::fromUtf8("閉じる"));
    EXPECT_EQ(context.comicProjectText(4226), QString::fromUtf8("ページの結合"));
    context.setTranslationEnabled(false);
    EXPECT_EQ(context.accountText(3), QStringLiteral("Close"));

    // Translation was off, so it has to be on again before German can show; applying a language
    // alone is not shown to do that.
    context.setTranslationEnabled(true);
    context.applyLanguage(7);
    // The place markers come back unfilled, as the accessor takes only an id; putting in the
    // arguments is left to the caller.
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
    // The count covers lines of the whole section, so adding or removing a message id means
    // changing this number as well.
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvNetwork,")).size(), 121);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrKesvProject,")).size(), 183);
    // Columns: ja, en, zh_Hans, zh_Hant, ko, pt, es, de, ru, it, th, vi, pl, in, ms, fr, tr.
    // Every language holds both texts now.
    const QString row = lines.filter(QStringLiteral(",StrKesvNetwork,8102,")).value(0);
    // The comparison starts at the comma before the section name, so the first column is not
    // checked. On a mismatch the whole row is printed.
    EXPECT_TRUE(row.endsWith(
        QString::fromUtf8(",StrKesvNetwork,8102,"
                          "\"%1 または %2\",\"%1 or %2\",\"%1或%2\",\"%1或%2\",\"%1 또는 %2\",\"%1 ou %2\","
                          "\"%1 o %2\",\"%1 oder %2\",\"%1 или %2\",\"%1 o %2\",\"%1 หรือ %2\",\"%1 hoặc %2\","
                          "\"%1 lub %2\",\"%1 atau %2\",\"%1 atau %2\",\"%1 ou %2\",\"%1 veya %2\"")))
        << row.toStdString();
    // The notice of a missing service configuration, in every language.
    const QString notice = lines.filter(QStringLiteral(",StrKesvNetwork,107,")).value(0);
    // Adjacent literals are joined by the compiler, so a break in the middle of a sentence adds
    // nothing to the expected text. The blank before each break is part of the message and has to
    // stay.
    EXPECT_TRUE(notice.endsWith(QString::fromUtf8(
        ",StrKesvNetwork,107,"
        "\"クラウドサービスが設定されていません。クラウドのコマンドは使用できません。\",\"The cloud service is not "
        "configured. Cloud commands are not available.\","
        "\"未配置云服务。云端命令不可用。\",\"未設定雲端服務。無法使用雲端指令。\","
        "\"클라우드 서비스가 설정되지 않았습니다. 클라우드 명령을 사용할 수 없습니다.\",\"O serviço em nuvem não está "
        "configurado. Os comandos da nuvem não estão disponíveis.\","
        "\"El servicio en la nube no está configurado. Los comandos de la nube no están disponibles.\",\"Der "
        "Cloud-Dienst ist nicht eingerichtet. Cloud-Befehle stehen nicht zur Verfügung.\","
        "\"Облачный сервис не настроен. Облачные команды недоступны.\",\"Il servizio cloud non è configurato. I "
        "comandi cloud non sono disponibili.\","
        "\"ยังไม่ได้กำหนดค่าบริการคลาวด์ จึงใช้คำสั่งคลาวด์ไม่ได้\",\"Chưa cấu hình dịch vụ đám mây. Không dùng được lệnh đám "
        "mây.\","
        "\"Usługa chmurowa nie jest skonfigurowana. Polecenia chmury są niedostępne.\",\"Layanan awan belum "
        "dikonfigurasi. Perintah awan tidak tersedia.\","
        "\"Perkhidmatan awan tidak dikonfigurasikan. Arahan awan tidak tersedia.\",\"Le service cloud n'est pas "
        "configuré. "
        "Les commandes cloud ne sont pas disponibles.\","
        "\"Bulut hizmeti yapılandırılmamış. Bulut komutları kullanılamaz.\"")))
        << notice.toStdString();
}

} // namespace
