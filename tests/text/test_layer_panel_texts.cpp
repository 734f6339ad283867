/*
 * Checks the texts of the layer list, the buttons below it and the layer panel, first at ids that
 * must be empty and then against exact English and Japanese wording.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_layer_panel.h"

namespace {

TEST(LayerPanelTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrLayerList, {-1, 8, 9});
    expectEmptyInEveryLanguage(&StrLayerBottom, {-1, 11, 12});
    // Ids 5 to 9 are a gap inside this catalog: texts stand at 2 below it and at 10 above it.
    expectEmptyInEveryLanguage(&StrLayerPanel, {-1, 5, 6, 7, 8, 9, 29, 30});
}

// The blend lists name the modes by these ids, so each name must be the mode's own.
TEST(LayerPanelTexts, BlendModeNamesInEnglishAndJapanese)
{
    expectCatalogTexts({
        {&StrLayerPanel, 0, 10, "Normal"},
        {&StrLayerPanel, 0, 15, "Pass Through"},
        {&StrLayerPanel, 0, 28, "Divide"},
        {&StrLayerPanel, 0, 26, "Brightness"},
        {&StrLayerPanel, 1, 11, "乗算"},
        {&StrLayerPanel, 1, 28, "除算"},
        {&StrLayerPanel, 1, 2, "透明部分を保護"},
        {&StrLayerList, 1, 7, "フォルダーを結合"},
        {&StrLayerBottom, 1, 10, "レイヤーを追加 (ステンシル)"},
    });
}

} // namespace
