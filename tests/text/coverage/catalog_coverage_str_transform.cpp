/*
 * Builds the expectations for textCatalogStrTransform, which consist of the ids 0 to 16.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strTransformCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrTransform;
    coverage.englishIds = idRange(0, 16);
    return coverage;
}
