/*
 * Calls each listed text accessor on an English and a Japanese AppContext and compares the results
 * with written-out texts. A pointer to the accessor travels with its id and both texts, so an
 * accessor wired to another catalog, or one that ignores its context's language, fails in its own
 * row.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>

#include "text/engine_text.h"

namespace {

using TAccessor = QString (AppContext::*)(int id) const;

// Each accessor reaches its own catalog, in the context's language.
TEST(AppContextCatalogs, EachAccessorAsksItsOwnCatalog)
{
    struct TCase {
        TAccessor accessor;
        int id;
        const char* english;
        const char* japanese;
    };
    // Most rows differ between the languages; 100% is the same in both and so tests the catalog
    // alone. Id 8 of the colour menu has no English text and must come back empty.
    const TCase cases[] = {
        {&AppContext::menuFileText, 0, "File(&F)", "ファイル(&F)"},
        {&AppContext::menuEditText, 0, " Edit(&E)", " 編集(&E)"},
        {&AppContext::menuLayerText, 32, "Filter(&R)", "フィルター(&R)"},
        {&AppContext::menuSelectText, 0, "Select(&S)", "選択範囲(&S)"},
        {&AppContext::menuSnapText, 0, "Snap(&N)", "スナップ(&N)"},
        {&AppContext::menuColorText, 8, "", "三角カラーホイール"},
        {&AppContext::menuViewText, 28, "100%", "100%"},
        {&AppContext::menuToolText, 0, "Tool(&T)", "ツール(&T)"},
        {&AppContext::menuWindowText, 0, "Window(&W)", "ウィンドウ(&W)"},
        {&AppContext::menuHelpText, 112, "Increase Brush Size", "ブラシサイズを大きく"},
        {&AppContext::brushListText, 0, "Pen", "ペン"},
        {&AppContext::brushFolderText, 0, "Brush Group", "ブラシグループ"},
        {&AppContext::brushBottomText, 0, "Add Brush", "ブラシを追加"},
        {&AppContext::layerListText, 7, "Merge Folder", "フォルダーを結合"},
        {&AppContext::layerBottomText, 3, "Delete Layer", "レイヤーを削除"},
        {&AppContext::layerPanelText, 0, "Opacity", "不透明度"},
        {&AppContext::saveCloseText, 2, "Save Image", "画像を保存"},
        {&AppContext::naviPanelText, 0, "Zoom In", "ズームイン"},
        {&AppContext::transformText, 9, "Free Transform", "自由変形"},
    };
    AppContext english;
    // Both contexts live side by side, which shows that the language belongs to the context.
    AppContext japanese;
    japanese.applyLanguage(1);
    for (const TCase& c : cases) {
        EXPECT_EQ((english.*c.accessor)(c.id), QString::fromUtf8(c.english)) << c.english;
        EXPECT_EQ((japanese.*c.accessor)(c.id), QString::fromUtf8(c.japanese)) << c.english;
    }
    // The engine's table is shared by the process, so it is taken away again before later tests
    // run.
    tolv::setEngineTextTable(nullptr);
}

} // namespace
