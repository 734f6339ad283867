#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMenuColorCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMenuColor;
    coverage.englishIds = idRange(0, 6);
    // The two triangle items: Japanese alone names them; everywhere else they are empty.
    coverage.adding = {{1, {7, 8}}};
    coverage.facts = menuMnemonicFacts(idRange(0, 5), {6}, {7, 8});
    coverage.facts.push_back(plainMenuTextFact(idRange(0, 8)));
    return coverage;
}
