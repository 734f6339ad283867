#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strFilterBaseCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrFilterBase;
    coverage.englishIds =
        idsJoined({idRange(0, 7), idRange(9, 12), idRange(14, 34), idRange(500, 511), idRange(550, 553)});
    coverage.facts = {
        // The clipboard tag is a marker, not a word: every language writes it as English does.
        {"is the clipboard tag, as in English",
         {},
         {553},
         [](const QString& t) { return t == QLatin1String("#KesvNoiseFilter"); }},
    };
    return coverage;
}
