#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "tests/text/coverage/catalog_coverage.h"
#include "tests/text/test_language.h"
#include "text/str_kesv_misc.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_main.h"
#include "text/str_menu_layer.h"
#include "text/text_catalog_list.h"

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

// German can call four things of this program "Raster": the grid, the halftone, rasterizing and the
// screentone. Each has a word of its own here: the grid is the Raster, the halftone the Halbton,
// rasterizing is Rastern (Rasterung, gerastert) and the screentone the Rasterfolie.
enum class RasterMeaning { grid, halftone, rasterize, screentone };

struct TMeaningStem {
    std::u16string_view stem;
    RasterMeaning meaning;
};

// A text's words are read by the longest stem at each place, so that "Rasterung" is not the grid's
// "Raster" and "Rasterfolie" not either.
const TMeaningStem meaningStems[] = {
    {u"raster", RasterMeaning::grid},
    {u"halbton", RasterMeaning::halftone},
    {u"rastern", RasterMeaning::rasterize},
    {u"rastert", RasterMeaning::rasterize},
    {u"gerastert", RasterMeaning::rasterize},
    {u"rasterung", RasterMeaning::rasterize},
    {u"rasterfolie", RasterMeaning::screentone},
};

std::string meaningNames(const std::set<RasterMeaning>& meanings)
{
    static constexpr const char* names[] = {"grid", "halftone", "rasterize", "screentone"};
    std::string joined;
    for (RasterMeaning m : meanings)
        joined += std::string(joined.empty() ? "" : ", ") + names[int(m)];
    return joined.empty() ? "nothing" : joined;
}

std::set<RasterMeaning> meaningsIn(const QString& text)
{
    std::set<RasterMeaning> found;
    for (qsizetype at = 0; at < text.size();) {
        const TMeaningStem* longest = nullptr;
        for (const TMeaningStem& s : meaningStems) {
            const QStringView stem(s.stem);
            if (QStringView(text).mid(at).startsWith(stem, Qt::CaseInsensitive)
                && (!longest || stem.size() > qsizetype(longest->stem.size())))
                longest = &s;
        }
        if (!longest) {
            ++at;
            continue;
        }
        found.insert(longest->meaning);
        at += qsizetype(longest->stem.size());
    }
    return found;
}

struct TMeaningText {
    std::string_view catalog;
    int id;
    RasterMeaning meaning;
};

// Every German text that names one of the four, by what its English says.
const TMeaningText meaningTexts[] = {
    {"StrEL", 1800, RasterMeaning::grid},
    {"StrKesvMisc", 1503, RasterMeaning::grid},
    {"StrKesvMisc", 1504, RasterMeaning::grid},
    {"StrMain", 123, RasterMeaning::grid},
    {"StrMenuView", 8, RasterMeaning::grid},
    {"StrMenuView", 11, RasterMeaning::grid},
    {"StrMenuView", 27, RasterMeaning::grid},
    {"StrKesvMisc", 50122, RasterMeaning::halftone},
    {"StrLayerBottom", 7, RasterMeaning::halftone},
    {"StrLayerList", 2, RasterMeaning::halftone},
    {"StrLayerProp", 4, RasterMeaning::halftone},
    {"StrLayerProp", 5, RasterMeaning::halftone},
    {"StrMain", 118, RasterMeaning::halftone},
    {"StrMenuLayer", 43, RasterMeaning::halftone},
    {"engineText", 34, RasterMeaning::halftone},
    {"StrEL", 104, RasterMeaning::rasterize},
    {"StrKesvImage", 2012, RasterMeaning::rasterize},
    {"StrKesvImage", 2036, RasterMeaning::rasterize},
    {"StrKesvMisc", 50038, RasterMeaning::rasterize},
    {"StrKesvMisc", 50084, RasterMeaning::rasterize},
    {"StrKesvMisc", 50101, RasterMeaning::rasterize},
    {"StrKesvMisc", 50103, RasterMeaning::rasterize},
    {"StrLayerProp", 10, RasterMeaning::rasterize},
    {"StrMenuFile", 7, RasterMeaning::rasterize},
    {"StrMenuLayer", 26, RasterMeaning::rasterize},
    {"StrRaster", 0, RasterMeaning::rasterize},
    {"StrRaster", 5, RasterMeaning::rasterize},
    {"StrKesvMisc", 1406, RasterMeaning::screentone},
    {"StrKesvMisc", 1407, RasterMeaning::screentone},
    {"StrMaterial", 11, RasterMeaning::screentone},
};

// Each listed text says its own thing by its own word and no other's, and no German text uses one of the
// words without being listed, so that a new text cannot bring the shared word back unseen.
TEST(GermanTexts, GridHalftoneRasterizingAndScreentoneEachHaveAWordOfTheirOwn)
{
    std::set<const TMeaningText*> seen;
    for (const TextCatalog* catalog : compiledTextCatalogs()) {
        const TextCatalogBlock& block = catalog->blocks[german];
        for (uint32_t i = 0; i < block.count; ++i) {
            const QString text = QString::fromUtf8(catalog->pool + block.offsets[i]);
            const std::set<RasterMeaning> meanings = meaningsIn(text);
            const auto* listed =
                std::find_if(std::begin(meaningTexts), std::end(meaningTexts),
                             [&](const TMeaningText& m) { return m.catalog == catalog->name && m.id == block.ids[i]; });
            if (listed == std::end(meaningTexts)) {
                EXPECT_TRUE(meanings.empty()) << catalog->name << " " << block.ids[i] << " is not listed, reads as "
                                              << meaningNames(meanings) << ": " << text.toStdString();
                continue;
            }
            seen.insert(listed);
            const std::set<RasterMeaning> expected = {listed->meaning};
            EXPECT_TRUE(meanings == expected)
                << catalog->name << " " << block.ids[i] << " means " << meaningNames(expected) << ", reads as "
                << meaningNames(meanings) << ": " << text.toStdString();
        }
    }
    for (const TMeaningText& m : meaningTexts)
        EXPECT_TRUE(seen.count(&m)) << m.catalog << " " << m.id << " has no German text";
}

} // namespace
