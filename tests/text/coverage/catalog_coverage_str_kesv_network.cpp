/*
 * Builds a table of expectations for one text catalog and returns it by value; no text is looked
 * up or checked here. The table points at the catalog and lists its English ids, texts quoted word
 * for word, and facts, each made of a description, language kinds, ids and a predicate that runs
 * only when called. Small helpers make the facts that recur, so the builder at the end mostly
 * states data.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

std::vector<LanguageKind> networkEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// The count is exact: with count 1, "a\nb" passes while "a b" and "a\nb\n" fail.
TTextFact networkLineBreaks(std::vector<int> ids, qsizetype count)
{
    return {"holds " + std::to_string(count) + " line break(s), as the English does",
            {},
            std::move(ids),
            [count](const QString& t) { return t.count(QLatin1Char('\n')) == count; }};
}

TTextFact networkNames(std::vector<int> ids, const char* name)
{
    // The lambda keeps the pointer and not a copy of the characters, so name must outlive the
    // fact, as the string literals passed below do.
    return {std::string("names \"") + name + "\" as the English does", networkEveryKind(), std::move(ids),
            [name](const QString& t) { return t.contains(QLatin1String(name)); }};
}

} // namespace

TCatalogCoverage strKesvNetworkCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrKesvNetwork;
    // Both ends of a range belong to it: idRange(8100, 8102) takes in 8102, which is quoted below.
    // 8205 is not an id here, so 8200 to 8210 takes two ranges.
    coverage.englishIds = idsJoined({idRange(0, 12),
                                     idRange(101, 107),
                                     {200, 201, 2000},
                                     idRange(3000, 3019),
                                     idRange(3100, 3102),
                                     idRange(4000, 4003),
                                     idRange(5000, 5007),
                                     idRange(6000, 6005),
                                     {7000},
                                     idRange(8000, 8009),
                                     idRange(8100, 8102),
                                     idRange(8200, 8204),
                                     idRange(8206, 8210),
                                     idRange(8300, 8332)});
    // Every language holds exactly the English ids, so a translation never shows English here.
    coverage.quoted = {
        {1, 3, "閉じる"},
        {7, 3, "Schließen"},
        {8, 3, "Fermer"},
        {1, 8102, "%1 または %2"},
        {7, 8102, "%1 oder %2"},
        {8, 8102, "%1 ou %2"},
        {1, 8101, "全ての%1を使うにはログインが必要です。\nこちらからユーザ登録ができます。(登録無料)"},
    };
    coverage.facts = {
        // Callers put 3000 before and 4001 after other text, so the blank that separates them stays.
        {"ends with one blank",
         networkEveryKind(),
         {3000},
         [](const QString& t) { return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  ")); }},
        {"begins with one blank",
         networkEveryKind(),
         {4001},
         [](const QString& t) { return t.startsWith(QLatin1Char(' ')) && !t.startsWith(QLatin1String("  ")); }},
        networkLineBreaks({8101, 8201, 8210, 8321, 8322, 8325}, 1),
        networkLineBreaks({8209}, 2),
        networkNames({4, 9, 11, 201}, "Kestrova"),
        networkNames({5007}, "Kestrova Redud Pro"),
    };
    return coverage;
}
