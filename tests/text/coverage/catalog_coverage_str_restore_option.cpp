#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strRestoreOptionCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrRestoreOption;
    // There is no id 0.
    coverage.englishIds = idRange(1, 5);
    // Every language holds exactly the English ids; the validator checks that 2 keeps its %1.
    return coverage;
}
