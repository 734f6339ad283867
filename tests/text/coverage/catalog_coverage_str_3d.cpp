/*
 * Expects 28 English ids in five runs; the numbers between the runs are no English ids.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage str3DCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStr3D;
    coverage.englishIds = idsJoined({idRange(0, 7), idRange(10, 16), idRange(20, 24), idRange(30, 35), {40, 41}});
    return coverage;
}
