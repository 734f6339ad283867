/*
 * Expects three English texts, ids 0 to 2, and states nothing else.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strAutoSaveCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrAutoSave;
    coverage.englishIds = idRange(0, 2);
    return coverage;
}
