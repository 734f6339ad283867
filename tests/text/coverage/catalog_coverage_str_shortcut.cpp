/*
 * Builds the expectations for textCatalogStrShortcut, which consist of the ids 0 to 10.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strShortcutCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrShortcut;
    coverage.englishIds = idRange(0, 10);
    return coverage;
}
