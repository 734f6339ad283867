/*
 * Checks the accessors for miscellaneous, material, filter, 3D, reference panel, shortcut and
 * auto-save texts, then the matching export. The accessor test runs one table in English, Japanese
 * and English again with translation off, and finishes with Malay. The export test counts the rows
 * of seven sections and compares one complete CSV line, including how line breaks within a text
 * are written.
 */
#include "app/app_context.h"
#include "tests/app/app_context_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "text/engine_text.h"

namespace {

TEST_F(AppContextTest, MiscAndPanelEachAccessorReachesItsCatalogInTheAppliedLanguage)
{
    using Accessor = QString (AppContext::*)(int) const;
    // Pairs a member function pointer with an id it answers; the id is also printed on failure, as
    // there is no section name here.
    struct TCase {
        Accessor accessor;
        int id;
        const char* english;
        const char* japanese;
    };
    // The ids are private to each catalog, so equal numbers in two of them would not clash.
    const TCase cases[] = {
        {&AppContext::miscText, 1517, "Higaki", "檜垣"},
        {&AppContext::comicMaterialText, 1606, "Add Material", "素材を追加"},
        {&AppContext::filterText, 31, "Blend", "合成"},
        {&AppContext::text3D, 34, "Stage cannot be controlled", "ステージは操作できません"},
        {&AppContext::referencePanelText, 7, "Clear Rotation", "回転をクリア"},
        {&AppContext::shortcutText, 9, "Overwrite", "上書き"},
        {&AppContext::autoSaveText, 0, "This application closed abnormally last time.",
         "前回、アプリケーションが異常終了しました。"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.english)) << c.id;
    context.applyLanguage(1);
    for (const TCase& c : cases)
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.japanese)) << c.id;
    // Japanese remains applied, so this pass shows that the flag alone brings English back.
    context.setTranslationEnabled(false);
    for (const TCase& c : cases)
        EXPECT_EQ((context.*c.accessor)(c.id), QString::fromUtf8(c.english)) << c.id;

    context.setTranslationEnabled(true);
    // 15 selects Malay, and the flag has to be on for it to show.
    context.applyLanguage(15);
    EXPECT_EQ(context.miscText(1705), QStringLiteral("Untuk menambah sebagai berus jatuhkannya di sini."));
    EXPECT_EQ(context.miscText(1801), QStringLiteral("Lebar"));
    // An id without a text gives null in a translated language too, not only in English.
    EXPECT_TRUE(context.miscText(1999).isNull());
}

TEST_F(AppContextTest, MiscAndPanelExportListsTheDialogCatalogsUnderTheirSectionNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(context.exportMessageCsv(folder.path()));
    QFile file(folder.path() + QStringLiteral("/langs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Matching the commas around the name keeps sections apart whose names merely begin alike.
    EXPECT_EQ(lines.filter(QStringLiteral(",StrEL,")).size(), 170);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrMaterial,")).size(), 39);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrFilterBase,")).size(), 49);
    EXPECT_EQ(lines.filter(QStringLiteral(",Str3D,")).size(), 28);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrReferencePanel,")).size(), 13);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrShortcut,")).size(), 11);
    EXPECT_EQ(lines.filter(QStringLiteral(",StrAutoSave,")).size(), 3);
    // Columns: ja, en, zh_Hans, zh_Hant, ko, pt, es, de, ru, it, th, vi, pl, in, ms, fr, tr.
    const QString row = lines.filter(QStringLiteral(",StrEL,1703,")).value(0);
    // A line break in a text is exported as a backslash and the letter n, which the C++ literal
    // spells with two backslashes. This keeps a message on one CSV line, so splitting the file at
    // real line breaks yields whole rows. With its seventeen texts filled the row starts with OK,
    // whereas the StrKesvArtwork row 24008, with fifteen empty ones, starts with NG.
    EXPECT_EQ(
        row,
        QString::fromUtf8(
            "OK,StrEL,1703,"
            "\"レイヤーとして追加するには\\nここにドロップしてください。\",\"To add as a layer\\ndrop it here.\","
            "\"要作为图层添加，\\n请拖放到这里。\",\"要作為圖層新增，\\n請拖放到這裡。\","
            "\"레이어로 추가하려면\\n여기에 놓으십시오.\",\"Para adicionar como camada,\\nsolte aqui.\","
            "\"Para añadirlo como capa\\nsuéltalo aquí.\",\"Zum Hinzufügen als Ebene\\nhier ablegen.\","
            "\"Чтобы добавить как слой,\\nперетащите сюда.\",\"Per aggiungere come livello\\nrilascia qui.\","
            "\"หากต้องการเพิ่มเป็นเลเยอร์\\nให้วางที่นี่\",\"Để thêm thành lớp,\\nhãy thả vào đây.\","
            "\"Aby dodać jako warstwę,\\nupuść tutaj.\",\"Untuk menambah sebagai lapisan\\njatuhkan di sini.\","
            "\"Untuk menambah sebagai lapisan jatuhkannya di sini.\",\"Pour ajouter comme calque,\\ndéposez ici.\","
            "\"Katman olarak eklemek için\\nburaya bırakın.\""));
}

} // namespace
