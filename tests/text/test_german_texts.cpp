#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/text/coverage/catalog_coverage.h"
#include "tests/text/test_language.h"
#include "text/str_kesv_misc.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_main.h"
#include "text/str_menu_layer.h"

namespace {

constexpr LanguageKind german = 7;

// The halftone layer has one German name wherever it appears: a Halbtonebene, as its properties call the
// halftone "Halbton". "Raster" is the grid, so a "Rasterebene" would read as another kind of layer.
TEST(GermanTexts, TheHalftoneLayerHasOneName)
{
    const QRegularExpression grid(QStringLiteral("Rasterebene|Raster fixieren"));
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalogBlock& block = coverage.catalog->blocks[german];
        for (uint32_t i = 0; i < block.count; ++i) {
            const QString text = QString::fromUtf8(coverage.catalog->pool + block.offsets[i]);
            EXPECT_FALSE(grid.match(text).hasMatch())
                << coverage.catalog->name << " " << block.ids[i] << ": " << text.toStdString();
        }
    }

    struct TCase {
        QString (*catalog)(const LanguageContext&, int);
        int id;
    };
    // The layer panel's add button, the Layer menu's item, the layer list's establish command, the
    // resolution warning and the misc catalog's processing choice.
    const TCase cases[] = {
        {StrLayerBottom, 7}, {StrMenuLayer, 43}, {StrLayerList, 2}, {StrMain, 118}, {StrKesvMisc, 50122}};
    for (const TCase& c : cases) {
        const QString text = c.catalog(TestLanguage(german), c.id);
        EXPECT_TRUE(text.contains(QStringLiteral("Halbton"))) << c.id << ": " << text.toStdString();
    }
}

} // namespace
