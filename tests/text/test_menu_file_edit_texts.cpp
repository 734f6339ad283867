/*
 * Checks the File and Edit menu texts: the ids that hold nothing, the fallback to English and the
 * exact wording. The File menu's ids are scattered, so its gaps are tested as well as its ends.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_menu_edit.h"
#include "text/str_menu_file.h"

namespace {

TEST(MenuFileEditTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    // 18 follows the text at 17, 105 follows the one at 104, and 199 and 201 enclose the lone text
    // at 200.
    std::vector<int> fileIds = {-1, -100, 18, 50, 99, 105, 150, 199, 201, 1000};
    expectEmptyInEveryLanguage(&StrMenuFile, fileIds);
    expectEmptyInEveryLanguage(&StrMenuEdit, {-1, 12, 13, 100, 200});
}

TEST(MenuFileEditTexts, TheMp4ExportAndPrefsTitleFallBackToEnglishOutsideJapanese)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        // Japanese has its own texts for both ids; they are compared below.
        if (kind == 1)
            continue;
        EXPECT_EQ(StrMenuFile(TestLanguage(kind), 17), QStringLiteral("Export Layers (MP4)")) << kind;
        EXPECT_EQ(StrMenuFile(TestLanguage(kind), 200), QStringLiteral("Prefs and Settings")) << kind;
    }
    expectCatalogTexts({
        {&StrMenuFile, 1, 17, "レイヤーを書き出し (MP4)"},
        {&StrMenuFile, 1, 200, "環境設定と各種設定"},
        {&StrMenuFile, 1, 0, "ファイル(&F)"},
        {&StrMenuFile, 0, 12, "Export Layers (PNG sequence)..."},
        {&StrMenuFile, 0, 104, "Import File..."},
    });
    // With translations off, Japanese shows the English texts too.
    EXPECT_EQ(StrMenuFile(TestLanguage(1, false), 200), QStringLiteral("Prefs and Settings"));
}

TEST(MenuFileEditTexts, TheEditTitleKeepsItsLeadingBlank)
{
    // The blank before the title belongs to the text in both languages, so trimming it would fail
    // here.
    expectCatalogTexts({
        {&StrMenuEdit, 0, 0, " Edit(&E)"},
        {&StrMenuEdit, 1, 0, " 編集(&E)"},
        {&StrMenuEdit, 0, 11, "Canvas Size(&S)..."},
        {&StrMenuEdit, 1, 11, "キャンバスサイズ(&S)..."},
    });
}

} // namespace
