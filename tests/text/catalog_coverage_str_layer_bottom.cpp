/*
 * Expects English to hold ids 0 to 10 without a gap, nothing more.
 */
#include "tests/text/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerBottomCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerBottom;
    coverage.englishIds = idRange(0, 10);
    return coverage;
}
