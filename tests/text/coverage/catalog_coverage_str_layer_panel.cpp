#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerPanelCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerPanel;
    coverage.englishIds = idsJoined({idRange(0, 4), idRange(10, 28)});
    // The blend lists show these names side by side: two modes under one name cannot be told apart.
    std::vector<LanguageKind> everyLanguage;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        everyLanguage.push_back(kind);
    coverage.relations = {{"name different blend modes", everyLanguage, idsJoined({idRange(10, 26), {28}}), false}};
    return coverage;
}
