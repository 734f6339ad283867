/*
 * Expects ids 0 to 7 of the layer list catalog in English.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerListCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerList;
    coverage.englishIds = idRange(0, 7);
    return coverage;
}
