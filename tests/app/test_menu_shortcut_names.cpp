/*
 * Tests how menu texts become the plain names listed in the shortcut editor. Two functions are
 * compared with tables of input and expected output: shortcutNameWithoutMnemonic removes a "(&X)"
 * group and a final ellipsis, while stripMnemonic removes the group alone. Later tests feed real
 * menu texts from an AppContext, in English and Japanese, through the first function. Blanks next
 * to the removed parts stay in all of them.
 */
#include "app/app_context.h"
#include "app/shortcut_name.h"

#include <gtest/gtest.h>

#include "text/engine_text.h"

namespace {

TEST(MenuShortcutNames, OnlyTheLastGroupAndTheLastEllipsisGo)
{
    // Two rules work together. The final "..." goes in any case, so "Line (Parallel..." loses it
    // though its bracket never closes. A group goes only if it holds one character and is closed
    // by the last ")" of the text. Without such a group, single markers stay: "&Lock Palette" is
    // unchanged, while "A&B(&C)" loses its group and then the marker, leaving "AB".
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
        {"a(&B) b", "a b"},         // the group need not stand at the end
        {"a(&B) (c)", "a(&B) (c)"}, // the text's last ")" does not close it
        {"a(&BC)", "a(&BC)"},       // two characters: no group
        {"a...b...", "a...b"},
        {"Save && Close(&S)...", "Save & Close"}, // the other markers resolve once a group went
        {"A&B(&C)", "AB"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(shortcutNameWithoutMnemonic(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

// The shortcut editor keeps the ellipsis; no text it shows holds a NUL.
TEST(MenuShortcutNames, StripMnemonicKeepsTheEllipsis)
{
    // "R&&D (&R)" first loses its group, then the doubled marker becomes one "&" and the blank
    // stays: "R&D ". In "&(&A)" the marker is left with no character behind it and has to vanish,
    // giving an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"Word(&W)...", "Word..."}, {"&Open", "&Open"}, {"a(&BC)", "a(&BC)"}, {"R&&D (&R)", "R&D "}, {"&(&A)", ""},
    };
    for (const auto& [text, expected] : cases) {
        const QString stripped = stripMnemonic(QString::fromUtf8(text));
        EXPECT_EQ(stripped, QString::fromUtf8(expected)) << text;
        // A QString can hold NUL characters within its length, so the whole string is searched.
        EXPECT_FALSE(stripped.contains(QChar(0))) << text;
    }
}

// The shortcut editor's categories are the menu titles without their mnemonic.
TEST(MenuShortcutNames, MenuTitlesLoseTheirMnemonicAndKeepTheirBlanks)
{
    // A fresh context answers in English without any applyLanguage call.
    AppContext english;
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuFileText(0)), QStringLiteral("File"));
    // The leading blank belongs to the menu text itself and is not trimmed, so a comparison of
    // category names has to include it.
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuEditText(0)), QStringLiteral(" Edit"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuLayerText(0)), QStringLiteral("Layer"));
    // The Filter title is stored among the layer menu's texts under id 32, not in a catalog of its
    // own.
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuLayerText(32)), QStringLiteral("Filter"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuSelectText(0)), QStringLiteral("Select"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuSnapText(0)), QStringLiteral("Snap"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuColorText(0)), QStringLiteral("Color"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuViewText(0)), QStringLiteral("View"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(english.menuToolText(0)), QStringLiteral("Tool"));

    // A second context is used, so the English one above is not switched.
    AppContext japanese;
    japanese.applyLanguage(1);
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuFileText(0)), QStringLiteral("ファイル"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuEditText(0)), QStringLiteral(" 編集"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuLayerText(32)), QStringLiteral("フィルター"));
    EXPECT_EQ(shortcutNameWithoutMnemonic(japanese.menuViewText(0)), QStringLiteral("表示"));
    // The engine's text table is set through a free function and belongs to neither context, so it
    // is reset by hand to keep this test from affecting later ones. The EXPECT checks above do not
    // end the test on failure, so this line is still reached.
    tolv::setEngineTextTable(nullptr);
}

// Items are listed in the shortcut editor under their names without a "(&X)" group and the last "...".
TEST(MenuShortcutNames, MenuItemsAsTheShortcutEditorListsThem)
{
    AppContext english;
    // The inputs are fetched from the catalogs at run time, so a reworded menu text can fail here
    // even if the function is unchanged. "Tone Curve " keeps the blank before its group, and
    // "Add/&8-bit Layer" keeps its marker because it has no group. The color text with id 8 gives
    // an empty name, so a list built from these names has to expect one.
    const std::pair<QString, const char*> cases[] = {
        {english.menuLayerText(10), "Levels"},
        {english.menuLayerText(44), "Tone Curve "},
        {english.menuLayerText(56), "Line (Parallel"},
        {english.menuLayerText(15), "Add/&8-bit Layer"},
        {english.menuLayerText(23), "Convert to &1 bit Layer"},
        {english.menuLayerText(53), "Move to New Folder"},
        {english.menuSelectText(4), "Expand"},
        {english.menuSelectText(5), "Contract"},
        {english.menuSelectText(9), "Draw Selection Border"},
        {english.menuSnapText(8), "Save Snap"},
        {english.menuSnapText(11), "Curved line (ellipse) "},
        {english.menuColorText(1), "Swap Swap Primary/Secondary"},
        {english.menuColorText(6), "&Lock Palette"},
        {english.menuColorText(8), ""},
        {english.menuViewText(12), "Background Color"},
        {english.menuViewText(18), "AutoPlay"},
        {english.menuViewText(23), "Color Management Settings"},
        {english.menuViewText(26), "Guideline Settings"},
        {english.menuViewText(27), "Grid Settings"},
        {english.menuViewText(20), "Display both previous and next frame(s)"},
        {english.menuViewText(21), "Use and display the color profile."},
        {english.menuHelpText(112), "Increase Brush Size"},
        {english.menuHelpText(113), "Decrease Brush Size"},
        {english.menuHelpText(0), "Open Config Folder"},
    };
    // Prints the original menu text on failure, since the expected name alone does not show which
    // marker was treated wrongly.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(shortcutNameWithoutMnemonic(text), QString::fromUtf8(expected)) << text.toStdString();
}

} // namespace
