#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerBottomCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerBottom;
    coverage.englishIds = idRange(0, 10);
    // The add-layer button and the add-other-layer button share one tip in English.
    coverage.relations = {{"the two add-layer tips", {0}, {0, 8}, true}};
    return coverage;
}
