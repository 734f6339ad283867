/*
 * Expects just two English texts, ids 0 and 1.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strBrushFolderCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrBrushFolder;
    coverage.englishIds = {0, 1};
    return coverage;
}
