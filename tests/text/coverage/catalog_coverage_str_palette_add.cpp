#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strPaletteAddCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrPaletteAdd;
    coverage.englishIds = idRange(0, 4);
    // Every language holds exactly the English ids, each with a text of its own.
    coverage.facts = {
        {"ends with one blank",
         {6},
         {3, 4},
         [](const QString& t) { return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  ")); }},
        {"does not end with a blank", {0}, {3, 4}, [](const QString& t) { return !t.endsWith(QLatin1Char(' ')); }},
    };
    return coverage;
}
