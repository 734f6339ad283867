/*
 * Builds the expectations for textCatalogStrNaviPanel, which consist of the ids 0 to 7.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strNaviPanelCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrNaviPanel;
    coverage.englishIds = idRange(0, 7);
    return coverage;
}
