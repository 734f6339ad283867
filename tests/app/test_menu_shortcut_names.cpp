#include "app/app_context.h"
#include "app/shortcut_name.h"

#include <gtest/gtest.h>

#include "text/engine_text.h"

namespace {

TEST(MenuShortcutNames, OnlyTheLastGroupAndTheLastEllipsisGo)
{
    const std::pair<const char*, const char*> cases[] = {
        {" Edit(&E)", " Edit"},
        {"New(&N)...", "New"},
        {"Levels(&L)...", "Levels"},
        {"Tone Curve (&T)...", "Tone Curve "},
        {"Line (Parallel...", "Line (Parallel"},
        {"Curved line (ellipse) (&L)", "Curved line (ellipse) "},
        {"Add/&8-bit Layer", "Add/&8-bit Layer"},
        {"&Lock Palette", "&Lock Palette"},
        {"Display both previous and next frame(s)", "Display both previous and next frame(s)"},
        {"Use and display the color profile.", "Use and display the color profile."},
        {"Move to New Folder(&l)", "Move to New Folder"},
        {"a(&B) b", "a b"},        // the group need not stand at the end
        {"a(&B) (c)", "a(&B) (c)"}, // the text's last ")" does not close it
        {"a(&BC)", "a(&BC)"},      // two characters: no group
        {"a...b...", "a...b"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(shortcutNameWithoutMnemonic(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

// The shortcut editor's categories are the menu titles without their mnemonic.
TEST(MenuShortcutNames, MenuTitlesLoseTheirMnemonicAndKeepTheirBlanks)
{
    AppContext english;
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuFileText(0)), QStringLiteral("File"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuEditText(0)), QStringLiteral(" Edit"));

    AppContext japanese;
    japanese.applyLanguage(1);
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuFileText(0)), QStringLiteral("ファイル"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuEditText(0)), QStringLiteral(" 編集"));
    tolv::setEngineTextTable(nullptr);
}

} // namespace
