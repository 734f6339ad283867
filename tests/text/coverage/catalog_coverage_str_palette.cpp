#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strPaletteCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrPalette;
    coverage.englishIds = idRange(0, 2);
    // Every language holds exactly the English ids, each with a text of its own.
    return coverage;
}
