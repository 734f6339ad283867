/*
 * Builds the expectations for textCatalogStrReferencePanel, which consist of the ids 0 to 12.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strReferencePanelCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrReferencePanel;
    coverage.englishIds = idRange(0, 12);
    return coverage;
}
