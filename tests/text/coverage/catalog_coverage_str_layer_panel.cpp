#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerPanelCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerPanel;
    coverage.englishIds = idsJoined({idRange(0, 4), idRange(10, 28)});
    return coverage;
}
