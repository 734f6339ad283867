#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include <algorithm>

#include "text/text_catalog_data.h"

namespace {

std::vector<LanguageKind> childKindsBut(std::initializer_list<LanguageKind> but)
{
    std::vector<LanguageKind> kinds = everyLanguage();
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                               [&](LanguageKind k) { return std::find(but.begin(), but.end(), k) != but.end(); }),
                kinds.end());
    return kinds;
}

bool childRunsOnOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n'));
}

} // namespace

TCatalogCoverage strChildCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrChild;
    coverage.englishIds = idsJoined({{0}, idRange(2, 10)});
    // Only English, Japanese and Russian break the save failure and the memory error into lines, and
    // Italian the memory error; the other translations run on one line. Only the Spanish translation of
    // the flattening question ends with a blank, as the English does.
    coverage.facts = {
        {"holds one empty line",
         {0, 1, 9},
         {3},
         [](const QString& t) { return t.count(QLatin1Char('\n')) == 2 && t.contains(QLatin1String("\n\n")); }},
        {"holds one line break", {0, 1, 9, 10}, {5}, [](const QString& t) { return t.count(QLatin1Char('\n')) == 1; }},
        {"runs on one line", childKindsBut({0, 1, 9}), {3}, &childRunsOnOneLine},
        {"runs on one line", childKindsBut({0, 1, 9, 10}), {5}, &childRunsOnOneLine},
        {"runs on one line", everyLanguage(), {0, 2, 4, 6, 7, 8, 9, 10}, &childRunsOnOneLine},
        {"ends with a blank", {0, 6}, {6}, [](const QString& t) { return t.endsWith(QLatin1Char(' ')); }},
        {"ends without a blank",
         childKindsBut({0, 6}),
         {6},
         [](const QString& t) { return !t.endsWith(QLatin1Char(' ')); }},
    };
    return coverage;
}
