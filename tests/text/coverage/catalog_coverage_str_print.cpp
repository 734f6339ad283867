#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strPrintCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrPrint;
    coverage.englishIds = idRange(0, 3);
    // Every language holds exactly the English ids, each with a text of its own.
    return coverage;
}
