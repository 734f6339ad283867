#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strRotateCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrRotate;
    coverage.englishIds = idRange(0, 2);
    // Every language holds exactly the English ids, each with a text of its own.
    coverage.facts = {
        // The navigator puts the unit one blank after the angle.
        {"has no blank at either end", {}, {2}, [](const QString& t) { return t == t.trimmed(); }},
    };
    return coverage;
}
