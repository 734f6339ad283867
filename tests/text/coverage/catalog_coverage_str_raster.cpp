/*
 * Builds the expectations for textCatalogStrRaster, whose ids 0 to 13 are all held to texts
 * without a line feed.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strRasterCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrRaster;
    coverage.englishIds = idRange(0, 13);
    // Every language holds exactly the English ids.
    coverage.facts = {
        {"is one line", {}, idRange(0, 13), [](const QString& t) { return !t.contains(QLatin1Char('\n')); }},
    };
    return coverage;
}
